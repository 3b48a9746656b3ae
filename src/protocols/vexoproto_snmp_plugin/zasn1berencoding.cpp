#include "zasn1berencoding.h"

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
    int count = 1;
    for (unsigned int v = arc >> 7; v != 0; v >>= 7)
        ++count;
    for (int i = count - 1; i >= 0; --i, arc >>= 7)
        p[i] = static_cast<unsigned char>((arc & 0x7F) | (i + 1 < count ? 0x80 : 0));
    return count;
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

int ZAsn1BerEncoding::writeOid(unsigned char* p, const AsciiZ& text)
{
    // The sub-identifiers go behind room for the longest header and move up afterwards.
    unsigned char* const body = p + 4;
    int size = 0;
    const char* c = text.data();
    const char* const end = c + text.length();
    if (c != end) {
        unsigned int firstArc = 0;
        for (int index = 0;; ++index) {
            // The text is NUL-terminated (AsciiZ keeps a NUL behind its content) and NUL is no
            // digit, so the digit run stops at the end by itself.
            unsigned long long arc = 0;
            const char* const start = c;
            unsigned int digit;
            while ((digit = static_cast<unsigned char>(*c) - static_cast<unsigned int>('0')) < 10) {
                arc = arc * 10 + digit;
                ++c;
            }
            if (c - start > 19) {
                // Too long for the fast sum to be exact: count without the leading zeros.
                const char* first = start;
                while (first + 1 < c && *first == '0')
                    ++first;
                if (c - first > 10)
                    return fail("Too large node in OID-string '", text);
                arc = 0;
                for (const char* d = first; d < c; ++d)
                    arc = arc * 10 + static_cast<unsigned int>(*d - '0');
            }
            if (arc > 0xFFFFFFFFull)
                return fail("Too large node in OID-string '", text);
            if (c != end && *c != '.') {
                AsciiZ head("Invalid char '");
                head.append(decimal(static_cast<unsigned char>(*c)));
                head.append("' in OID-string '", -1);
                return fail(head.data(), text);
            }
            if (c == start)
                return fail("Null size node in OID-string '", text);
            if (index >= kMaxOidArcs)
                return fail("Too many nodes in OID-string '", text);
            if (index == 0) {
                if (arc > 2)
                    return fail("First node in OID must be in [0..2] but '", decimal(arc), "' found");
                firstArc = static_cast<unsigned int>(arc);
            } else if (index == 1) {
                // The first two arcs share one sub-identifier, 40 * first + second: under arcs 0 and
                // 1 the second is at most 39, under arc 2 it takes any value that leaves room.
                if (firstArc < 2 && arc > 39)
                    return fail("Second node in OID must be in [0..39] but '", decimal(arc), "' found");
                if (arc > 0xFFFFFFFFull - firstArc * 40)
                    return fail("Too large node in OID-string '", text);
                size += writeSubIdentifier(body + size, firstArc * 40 + static_cast<unsigned int>(arc));
            } else {
                size += writeSubIdentifier(body + size, static_cast<unsigned int>(arc));
            }
            if (c == end)
                break;
            ++c; // the point; a text ending in one leaves an empty arc
            if (c == end)
                return fail("Null size node in OID-string '", text);
        }
    }
    p[0] = BER_OBJECT_ID;
    const int headerSize = 1 + writeLength(p + 1, static_cast<unsigned int>(size));
    if (headerSize != 4) {
        for (int i = 0; i < size; ++i)
            p[headerSize + i] = body[i];
    }
    return headerSize + size;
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
