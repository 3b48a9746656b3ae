#include "adapter.h"

#include "agent.h"
#include "asciiz.h"

Adapter::Adapter(const QString& deviceName, QObject* parent)
    : QObject(parent), m_sDeviceName(deviceName), m_iGeneration(-1), m_iDeviceIndex(-1), m_iTag(-1),
      m_iBaseTag(-1), m_iUserIndex(-1), m_pUserData(nullptr), m_iTicketId(-1)
{
    // "<class>_BBTT": a name too short to hold the separator and four digits names no tags.
    const int n = int(deviceName.length());
    if (n < 5)
        return;
    m_sClassName = deviceName.left(n - 5);
    const QByteArray latin = deviceName.toLatin1();
    const AsciiZ text(latin.constData(), 0, latin.size());
    int len = 4;
    const unsigned long v = text.toULong(n - 4, len, 16);
    m_iTag = int(v % 256);
    m_iBaseTag = int(v / 256);
}

Adapter::~Adapter()
{
    if (m_iTicketId >= 0)
        emit signalDeleteTickets(m_iTicketId);
}

void Adapter::createAgent(const QString& paramName, int index)
{
    Agent* agent = new Agent(paramName, index, this);
    m_listAgents.append(agent);
    m_vAgentTags.append(-1);
    m_mapAgents.insert(paramName, agent);
}

void Adapter::setAgentTag(Agent* agent, int tag)
{
    // Agents are made in parameter order: an agent's index is its place, else it is looked for.
    int pos = agent ? agent->m_iAgentIndex : -1;
    if (pos < 0 || pos >= m_listAgents.size() || m_listAgents.at(pos) != agent)
        pos = int(m_listAgents.indexOf(agent));
    if (pos >= 0)
        m_vAgentTags[pos] = tag;
}

Agent* Adapter::getAgent(int agentIndex) const
{
    return agentIndex >= 0 && agentIndex < m_listAgents.size() ? m_listAgents.at(agentIndex) : nullptr;
}

int Adapter::getAgentTag(int agentIndex, bool* ok) const
{
    const bool known = agentIndex >= 0 && agentIndex < m_vAgentTags.size();
    if (ok)
        *ok = known;
    return known ? m_vAgentTags.at(agentIndex) : -1;
}

void* Adapter::getAgentCustomData(int agentIndex, bool* ok) const
{
    Agent* agent = getAgent(agentIndex);
    if (ok)
        *ok = agent != nullptr;
    return agent ? agent->m_pCustomData : nullptr;
}

void Adapter::setAutoreadPeriod(int agentIndex, int periodSec)
{
    if (periodSec != 0 || m_iTicketId >= 0)
        emit signalSetAutoreadPeriod(agentIndex, m_iTicketId, periodSec);
}

void Adapter::setAutoreadPeriod(int periodSec)
{
    for (int i = 0; i < m_listAgents.size(); ++i)
        setAutoreadPeriod(m_listAgents.at(i)->m_iAgentIndex, periodSec);
}
