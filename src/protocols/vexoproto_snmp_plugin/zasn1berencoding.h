#pragma once

#include "asciiz.h"

namespace snmp
{

// BER tag bytes of the SNMP types. The plug-in passes a parameter's SNMP tag as one of these.
enum Asn1BlockCode {
    BER_INTEGER = 0x02,
    BER_OCTET_STRING = 0x04,
    BER_NULL = 0x05,
    BER_OBJECT_ID = 0x06,
    BER_SEQUENCE = 0x30,
    BER_IP_ADDRESS = 0x40,
    BER_COUNTER32 = 0x41,
    BER_GAUGE32 = 0x42,
    BER_TIME_TICKS = 0x43,
    BER_OPAQUE = 0x44,
    BER_COUNTER64 = 0x46,
    BER_UINTEGER32 = 0x47,
    BER_NO_SUCH_OBJECT = 0x80,
    BER_NO_SUCH_INSTANCE = 0x81,
    BER_END_OF_MIB_VIEW = 0x82,
    BER_GET_REQUEST = 0xA0,
    BER_GET_NEXT_REQUEST = 0xA1,
    BER_GET_RESPONSE = 0xA2,
    BER_SET_REQUEST = 0xA3,
    BER_TRAP_V1 = 0xA4,
    BER_GET_BULK_REQUEST = 0xA5,
    BER_INFORM_REQUEST = 0xA6,
    BER_TRAP_V2 = 0xA7,
    BER_REPORT = 0xA8
};

// Encoder of BER blocks (definite lengths only). Every operation appends to out.
class ZAsn1BerEncoding
{
public:
    // An OID may hold at most this many arcs (the SNMP limit).
    static const int kMaxOidArcs = 128;
    // The largest blocks the raw forms below write.
    static const int kMaxOidBlock = 4 + (kMaxOidArcs - 1) * 5;
    static const int kMaxIntegerBlock = 7;
    static const int kMaxLength = 5;

    ZAsn1BerEncoding();

    // INTEGER contents are two's complement, so 200 goes out as 02 02 00 C8 and -1 as 02 01 FF.
    // The unsigned application types (Counter32, Gauge32, TimeTicks, Counter64, UInteger32) carry
    // the word as an unsigned number, with a leading 00 when its top bit is set; IpAddress gets
    // its four octets.
    void addBerByInteger(Asn1BlockCode code, int value, AsciiZ& out);
    void addBerForSize(int size, AsciiZ& out);
    void putIntoContainer(const AsciiZ& content, unsigned char tag, AsciiZ& out);
    void addBerByOctetString(const AsciiZ& bytes, AsciiZ& out);
    // False, with the last error set and nothing appended, for a text that is no OID.
    bool addBerByOidString(const AsciiZ& text, AsciiZ& out);
    void getBerByOidNode(unsigned int arc, AsciiZ& out);

    AsciiZ getLastError() const { return m_lastError; }

    // Raw forms for builders that assemble whole blocks in one buffer: each writes at p and
    // returns the number of octets written (writeOid: -1, with the last error set, for a
    // refused text).
    static int writeLength(unsigned char* p, unsigned int size);
    static int writeInteger(unsigned char* p, Asn1BlockCode code, int value);
    int writeOid(unsigned char* p, const AsciiZ& text);

private:
    // Sets the last error to head, text and tail; returns -1.
    int fail(const char* head, const AsciiZ& text, const char* tail = "'");
    // The refusal of an OID text whose arc stops at c: an empty arc at a point or at the end,
    // else a character that is neither digit nor point.
    int failAt(const char* c, const char* end, const AsciiZ& text);

    AsciiZ m_lastError;
};

} // namespace snmp
