#pragma once

#include <QList>
#include <QTcpServer>

class NodeModel;
struct NodeOptions;

// Listens on 127.0.0.1 and gives every connection its session.
class NodeServer : public QTcpServer
{
    Q_OBJECT
public:
    NodeServer(NodeModel* model, const NodeOptions& options, QObject* parent = nullptr);
    ~NodeServer() override;

    bool start(quint16 port);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    NodeModel* m_model;
    const NodeOptions& m_options;
    // Shared by all connections, so that a cut frame happens once per run.
    int m_answerCounter = 0;
    // --no-read: accepted sockets that nobody reads.
    QList<qintptr> m_unread;
};
