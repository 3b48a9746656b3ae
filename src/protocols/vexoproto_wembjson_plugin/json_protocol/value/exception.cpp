#include "exception.h"

#include <utility>

namespace wembjson
{

Exception::Exception(std::string text) : m_sText(std::move(text)), m_sDetail(m_sText) {}

Exception::Exception(std::string text, std::string detail)
    : m_sText(std::move(text)), m_sDetail(std::move(detail))
{
}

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
                        ":\n\t\t" + detail,
                    detail);
}

const char* exceptionDetail(const std::exception& e) noexcept
{
    if (const auto* own = dynamic_cast<const Exception*>(&e))
        return own->detail().c_str();
    return e.what();
}

} // namespace wembjson
