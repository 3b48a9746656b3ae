#include "object.h"

#include "element.h"
#include "value.h"

#include <utility>

namespace wembjson
{

namespace
{
template <typename T> pElement makePair(const char* name, T value)
{
    return pElement::create(pValue::create(name), pValue::create(std::move(value)));
}
} // namespace

void Object::add_elem(const char* name, pObject value)
{
    push_back(makePair(name, std::move(value)));
}

void Object::add_elem(const char* name, const char* value)
{
    push_back(makePair(name, value));
}

void Object::add_elem(const char* name, double value)
{
    push_back(makePair(name, value));
}

void Object::add_elem(const char* name, float value)
{
    push_back(makePair(name, value));
}

void Object::add_elem(const char* name, int value)
{
    push_back(makePair(name, value));
}

void Object::add_elem(char* name, char* value)
{
    push_back(makePair<const char*>(name, value));
}

} // namespace wembjson
