#ifndef ARRAY_H
#define ARRAY_H

#include "jsontypes.h"

#include <vector>

namespace wembjson
{

// The values of an array in their order.
class Array : public std::vector<pValue>
{
};

} // namespace wembjson

#endif // ARRAY_H
