#ifndef ARRAY_H
#define ARRAY_H

#include "jsontypes.h"

#include <vector>

// The values of an array in their order.
class Array : public std::vector<pValue>
{
};

#endif // ARRAY_H
