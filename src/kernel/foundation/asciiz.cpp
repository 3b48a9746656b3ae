#include "asciiz.h"

#include "utils.h"

#include <cstring>

namespace
{
const int initialCapacity = 256;
}

AsciiZ::AsciiZ() : m_pBuffer(nullptr), m_iCapacity(0), m_iLength(0)
{
    init();
}

AsciiZ::AsciiZ(const AsciiZ& other) : m_pBuffer(nullptr), m_iCapacity(0), m_iLength(0)
{
    m_iCapacity = other.m_iCapacity;
    m_pBuffer = new char[m_iCapacity];
    m_iLength = other.m_iLength;
    std::memcpy(m_pBuffer, other.m_pBuffer, size_t(m_iLength) + 1);
}

AsciiZ::AsciiZ(const char* s, int skip, int count) : m_pBuffer(nullptr), m_iCapacity(0), m_iLength(0)
{
    init();
    append(skip, count, s);
}

AsciiZ::AsciiZ(const AsciiZ& s, int from, int count) : m_pBuffer(nullptr), m_iCapacity(0), m_iLength(0)
{
    init();
    if (count <= 0 || from < 0 || from >= s.m_iLength)
        return;
    const int n = count < s.m_iLength - from ? count : s.m_iLength - from;
    append(s.m_pBuffer + from, n);
}

AsciiZ::~AsciiZ()
{
    delete[] m_pBuffer;
    m_pBuffer = nullptr;
    m_iCapacity = 0;
    m_iLength = 0;
}

AsciiZ& AsciiZ::operator=(const AsciiZ& other)
{
    if (this == &other)
        return *this;
    m_iLength = 0;
    reserveFor(other.m_iLength);
    std::memcpy(m_pBuffer, other.m_pBuffer, size_t(other.m_iLength) + 1);
    m_iLength = other.m_iLength;
    return *this;
}

void AsciiZ::init()
{
    delete[] m_pBuffer;
    m_iCapacity = initialCapacity;
    m_pBuffer = new char[m_iCapacity];
    m_iLength = 0;
    m_pBuffer[0] = 0;
}

void AsciiZ::clear()
{
    m_iLength = 0;
    m_pBuffer[0] = 0;
}

void AsciiZ::reserveFor(int n)
{
    const int need = m_iLength + n + 1;
    if (need < m_iCapacity)
        return;
    const int shortfall = need - m_iCapacity;
    const int capacity = m_iCapacity + (shortfall > m_iCapacity ? shortfall : m_iCapacity);
    char* buffer = new char[capacity];
    std::memcpy(buffer, m_pBuffer, size_t(m_iLength) + 1);
    delete[] m_pBuffer;
    m_pBuffer = buffer;
    m_iCapacity = capacity;
}

void AsciiZ::append(const char* p, int n)
{
    if (!p)
        return;
    if (n < 0)
        n = int(std::strlen(p));
    if (n == 0)
        return;
    // p may point into this buffer, which the growth below replaces.
    if (p >= m_pBuffer && p < m_pBuffer + m_iCapacity) {
        const auto offset = p - m_pBuffer;
        reserveFor(n);
        p = m_pBuffer + offset;
    } else {
        reserveFor(n);
    }
    std::memmove(m_pBuffer + m_iLength, p, size_t(n));
    m_iLength += n;
    m_pBuffer[m_iLength] = 0;
}

void AsciiZ::append(const AsciiZ& other)
{
    if (&other == this) {
        const AsciiZ copy(other);
        append(copy.m_pBuffer, copy.m_iLength);
        return;
    }
    append(other.m_pBuffer, other.m_iLength);
}

void AsciiZ::append(const char& c)
{
    const char byte = c;
    reserveFor(1);
    m_pBuffer[m_iLength++] = byte;
    m_pBuffer[m_iLength] = 0;
}

void AsciiZ::append(int c)
{
    const char byte = char(c & 0xFF);
    append(byte);
}

void AsciiZ::append(const char& c, int count)
{
    if (count < 1)
        return;
    const char byte = c;
    reserveFor(count);
    std::memset(m_pBuffer + m_iLength, byte, size_t(count));
    m_iLength += count;
    m_pBuffer[m_iLength] = 0;
}

void AsciiZ::append(int skip, int count, const char* s)
{
    if (!s || count < 0)
        return;
    while (skip > 0 && *s) {
        ++s;
        --skip;
    }
    int n = 0;
    if (count == 0) {
        n = int(std::strlen(s));
    } else {
        while (n < count && s[n])
            ++n;
    }
    append(s, n);
}

int AsciiZ::append(int value, int width, int radix)
{
    if (radix < 2 || radix > 36)
        return -1;
    unsigned long magnitude = value < 0 ? 0ul - (unsigned long)(long(value)) : (unsigned long)value;
    char digits[72];
    int n = 0;
    do {
        digits[n++] = digitsToLiteral(int(magnitude % unsigned(radix)));
        magnitude /= unsigned(radix);
    } while (magnitude);
    int appended = 0;
    if (value < 0) {
        append('-');
        ++appended;
    }
    if (width > n) {
        append('0', width - n);
        appended += width - n;
    }
    reserveFor(n);
    for (int i = n - 1; i >= 0; --i)
        m_pBuffer[m_iLength++] = digits[i];
    m_pBuffer[m_iLength] = 0;
    return appended + n;
}

void AsciiZ::resize(int n)
{
    if (n <= 0)
        return;
    char* buffer = new char[m_iCapacity + n];
    std::memcpy(buffer, m_pBuffer, size_t(m_iLength) + 1);
    delete[] m_pBuffer;
    m_pBuffer = buffer;
    m_iCapacity += n;
}

void AsciiZ::truncate(int pos)
{
    if (pos < 0 || pos >= m_iLength)
        return;
    m_iLength = pos;
    m_pBuffer[m_iLength] = 0;
}

bool AsciiZ::operator==(const char* s) const
{
    const size_t n = s ? std::strlen(s) : 0;
    return n == size_t(m_iLength) && (n == 0 || std::memcmp(m_pBuffer, s, n) == 0);
}

unsigned long AsciiZ::toULong(int pos, int& len, int radix) const
{
    if (radix < 2 || radix > 36 || pos < 0 || pos >= m_iLength) {
        len = 0;
        return 0;
    }
    int end = m_iLength;
    if (len > 0 && pos + len < m_iLength)
        end = pos + len;
    len = 0;
    unsigned long value = 0;
    for (int i = pos; i < end; ++i) {
        const char c = m_pBuffer[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'A' && c <= 'Z')
            d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'z')
            d = c - 'a' + 10;
        else
            break;
        if (d >= radix)
            break;
        value = value * (unsigned long)radix + (unsigned long)d;
        ++len;
    }
    return value;
}
