// The sample class folder, as the run command serves it, through the simulator fixture that the
// terminal tests share: devices arrive, a read brings the class's default value, a write is kept.
// And the rigs of slow and stuck links: the throttling proxy and the simulator that is stopped.

#include "simhost.h"

#include "device.h"
#include "param.h"
#include "paramcore.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace
{
// A peer of the proxy's far side: one accepted socket, what came on it.
struct FarEnd {
    QTcpServer server;
    QTcpSocket* socket = nullptr;
    QByteArray got;
    bool reading = true;
    FarEnd()
    {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            socket = server.nextPendingConnection();
            QObject::connect(socket, &QIODevice::readyRead, [this] {
                if (reading)
                    got += socket->readAll();
            });
        });
    }
};

// A client through a proxy to a far end.
struct Link {
    FarEnd far;
    ThrottleProxy proxy;
    QTcpSocket client;
    QByteArray got;
    bool open()
    {
        if (!proxy.listen(far.server.serverPort()))
            return false;
        QObject::connect(&client, &QIODevice::readyRead, [this] { got += client.readAll(); });
        client.connectToHost(QHostAddress::LocalHost, proxy.port());
        return QTest::qWaitFor([&] { return client.state() == QAbstractSocket::ConnectedState && far.socket; },
                               10000);
    }
};

QByteArray pattern(int size)
{
    QByteArray b(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 7 + i / 251) & 0xFF);
    return b;
}
} // namespace

class TstSimHost : public QObject
{
    Q_OBJECT
private slots:
    void sampleDeviceReadsAndWrites();
    void proxyPassesBytesBothWays();
    void proxyRateHoldsTransferBack();
    void proxyNodeStopsReading();
    void proxyPauseStopsBothWays();
    void simulatorThroughProxyAndPaused();
};

void TstSimHost::sampleDeviceReadsAndWrites()
{
    if (!SimHost::available())
        QSKIP("the node simulator or the native plug-in is not built");
    SimHost host;
    QVERIFY2(host.start(SimHost::sampleClassesPath() + QStringLiteral("/native"), QStringLiteral("XDSL@1-0")),
             qPrintable(host.why()));
    QVERIFY2(host.waitForDevices({QStringLiteral("XDSL_0001")}), qPrintable(host.why()));
    DeviceDb* db = host.engine->deviceDb();
    QVERIFY(db->readQuery(QStringLiteral("XDSL_0001"), QStringLiteral("line_count"), 1, true));
    QVERIFY2(host.tickUntil([&] {
                 const ParamCore* p = db->getParamCore(QStringLiteral("XDSL_0001"), QStringLiteral("line_count"));
                 return p && p->readValue == 8;
             }),
             qPrintable(host.why()));
    QVERIFY(db->writeQuery(QStringLiteral("XDSL_0001"), QStringLiteral("line_count"), quint32(5), true));
    // Reads go on until one comes after the write.
    QVERIFY2(host.tickUntil([&] {
                 const ParamCore* p = db->getParamCore(QStringLiteral("XDSL_0001"), QStringLiteral("line_count"));
                 if (p && p->readValue == 5)
                     return true;
                 db->readQuery(QStringLiteral("XDSL_0001"), QStringLiteral("line_count"), 1, true);
                 return false;
             }),
             qPrintable(host.why()));
}

// Unthrottled, every byte goes through both ways, in order, and quickly enough for big files.
void TstSimHost::proxyPassesBytesBothWays()
{
    Link link;
    QVERIFY(link.open());
    const QByteArray up = pattern(3 * 1024 * 1024);
    const QByteArray down = pattern(2 * 1024 * 1024 + 17);
    link.client.write(up);
    link.far.socket->write(down);
    const bool all = QTest::qWaitFor([&] { return link.far.got.size() >= up.size() && link.got.size() >= down.size(); },
                            30000);
    QVERIFY2(all, qPrintable(QStringLiteral("%1 %2 %3 %4 fw %5 %6 towrite %7").arg(link.far.got.size()).arg(link.got.size()).arg(up.size()).arg(down.size()).arg(link.proxy.forwarded(ThrottleProxy::ToNode)).arg(link.proxy.forwarded(ThrottleProxy::ToClient)).arg(link.client.bytesToWrite())));
    QVERIFY(link.far.got == up);
    QVERIFY(link.got == down);
    QCOMPARE(link.proxy.forwarded(ThrottleProxy::ToNode), qint64(up.size()));
    QCOMPARE(link.proxy.forwarded(ThrottleProxy::ToClient), qint64(down.size()));
    QCOMPARE(link.proxy.connections(), 1);
    // The far end closes: so does the proxy's client side.
    link.far.socket->disconnectFromHost();
    QVERIFY(QTest::qWaitFor([&] { return link.client.state() == QAbstractSocket::UnconnectedState; }, 10000));
}

