#pragma once

#include "asciiz.h"

namespace snmp
{

// Receives what the decoder finds in a message. The base accepts every version, community and
// PDU type and ignores every value.
class ZSnmpListener
{
public:
    ZSnmpListener();
    virtual ~ZSnmpListener();

    virtual bool isVersionSuitability(int version);
    virtual bool isCommunitySuitability(const char* community, int length);
    virtual bool isPduSuitability(unsigned char tag);
    virtual void checkMsgSuitability(bool suitable);
    virtual void intValue(int value);
    virtual void int64Value(long long value);
    virtual void oidValue(const char* text, int length);
    virtual void strValue(const char* bytes, int count);
    virtual void timeTickValue(unsigned int value);
    virtual void ipAddressValue(unsigned int value);
    virtual void emptyContainer(unsigned char tag);
    virtual void emptyBlock(unsigned char tag);
    virtual void eofUndefinedBlock(unsigned char tag);

    void newMessage();
    void version(int value);
    void community(const char* text, int length);
    void pduType(unsigned char tag);

    void saveOid(const char* text, int length);
    // The saved OID text, null before the first saveOid.
    const char* oid() const { return m_bOid ? m_oid.data() : nullptr; }
    int oidLength() const { return m_bOid ? m_oid.length() : 0; }

    bool isMsgSuitable() const { return m_bMsgSuitable; }

protected:
    void fixMsgSuitability();

private:
    AsciiZ m_oid;
    bool m_bOid;
    // False until a message has shown its version and community.
    bool m_bVersionSuitable;
    bool m_bCommunitySuitable;
    bool m_bPduSuitable;
    bool m_bMsgSuitable;
};

} // namespace snmp
