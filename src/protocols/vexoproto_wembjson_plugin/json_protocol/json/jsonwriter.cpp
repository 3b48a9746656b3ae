#include "jsonwriter.h"

#include "array.h"
#include "element.h"
#include "object.h"
#include "value.h"

#include <charconv>
#include <cstring>
#include <sstream>

namespace wembjson
{

namespace
{

// Real numbers as the default stream form with the point shown ("%#g"): six significant digits,
// trailing zeros kept. Done without the C locale so a host locale cannot change the point.
void appendReal(std::string& out, double d)
{
    char buf[64];
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 6);
    const char* end = r.ptr;
    const char* exp = static_cast<const char*>(std::memchr(buf, 'e', size_t(end - buf)));
    const char* mantissaEnd = exp ? exp : end;
    bool finite = true;
    bool hasPoint = false;
    int significant = 0;
    bool leading = true;
    int digits = 0;
    for (const char* p = buf; p < mantissaEnd; ++p) {
        if (*p == '.') {
            hasPoint = true;
        } else if (*p >= '0' && *p <= '9') {
            ++digits;
            if (*p != '0')
                leading = false;
            if (!leading)
                ++significant;
        } else if (*p != '-') {
            finite = false;
        }
    }
    out.append(buf, size_t(mantissaEnd - buf));
    if (finite) {
        if (significant == 0)
            significant = digits; // zero: its one digit counts
        if (!hasPoint)
            out += '.';
        if (significant < 6)
            out.append(size_t(6 - significant), '0');
    }
    out.append(mantissaEnd, size_t(end - mantissaEnd));
}

void appendInt(std::string& out, int i)
{
    char buf[16];
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, i);
    out.append(buf, size_t(r.ptr - buf));
}

void appendString(std::string& out, const std::string& s)
{
    static const char hex[] = "0123456789abcdef";
    out += '"';
    size_t run = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        out.append(s, run, i - run);
        run = i + 1;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 0xF];
            break;
        }
    }
    out.append(s, run, std::string::npos);
    out += '"';
}

void appendObject(std::string& out, const Object& object);
void appendArray(std::string& out, const Array& array);

void appendScalar(std::string& out, const Value& value)
{
    switch (value.type()) {
    case Value::INTEGER:
        appendInt(out, value.get_int());
        break;
    case Value::REAL:
        appendReal(out, value.get_double());
        break;
    case Value::STRING:
        appendString(out, value.string_ref());
        break;
    default:
        break;
    }
}

void appendValue(std::string& out, const Value& value)
{
    switch (value.type()) {
    case Value::ARRAY:
        if (const pArray a = value.get_array())
            appendArray(out, *a);
        break;
    case Value::OBJECT:
        if (const pObject o = value.get_object())
            appendObject(out, *o);
        break;
    default:
        appendScalar(out, value);
        break;
    }
}

void appendElement(std::string& out, const Element& element)
{
    if (element.first)
        appendValue(out, *element.first);
    if (element.isPair()) {
        out += ':';
        if (element.second)
            appendValue(out, *element.second);
    }
}

void appendArray(std::string& out, const Array& array)
{
    out += '[';
    bool first = true;
    for (const pValue& v : array) {
        if (!first)
            out += ',';
        first = false;
        if (v)
            appendValue(out, *v);
    }
    out += ']';
}

void appendObject(std::string& out, const Object& object)
{
    out += '{';
    bool first = true;
    for (const pElement& e : object) {
        if (!first)
            out += ',';
        first = false;
        if (e)
            appendElement(out, *e);
    }
    out += '}';
}

std::ostream& put(std::ostream& os, const std::string& text)
{
    return os.write(text.data(), std::streamsize(text.size()));
}

} // namespace

std::ostream& operator<<(std::ostream& os, const Value& value)
{
    std::string out;
    appendValue(out, value);
    return put(os, out);
}

std::ostream& operator<<(std::ostream& os, const pValue& value)
{
    if (value)
        os << *value;
    return os;
}

std::ostream& operator<<(std::ostream& os, const pElement& element)
{
    if (!element)
        return os;
    std::string out;
    appendElement(out, *element);
    return put(os, out);
}

std::ostream& operator<<(std::ostream& os, const pArray& array)
{
    if (!array)
        return os;
    std::string out;
    appendArray(out, *array);
    return put(os, out);
}

std::ostream& operator<<(std::ostream& os, const pObject& object)
{
    if (!object)
        return os;
    std::string out;
    appendObject(out, *object);
    return put(os, out);
}

void write(std::ostream& os, const pElement& element, std::string indent)
{
    if (!element)
        return;
    write(os, element->first, indent, true);
    if (element->isPair()) {
        os << " : ";
        write(os, element->second, indent, false);
    }
}

void write(std::ostream& os, const pArray& array, std::string indent)
{
    if (!array)
        return;
    indent += "  ";
    os << "\n" << indent << "[\n";
    const std::string inner = indent + "  ";
    for (size_t i = 0; i < array->size(); ++i) {
        write(os, (*array)[i], inner, true);
        os << (i + 1 < array->size() ? ",\n" : "\n");
    }
    os << indent << "]";
}

void write(std::ostream& os, const pObject& object, std::string indent, bool first)
{
    if (!object)
        return;
    if (!first) {
        indent += "  ";
        os << "\n";
    }
    os << indent << "{\n";
    const std::string inner = indent + "  ";
    for (size_t i = 0; i < object->size(); ++i) {
        write(os, (*object)[i], inner);
        os << (i + 1 < object->size() ? ",\n" : "\n");
    }
    os << indent << "}";
}

void write(std::ostream& os, const pValue& value, std::string indent, bool first)
{
    if (!value)
        return;
    switch (value->type()) {
    case Value::ARRAY:
        write(os, value->get_array(), indent);
        break;
    case Value::OBJECT:
        write(os, value->get_object(), indent, false);
        break;
    default: {
        std::string out;
        if (first)
            out = indent;
        appendScalar(out, *value);
        put(os, out);
        break;
    }
    }
}

std::string write_formated(pObject object)
{
    std::ostringstream os;
    write(os, object, std::string(), true);
    os << "\n";
    return os.str();
}

} // namespace wembjson
