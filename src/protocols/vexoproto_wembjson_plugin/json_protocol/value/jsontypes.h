#ifndef JSONTYPES_H
#define JSONTYPES_H

#include "jsonptr.h"

namespace wembjson
{

class Value;
class Element;
class Array;
class Object;

// Trees are shared, never copied: one object may hang below several parents.
typedef JsonPtr<Value> pValue;
typedef JsonPtr<Element> pElement;
typedef JsonPtr<Array> pArray;
typedef JsonPtr<Object> pObject;

} // namespace wembjson

#endif // JSONTYPES_H
