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
    Exception(std::string text, std::string detail);
    const char* what() const noexcept override;
    // What was wrong with the input alone, without the source place: the words for a log line.
    const std::string& detail() const noexcept { return m_sDetail; }

    // Throws an Exception whose text names the source place and the function before the detail.
    [[noreturn]] static void raise(const char* file, int line, const char* function,
                                   const std::string& detail);

private:
    std::string m_sText;
    std::string m_sDetail;
};

// The words a log line gives for an exception from the codec (its detail) or any other.
const char* exceptionDetail(const std::exception& e) noexcept;

#define JSON_THROW(detail) Exception::raise(__FILE__, __LINE__, __PRETTY_FUNCTION__, (detail))

} // namespace wembjson

#endif // EXCEPTION_H
