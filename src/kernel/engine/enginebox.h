#pragma once

#include "kernel_global.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

class BrokerBox;
class Engine;
class EngineBroker;
class NodeAttr;

// The registry of all engines, by list position (engine index), by url and by host key.
class VEXO_KERNEL_EXPORT EngineBox : public QObject
{
    Q_OBJECT
public:
    explicit EngineBox(QObject* parent = nullptr);

    Engine* createEngine(NodeAttr* node);
    bool deleteEngine(int key);
    bool deleteEngine(Engine* engine);
    Engine* getEngine(int key) const;
    NodeAttr* getNodeAttr(int key) const;
    Engine* getEngineByNodeAttr(NodeAttr* node) const;
    QList<Engine*> getEngineList(const QString& url, unsigned short port,
                                 const QMap<QString, QString>& vars) const;
    QList<Engine*> getEngineList(const QString& url, const QString& hostTypeName,
                                 const QMap<QString, QString>& vars) const;
    QList<Engine*> enginesList() const { return m_engines; }
    void editEngineMap(const QString& oldUrl, const QString& newUrl, Engine* engine);
    EngineBroker* findBrokerByReliableEngineIndex(BrokerBox* box, int engineIndex);
    EngineBroker* findBrokerByUnreliableBrokerIndex(BrokerBox* box, int& index, int key);
    int generation() const { return m_iGeneration; }

signals:
    void signalEngineAppended(int iNodeAttrKey);
    void signalAboutToEngineDelete(int iNodeAttrKey);

public slots:
    void slotTerminalIsAboutToClose(int iDestNodeAttrKey, int iSrcTerminalIndex);

private:
    QList<Engine*> m_engines;
    QMap<QString, Engine*> m_enginesByUrl;
    QMap<int, Engine*> m_enginesByKey;
    int m_iGeneration;
};
