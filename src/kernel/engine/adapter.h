#pragma once

#include "kernel_global.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVector>

class Agent;

// A terminal's handle on one device: its name, its cached index and generation, one agent
// per parameter and the terminal's auto-read ticket id.
class VEXO_KERNEL_EXPORT Adapter : public QObject
{
    Q_OBJECT
public:
    Adapter(const QString& deviceName, QObject* parent);
    ~Adapter() override;

    void createAgent(const QString& paramName, int index);

    int getAgentTag(int agentIndex, bool* ok = nullptr) const;
    // The tag the terminal registered for one of this adapter's agents; -1 registers none.
    void setAgentTag(Agent* agent, int tag);
    void* getAgentCustomData(int agentIndex, bool* ok = nullptr) const;
    Agent* getAgent(int agentIndex) const;
    Agent* findAgent(const QString& paramName) const { return m_mapAgents.value(paramName); }
    int agentCount() const { return int(m_listAgents.size()); }

    void setAutoreadPeriod(int agentIndex, int periodSec);
    void setAutoreadPeriod(int periodSec);

    const QString& deviceName() const { return m_sDeviceName; }
    const QString& className() const { return m_sClassName; }
    int tag() const { return m_iTag; }
    int baseTag() const { return m_iBaseTag; }
    int deviceIndex() const { return m_iDeviceIndex; }
    int generation() const { return m_iGeneration; }
    int ticketId() const { return m_iTicketId; }

    QString m_sDeviceName;
    int m_iGeneration; // device-list generation at which m_iDeviceIndex was valid
    int m_iDeviceIndex;
    // The agents' tags by position, beside the list: an arriving value reads only this.
    QVector<int> m_vAgentTags;
    QString m_sClassName;
    int m_iTag;
    int m_iBaseTag;
    int m_iUserIndex;  // free for the terminal
    void* m_pUserData; // free for the terminal; never owned
    QList<Agent*> m_listAgents;
    QMap<QString, Agent*> m_mapAgents;
    int m_iTicketId; // -1 until the device assigns one

signals:
    void signalSetAutoreadPeriod(int iAgentIndex, int& iTicketId, int iPeriodSec);
    void signalDeleteTickets(int& iTicketId);
};
