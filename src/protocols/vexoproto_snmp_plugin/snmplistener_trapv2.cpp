#include "snmplistener_trapv2.h"

#include "vexoproto_snmp_plugin.h"

namespace snmp
{

void SnmpListener_TrapV2::msgRequestId(int) {}
void SnmpListener_TrapV2::msgErrorState(int) {}
void SnmpListener_TrapV2::msgErrorIndex(int) {}

void SnmpListener_TrapV2::msgEnterpriseOid(const char* name, int length, const char* oid, int oidLength)
{
    m_pPlugin->storeBytes(name, length, oid, oidLength);
}

void SnmpListener_TrapV2::msgTrapTime(const char* name, int length, unsigned int ticks)
{
    m_pPlugin->storeValue(name, length, ticks);
}

void SnmpListener_TrapV2::varBindInt(const char* name, int length, int value)
{
    m_pPlugin->storeValue(name, length, quint32(value));
}

void SnmpListener_TrapV2::varBindOid(const char* name, int length, const char* oid, int oidLength)
{
    m_pPlugin->storeBytes(name, length, oid, oidLength);
}

void SnmpListener_TrapV2::varBindStr(const char* name, int length, const char* bytes, int count)
{
    m_pPlugin->storeBytes(name, length, bytes, count);
}

void SnmpListener_TrapV2::varBindTimeTick(const char* name, int length, unsigned int value)
{
    m_pPlugin->storeValue(name, length, value);
}

void SnmpListener_TrapV2::varBindIpAddress(const char* name, int length, unsigned int value)
{
    m_pPlugin->storeValue(name, length, value);
}

} // namespace snmp
