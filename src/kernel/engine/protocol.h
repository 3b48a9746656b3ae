#pragma once

#include "arrayshandler.h"
#include "kernel_global.h"
#include "protocoldataunit.h"
#include "resultlist.h"
#include "selecteddeviceitem.h"

#include <QMap>
#include <QObject>
#include <QVector>

class Device;
class DeviceDb;
class IProtocol;

// An engine's wrapper around its own clone of a protocol plug-in.
class VEXO_KERNEL_EXPORT Protocol : public QObject
{
    Q_OBJECT
public:
    explicit Protocol(QObject* parent = nullptr);
    ~Protocol() override;

    void setPlugin(IProtocol* plugin);
    IProtocol* plugin() const { return m_pPlugin; }
    ProtocolDataUnit* pdu() { return &m_pdu; }
    void assignDeviceDb(DeviceDb* db);

    void assignCustomVars(const QMap<QString, QString>& vars);
    void init();
    void parse(const char* data, int len);
    bool selectDeviceQuery(QVector<SelectedDeviceItem*>& items);
    bool getWorkUpResult(ResultList& list);
    int getSocketType() const;

    void workUpWriteQueries(ArraysHandler<Device>& writeList);
    void workUpReadQueries(ArraysHandler<Device>& readList);

private:
    ProtocolDataUnit m_pdu;
    IProtocol* m_pPlugin;
};
