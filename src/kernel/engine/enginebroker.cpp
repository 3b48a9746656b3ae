#include "enginebroker.h"

#include "adapter.h"

EngineBroker::EngineBroker(NodeAttr* node, QObject* parent)
    : QObject(parent), m_iEngineIndex(-1), m_iEngineGeneration(-1), m_pNode(node)
{
}

EngineBroker::~EngineBroker() = default;

void EngineBroker::addAdapter(Adapter* adapter)
{
    if (adapter == nullptr)
        return;
    m_mapAdapters.insert(adapter->m_sDeviceName, adapter);
    addAdapterInList(adapter, adapter->m_iDeviceIndex);
}

void EngineBroker::addAdapterInList(Adapter* adapter, int index)
{
    if (index < 0)
        return;
    while (m_listAdapters.size() <= index)
        m_listAdapters.append(nullptr);
    m_listAdapters[index] = adapter;
}

Adapter* EngineBroker::getAdapterInList(int deviceIndex) const
{
    return deviceIndex >= 0 && deviceIndex < m_listAdapters.size() ? m_listAdapters.at(deviceIndex) : nullptr;
}

void EngineBroker::clearAdapterInList(Adapter* adapter)
{
    // Only this adapter's own entries go: its cached index may be stale, and the position it
    // names can by now belong to another device's adapter. Entries left behind by a shift of
    // the list are found by the scan.
    if (adapter == nullptr)
        return;
    for (int i = 0; i < m_listAdapters.size(); ++i)
        if (m_listAdapters.at(i) == adapter)
            m_listAdapters[i] = nullptr;
}

Adapter* EngineBroker::getAdapterInMapAndCorrectList(const QString& devName, int index)
{
    Adapter* adapter = m_mapAdapters.value(devName, nullptr);
    if (adapter == nullptr)
        return nullptr;
    clearAdapterInList(adapter);
    addAdapterInList(adapter, index);
    adapter->m_iDeviceIndex = index;
    return adapter;
}

Adapter* EngineBroker::findAdapterByDeviceName(const QString& devName) const
{
    return m_mapAdapters.value(devName, nullptr);
}

Adapter* EngineBroker::takeAdapterByDeviceName(const QString& devName)
{
    auto it = m_mapAdapters.find(devName);
    if (it == m_mapAdapters.end())
        return nullptr;
    Adapter* adapter = it.value();
    m_mapAdapters.erase(it);
    m_listAdapters.removeAll(adapter);
    return adapter;
}
