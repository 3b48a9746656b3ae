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
    // Where the connection's byte stream stands: sent counts every byte handed to the socket
    // since the connection began, taken those of them that left both the socket's buffer and
    // the kernel's send queue (the node's side has them). Both 0 without a socket.
    void sendPosition(qint64& sent, qint64& taken);
    // Called by the engine when a block of the result list has been handed to the socket whole;
    // end is the stream's sent count after its last byte.
    void notifyBlockHanded(const char* data, qint64 end);
    // True when an engine says where the stream stands and which blocks it handed on.
    bool tracksSendPosition() const;
    // Said by a protocol: something a caller waits for moved on the node's side (bytes of a code
    // answer arrive).
    enum Progress { CodeProgress = 2 };
    // The time stamp of an entity whose code request has not yet left for the node: its wait
    // starts once it has.
    static constexpr qint64 kRequestNotLeft = qint64(1) << 62;
    void notifyProgress(int kind);
    // Said by a protocol when an upload is over: confirmed by the node's notice, or not.
    void notifyUploadEnded(const QString& fileName, bool confirmed);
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
    // Set by a protocol from the start of an upload until the node confirms the file (or the
    // upload fails): a write of a file is done only then. The upload's own bound says a stall.
    bool m_bUploadUnconfirmed = false;

signals:
    void signalWriteToSocket(const char* data, int& len);
    void signalUnsentBytes(qint64& bytes);
    void signalSocketBytesWritten();
    void signalConnectionReset();
    void signalSendPosition(qint64& sent, qint64& taken);
    void signalBlockHanded(const char* data, qint64 end);
    void signalProgress(int kind);
    void signalUploadEnded(QString fileName, bool confirmed);
};
