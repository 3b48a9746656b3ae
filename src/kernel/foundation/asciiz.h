#pragma once

#include "kernel_global.h"

// Growable byte string that always keeps a NUL behind its content. The content may hold
// NUL bytes itself; length() delimits it.
class VEXO_KERNEL_EXPORT AsciiZ
{
public:
    AsciiZ();
    AsciiZ(const AsciiZ& other);
    // The text of s from offset skip on, at most count bytes (0: all of it).
    AsciiZ(const char* s, int skip = 0, int count = 0);
    // Bytes of s from index from on, at most count of them.
    AsciiZ(const AsciiZ& s, int from, int count);
    ~AsciiZ();

    AsciiZ& operator=(const AsciiZ& other);

    void init();
    void clear();

    // n below 0: up to the first NUL of p; a null p appends nothing.
    void append(const char* p, int n);
    void append(const AsciiZ& other);
    void append(const char& c);
    void append(int c);
    // count copies of c; nothing for a count below 1.
    void append(const char& c, int count);
    void append(int skip, int count, const char* s);
    // The value in radix, a minus sign for negatives, at least width digits; returns the
    // number of characters appended, -1 for a radix below 2.
    int append(int value, int width, int radix);

    // Grows the capacity by n bytes.
    void resize(int n);
    // For 0 <= pos < length the content ends at pos.
    void truncate(int pos);

    char* data() { return m_pBuffer; }
    const char* data() const { return m_pBuffer; }
    int size() const { return m_iLength; }
    int length() const { return m_iLength; }
    int capacity() const { return m_iCapacity; }
    bool isEmpty() const { return m_iLength == 0; }

    char& operator[](int i) { return m_pBuffer[i]; }
    char operator[](int i) const { return m_pBuffer[i]; }

    bool operator==(const char* s) const;

    unsigned long toULong(int pos, int& len, int radix) const;

private:
    void reserveFor(int n);

    char* m_pBuffer;
    int m_iCapacity;
    int m_iLength;
};
