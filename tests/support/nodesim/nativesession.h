#pragma once

#include "simframedecoder.h"

#include <QByteArray>
#include <QList>
#include <QObject>

class NodeModel;
class QTcpSocket;
class QTimer;
class SimOutput;
struct NodeDevice;
struct NodeOptions;
struct NodeParam;

// One connection in the native framed protocol, node side.
class NativeSession : public QObject
{
    Q_OBJECT
public:
    NativeSession(QTcpSocket* socket, NodeModel* model, const NodeOptions& options, int* answerCounter,
                  QObject* parent = nullptr);

private slots:
    void slotReadyRead();
    void slotKeepAlive();

private:
    void dispatch(int command, const QByteArray& data);
    void deviceCodes(const QByteArray& data);
    void selectDevices(const QByteArray& data);
    void paramCodes(const QByteArray& data);
    void readParams(const QByteArray& data);
    void writeParams(const QByteArray& data, bool numeric);
    void receiveFile(const QByteArray& data);
    void sendFile(const QString& name);
    void sendError(int code, const QList<QByteArray>& args);
    void sendFrame(int command, const QByteArray& data);
    void flushErrors();

    QTcpSocket* m_socket;
    NodeModel* m_model;
    const NodeOptions& m_options;
    SimOutput* m_out;
    SimFrameDecoder m_decoder;
    QTimer* m_keepAlive = nullptr;
    // Error answers go out after the answer of the same request.
    QList<QByteArray> m_pendingErrors;
};
