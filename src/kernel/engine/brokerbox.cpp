#include "brokerbox.h"

#include "enginebroker.h"
#include "nodeattr.h"

BrokerBox::BrokerBox(QObject* parent) : QObject(parent) {}

BrokerBox::~BrokerBox() = default;

void BrokerBox::addEngineBroker(EngineBroker* broker, int engineIndex)
{
    if (broker == nullptr || broker->nodeAttr() == nullptr)
        return;
    m_mapBrokers.insert(broker->nodeAttr()->key(), broker);
    addEngineBrokerInList(broker, engineIndex);
}

void BrokerBox::addEngineBrokerInList(EngineBroker* broker, int index)
{
    if (index < 0)
        return;
    while (m_listBrokers.size() <= index)
        m_listBrokers.append(nullptr);
    m_listBrokers[index] = broker;
}

EngineBroker* BrokerBox::getBrokerInList(int index) const
{
    return index >= 0 && index < m_listBrokers.size() ? m_listBrokers.at(index) : nullptr;
}

EngineBroker* BrokerBox::getBrokerInMap(int nodeKey, int index)
{
    EngineBroker* broker = m_mapBrokers.value(nodeKey, nullptr);
    if (broker && index >= 0)
        addEngineBrokerInList(broker, index);
    return broker;
}

void BrokerBox::deleteEngineBroker(EngineBroker* broker)
{
    if (broker == nullptr || broker->nodeAttr() == nullptr)
        return;
    auto it = m_mapBrokers.find(broker->nodeAttr()->key());
    if (it == m_mapBrokers.end())
        return;
    // The key may by now name a newer broker of the same node; that one stays filed.
    if (it.value() == broker)
        m_mapBrokers.erase(it);
    m_listBrokers.removeAll(broker);
    broker->setParent(nullptr);
    broker->deleteLater();
}
