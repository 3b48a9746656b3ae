#include "nodeserver.h"

#include "jsonsession.h"
#include "nativesession.h"
#include "nodeoptions.h"
#include "simlog.h"

#include <QTcpSocket>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <unistd.h>
#endif

NodeServer::NodeServer(NodeModel* model, const NodeOptions& options, QObject* parent)
    : QTcpServer(parent), m_model(model), m_options(options)
{
}

NodeServer::~NodeServer()
{
#ifdef Q_OS_UNIX
    for (qintptr fd : m_unread)
        ::close(int(fd));
#endif
}

bool NodeServer::start(quint16 port)
{
    if (!listen(QHostAddress::LocalHost, port))
        return false;
#ifdef Q_OS_UNIX
    if (m_options.noRead) {
        // A small receive window (inherited by accepted sockets) fills the peer's buffers soon.
        int size = 4096;
        ::setsockopt(int(socketDescriptor()), SOL_SOCKET, SO_RCVBUF, &size, sizeof(size));
    }
#endif
    return true;
}

void NodeServer::incomingConnection(qintptr descriptor)
{
    if (m_options.noRead) {
        SimLog::write(QStringLiteral("connection accepted; it is never read"));
        m_unread.append(descriptor);
        return;
    }
    auto* socket = new QTcpSocket;
    if (!socket->setSocketDescriptor(descriptor)) {
        SimLog::write(QStringLiteral("can't take a connection: %1").arg(socket->errorString()));
        delete socket;
        return;
    }
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    SimLog::write(QStringLiteral("connection from port %1").arg(socket->peerPort()));
    if (m_options.mode == NodeOptions::Json)
        new JsonSession(socket, m_model, m_options, &m_answerCounter, this);
    else
        new NativeSession(socket, m_model, m_options, &m_answerCounter, this);
}
