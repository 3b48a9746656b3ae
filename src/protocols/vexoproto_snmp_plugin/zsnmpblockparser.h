#pragma once

#include "asciiz.h"

namespace snmp
{

// Reads the content of one BER block. A container takes nothing: its content is further blocks.
class ZSnmpBlockParser
{
public:
    ZSnmpBlockParser(unsigned char tag, int length) : m_cTag(tag), m_iLength(length) {}
    virtual ~ZSnmpBlockParser() {}

    unsigned char getBlockCode() const { return m_cTag; }
    int getLength() const { return m_iLength; }

    // True when the byte was taken as content, false for a container.
    virtual bool takeChar(unsigned char c) = 0;
    // The whole content at once; false for a container (nothing taken).
    virtual bool takeContent(const unsigned char* p, int n);

    // Prepares the parser for another block of its kind.
    void reset(unsigned char tag, int length)
    {
        m_cTag = tag;
        m_iLength = length;
        clear();
    }

protected:
    virtual void clear() {}

    unsigned char m_cTag;
    int m_iLength;
};

// INTEGER, Counter32 and Gauge32. Only INTEGER is signed: FF reads as -1 there and as 255
// for the unsigned types.
class ZSnmpBP_0x02 final : public ZSnmpBlockParser
{
public:
    ZSnmpBP_0x02(unsigned char tag, int length) : ZSnmpBlockParser(tag, length) {}
    bool takeChar(unsigned char c) override;
    bool takeContent(const unsigned char* p, int n) override;
    int getValue() const { return static_cast<int>(m_uValue); }

protected:
    void clear() override
    {
        m_uValue = 0;
        m_bFirst = true;
    }

    unsigned int m_uValue = 0;
    bool m_bFirst = true;
};

// OCTET STRING.
class ZSnmpBP_0x04 final : public ZSnmpBlockParser
{
public:
    ZSnmpBP_0x04(unsigned char tag, int length) : ZSnmpBlockParser(tag, length) {}
    bool takeChar(unsigned char c) override;
    bool takeContent(const unsigned char* p, int n) override;
    const AsciiZ& getValue() const { return m_value; }

protected:
    void clear() override { m_value.clear(); }

    AsciiZ m_value;
};

// OBJECT IDENTIFIER, as dotted decimal text. The text is kept in a fixed buffer: 128 arcs of at
// most ten digits and a point each; arcs beyond that are dropped (the decoder refuses such OIDs
// before they get here).
class ZSnmpBP_0x06 final : public ZSnmpBlockParser
{
public:
    static const int kMaxTextLength = 128 * 11;

    ZSnmpBP_0x06(unsigned char tag, int length) : ZSnmpBlockParser(tag, length) { m_text[0] = 0; }
    bool takeChar(unsigned char c) override;
    bool takeContent(const unsigned char* p, int n) override;
    AsciiZ getOidSring() const { return AsciiZ(m_text, 0, 0); }
    // The NUL-terminated text and its length, without a copy.
    const char* text() const { return m_text; }
    int textLength() const { return m_iTextLength; }

protected:
    void clear() override
    {
        m_iTextLength = 0;
        m_text[0] = 0;
        m_ullSub = 0;
        m_bFirst = true;
    }

private:
    void endSubIdentifier();
    void appendArc(unsigned long long value, bool point);

    char m_text[kMaxTextLength + 24];
    int m_iTextLength = 0;
    unsigned long long m_ullSub = 0;
    bool m_bFirst = true;
};

// Unsigned 32-bit word, first octet most significant.
class ZSnmpBP_Word32 : public ZSnmpBlockParser
{
public:
    ZSnmpBP_Word32(unsigned char tag, int length) : ZSnmpBlockParser(tag, length) {}
    bool takeChar(unsigned char c) override;
    bool takeContent(const unsigned char* p, int n) override;
    int getValue() const { return static_cast<int>(m_uValue); }

protected:
    void clear() override { m_uValue = 0; }

    unsigned int m_uValue = 0;
};

// IpAddress.
class ZSnmpBP_0x40 final : public ZSnmpBP_Word32
{
public:
    ZSnmpBP_0x40(unsigned char tag, int length) : ZSnmpBP_Word32(tag, length) {}
};

// TimeTicks.
class ZSnmpBP_0x43 final : public ZSnmpBP_Word32
{
public:
    ZSnmpBP_0x43(unsigned char tag, int length) : ZSnmpBP_Word32(tag, length) {}
};

// Counter64.
class ZSnmpBP_0x46 : public ZSnmpBlockParser
{
public:
    ZSnmpBP_0x46(unsigned char tag, int length) : ZSnmpBlockParser(tag, length) {}
    bool takeChar(unsigned char c) override;
    bool takeContent(const unsigned char* p, int n) override;
    long long getValue() const { return static_cast<long long>(m_ullValue); }

protected:
    void clear() override { m_ullValue = 0; }

    unsigned long long m_ullValue = 0;
};

// UInteger32, read like Counter64.
class ZSnmpBP_0x47 final : public ZSnmpBP_0x46
{
public:
    ZSnmpBP_0x47(unsigned char tag, int length) : ZSnmpBP_0x46(tag, length) {}
};

// Containers: their content is a sequence of blocks.
class ZSnmpBP_Container : public ZSnmpBlockParser
{
public:
    ZSnmpBP_Container(unsigned char tag, int length) : ZSnmpBlockParser(tag, length) {}
    bool takeChar(unsigned char) override { return false; }
    bool takeContent(const unsigned char*, int) override { return false; }
};

class ZSnmpBP_0x30 final : public ZSnmpBP_Container
{
public:
    ZSnmpBP_0x30(unsigned char tag, int length) : ZSnmpBP_Container(tag, length) {}
};

class ZSnmpBP_0xA2 final : public ZSnmpBP_Container
{
public:
    ZSnmpBP_0xA2(unsigned char tag, int length) : ZSnmpBP_Container(tag, length) {}
};

class ZSnmpBP_0xA4 final : public ZSnmpBP_Container
{
public:
    ZSnmpBP_0xA4(unsigned char tag, int length) : ZSnmpBP_Container(tag, length) {}
};

class ZSnmpBP_0xA7 final : public ZSnmpBP_Container
{
public:
    ZSnmpBP_0xA7(unsigned char tag, int length) : ZSnmpBP_Container(tag, length) {}
};

// Any other tag: a primitive block's content is dropped, a constructed one is entered.
class ZSnmpBP_dummy final : public ZSnmpBlockParser
{
public:
    ZSnmpBP_dummy(unsigned char tag, int length) : ZSnmpBlockParser(tag, length) {}
    bool takeChar(unsigned char) override { return !(m_cTag & 0x20); }
    bool takeContent(const unsigned char*, int) override { return !(m_cTag & 0x20); }
};

} // namespace snmp
