#ifndef EXCEPTION_H
#define EXCEPTION_H

#include <exception>
#include <string>

class Exception : public std::exception
{
public:
    explicit Exception(std::string text);
    const char* what() const noexcept override;

private:
    std::string m_sText;
};

// The text names the source place and the throwing function before the detail.
#define JSON_THROW(detail)                                                                               \
    throw Exception(std::string("EXCEPTION !!! ") + __FILE__ + "(" + std::to_string(__LINE__) + ") " +      \
                    __PRETTY_FUNCTION__ + ":\n\t\t" + (detail))

#endif // EXCEPTION_H
