#include "zasn1berencoding.h"

#include "utils.h"

namespace
{

AsciiZ decimal(unsigned long long value)
{
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    AsciiZ text;
    while (n > 0)
        text.append(digits[--n]);
    return text;
}

} // namespace

ZAsn1BerEncoding::ZAsn1BerEncoding() {}

void ZAsn1BerEncoding::addBerByInteger(Asn1BlockCode code, int value, AsciiZ& out)
{
    const unsigned int word = static_cast<unsigned int>(value);
    unsigned char octets[5];
    int count = 0;

    if (code == BER_IP_ADDRESS) {
        for (int shift = 24; shift >= 0; shift -= 8)
            octets[count++] = static_cast<unsigned char>(word >> shift);
    } else if (code == BER_INTEGER) {
        for (int shift = 24; shift >= 0; shift -= 8)
            octets[count++] = static_cast<unsigned char>(word >> shift);
        // Drop octets that only repeat the sign of the next one.
        int first = 0;
        while (first < 3 && ((octets[first] == 0x00 && !(octets[first + 1] & 0x80)) ||
                             (octets[first] == 0xFF && (octets[first + 1] & 0x80))))
            ++first;
        for (int i = first; i < count; ++i)
            octets[i - first] = octets[i];
        count -= first;
    } else {
        unsigned char tmp[4];
        int n = 0;
        unsigned int w = word;
        do {
            tmp[n++] = static_cast<unsigned char>(w & 0xFF);
            w >>= 8;
        } while (w != 0);
        if (tmp[n - 1] & 0x80)
            octets[count++] = 0x00; // keeps the number positive for the agent
        while (n > 0)
            octets[count++] = tmp[--n];
    }

    out.append(static_cast<char>(code));
    addBerForSize(count, out);
    out.append(reinterpret_cast<const char*>(octets), count);
}

void ZAsn1BerEncoding::addBerForSize(int size, AsciiZ& out)
{
    const unsigned int n = static_cast<unsigned int>(size);
    if (n < 0x80) {
        out.append(static_cast<char>(n));
        return;
    }
    unsigned char octets[4];
    int count = 0;
    for (unsigned int v = n; v != 0; v >>= 8)
        octets[count++] = static_cast<unsigned char>(v & 0xFF);
    out.append(static_cast<char>(0x80 | count));
    while (count > 0)
        out.append(static_cast<char>(octets[--count]));
}

void ZAsn1BerEncoding::putIntoContainer(const AsciiZ& content, unsigned char tag, AsciiZ& out)
{
    out.append(static_cast<char>(tag));
    addBerForSize(content.length(), out);
    out.append(content.data(), content.length());
}

void ZAsn1BerEncoding::addBerByOctetString(const AsciiZ& bytes, AsciiZ& out)
{
    putIntoContainer(bytes, BER_OCTET_STRING, out);
}

bool ZAsn1BerEncoding::fail(const char* head, const AsciiZ& text, const char* tail)
{
    m_lastError.clear();
    m_lastError.append(head, -1);
    m_lastError.append(text.data(), text.length());
    m_lastError.append(tail, -1);
    return false;
}

bool ZAsn1BerEncoding::addBerByOidString(const AsciiZ& text, AsciiZ& out)
{
    AsciiZ body;
    unsigned long long arc = 0;
    int digits = 0;
    int index = 0;
    unsigned int firstArc = 0;
    const int n = text.length();

    // Ends the arc read so far; false when it cannot be encoded.
    auto endArc = [&]() -> bool {
        if (digits == 0)
            return fail("Null size node in OID-string '", text);
        if (index >= kMaxOidArcs)
            return fail("Too many nodes in OID-string '", text);
        if (index == 0) {
            if (arc > 2)
                return fail("First node in OID must be in [0..2] but '", decimal(arc), "' found");
            firstArc = static_cast<unsigned int>(arc);
        } else if (index == 1) {
            if (arc < 1 || arc > 39)
                return fail("Second node in OID must be in [1..39] but '", decimal(arc), "' found");
            getBerByOidNode(firstArc * 40 + static_cast<unsigned int>(arc), body);
        } else {
            getBerByOidNode(static_cast<unsigned int>(arc), body);
        }
        ++index;
        arc = 0;
        digits = 0;
        return true;
    };

    for (int i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == '.') {
            if (!endArc())
                return false;
            continue;
        }
        const int digit = literalToInt(c, 10);
        if (digit < 0) {
            AsciiZ head("Invalid char '");
            head.append(decimal(static_cast<unsigned char>(c)));
            head.append("' in OID-string '", -1);
            return fail(head.data(), text);
        }
        arc = arc * 10 + static_cast<unsigned int>(digit);
        ++digits;
        if (arc > 0xFFFFFFFFull)
            return fail("Too large node in OID-string '", text);
    }
    if (n > 0 && !endArc())
        return false;

    putIntoContainer(body, BER_OBJECT_ID, out);
    return true;
}

void ZAsn1BerEncoding::getBerByOidNode(unsigned int arc, AsciiZ& out)
{
    unsigned char groups[5];
    int count = 0;
    do {
        groups[count++] = static_cast<unsigned char>(arc & 0x7F);
        arc >>= 7;
    } while (arc != 0);
    while (count > 1)
        out.append(static_cast<char>(groups[--count] | 0x80));
    out.append(static_cast<char>(groups[0]));
}
