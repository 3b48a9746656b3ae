#pragma once

#include "zsnmplistener.h"

namespace snmp
{

// Turns the values of an SNMPv2-Trap (0xA7) into calls per field and per variable binding.
// The first two bindings, the agent's uptime and the trap's OID, get calls of their own.
class ZSnmpListener_TrapV2 : public ZSnmpListener
{
public:
    ZSnmpListener_TrapV2();

    bool isPduSuitability(unsigned char tag) override;
    void checkMsgSuitability(bool suitable) override;
    void intValue(int value) override;
    void int64Value(long long value) override;
    void oidValue(const char* text, int length) override;
    void strValue(const char* bytes, int count) override;
    void timeTickValue(unsigned int value) override;
    void ipAddressValue(unsigned int value) override;
    void emptyBlock(unsigned char tag) override;
    void eofUndefinedBlock(unsigned char tag) override;

    virtual void msgRequestId(int id);
    virtual void msgErrorState(int status);
    virtual void msgErrorIndex(int index);
    virtual void msgEnterpriseOid(const char* name, int length, const char* oid, int oidLength);
    virtual void msgTrapTime(const char* name, int length, unsigned int ticks);
    virtual void varBindInt(const char* name, int length, int value);
    virtual void varBindOid(const char* name, int length, const char* oid, int oidLength);
    virtual void varBindStr(const char* name, int length, const char* bytes, int count);
    virtual void varBindTimeTick(const char* name, int length, unsigned int value);
    virtual void varBindIpAddress(const char* name, int length, unsigned int value);

    int position() const { return m_iPosition; }

protected:
    bool active() const { return m_iPosition != 0 && isMsgSuitable(); }
    void skipValue()
    {
        if (active() && m_iPosition == 9)
            m_iPosition = 8;
    }

    int m_iPosition;
};

} // namespace snmp
