#include "element.h"

#include <utility>

namespace wembjson
{

Element::Element(pValue value) : first(std::move(value)), m_bPair(false) {}

Element::Element(pValue name, pValue value) : first(std::move(name)), second(std::move(value)), m_bPair(true)
{
}

} // namespace wembjson
