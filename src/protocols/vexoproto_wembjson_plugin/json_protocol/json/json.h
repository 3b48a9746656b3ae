#ifndef JSON_H
#define JSON_H

#include "json_streambuf.h"

#include <ostream>

namespace wembjson
{

// Output stream whose text goes through the splitter; complete objects are taken with get_object().
class json : public std::ostream
{
public:
    json();

    pObject get_object();

    json_streambuf* splitter() { return &m_buffer; }

private:
    json_streambuf m_buffer;
};

} // namespace wembjson

#endif // JSON_H
