#ifndef JSONTYPES_H
#define JSONTYPES_H

#include <QSharedPointer>

class Value;
class Element;
class Array;
class Object;

// Trees are shared, never copied: one object may hang below several parents.
typedef QSharedPointer<Value> pValue;
typedef QSharedPointer<Element> pElement;
typedef QSharedPointer<Array> pArray;
typedef QSharedPointer<Object> pObject;

#endif // JSONTYPES_H
