#include "zasn1berencoding.h"

#include <cstring>

namespace snmp
{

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

// One sub-identifier in base 128 at p; returns the number of octets.
inline int writeSubIdentifier(unsigned char* p, unsigned int arc)
{
    if (arc < 0x80) {
        p[0] = static_cast<unsigned char>(arc);
        return 1;
    }
    int count = 2;
    for (unsigned int v = arc >> 14; v != 0; v >>= 7)
        ++count;
    p[count - 1] = static_cast<unsigned char>(arc & 0x7F);
    for (int i = count - 2; i >= 0; --i) {
        arc >>= 7;
        p[i] = static_cast<unsigned char>(arc | 0x80);
    }
    return count;
}

// An arc of more than nine digits, start to end, summed again without its leading zeros; false
// when it takes more than 32 bits.
bool wideArc(const char* start, const char* end, unsigned int& arc)
{
    while (start + 1 < end && *start == '0')
        ++start;
    if (end - start > 10)
        return false;
    unsigned long long wide = 0;
    for (const char* d = start; d < end; ++d)
        wide = wide * 10 + static_cast<unsigned int>(*d - '0');
    arc = static_cast<unsigned int>(wide);
    return wide <= 0xFFFFFFFFull;
}

enum ArcScan { ArcRead, ArcTooLarge, ArcEmpty };

// Reads the decimal arc at c and moves c past its digits. The text is NUL-terminated (AsciiZ
// keeps a NUL behind its content) and NUL is no digit, so the scan stops at the end by itself.
inline int scanArc(const char*& c, unsigned int& arc)
{
    const char* const start = c;
    unsigned int value = static_cast<unsigned char>(*c) - static_cast<unsigned int>('0');
    if (value >= 10)
        return ArcEmpty;
    unsigned int digit;
    while ((digit = static_cast<unsigned char>(*++c) - static_cast<unsigned int>('0')) < 10)
        value = value * 10 + digit;
    // Nine digits always fit in 32 bits.
    if (c - start > 9 && !wideArc(start, c, value))
        return ArcTooLarge;
    arc = value;
    return ArcRead;
}

} // namespace

ZAsn1BerEncoding::ZAsn1BerEncoding() {}

int ZAsn1BerEncoding::writeLength(unsigned char* p, unsigned int size)
{
    if (size < 0x80) {
        p[0] = static_cast<unsigned char>(size);
        return 1;
    }
    int count = 0;
    for (unsigned int v = size; v != 0; v >>= 8)
        ++count;
    p[0] = static_cast<unsigned char>(0x80 | count);
    for (int i = count; i > 0; --i, size >>= 8)
        p[i] = static_cast<unsigned char>(size & 0xFF);
    return count + 1;
}

int ZAsn1BerEncoding::writeInteger(unsigned char* p, Asn1BlockCode code, int value)
{
    const unsigned int word = static_cast<unsigned int>(value);
    unsigned char* const content = p + 2;
    int count = 0;
    if (code == BER_IP_ADDRESS) {
        for (int shift = 24; shift >= 0; shift -= 8)
            content[count++] = static_cast<unsigned char>(word >> shift);
    } else if (code == BER_INTEGER) {
        // The fewest octets that keep the sign: drop leading octets that only repeat it.
        int octets = 4;
        while (octets > 1) {
            const int top = static_cast<int>(static_cast<int>(word) >> (8 * octets - 9));
            if (top != 0 && top != -1)
                break;
            --octets;
        }
        for (int i = octets - 1; i >= 0; --i)
            content[count++] = static_cast<unsigned char>(word >> (8 * i));
    } else {
        int octets = 1;
        for (unsigned int v = word >> 8; v != 0; v >>= 8)
            ++octets;
        if ((word >> (8 * octets - 8)) & 0x80)
            content[count++] = 0x00; // keeps the number positive for the agent
        for (int i = octets - 1; i >= 0; --i)
            content[count++] = static_cast<unsigned char>(word >> (8 * i));
    }
    p[0] = static_cast<unsigned char>(code);
    p[1] = static_cast<unsigned char>(count);
    return count + 2;
}

void ZAsn1BerEncoding::addBerByInteger(Asn1BlockCode code, int value, AsciiZ& out)
{
    unsigned char block[kMaxIntegerBlock];
    out.append(reinterpret_cast<const char*>(block), writeInteger(block, code, value));
}

void ZAsn1BerEncoding::addBerForSize(int size, AsciiZ& out)
{
    unsigned char octets[kMaxLength];
    out.append(reinterpret_cast<const char*>(octets), writeLength(octets, static_cast<unsigned int>(size)));
}

