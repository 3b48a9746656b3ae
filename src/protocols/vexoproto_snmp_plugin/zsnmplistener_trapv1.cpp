#include "zsnmplistener_trapv1.h"

namespace snmp
{

ZSnmpListener_TrapV1::ZSnmpListener_TrapV1() : m_iPosition(0) {}

bool ZSnmpListener_TrapV1::isPduSuitability(unsigned char tag)
{
    return tag == 0xA4;
}

void ZSnmpListener_TrapV1::checkMsgSuitability(bool suitable)
{
    m_iPosition = suitable ? 1 : 0;
}

void ZSnmpListener_TrapV1::intValue(int value)
{
    if (!active())
        return;
    switch (m_iPosition) {
    case 3:
        trapGenericIx(value);
        m_iPosition = 4;
        break;
    case 4:
        trapSpecificIx(value);
        m_iPosition = 5;
        break;
    case 7:
        varBindInt(oid(), oidLength(), value);
        m_iPosition = 6;
        break;
    default:
        break;
    }
}

void ZSnmpListener_TrapV1::int64Value(long long)
{
    skipValue();
}

void ZSnmpListener_TrapV1::oidValue(const char* text, int length)
{
    if (!active())
        return;
    switch (m_iPosition) {
    case 1:
        trapEnterpriseOid(text, length);
        m_iPosition = 2;
        break;
    case 6:
        saveOid(text, length);
        m_iPosition = 7;
        break;
    case 7:
        varBindOid(oid(), oidLength(), text, length);
        m_iPosition = 6;
        break;
    default:
        break;
    }
}

void ZSnmpListener_TrapV1::strValue(const char* bytes, int count)
{
    if (!active() || m_iPosition != 7)
        return;
    varBindStr(oid(), oidLength(), bytes, count);
    m_iPosition = 6;
}

void ZSnmpListener_TrapV1::timeTickValue(unsigned int value)
{
    if (!active())
        return;
    if (m_iPosition == 5) {
        trapTimeTick(value);
        m_iPosition = 6;
    } else if (m_iPosition == 7) {
        varBindTimeTick(oid(), oidLength(), value);
        m_iPosition = 6;
    }
}

void ZSnmpListener_TrapV1::ipAddressValue(unsigned int value)
{
    if (!active())
        return;
    if (m_iPosition == 2) {
        trapDevIpAddress(value);
        m_iPosition = 3;
    } else if (m_iPosition == 7) {
        varBindIpAddress(oid(), oidLength(), value);
        m_iPosition = 6;
    }
}

void ZSnmpListener_TrapV1::emptyBlock(unsigned char)
{
    skipValue();
}

void ZSnmpListener_TrapV1::eofUndefinedBlock(unsigned char)
{
    skipValue();
}

void ZSnmpListener_TrapV1::trapEnterpriseOid(const char*, int) {}
void ZSnmpListener_TrapV1::trapDevIpAddress(unsigned int) {}
void ZSnmpListener_TrapV1::trapGenericIx(int) {}
void ZSnmpListener_TrapV1::trapSpecificIx(int) {}
void ZSnmpListener_TrapV1::trapTimeTick(unsigned int) {}
void ZSnmpListener_TrapV1::varBindInt(const char*, int, int) {}
void ZSnmpListener_TrapV1::varBindOid(const char*, int, const char*, int) {}
void ZSnmpListener_TrapV1::varBindStr(const char*, int, const char*, int) {}
void ZSnmpListener_TrapV1::varBindTimeTick(const char*, int, unsigned int) {}
void ZSnmpListener_TrapV1::varBindIpAddress(const char*, int, unsigned int) {}

} // namespace snmp
