#include "exception.h"

#include <utility>

namespace wembjson
{

Exception::Exception(std::string text) : m_sText(std::move(text)) {}

const char* Exception::what() const noexcept
{
    return m_sText.c_str();
}

#if defined(__GNUC__)
__attribute__((cold, noinline))
#endif
void Exception::raise(const char* file, int line, const char* function, const std::string& detail)
{
    throw Exception(std::string("EXCEPTION !!! ") + file + "(" + std::to_string(line) + ") " + function +
                    ":\n\t\t" + detail);
}

} // namespace wembjson
