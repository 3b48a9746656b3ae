#pragma once

#include "zsnmplistener.h"

namespace snmp
{

// Turns the values of an SNMPv1 Trap (0xA4) into calls per field and per variable binding.
class ZSnmpListener_TrapV1 : public ZSnmpListener
{
public:
    ZSnmpListener_TrapV1();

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

    virtual void trapEnterpriseOid(const char* oid, int length);
    virtual void trapDevIpAddress(unsigned int address);
    virtual void trapGenericIx(int index);
    virtual void trapSpecificIx(int index);
    virtual void trapTimeTick(unsigned int ticks);
    virtual void varBindInt(const char* name, int length, int value);
    virtual void varBindOid(const char* name, int length, const char* oid, int oidLength);
    virtual void varBindStr(const char* name, int length, const char* bytes, int count);
    virtual void varBindTimeTick(const char* name, int length, unsigned int value);
    virtual void varBindIpAddress(const char* name, int length, unsigned int value);

    int position() const { return m_iPosition; }

protected:
    bool active() const { return m_iPosition != 0 && isMsgSuitable(); }
    // A binding value that is not reported: on to the next binding.
    void skipValue()
    {
        if (active() && m_iPosition == 7)
            m_iPosition = 6;
    }

    int m_iPosition;
};

} // namespace snmp
