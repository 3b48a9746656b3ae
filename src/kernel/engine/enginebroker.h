#pragma once

#include "kernel_global.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

class Adapter;
class NodeAttr;

// A terminal's adapters on one connection, by device name and by device index.
class VEXO_KERNEL_EXPORT EngineBroker : public QObject
{
    Q_OBJECT
public:
    EngineBroker(NodeAttr* node, QObject* parent);
    ~EngineBroker() override;

    NodeAttr* nodeAttr() const { return m_pNode; }

    void addAdapter(Adapter* adapter);
    void addAdapterInList(Adapter* adapter, int index);
    Adapter* getAdapterInList(int deviceIndex) const;
    void clearAdapterInList(Adapter* adapter);
    Adapter* getAdapterInMapAndCorrectList(const QString& devName, int index);
    Adapter* findAdapterByDeviceName(const QString& devName) const;
    Adapter* takeAdapterByDeviceName(const QString& devName);

    QMap<QString, Adapter*> m_mapAdapters; // not owned
    QList<Adapter*> m_listAdapters;        // at their device index; gaps hold null
    int m_iEngineIndex;                    // cached for BrokerBox
    int m_iEngineGeneration;               // engine-list generation of that index
    NodeAttr* m_pNode;                     // not owned
};
