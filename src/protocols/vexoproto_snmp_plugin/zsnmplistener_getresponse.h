#pragma once

#include "zsnmplistener.h"

namespace snmp
{

// Turns the values of a GetResponse (0xA2) into calls per field and per variable binding.
// A binding's name is the saved OID text and its length.
class ZSnmpListener_GetResponse : public ZSnmpListener
{
public:
    ZSnmpListener_GetResponse();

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
    virtual void varBindNull(const char* name, int length);
    virtual void varBindInt64(const char* name, int length, long long value);
    virtual void varBindInt(const char* name, int length, int value);
    virtual void varBindOid(const char* name, int length, const char* oid, int oidLength);
    virtual void varBindStr(const char* name, int length, const char* bytes, int count);
    virtual void varBindTimeTick(const char* name, int length, unsigned int value);
    virtual void varBindIpAddress(const char* name, int length, unsigned int value);

    int position() const { return m_iPosition; }

protected:
    // Values of a message that was not found suitable, or of one that has not reached its
    // PDU yet, are never taken.
    bool active() const { return m_iPosition != 0 && isMsgSuitable(); }

    int m_iPosition;
};

} // namespace snmp
