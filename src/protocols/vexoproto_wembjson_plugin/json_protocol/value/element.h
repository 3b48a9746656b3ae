#ifndef ELEMENT_H
#define ELEMENT_H

#include "jsontypes.h"

namespace wembjson
{

// One member of an object: a lone value, or a name/value pair whose name is the first value.
class Element
{
public:
    explicit Element(pValue value);
    Element(pValue name, pValue value);

    bool isPair() const { return m_bPair; }

    pValue first;
    pValue second;

private:
    bool m_bPair;
};

} // namespace wembjson

#endif // ELEMENT_H
