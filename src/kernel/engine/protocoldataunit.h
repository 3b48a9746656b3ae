#pragma once

#include "kernel_global.h"
#include "writeitem.h"

#include <QList>
#include <QMap>
#include <QObject>

class Device;
class DeviceDb;
class Param;

// Parameters of one device to read in this tick, in filing order, without repeats.
class LsParams : public QList<Param*>
{
};

// Writes of one device in this tick, in filing order; the list owns its items.
class LsParamsToWrite : public QList<WriteItem*>
{
};

// What the kernel and a protocol clone share: the connection's device database, the query
// maps of the present tick and the immediate-send signal. The plug-in reads and changes the
// members directly.
class VEXO_KERNEL_EXPORT ProtocolDataUnit : public QObject
{
    Q_OBJECT
public:
    explicit ProtocolDataUnit(QObject* parent = nullptr);
    ~ProtocolDataUnit() override;

    void init();
    void clearReadQueryMap();
    void clearWriteQueryMap();
    void prepareReadData(Device* device, Param* param);
    void prepareWriteData(Device* device, WriteItem* item);
    void addToWriteList(QList<WriteItem*>** list, WriteItem* item);
    // Synchronous: when it returns, len holds what the socket took (-1 error, 0 no socket).
    void sendWriteToSocketSignal(const char* data, int& len);

    DeviceDb* m_pDeviceDb;
    QMap<Device*, LsParams*> m_readQueryMap;
    QMap<Device*, LsParamsToWrite*> m_writeQueryMap;

signals:
    void signalWriteToSocket(const char* data, int& len);
};
