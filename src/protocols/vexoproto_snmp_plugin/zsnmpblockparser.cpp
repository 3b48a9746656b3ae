#include "zsnmpblockparser.h"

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
    for (int i = 0; i < n; ++i)
        takeChar(p[i]);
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

void appendDecimal(AsciiZ& out, unsigned long long value)
{
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    char text[24];
    for (int i = 0; i < n; ++i)
        text[i] = digits[n - 1 - i];
    out.append(text, n);
}

} // namespace

void ZSnmpBP_0x06::endSubIdentifier()
{
    if (m_bFirst) {
        // The first sub-identifier holds two arcs; arc 2 takes every value from 80 on.
        const unsigned long long first = m_ullSub < 40 ? 0 : (m_ullSub < 80 ? 1 : 2);
        appendDecimal(m_text, first);
        m_text.append('.');
        appendDecimal(m_text, m_ullSub - first * 40);
        m_bFirst = false;
    } else {
        m_text.append('.');
        appendDecimal(m_text, m_ullSub);
    }
    m_ullSub = 0;
}

bool ZSnmpBP_0x06::takeChar(unsigned char c)
{
    // The decoder has refused oversized sub-identifiers before; the mask keeps this one bounded.
    m_ullSub = ((m_ullSub << 7) | (c & 0x7F)) & 0xFFFFFFFFFFull;
    if (!(c & 0x80))
        endSubIdentifier();
    return true;
}

bool ZSnmpBP_0x06::takeContent(const unsigned char* p, int n)
{
    for (int i = 0; i < n; ++i)
        takeChar(p[i]);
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
