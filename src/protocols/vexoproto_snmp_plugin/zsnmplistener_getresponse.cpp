#include "zsnmplistener_getresponse.h"

namespace snmp
{

ZSnmpListener_GetResponse::ZSnmpListener_GetResponse() : m_iPosition(0) {}

bool ZSnmpListener_GetResponse::isPduSuitability(unsigned char tag)
{
    return tag == 0xA2;
}

void ZSnmpListener_GetResponse::checkMsgSuitability(bool suitable)
{
    m_iPosition = suitable ? 1 : 0;
}

void ZSnmpListener_GetResponse::intValue(int value)
{
    if (!active())
        return;
    switch (m_iPosition) {
    case 1:
        msgRequestId(value);
        m_iPosition = 2;
        break;
    case 2:
        msgErrorState(value);
        m_iPosition = 3;
        break;
    case 3:
        msgErrorIndex(value);
        m_iPosition = 4;
        break;
    case 5:
        varBindInt(oid(), oidLength(), value);
        m_iPosition = 4;
        break;
    default:
        break;
    }
}

void ZSnmpListener_GetResponse::int64Value(long long value)
{
    if (!active() || m_iPosition != 5)
        return;
    varBindInt64(oid(), oidLength(), value);
    m_iPosition = 4;
}

void ZSnmpListener_GetResponse::oidValue(const char* text, int length)
{
    if (!active())
        return;
    if (m_iPosition == 4) {
        saveOid(text, length);
        m_iPosition = 5;
    } else if (m_iPosition == 5) {
        varBindOid(oid(), oidLength(), text, length);
        m_iPosition = 4;
    }
}

void ZSnmpListener_GetResponse::strValue(const char* bytes, int count)
{
    if (!active() || m_iPosition != 5)
        return;
    varBindStr(oid(), oidLength(), bytes, count);
    m_iPosition = 4;
}

void ZSnmpListener_GetResponse::timeTickValue(unsigned int value)
{
    if (!active() || m_iPosition != 5)
        return;
    varBindTimeTick(oid(), oidLength(), value);
    m_iPosition = 4;
}

void ZSnmpListener_GetResponse::ipAddressValue(unsigned int value)
{
    if (!active() || m_iPosition != 5)
        return;
    varBindIpAddress(oid(), oidLength(), value);
    m_iPosition = 4;
}

void ZSnmpListener_GetResponse::emptyBlock(unsigned char tag)
{
    if (!active() || m_iPosition != 5)
        return;
    if (tag == 0x04)
        varBindStr(oid(), oidLength(), "", 0);
    else
        varBindNull(oid(), oidLength());
    m_iPosition = 4;
}

void ZSnmpListener_GetResponse::eofUndefinedBlock(unsigned char)
{
    if (!active() || m_iPosition != 5)
        return;
    m_iPosition = 4;
}

void ZSnmpListener_GetResponse::msgRequestId(int) {}
void ZSnmpListener_GetResponse::msgErrorState(int) {}
void ZSnmpListener_GetResponse::msgErrorIndex(int) {}
void ZSnmpListener_GetResponse::varBindNull(const char*, int) {}
void ZSnmpListener_GetResponse::varBindInt64(const char*, int, long long) {}
void ZSnmpListener_GetResponse::varBindInt(const char*, int, int) {}
void ZSnmpListener_GetResponse::varBindOid(const char*, int, const char*, int) {}
void ZSnmpListener_GetResponse::varBindStr(const char*, int, const char*, int) {}
void ZSnmpListener_GetResponse::varBindTimeTick(const char*, int, unsigned int) {}
void ZSnmpListener_GetResponse::varBindIpAddress(const char*, int, unsigned int) {}

} // namespace snmp
