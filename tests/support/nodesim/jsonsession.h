#pragma once

#include "simjsonsplitter.h"

#include <QByteArray>
#include <QJsonObject>
#include <QObject>

class NodeModel;
class QTcpSocket;
class SimOutput;
struct NodeOptions;

// One connection in the JSON-based protocol, node side: announces the boards, answers ASK with
// ANS and stores what SET writes.
class JsonSession : public QObject
{
    Q_OBJECT
public:
    JsonSession(QTcpSocket* socket, NodeModel* model, const NodeOptions& options, int* answerCounter,
                QObject* parent = nullptr);

private slots:
    void slotReadyRead();

private:
    void announce();
    void handle(const QByteArray& message);
    void handleDevice(const QJsonObject& object, bool ask);
    void sendInfo(const QString& text);

    QTcpSocket* m_socket;
    NodeModel* m_model;
    const NodeOptions& m_options;
    SimOutput* m_out;
    SimJsonSplitter m_splitter;
};