void ZAsn1BerEncoding::putIntoContainer(const AsciiZ& content, unsigned char tag, AsciiZ& out)
{
    unsigned char header[1 + kMaxLength];
    header[0] = tag;
    const int n = 1 + writeLength(header + 1, static_cast<unsigned int>(content.length()));
    out.append(reinterpret_cast<const char*>(header), n);
    out.append(content.data(), content.length());
}

void ZAsn1BerEncoding::addBerByOctetString(const AsciiZ& bytes, AsciiZ& out)
{
    putIntoContainer(bytes, BER_OCTET_STRING, out);
}

int ZAsn1BerEncoding::fail(const char* head, const AsciiZ& text, const char* tail)
{
    m_lastError.clear();
    m_lastError.append(head, -1);
    m_lastError.append(text.data(), text.length());
    m_lastError.append(tail, -1);
    return -1;
}

int ZAsn1BerEncoding::failAt(const char* c, const char* end, const AsciiZ& text)
{
    if (*c == '.' || c == end)
        return fail("Null size node in OID-string '", text);
    AsciiZ head("Invalid char '");
    head.append(decimal(static_cast<unsigned char>(*c)));
    head.append("' in OID-string '", -1);
    return fail(head.data(), text);
}

int ZAsn1BerEncoding::writeOid(unsigned char* p, const AsciiZ& text)
{
    // The sub-identifiers go straight behind a header with a one-octet length, the usual case; a
    // longer body moves up once at the end to make room for the longer length.
    unsigned char* const body = p + 2;
    unsigned char* out = body;
    const char* c = text.data();
    const char* const end = c + text.length();
    // Each arc is refused in this order: too large, followed by a stray character, empty, one too
    // many or out of its range.
    if (c != end) {
        unsigned int firstArc;
        int scan = scanArc(c, firstArc);
        if (scan == ArcTooLarge)
            return fail("Too large node in OID-string '", text);
        if (scan == ArcEmpty || (*c != '.' && c != end))
            return failAt(c, end, text);
        if (firstArc > 2)
            return fail("First node in OID must be in [0..2] but '", decimal(firstArc), "' found");
        if (c != end) {
            ++c; // the point
            unsigned int arc;
            scan = scanArc(c, arc);
            if (scan == ArcTooLarge)
                return fail("Too large node in OID-string '", text);
            if (scan == ArcEmpty || (*c != '.' && c != end))
                return failAt(c, end, text);
            // The first two arcs share one sub-identifier, 40 * first + second: under arcs 0 and 1
            // the second is at most 39, under arc 2 it takes any value that leaves room.
            if (firstArc < 2 && arc > 39)
                return fail("Second node in OID must be in [0..39] but '", decimal(arc), "' found");
            if (arc > 0xFFFFFFFFu - firstArc * 40)
                return fail("Too large node in OID-string '", text);
            out += writeSubIdentifier(out, firstArc * 40 + arc);
            for (int left = kMaxOidArcs - 2; *c == '.'; --left) {
                ++c; // a text that ends in a point leaves an empty arc, which is refused
                scan = scanArc(c, arc);
                if (scan != ArcRead) {
                    if (scan == ArcTooLarge)
                        return fail("Too large node in OID-string '", text);
                    return failAt(c, end, text);
                }
                if (left == 0) {
                    if (*c != '.' && c != end)
                        return failAt(c, end, text);
                    return fail("Too many nodes in OID-string '", text);
                }
                out += writeSubIdentifier(out, arc);
            }
            if (c != end)
                return failAt(c, end, text);
        }
    }
    const int size = static_cast<int>(out - body);
    p[0] = BER_OBJECT_ID;
    if (size < 0x80) {
        p[1] = static_cast<unsigned char>(size);
        return 2 + size;
    }
    unsigned char length[kMaxLength];
    const int n = writeLength(length, static_cast<unsigned int>(size));
    std::memmove(p + 1 + n, body, static_cast<size_t>(size));
    std::memcpy(p + 1, length, static_cast<size_t>(n));
    return 1 + n + size;
}

bool ZAsn1BerEncoding::addBerByOidString(const AsciiZ& text, AsciiZ& out)
{
    unsigned char block[kMaxOidBlock];
    const int size = writeOid(block, text);
    if (size < 0)
        return false;
    out.append(reinterpret_cast<const char*>(block), size);
    return true;
}

void ZAsn1BerEncoding::getBerByOidNode(unsigned int arc, AsciiZ& out)
{
    unsigned char octets[5];
    out.append(reinterpret_cast<const char*>(octets), writeSubIdentifier(octets, arc));
}

} // namespace snmp
