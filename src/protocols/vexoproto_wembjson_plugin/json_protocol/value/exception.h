#ifndef EXCEPTION_H
#define EXCEPTION_H

#include <exception>
#include <string>

namespace wembjson
{

class Exception : public std::exception
{
public:
    explicit Exception(std::string text);
    const char* what() const noexcept override;

    // Throws an Exception whose text names the source place and the function before the detail.
    [[noreturn]] static void raise(const char* file, int line, const char* function,
                                   const std::string& detail);

private:
    std::string m_sText;
};

#define JSON_THROW(detail) Exception::raise(__FILE__, __LINE__, __PRETTY_FUNCTION__, (detail))

} // namespace wembjson

#endif // EXCEPTION_H
