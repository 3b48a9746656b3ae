#include "zsnmplistener.h"

namespace snmp
{

ZSnmpListener::ZSnmpListener()
    : m_bOid(false), m_bVersionSuitable(false), m_bCommunitySuitable(false), m_bPduSuitable(false),
      m_bMsgSuitable(false)
{
}

ZSnmpListener::~ZSnmpListener() {}

bool ZSnmpListener::isVersionSuitability(int)
{
    return true;
}

bool ZSnmpListener::isCommunitySuitability(const char*, int)
{
    return true;
}

bool ZSnmpListener::isPduSuitability(unsigned char)
{
    return true;
}

void ZSnmpListener::checkMsgSuitability(bool) {}
void ZSnmpListener::intValue(int) {}
void ZSnmpListener::int64Value(long long) {}
void ZSnmpListener::oidValue(const char*, int) {}
void ZSnmpListener::strValue(const char*, int) {}
void ZSnmpListener::timeTickValue(unsigned int) {}
void ZSnmpListener::ipAddressValue(unsigned int) {}
void ZSnmpListener::emptyContainer(unsigned char) {}
void ZSnmpListener::emptyBlock(unsigned char) {}
void ZSnmpListener::eofUndefinedBlock(unsigned char) {}

void ZSnmpListener::newMessage()
{
    m_bMsgSuitable = false;
}

void ZSnmpListener::version(int value)
{
    m_bVersionSuitable = isVersionSuitability(value);
}

void ZSnmpListener::community(const char* text, int length)
{
    m_bCommunitySuitable = isCommunitySuitability(text, length);
}

void ZSnmpListener::pduType(unsigned char tag)
{
    m_bPduSuitable = isPduSuitability(tag);
    fixMsgSuitability();
}

void ZSnmpListener::fixMsgSuitability()
{
    m_bMsgSuitable = m_bVersionSuitable && m_bCommunitySuitable && m_bPduSuitable;
    checkMsgSuitability(m_bMsgSuitable);
}

void ZSnmpListener::saveOid(const char* text, int length)
{
    m_oid.clear();
    m_oid.append(text, length);
    m_bOid = true;
}

} // namespace snmp
