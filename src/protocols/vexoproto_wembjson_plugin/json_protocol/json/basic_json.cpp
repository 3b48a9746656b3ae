#include "basic_json.h"

#include "array.h"
#include "element.h"
#include "exception.h"
#include "jsonscan.h"
#include "object.h"
#include "value.h"

#include <charconv>
#include <cstring>
#include <iterator>
#include <cstdint>

namespace wembjson
{

namespace
{

std::string rest(const char* text, int length, int pos)
{
    if (pos < 0 || pos >= length)
        return std::string();
    return std::string(text + pos, size_t(length - pos));
}

std::string endText(int pos, int length)
{
    return std::to_string(pos) + ", " + std::to_string(length);
}

inline bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

inline int digit(char c)
{
    const unsigned d = unsigned(static_cast<unsigned char>(c)) - unsigned('0');
    return d <= 9 ? int(d) : -1;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

enum HexResult { HEX_OK, HEX_END, HEX_BAD };

// Reads the four hex digits of a \u escape starting at pos.
HexResult readHex4(const char* text, int length, int pos, uint32_t& unit)
{
    unit = 0;
    for (int i = 0; i < 4; ++i) {
        if (pos + i >= length)
            return HEX_END;
        const int h = hexDigit(text[pos + i]);
        if (h < 0)
            return HEX_BAD;
        unit = unit * 16 + uint32_t(h);
    }
    return HEX_OK;
}

void appendUtf8(std::string& out, uint32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

} // namespace

int get_digit(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    return (u >= '0' && u <= '9') ? int(u - '0') : -1;
}

// The white-space step, inline for the common case; ignore() reports the end of the text.
inline void skipBlanks(basic_json& reader, char* text, int length, int& pos)
{
    while (pos < length && isBlank(text[pos]))
        ++pos;
    if (pos >= length)
        reader.ignore(text, length, pos);
}

class basic_json::DepthGuard
{
public:
    explicit DepthGuard(int& depth) : m_depth(depth) { ++m_depth; }
    ~DepthGuard() { --m_depth; }
    bool tooDeep() const { return m_depth > basic_json::maxDepth; }

private:
    int& m_depth;
};

basic_json::basic_json(ParserType type) : m_type(type) {}

pObject basic_json::parse(char* text, int length)
{
    int pos = 0;
    m_iDepth = 0;
    return parse_object(text, length, pos);
}

pObject basic_json::parse_object(char* text, int length, int& pos)
{
    skipBlanks(*this, text, length, pos);
    if (text[pos] != '{')
        JSON_THROW("Error start:" + rest(text, length, pos));
    DepthGuard depth(m_iDepth);
    if (depth.tooDeep())
        JSON_THROW("Nesting too deep: " + endText(pos, length));
    // Members gather on a stack shared by all levels, so each object's sequence is allocated once
    // at its final size.
    const size_t base = m_members.size();
    struct Unwind {
        std::vector<pElement>& members;
        size_t base;
        ~Unwind() { members.resize(base); }
    } unwind{m_members, base};
    for (;;) {
        ++pos;
        if (pos >= length)
            JSON_THROW("Error end: " + endText(pos, length));
        m_members.push_back(parse_element(text, length, pos));
        if (pos >= length)
            JSON_THROW("Error end: " + endText(pos, length));
        const char c = text[pos];
        if (c == ',')
            continue;
        if (c == '}') {
            ++pos;
            pObject object = pObject::create();
            object->assign(std::make_move_iterator(m_members.begin() + std::ptrdiff_t(base)),
                           std::make_move_iterator(m_members.end()));
            return object;
        }
        JSON_THROW("Unknown symbol: " + rest(text, length, pos));
    }
}

pElement basic_json::parse_element(char* text, int length, int& pos)
{
    pValue first = parse_value(text, length, pos);
    skipBlanks(*this, text, length, pos);
    if (m_type == JSON_PARSER) {
        if (first->type() != Value::STRING)
            JSON_THROW("JSON name must be string !!!");
    } else if (first->type() != Value::STRING && first->type() != Value::INTEGER) {
        JSON_THROW("Vexo name must be string or integer!!!");
    }
    if (text[pos] == ':') {
        ++pos;
        pValue second = parse_value(text, length, pos);
        skipBlanks(*this, text, length, pos);
        return pElement::create(std::move(first), std::move(second));
    }
    if (m_type == JSON_PARSER)
        JSON_THROW("JSON must be pair !!!");
    return pElement::create(std::move(first));
}

pArray basic_json::parse_array(char* text, int length, int& pos)
{
    if (pos >= length || text[pos] != '[')
        JSON_THROW("It is not an array:" + rest(text, length, pos));
    DepthGuard depth(m_iDepth);
    if (depth.tooDeep())
        JSON_THROW("Nesting too deep: " + endText(pos, length));
    pArray array = pArray::create();
    ++pos;
    while (pos < length) {
        array->push_back(parse_value(text, length, pos));
        skipBlanks(*this, text, length, pos);
        const char c = text[pos];
        if (c == ',') {
            ++pos;
            continue;
        }
        if (c == ']') {
            ++pos;
            return array;
        }
        JSON_THROW("Unknown symbol: '" + rest(text, length, pos) + "'");
    }
    JSON_THROW("Error end: " + endText(pos, length));
}

pValue basic_json::parse_value(char* text, int length, int& pos)
{
    skipBlanks(*this, text, length, pos);
    const char c = text[pos];
    if (c == '-' || digit(c) >= 0)
        return read_number(text, length, pos);
    if (c == '"') {
        // A string without escapes goes straight into its value.
        const int start = pos + 1;
        const int end = int(jsonscan::findAny(text + start, text + length, '"', '\\') - text);
        if (end < length && text[end] == '"') {
            pos = end + 1;
            return pValue::create(text + start, size_t(end - start));
        }
        return pValue::create(read_string(text, length, pos));
    }
    if (c == '{')
        return pValue::create(parse_object(text, length, pos));
    if (c == '[')
        return pValue::create(parse_array(text, length, pos));
    JSON_THROW("Unknown symbol: '" + rest(text, length, pos) + "'");
}

pValue basic_json::read_number(char* text, int length, int& pos)
{
    const int start = pos;
    bool negative = false;
    if (pos < length && text[pos] == '-') {
        negative = true;
        ++pos;
    }
    if (pos >= length)
        JSON_THROW("Error end: " + endText(pos, length));
    if (digit(text[pos]) < 0)
        JSON_THROW("It is not a number :" + rest(text, length, pos));

    // Integers travel as 32-bit words: anything from INT_MIN to UINT_MAX keeps its bit pattern
    // (hosts send unsigned words above INT_MAX); a magnitude beyond that fits no word and is refused.
    uint64_t magnitude = 0;
    bool fraction = false;
    while (pos < length) {
        const int d = digit(text[pos]);
        if (d >= 0) {
            if (magnitude <= 0xFFFFFFFFull)
                magnitude = magnitude * 10 + uint64_t(d);
            ++pos;
            continue;
        }
        fraction = text[pos] == '.';
        break;
    }
    if (pos >= length)
        JSON_THROW("Error end: " + endText(pos, length));

    if (!fraction) {
        const uint64_t limit = negative ? 0x80000000ull : 0xFFFFFFFFull;
        if (magnitude > limit)
            JSON_THROW("Number out of range: " + rest(text, length, start));
        const uint32_t word = negative ? uint32_t(0u - uint32_t(magnitude)) : uint32_t(magnitude);
        return pValue::create(int(int32_t(word)));
    }

    const int point = pos;
    ++pos;
    while (pos < length && digit(text[pos]) >= 0)
        ++pos;
    if (pos >= length)
        JSON_THROW("Error end: " + endText(pos, length));

    // Converted as a whole so that the result is the nearest double; "1." reads as 1.0.
    const char* last = (pos == point + 1) ? text + point : text + pos;
    double value = 0.0;
    const std::from_chars_result r = std::from_chars(text + start, last, value);
    if (r.ec != std::errc() || r.ptr != last)
        JSON_THROW("Number out of range: " + rest(text, length, start));
    return pValue::create(value);
}

std::string basic_json::read_string(char* text, int length, int& pos)
{
    if (pos >= length || text[pos] != '"')
        JSON_THROW("It is not a string: " + rest(text, length, pos));
    ++pos;
    // Most strings hold no escape: take them in one go.
    const int end = int(jsonscan::findAny(text + pos, text + length, '"', '\\') - text);
    if (end < length && text[end] == '"') {
        std::string plain(text + pos, size_t(end - pos));
        pos = end + 1;
        return plain;
    }
    std::string out;
    int runStart = pos;
    while (pos < length) {
        const char c = text[pos];
        if (c == '"') {
            out.append(text + runStart, size_t(pos - runStart));
            ++pos;
            return out;
        }
        if (c != '\\') {
            pos = int(jsonscan::findAny(text + pos + 1, text + length, '"', '\\') - text);
            continue;
        }
        out.append(text + runStart, size_t(pos - runStart));
        const int escape = pos;
        ++pos;
        if (pos >= length)
            JSON_THROW("Error end: " + endText(pos, length));
        const char e = text[pos++];
        switch (e) {
        case 'b':
            out += '\b';
            break;
        case 'f':
            out += '\f';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'u': {
            uint32_t cp = 0;
            HexResult h = readHex4(text, length, pos, cp);
            if (h == HEX_END)
                JSON_THROW("Error end: " + endText(length, length));
            if (h == HEX_BAD || (cp >= 0xDC00 && cp <= 0xDFFF))
                JSON_THROW("Bad escape: " + rest(text, length, escape));
            pos += 4;
            if (cp >= 0xD800 && cp <= 0xDBFF) {
                // A high surrogate must be followed by its low half.
                for (int i = 0; i < 2; ++i) {
                    if (pos + i >= length)
                        JSON_THROW("Error end: " + endText(length, length));
                    if (text[pos + i] != "\\u"[i])
                        JSON_THROW("Bad escape: " + rest(text, length, escape));
                }
                uint32_t low = 0;
                h = readHex4(text, length, pos + 2, low);
                if (h == HEX_END)
                    JSON_THROW("Error end: " + endText(length, length));
                if (h == HEX_BAD || low < 0xDC00 || low > 0xDFFF)
                    JSON_THROW("Bad escape: " + rest(text, length, escape));
                pos += 6;
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            }
            appendUtf8(out, cp);
            break;
        }
        default:
            // '"', '\\', '/' and any other character stand for themselves.
            out += e;
            break;
        }
        runStart = pos;
    }
    JSON_THROW("Error end: " + endText(pos, length));
}

void basic_json::ignore(char* text, int length, int& pos)
{
    while (pos < length && isBlank(text[pos]))
        ++pos;
    if (pos >= length)
        JSON_THROW("error end " + endText(pos, length));
}

} // namespace wembjson
