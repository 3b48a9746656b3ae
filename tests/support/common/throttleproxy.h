#pragma once

// A TCP proxy on loopback between the client and a node, for tests of slow and stuck links: a
// rate in each direction, a pause of both, and a node that stops reading what the client sends
// (its socket buffers fill, the client's writes back up) while it still talks. It runs in the
// test's event loop, so the test must let events run (QTest::qWait, SimHost::tickUntil).
//
//   ThrottleProxy proxy;
//   QVERIFY(proxy.listen(sim.port));
//   proxy.setRate(ThrottleProxy::ToClient, 1500);     // bytes per second, 0 = as fast as loopback
//   proxy.setLinkDepth(2048);                         // before the client connects: little in flight
//   ... connect the client to 127.0.0.1:proxy.port() ...
//   proxy.setNodeReading(false);                      // the node no longer reads
//   proxy.setPaused(true);                            // nothing moves either way

#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

#include <sys/socket.h>

class ThrottleProxy : public QObject
{
public:
    enum Direction { ToNode = 0, ToClient = 1 };

    explicit ThrottleProxy(QObject* parent = nullptr) : QObject(parent)
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] { accept(); });
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { pump(); });
        m_clock.start();
        m_timer.start();
    }
    ~ThrottleProxy() override { dropConnections(); }

    // Listens on a free loopback port; each client connection opens one to 127.0.0.1:targetPort.
    bool listen(quint16 targetPort)
    {
        m_target = targetPort;
        if (!m_server.listen(QHostAddress::LocalHost, 0))
            return false;
        // Inherited by every accepted socket before its window is agreed.
        setLinkDepth(32768);
        return true;
    }
    // How much the link takes in flight from the client, for connections accepted from now on: a
    // narrow link holds little, and the client's own socket keeps what the link has not taken.
    // Small depths cost throughput (the window is a few delayed acknowledgements wide).
    void setLinkDepth(int bytes)
    {
        ::setsockopt(int(m_server.socketDescriptor()), SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
    }
    quint16 port() const { return m_server.serverPort(); }
    void setTarget(quint16 targetPort) { m_target = targetPort; }

    void setRate(Direction d, qint64 bytesPerSecond)
    {
        m_rate[d] = std::max<qint64>(0, bytesPerSecond);
        for (Pair& p : m_pairs)
            holdFor(p, d);
    }
    void setRate(qint64 bytesPerSecond)
    {
        setRate(ToNode, bytesPerSecond);
        setRate(ToClient, bytesPerSecond);
    }
    void setPaused(bool paused) { m_paused = paused; }
    void setNodeReading(bool reading) { m_nodeReading = reading; }

    // Bytes passed on in a direction since the proxy was made.
    qint64 forwarded(Direction d) const { return m_forwarded[d]; }
    int connections() const { return m_pairs.size(); }
    // Closes both sides of every connection, as a link that goes down.
    void dropConnections()
    {
        for (Pair& p : m_pairs) {
            if (p.client)
                p.client->abort();
            if (p.node)
                p.node->abort();
            delete p.client;
            delete p.node;
        }
        m_pairs.clear();
    }

private:
    struct Pair
    {
        QPointer<QTcpSocket> client;
        QPointer<QTcpSocket> node;
        double budget[2] = {0, 0};
    };

    // What the proxy holds for a side that does not take it; past this it stops reading the other
    // side, so a receiver that stops (a paused node) backs the sender up as a real link does.
    static constexpr qint64 kMaxHeld = 16384;

    static void keepSmall(QTcpSocket* s)
    {
        // Bounded buffers, so a proxy that does not read holds the sender back as a real link does.
        // The kernel's receive buffer is not shrunk here: done on a connected socket, it can close
        // the window for good. The listening socket has it small from the start.
        s->setReadBufferSize(kMaxHeld);
        s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    }

    // A socket whose bounded buffer filled stops watching the network until a read finds the
    // buffer empty; a read of nothing makes sure it watches again.
    // A slow link holds little of what is sent over it: what the proxy reads ahead of a rated
    // direction is a fraction of a second of its rate, so the sender's own socket keeps the rest.
    void holdFor(Pair& p, Direction d)
    {
        QTcpSocket* from = d == ToNode ? p.client.data() : p.node.data();
        if (!from)
            return;
        from->setReadBufferSize(m_rate[d] > 0 ? std::clamp<qint64>(m_rate[d] / 4, 256, kMaxHeld) : kMaxHeld);
        resumeReading(from);
    }

    static void resumeReading(QTcpSocket* s)
    {
        if (s->bytesAvailable() == 0) {
            char none;
            s->read(&none, 0);
        }
    }

    // A direction without a rate moves as soon as bytes come or room is made, not only on the
    // pump's beat.
    void moveNow(QTcpSocket* from, Direction d)
    {
        if (m_paused || m_rate[d] > 0)
            return;
        for (Pair& p : m_pairs)
            if ((d == ToNode ? p.client.data() : p.node.data()) == from)
                move(p, d, 0);
    }

    void accept()
    {
        while (QTcpSocket* c = m_server.nextPendingConnection()) {
            keepSmall(c);
            auto* n = new QTcpSocket;
            keepSmall(n);
            n->connectToHost(QHostAddress::LocalHost, m_target);
            Pair p;
            p.client = c;
            p.node = n;
            c->setParent(nullptr);
            holdFor(p, ToNode);
            holdFor(p, ToClient);
            m_pairs.append(p);
            QObject::connect(c, &QIODevice::readyRead, this, [this, c] { moveNow(c, ToNode); });
            QObject::connect(n, &QIODevice::readyRead, this, [this, n] { moveNow(n, ToClient); });
            QObject::connect(n, &QIODevice::bytesWritten, this, [this, c] { moveNow(c, ToNode); });
            QObject::connect(c, &QIODevice::bytesWritten, this, [this, n] { moveNow(n, ToClient); });
            QObject::connect(n, &QAbstractSocket::connected, this, [this, c] { moveNow(c, ToNode); });
            auto gone = [this] { QTimer::singleShot(0, this, [this] { reap(); }); };
            QObject::connect(c, &QTcpSocket::disconnected, this, gone);
            QObject::connect(n, &QTcpSocket::disconnected, this, gone);
            QObject::connect(n, &QAbstractSocket::errorOccurred, this, gone);
        }
    }

    // A side that closed closes the other once what it sent has been passed on.
    void reap()
    {
        for (int i = m_pairs.size() - 1; i >= 0; --i) {
            Pair& p = m_pairs[i];
            const bool clientGone = !p.client || p.client->state() == QAbstractSocket::UnconnectedState;
            const bool nodeGone = !p.node || p.node->state() == QAbstractSocket::UnconnectedState;
            if (!clientGone && !nodeGone)
                continue;
            if (p.client && !clientGone && p.node && p.node->bytesAvailable() > 0)
                continue;
            if (p.client)
                p.client->disconnectFromHost();
            if (p.node)
                p.node->disconnectFromHost();
            if (p.client)
                p.client->deleteLater();
            if (p.node)
                p.node->deleteLater();
            m_pairs.removeAt(i);
        }
    }

    void move(Pair& p, Direction d, double seconds)
    {
        QTcpSocket* from = d == ToNode ? p.client.data() : p.node.data();
        QTcpSocket* to = d == ToNode ? p.node.data() : p.client.data();
        if (!from || !to || to->state() != QAbstractSocket::ConnectedState)
            return;
        if (d == ToNode && !m_nodeReading)
            return;
        qint64 allowed = std::min<qint64>(from->bytesAvailable(), kMaxHeld - to->bytesToWrite());
        if (m_rate[d] > 0) {
            // At most a tenth of a second of rate saved up, so a pause is no burst afterwards.
            p.budget[d] = std::min(p.budget[d] + seconds * double(m_rate[d]),
                                   std::max(1.0, double(m_rate[d]) / 10.0));
            allowed = std::min<qint64>(allowed, qint64(p.budget[d]));
        }
        if (allowed <= 0) {
            resumeReading(from);
            return;
        }
        const QByteArray bytes = from->read(allowed);
        resumeReading(from);
        to->write(bytes);
        if (m_rate[d] > 0)
            p.budget[d] -= double(bytes.size());
        m_forwarded[d] += bytes.size();
    }

    void pump()
    {
        const double seconds = double(m_clock.restart()) / 1000.0;
        if (m_paused)
            return;
        for (Pair& p : m_pairs) {
            move(p, ToNode, seconds);
            move(p, ToClient, seconds);
        }
        reap();
    }

    QTcpServer m_server;
    QTimer m_timer;
    QElapsedTimer m_clock;
    QList<Pair> m_pairs;
    quint16 m_target = 0;
    qint64 m_rate[2] = {0, 0};
    qint64 m_forwarded[2] = {0, 0};
    bool m_paused = false;
    bool m_nodeReading = true;
};
