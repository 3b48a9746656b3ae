#pragma once

#include "zsnmpblockparser.h"

namespace snmp
{

// Hands out the parser for a block's tag. It owns one parser of each kind and reuses it, so
// decoding allocates nothing per block; a parser stays valid until the next request for a
// block of the same kind.
class ZSnmpBP_Fabric
{
public:
    ZSnmpBP_Fabric();

    ZSnmpBlockParser* createBlockParser(unsigned char tag, int length);

    // The parsers by kind, for callers that switch on the tag themselves.
    ZSnmpBP_0x02& integer() { return m_bp0x02; }
    ZSnmpBP_0x04& octetString() { return m_bp0x04; }
    ZSnmpBP_0x06& objectId() { return m_bp0x06; }
    ZSnmpBP_0x40& ipAddress() { return m_bp0x40; }
    ZSnmpBP_0x43& timeTicks() { return m_bp0x43; }
    ZSnmpBP_0x46& counter64() { return m_bp0x46; }
    ZSnmpBP_0x47& uinteger32() { return m_bp0x47; }

private:
    ZSnmpBP_0x02 m_bp0x02;
    ZSnmpBP_0x04 m_bp0x04;
    ZSnmpBP_0x06 m_bp0x06;
    ZSnmpBP_0x40 m_bp0x40;
    ZSnmpBP_0x43 m_bp0x43;
    ZSnmpBP_0x46 m_bp0x46;
    ZSnmpBP_0x47 m_bp0x47;
    ZSnmpBP_0x30 m_bp0x30;
    ZSnmpBP_0xA2 m_bp0xA2;
    ZSnmpBP_0xA4 m_bp0xA4;
    ZSnmpBP_0xA7 m_bp0xA7;
    ZSnmpBP_dummy m_bpDummy;
};

} // namespace snmp
