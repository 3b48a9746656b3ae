#include "zsnmplistener_trapv2.h"

namespace snmp
{

ZSnmpListener_TrapV2::ZSnmpListener_TrapV2() : m_iPosition(0) {}

bool ZSnmpListener_TrapV2::isPduSuitability(unsigned char tag)
{
    return tag == 0xA7;
}

void ZSnmpListener_TrapV2::checkMsgSuitability(bool suitable)
{
    m_iPosition = suitable ? 1 : 0;
}

void ZSnmpListener_TrapV2::intValue(int value)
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
    case 9:
        varBindInt(oid(), oidLength(), value);
        m_iPosition = 8;
        break;
    default:
        break;
    }
}

void ZSnmpListener_TrapV2::int64Value(long long)
{
    skipValue();
}

void ZSnmpListener_TrapV2::oidValue(const char* text, int length)
{
    if (!active())
        return;
    switch (m_iPosition) {
    case 4:
    case 6:
    case 8:
        saveOid(text, length);
        ++m_iPosition;
        break;
    case 7:
        msgEnterpriseOid(oid(), oidLength(), text, length);
        m_iPosition = 8;
        break;
    case 9:
        varBindOid(oid(), oidLength(), text, length);
        m_iPosition = 8;
        break;
    default:
        break;
    }
}

void ZSnmpListener_TrapV2::strValue(const char* bytes, int count)
{
    if (!active() || m_iPosition != 9)
        return;
    varBindStr(oid(), oidLength(), bytes, count);
    m_iPosition = 8;
}

void ZSnmpListener_TrapV2::timeTickValue(unsigned int value)
{
    if (!active())
        return;
    if (m_iPosition == 5) {
        msgTrapTime(oid(), oidLength(), value);
        m_iPosition = 6;
    } else if (m_iPosition == 9) {
        varBindTimeTick(oid(), oidLength(), value);
        m_iPosition = 8;
    }
}

void ZSnmpListener_TrapV2::ipAddressValue(unsigned int value)
{
    if (!active() || m_iPosition != 9)
        return;
    varBindIpAddress(oid(), oidLength(), value);
    m_iPosition = 8;
}

void ZSnmpListener_TrapV2::emptyBlock(unsigned char)
{
    skipValue();
}

void ZSnmpListener_TrapV2::eofUndefinedBlock(unsigned char)
{
    skipValue();
}

void ZSnmpListener_TrapV2::msgRequestId(int) {}
void ZSnmpListener_TrapV2::msgErrorState(int) {}
void ZSnmpListener_TrapV2::msgErrorIndex(int) {}
void ZSnmpListener_TrapV2::msgEnterpriseOid(const char*, int, const char*, int) {}
void ZSnmpListener_TrapV2::msgTrapTime(const char*, int, unsigned int) {}
void ZSnmpListener_TrapV2::varBindInt(const char*, int, int) {}
void ZSnmpListener_TrapV2::varBindOid(const char*, int, const char*, int) {}
void ZSnmpListener_TrapV2::varBindStr(const char*, int, const char*, int) {}
void ZSnmpListener_TrapV2::varBindTimeTick(const char*, int, unsigned int) {}
void ZSnmpListener_TrapV2::varBindIpAddress(const char*, int, unsigned int) {}

} // namespace snmp
