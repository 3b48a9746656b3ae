#pragma once

#include "zsnmplistener_getresponse.h"

namespace snmp
{

class Vexoproto_snmp_plugin;

// Hands the bindings of every GetResponse to the plug-in: those of discovery requests (id 0)
// to discovery, all others to the parameters that own their OIDs.
class SnmpListener_GetResponse : public ZSnmpListener_GetResponse
{
public:
    explicit SnmpListener_GetResponse(Vexoproto_snmp_plugin* plugin);

    void checkMsgSuitability(bool suitable) override;
    void eofUndefinedBlock(unsigned char tag) override;

    void msgRequestId(int id) override;
    void msgErrorState(int status) override;
    void msgErrorIndex(int index) override;
    void varBindNull(const char* name, int length) override;
    void varBindInt64(const char* name, int length, long long value) override;
    void varBindInt(const char* name, int length, int value) override;
    void varBindOid(const char* name, int length, const char* oid, int oidLength) override;
    void varBindStr(const char* name, int length, const char* bytes, int count) override;
    void varBindTimeTick(const char* name, int length, unsigned int value) override;
    void varBindIpAddress(const char* name, int length, unsigned int value) override;

private:
    // False when the binding is not to be stored (discovery took it, or the agent refused).
    bool store(const char* name, int length, bool hasValue);

    Vexoproto_snmp_plugin* m_pPlugin;
    int m_iRequestId;
    int m_iErrorStatus;
};

} // namespace snmp