// A rate holds a transfer back: never more than the rate allows has arrived (a slow machine only
// makes it less), and it all arrives in the end. The other direction is not held.
void TstSimHost::proxyRateHoldsTransferBack()
{
    Link link;
    QVERIFY(link.open());
    const qint64 rate = 4000;
    link.proxy.setRate(ThrottleProxy::ToClient, rate);
    const QByteArray down = pattern(6000);
    QElapsedTimer clock;
    clock.start();
    link.far.socket->write(down);
    link.client.write("up");
    bool heldBack = true;
    while (link.got.size() < down.size() && clock.elapsed() < 30000) {
        QTest::qWait(20);
        // At most a tenth of a second saved up, plus what one beat of the pump adds.
        if (double(link.got.size()) > double(rate) * (double(clock.elapsed()) / 1000.0 + 0.2) + 64)
            heldBack = false;
    }
    QVERIFY(heldBack);
    QVERIFY(link.got == down);
    QVERIFY2(clock.elapsed() >= 1000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(link.far.got, QByteArray("up"));
}

// A node that stops reading: what the client writes backs up in its own socket, while the node's
// bytes still reach the client; reading again lets it all through.
void TstSimHost::proxyNodeStopsReading()
{
    Link link;
    QVERIFY(link.open());
    link.proxy.setNodeReading(false);
    const QByteArray up = pattern(8 * 1024 * 1024);
    link.client.write(up);
    QTest::qWait(300);
    link.far.socket->write("still talking");
    QVERIFY(QTest::qWaitFor([&] { return link.got == "still talking"; }, 10000));
    QCOMPARE(link.proxy.forwarded(ThrottleProxy::ToNode), qint64(0));
    QVERIFY(link.far.got.isEmpty());
    // The kernel's buffers take some, the rest waits in the client's socket.
    QVERIFY2(link.client.bytesToWrite() > 1024 * 1024, qPrintable(QString::number(link.client.bytesToWrite())));
    const qint64 waiting = link.client.bytesToWrite();
    QTest::qWait(200);
    QCOMPARE(link.client.bytesToWrite(), waiting);
    link.proxy.setNodeReading(true);
    QVERIFY(QTest::qWaitFor([&] { return link.far.got.size() >= up.size(); }, 30000));
    QVERIFY(link.far.got == up);
    QCOMPARE(link.client.bytesToWrite(), qint64(0));
}

// A pause stops both ways, a receiver that does not read included: the sender backs up.
void TstSimHost::proxyPauseStopsBothWays()
{
    Link link;
    QVERIFY(link.open());
    link.proxy.setPaused(true);
    link.client.write("to the node");
    link.far.socket->write("to the client");
    const QByteArray up = pattern(8 * 1024 * 1024);
    link.client.write(up);
    QTest::qWait(300);
    QVERIFY(link.got.isEmpty());
    QVERIFY(link.far.got.isEmpty());
    QCOMPARE(link.proxy.forwarded(ThrottleProxy::ToNode) + link.proxy.forwarded(ThrottleProxy::ToClient),
             qint64(0));
    QVERIFY(link.client.bytesToWrite() > 1024 * 1024);
    link.proxy.setPaused(false);
    QVERIFY(QTest::qWaitFor([&] { return link.got == "to the client" && link.far.got.size() >= up.size() + 11; },
                            30000));
    QVERIFY(link.far.got == "to the node" + up);
}

// The simulator behind the proxy serves the engine; stopped, it answers nothing with its
// connection open, and continued, it answers again.
void TstSimHost::simulatorThroughProxyAndPaused()
{
    if (!SimHost::available())
        QSKIP("the node simulator or the native plug-in is not built");
    SimHost host;
    host.viaProxy = true;
    QVERIFY2(host.start(SimHost::sampleClassesPath() + QStringLiteral("/native"), QStringLiteral("XDSL@1-0")),
             qPrintable(host.why()));
    QVERIFY(host.proxy);
    QVERIFY2(host.waitForDevices({QStringLiteral("XDSL_0001")}), qPrintable(host.why()));
    QVERIFY(host.proxy->forwarded(ThrottleProxy::ToClient) > 0);
    QVERIFY(host.proxy->forwarded(ThrottleProxy::ToNode) > 0);
    DeviceDb* db = host.engine->deviceDb();
    auto value = [&] {
        const ParamCore* p = db->getParamCore(QStringLiteral("XDSL_0001"), QStringLiteral("line_count"));
        return p && p->readValid ? int(p->readValue) : -1;
    };
    QVERIFY(host.pauseNode());
    QVERIFY(db->readQuery(QStringLiteral("XDSL_0001"), QStringLiteral("line_count"), 1, true));
    const qint64 before = host.proxy->forwarded(ThrottleProxy::ToClient);
    host.tickUntil([] { return false; }, 40);
    QCOMPARE(value(), -1);
    QCOMPARE(host.proxy->forwarded(ThrottleProxy::ToClient), before);
    QVERIFY(host.engine->isConnected());
    QVERIFY(host.resumeNode());
    QVERIFY2(host.tickUntil([&] { return value() == 8; }), qPrintable(host.why()));
}

QTEST_GUILESS_MAIN(TstSimHost)
#include "tst_simhost.moc"
