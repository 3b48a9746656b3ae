#pragma once

#include "kernel_global.h"

#include <QList>
#include <QMap>
#include <QObject>

class EngineBroker;

// A terminal's brokers of several connections, by node key and by engine index.
class VEXO_KERNEL_EXPORT BrokerBox : public QObject
{
public:
    explicit BrokerBox(QObject* parent = nullptr);
    ~BrokerBox() override;

    void addEngineBroker(EngineBroker* broker, int engineIndex);
    void addEngineBrokerInList(EngineBroker* broker, int index);
    EngineBroker* getBrokerInList(int index) const;
    EngineBroker* getBrokerInMap(int nodeKey, int index);
    void deleteEngineBroker(EngineBroker* broker);

    QMap<int, EngineBroker*> m_mapBrokers; // by GraphItem::key of the node
    QList<EngineBroker*> m_listBrokers;    // by engine index; gaps hold null
};
