#include "exception.h"

#include <utility>

Exception::Exception(std::string text) : m_sText(std::move(text))
{
}

const char* Exception::what() const noexcept
{
    return m_sText.c_str();
}
