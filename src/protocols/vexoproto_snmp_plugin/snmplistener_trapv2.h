#pragma once

#include "zsnmplistener_trapv2.h"

namespace snmp
{

class Vexoproto_snmp_plugin;

// SNMPv2 traps update the parameters that own their bindings' OIDs, as answers do.
class SnmpListener_TrapV2 : public ZSnmpListener_TrapV2
{
public:
    explicit SnmpListener_TrapV2(Vexoproto_snmp_plugin* plugin) : m_pPlugin(plugin) {}

    void msgRequestId(int id) override;
    void msgErrorState(int status) override;
    void msgErrorIndex(int index) override;
    void msgEnterpriseOid(const char* name, int length, const char* oid, int oidLength) override;
    void msgTrapTime(const char* name, int length, unsigned int ticks) override;
    void varBindInt(const char* name, int length, int value) override;
    void varBindOid(const char* name, int length, const char* oid, int oidLength) override;
    void varBindStr(const char* name, int length, const char* bytes, int count) override;
    void varBindTimeTick(const char* name, int length, unsigned int value) override;
    void varBindIpAddress(const char* name, int length, unsigned int value) override;

private:
    Vexoproto_snmp_plugin* m_pPlugin;
};

} // namespace snmp
