#pragma once

#include "zsnmplistener_trapv1.h"

namespace snmp
{

class Vexoproto_snmp_plugin;

// SNMPv1 traps are decoded and change nothing.
class SnmpListener_TrapV1 : public ZSnmpListener_TrapV1
{
public:
    explicit SnmpListener_TrapV1(Vexoproto_snmp_plugin* plugin) : m_pPlugin(plugin) {}

private:
    [[maybe_unused]] Vexoproto_snmp_plugin* m_pPlugin;
};

} // namespace snmp
