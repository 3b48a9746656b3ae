#pragma once

#include "kernel_global.h"
#include "resultlist.h"
#include "selecteddeviceitem.h"
#include "transferbounds.h"

#include <QAbstractSocket>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTime>
#include <QVariant>
#include <QVector>

class DeviceDb;
class EngineBroker;
class NodeAttr;
class Protocol;
class QTcpSocket;
class QTimerEvent;
class QUdpSocket;

// The connection to one host: its device database, socket, protocol clone and 50 ms scheduler tick.
class VEXO_KERNEL_EXPORT Engine : public QObject
{
    Q_OBJECT
public:
    Engine(NodeAttr* node, QObject* parent = nullptr);
    ~Engine() override;

    void connectToHost();
    void disconnectFromHost();
    bool isConnected() const { return m_bConnected; }
    DeviceDb* deviceDb() const { return m_pDeviceDb; }
    NodeAttr* nodeAttr() const { return m_pNodeAttr; }
    QString getConnectString() const;
    void setUserData(const QString& key, const QVariant& value);
    QVariant getUserData(const QString& key) const;
    EngineBroker* createEngineBroker(QObject* parent);
    bool resetScheduleBlock(int terminalIndex);
    void selectDeviceQuery(QVector<SelectedDeviceItem*>& items);
    bool selectAllDevicesQuery();

    // Scheduler steps, driven by the engine's timer.
    void queryScheduler();
    void prepareReadQueries();
    void makeUpParamAutoReadQueries(QTime& now);
    void makeUpVirtualParamReadQueries();
    void checkServerExists();

    Protocol* protocol() const;
    QAbstractSocket* socket() const { return m_pSocket; }
    // Blocks waiting for the socket, in sending order.
    const ResultList& resultList() const { return m_resultList; }
    int tickCounter() const { return m_iTickCounter; }
    int tickInterval() const { return m_iTickInterval; }
    // The tick is driven by the timer; tests and benchmarks call it directly. An interval of 0
    // stops the timer.
    void tick();
    // One scheduler pass on the next turn of the event loop, besides the ticks: queries asked in
    // batches go out as soon as the last batch has left instead of a tick later. Requests made
    // before it runs share it; it does nothing over UDP or when a tick would not work.
    void requestPass();
    void setTickInterval(int ms);
    static QString socketErrorString(int error);
    // The byte stream of this connection, judged by the node's side: every byte handed to the
    // socket since it connected, and those of them that have left the socket's buffer and the
    // kernel's send queue.
    qint64 sentBytes() const { return m_iSentBytes; }
    qint64 takenBytes() const;
    // Bytes in the kernel's send queue of the TCP socket (not yet taken by the peer); 0 where
    // the system does not say.
    qint64 kernelQueuedBytes() const;
    // How long the socket may hold queries back without a byte leaving before it is said
    // (transfer::kTransferWindowMs unless set; tests shorten it).
    void setWriteStallWindow(int ms) { m_iWriteStallWindowMs = ms; }

    // Makes the engines' sockets (a QTcpSocket for type 0, else a QUdpSocket); null restores the
    // default. Lets tests put a socket with a short write in place.
    typedef QAbstractSocket* (*SocketFactory)(int socketType, QObject* parent);
    static void setSocketFactory(SocketFactory factory);

    QMap<QString, QVariant> m_userData;

signals:
    void signalSocketConnected(int iNodeAttrKey);
    void signalSocketDisconnected(int iNodeAttrKey);
    // A connection attempt ended without a connection (refused, unreachable, unknown host);
    // carries the socket's reason.
    void signalConnectFailed(int iNodeAttrKey, QString reason);
    // After each scheduler pass that handed queries to the socket (or had none to hand over).
    void signalQueriesSent(int iNodeAttrKey);

public slots:
    void slotSocketConnected();
    void slotSocketDisconnected();
    void slotProtocolChanged(QString sProtocolName);
    void slotWriteToSocket(const char* data, int& len);
    void slotSocketReadyRead();
    void slotSocketError(QAbstractSocket::SocketError error);
    void slotConnectionReset();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    bool canWork() const;
    void createSocket(int socketType);
    void resetQueues();
    void writeResultBlocks();

    NodeAttr* m_pNodeAttr;
    DeviceDb* m_pDeviceDb;
    ResultList m_resultList;
    // Created with the protocol manager as parent, which may go first at shut-down.
    QPointer<Protocol> m_pProtocol;
    int m_iSocketGroup;
    int m_iProtocolGroup;
    QAbstractSocket* m_pSocket;
    QTcpSocket* m_pTcpSocket;
    QUdpSocket* m_pUdpSocket;
    bool hostHasSecrets() const;
    bool m_bConnected;
    bool m_bWriteStalled = false; // the peer stopped reading; said once until it drains
    qint64 m_iWriteProgressMs = 0; // when the socket last handed bytes on, or had none to hand
    int m_iWriteStallWindowMs = transfer::kTransferWindowMs;
    bool m_bConnecting;
    bool m_bPassRequested = false;
    int m_iTickInterval;
    int m_iTimerId;
    int m_iTickCounter;
    int m_iBufferSize;
    char* m_pBuffer;
    int m_iHeadSent; // bytes of the head block that a short write already put on the wire
    qint64 m_iSentBytes = 0;
    bool m_bResetPending = false; // the protocol asked for a new connection; nothing more goes out
};
