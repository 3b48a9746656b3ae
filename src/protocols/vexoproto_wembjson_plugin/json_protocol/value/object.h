#ifndef OBJECT_H
#define OBJECT_H

#include "jsontypes.h"

#include <vector>

namespace wembjson
{

// The members of an object in the order read or added; names may repeat and are not indexed.
class Object : public std::vector<pElement>
{
public:
    void add_elem(const char* name, pObject value);
    void add_elem(const char* name, const char* value);
    void add_elem(const char* name, double value);
    void add_elem(const char* name, float value);
    void add_elem(const char* name, int value);
    void add_elem(char* name, char* value);
};

} // namespace wembjson

#endif // OBJECT_H
