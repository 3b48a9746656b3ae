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
    // Bytes that the connection's socket still holds unsent (0 without a socket).
    qint64 unsentBytes();
    // Called by the engine whenever the socket has handed bytes to the network.
    void notifySocketBytesWritten();
    // Asked by a protocol whose peer can no longer be kept in step (a frame cut half-way): the
    // engine drops the connection, with whatever it still holds, and connects again.
    void requestConnectionReset();

    DeviceDb* m_pDeviceDb;
    QMap<Device*, LsParams*> m_readQueryMap;
    QMap<Device*, LsParamsToWrite*> m_writeQueryMap;
    // The devices of m_writeQueryMap in the order their writes were queued: a frame names them in
    // that order, so the node takes the writes of several devices as they were asked for.
    QList<Device*> m_writeOrder;
    // Set by a protocol while it sends one frame in pieces over several turns of the event loop
    // (a file): the engine then holds its own blocks back, so nothing lands inside that frame.
    bool m_bStreaming = false;

signals:
    void signalWriteToSocket(const char* data, int& len);
    void signalUnsentBytes(qint64& bytes);
    void signalSocketBytesWritten();
    void signalConnectionReset();
};
