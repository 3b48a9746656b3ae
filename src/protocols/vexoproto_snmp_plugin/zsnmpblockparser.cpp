#include "zsnmpblockparser.h"

namespace snmp
{

bool ZSnmpBlockParser::takeContent(const unsigned char* p, int n)
{
    for (int i = 0; i < n; ++i) {
        if (!takeChar(p[i]))
            return false;
    }
    return true;
}

bool ZSnmpBP_0x02::takeChar(unsigned char c)
{
    if (m_bFirst && m_cTag == 0x02 && (c & 0x80))
        m_uValue = 0xFFFFFFFFu; // negative: extend the sign
    m_bFirst = false;
    m_uValue = (m_uValue << 8) | c;
    return true;
}

bool ZSnmpBP_0x02::takeContent(const unsigned char* p, int n)
{
    if (n <= 0)
        return true;
    unsigned int value = m_uValue;
    if (m_bFirst && m_cTag == 0x02 && (p[0] & 0x80))
        value = 0xFFFFFFFFu;
    m_bFirst = false;
    for (int i = 0; i < n; ++i)
        value = (value << 8) | p[i];
    m_uValue = value;
    return true;
}

bool ZSnmpBP_0x04::takeChar(unsigned char c)
{
    m_value.append(static_cast<char>(c));
    return true;
}

bool ZSnmpBP_0x04::takeContent(const unsigned char* p, int n)
{
    m_value.append(reinterpret_cast<const char*>(p), n);
    return true;
}

namespace
{

// Decimal digits of v at out; returns the end.
inline char* writeDecimal(char* out, unsigned int v)
{
    if (v < 10) {
        *out = static_cast<char>('0' + v);
        return out + 1;
    }
    if (v < 100) {
        out[0] = static_cast<char>('0' + v / 10);
        out[1] = static_cast<char>('0' + v % 10);
        return out + 2;
    }
    char digits[10];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (n > 0)
        *out++ = digits[--n];
    return out;
}

} // namespace

inline void ZSnmpBP_0x06::appendArc(unsigned long long value, bool point)
{
    // Sub-identifiers above 32 bits never get here: the decoder refuses them first.
    if (m_iTextLength >= kMaxTextLength)
        return;
    char* out = m_text + m_iTextLength;
    if (point)
        *out++ = '.';
    out = writeDecimal(out, static_cast<unsigned int>(value));
    *out = 0;
    m_iTextLength = static_cast<int>(out - m_text);
}

inline void ZSnmpBP_0x06::endSubIdentifier()
{
    if (m_bFirst) {
        // The first sub-identifier holds two arcs; arc 2 takes every value from 80 on.
        const unsigned long long first = m_ullSub < 40 ? 0 : (m_ullSub < 80 ? 1 : 2);
        appendArc(first, false);
        appendArc(m_ullSub - first * 40, true);
        m_bFirst = false;
    } else {
        appendArc(m_ullSub, true);
    }
    m_ullSub = 0;
}

bool ZSnmpBP_0x06::takeChar(unsigned char c)
{
    m_ullSub = ((m_ullSub << 7) | (c & 0x7F)) & 0xFFFFFFFFFFull;
    if (!(c & 0x80))
        endSubIdentifier();
    return true;
}

bool ZSnmpBP_0x06::takeContent(const unsigned char* p, int n)
{
    int i = 0;
    if (m_bFirst) {
        while (i < n && (p[i] & 0x80))
            m_ullSub = ((m_ullSub << 7) | (p[i++] & 0x7F)) & 0xFFFFFFFFFFull;
        if (i == n)
            return true;
        m_ullSub = ((m_ullSub << 7) | (p[i++] & 0x7F)) & 0xFFFFFFFFFFull;
        endSubIdentifier();
    }
    // The hot path: later arcs straight into the buffer.
    char* out = m_text + m_iTextLength;
    char* const last = m_text + kMaxTextLength;
    unsigned long long sub = m_ullSub;
    for (; i < n; ++i) {
        const unsigned char c = p[i];
        sub = ((sub << 7) | (c & 0x7F)) & 0xFFFFFFFFFFull;
        if (c & 0x80)
            continue;
        if (out < last) {
            *out++ = '.';
            out = writeDecimal(out, static_cast<unsigned int>(sub));
        }
        sub = 0;
    }
    *out = 0;
    m_iTextLength = static_cast<int>(out - m_text);
    m_ullSub = sub;
    return true;
}

bool ZSnmpBP_Word32::takeChar(unsigned char c)
{
    m_uValue = (m_uValue << 8) | c;
    return true;
}

bool ZSnmpBP_Word32::takeContent(const unsigned char* p, int n)
{
    for (int i = 0; i < n; ++i)
        m_uValue = (m_uValue << 8) | p[i];
    return true;
}

bool ZSnmpBP_0x46::takeChar(unsigned char c)
{
    m_ullValue = (m_ullValue << 8) | c;
    return true;
}

bool ZSnmpBP_0x46::takeContent(const unsigned char* p, int n)
{
    for (int i = 0; i < n; ++i)
        m_ullValue = (m_ullValue << 8) | p[i];
    return true;
}

} // namespace snmp
