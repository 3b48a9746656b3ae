#ifndef JSONTESTUTIL_H
#define JSONTESTUTIL_H

#include "basic_json.h"
#include "exception.h"
#include "jsonwriter.h"
#include "object.h"

#include <QByteArray>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>

using namespace wembjson;

namespace jsontest
{

// The detail of an exception text, after the place and the function.
inline std::string detail(const std::string& what)
{
    const std::string mark = ":\n\t\t";
    const size_t at = what.find(mark);
    return at == std::string::npos ? what : what.substr(at + mark.size());
}

inline std::string compact(const pObject& o)
{
    std::ostringstream os;
    os << o;
    return os.str();
}

// Parses in an exact-size copy, so any read past the end is caught by the sanitizers.
struct ParseResult {
    pObject object;
    std::string error; // full exception text, empty when parsed
};

inline ParseResult parseText(const QByteArray& text, ParserType type)
{
    ParseResult r;
    std::unique_ptr<char[]> copy(new char[size_t(text.size())]);
    memcpy(copy.get(), text.constData(), size_t(text.size()));
    try {
        basic_json reader(type);
        r.object = reader.parse(copy.get(), int(text.size()));
    } catch (const Exception& e) {
        r.error = e.what();
    }
    return r;
}

} // namespace jsontest

#endif // JSONTESTUTIL_H
