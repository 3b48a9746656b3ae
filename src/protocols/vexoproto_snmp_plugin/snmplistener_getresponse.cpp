#include "snmplistener_getresponse.h"

#include "abstractlog.h"
#include "share.h"
#include "vexoproto_snmp_plugin.h"

namespace snmp
{

SnmpListener_GetResponse::SnmpListener_GetResponse(Vexoproto_snmp_plugin* plugin)
    : m_pPlugin(plugin), m_iRequestId(-1), m_iErrorStatus(0)
{
}

void SnmpListener_GetResponse::checkMsgSuitability(bool suitable)
{
    m_iRequestId = -1;
    m_iErrorStatus = 0;
    ZSnmpListener_GetResponse::checkMsgSuitability(suitable);
}

void SnmpListener_GetResponse::eofUndefinedBlock(unsigned char tag)
{
    // A value of a type we do not read still shows discovery that the object exists.
    if (active() && m_iPosition == 5 && m_iRequestId == Vexoproto_snmp_plugin::kDiscoveryRequestId &&
        m_iErrorStatus == 0)
        m_pPlugin->discoveryBinding(oid(), oidLength(), true);
    ZSnmpListener_GetResponse::eofUndefinedBlock(tag);
}

void SnmpListener_GetResponse::msgRequestId(int id)
{
    m_iRequestId = id;
    if (m_pPlugin->isDebugParsing())
        share::pLog->addDebugMessage(m_pPlugin->parsingGroup(),
                                     QStringLiteral("RequestIdListener:: has read : RequestId = %1").arg(id));
}

void SnmpListener_GetResponse::msgErrorState(int status)
{
    m_iErrorStatus = status;
}

void SnmpListener_GetResponse::msgErrorIndex(int index)
{
    // A refusal of no waiting request is dropped with its bindings.
    if (m_iErrorStatus != 0 && (m_iRequestId == Vexoproto_snmp_plugin::kDiscoveryRequestId ||
                                m_pPlugin->awaitsRequest(m_iRequestId)))
        m_pPlugin->answerError(m_iRequestId, m_iErrorStatus, index);
}

bool SnmpListener_GetResponse::store(const char* name, int length, bool hasValue)
{
    if (m_iRequestId == Vexoproto_snmp_plugin::kDiscoveryRequestId) {
        if (m_iErrorStatus == 0)
            m_pPlugin->discoveryBinding(name, length, hasValue);
        return false;
    }
    // A refusal answers its request as well.
    if (!m_pPlugin->takeAnswer(m_iRequestId, name, length))
        return false;
    // On an error the agent sends the request's bindings back: they are no values of its own.
    return m_iErrorStatus == 0;
}

void SnmpListener_GetResponse::varBindNull(const char* name, int length)
{
    if (store(name, length, false))
        m_pPlugin->storeNull(name, length);
}

void SnmpListener_GetResponse::varBindInt64(const char* name, int length, long long value)
{
    if (store(name, length, true))
        m_pPlugin->storeValue(name, length, quint32(quint64(value)));
}

void SnmpListener_GetResponse::varBindInt(const char* name, int length, int value)
{
    if (store(name, length, true))
        m_pPlugin->storeValue(name, length, quint32(value));
}

void SnmpListener_GetResponse::varBindOid(const char* name, int length, const char* oid, int oidLength)
{
    if (store(name, length, true))
        m_pPlugin->storeBytes(name, length, oid, oidLength);
}

void SnmpListener_GetResponse::varBindStr(const char* name, int length, const char* bytes, int count)
{
    if (store(name, length, true))
        m_pPlugin->storeBytes(name, length, bytes, count);
}

void SnmpListener_GetResponse::varBindTimeTick(const char* name, int length, unsigned int value)
{
    if (store(name, length, true))
        m_pPlugin->storeValue(name, length, value);
}

void SnmpListener_GetResponse::varBindIpAddress(const char* name, int length, unsigned int value)
{
    if (store(name, length, true))
        m_pPlugin->storeValue(name, length, value);
}

} // namespace snmp
