#include "adapter.h"
#include "device.h"
#include "devicedb.h"
#include "engine.h"
#include "enginebroker.h"
#include "iprotocol.h"
#include "kernelenv.h"
#include "nodeattr.h"
#include "param.h"
#include "protocol.h"
#include "share.h"

#include <QJSEngine>
#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QtTest>

namespace
{

// The host end on loopback, over TCP or UDP.
class Host : public QObject
{
public:
    explicit Host(bool udp) : m_bUdp(udp)
    {
        if (m_bUdp) {
            m_udp.bind(QHostAddress::LocalHost, 0);
            connect(&m_udp, &QUdpSocket::readyRead, this, [this] {
                while (m_udp.hasPendingDatagrams()) {
                    const QNetworkDatagram d = m_udp.receiveDatagram();
                    m_peerAddress = d.senderAddress();
                    m_peerPort = quint16(d.senderPort());
                    m_datagrams.append(d.data());
                    m_data += d.data();
                }
            });
        } else {
            m_server.listen(QHostAddress::LocalHost, 0);
            connect(&m_server, &QTcpServer::newConnection, this, [this] {
                while (QTcpSocket* s = m_server.nextPendingConnection()) {
                    m_peer = s;
                    ++m_iConnections;
                    connect(s, &QTcpSocket::readyRead, this, [this, s] { m_data += s->readAll(); });
                }
            });
        }
    }

    unsigned short port() const { return m_bUdp ? m_udp.localPort() : m_server.serverPort(); }
    bool send(const QByteArray& bytes)
    {
        if (m_bUdp)
            return m_udp.writeDatagram(bytes, m_peerAddress, m_peerPort) == bytes.size();
        return m_peer && m_peer->write(bytes) == bytes.size();
    }
    int count(const QByteArray& part) const { return int(m_data.count(part)); }

    bool m_bUdp;
    QTcpServer m_server;
    QPointer<QTcpSocket> m_peer;
    int m_iConnections = 0;
    QUdpSocket m_udp;
    QHostAddress m_peerAddress;
    quint16 m_peerPort = 0;
    QList<QByteArray> m_datagrams;
    QByteArray m_data;
};

// A terminal's side of the read road: adapter, broker and the has-read slot.
class Terminal : public QObject
{
public:
    Terminal(Engine* engine, const QString& deviceName) : m_pEngine(engine)
    {
        DeviceDb* db = engine->deviceDb();
        Device* device = db->findDevice(deviceName);
        if (!device)
            return;
        m_pBroker = engine->createEngineBroker(this);
        m_pAdapter = device->createAdapter(m_pBroker);
        m_pBroker->addAdapter(m_pAdapter);
        connect(device, &Device::signalParamHasRead, this,
                [this](int paramIndex, int deviceIndex, int, const ParamCore* core) {
                    Adapter* a =
                        m_pEngine->deviceDb()->findAdapterByReliableDeviceIndex(m_pBroker, deviceIndex);
                    bool ok = false;
                    const int tag = a ? a->getAgentTag(paramIndex, &ok) : -1;
                    if (ok)
                        m_arrived.append(qMakePair(tag, core->readValue));
                });
    }
    int show(const QString& paramName, int tag)
    {
        return m_pEngine->deviceDb()->completeAgent(m_pAdapter, paramName, tag, nullptr);
    }

    Engine* m_pEngine;
    EngineBroker* m_pBroker = nullptr;
    Adapter* m_pAdapter = nullptr;
    QList<QPair<int, quint32>> m_arrived;
};

// A socket that takes at most a few bytes per write.
class ShortWriteSocket : public QTcpSocket
{
public:
    using QTcpSocket::QTcpSocket;
    static qint64 s_limit;

protected:
    qint64 writeData(const char* data, qint64 len) override
    {
        return QTcpSocket::writeData(data, qMin(len, s_limit));
    }
};
qint64 ShortWriteSocket::s_limit = 300;

QAbstractSocket* makeShortWriteSocket(int socketType, QObject* parent)
{
    return socketType == 0 ? new ShortWriteSocket(parent) : nullptr;
}

QVariantList sizes(std::initializer_list<int> list)
{
    QVariantList out;
    for (int n : list)
        out << n;
    return out;
}

} // namespace

class TstEngine : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void readThroughAdapterReachesTheTerminal_data();
    void readThroughAdapterReachesTheTerminal();
    void tcpBudgetPerTick();
    void udpOneBlockPerTick();
    void autoReadPacing();
    void virtualReadQueuesItsArguments();
    void oneWriteKindPerTick();
    void declinedWriteHoldsLaterWrites();
    void preblockedReadThenDisconnectLiftsTheBlock();
    void staleBlocksDoNotSurviveADisconnect();
    void shortWriteResendsOnlyTheRest();
    void protocolSwitchGetsTheRightSocket();
    void connectAndDisconnectResetQueueState();
    void customVariableValuesAreNotLogged();
    void serverAbsentWatchdog();
    void receivedDataComesInBoundedPieces();
    void secondConnectWhilePendingDoesNothing();
    void reconnectAfterRemoteClose();
    void socketErrorTexts_data();
    void socketErrorTexts();
    void requestedPass_data();
    void requestedPass();
    void failedAttemptSaysWhy();

private:
    Engine* makeEngine(Host& host, const QString& protocol = QStringLiteral("testproto"));
    bool connectAndSelect(Engine* engine, Host& host);
    QObject* plugin(Engine* engine) { return engine->protocol()->plugin()->asQObject(); }
    void ticks(Engine* engine, int n)
    {
        for (int i = 0; i < n; ++i)
            engine->tick();
    }

    KernelEnv* m_env = nullptr;
    NodeAttr* m_node = nullptr;
};

void TstEngine::init()
{
    m_env = new KernelEnv;
    QVERIFY(m_env->setUp());
}

void TstEngine::cleanup()
{
    Engine::setSocketFactory(nullptr);
    m_env->tearDown();
    delete m_node;
    m_node = nullptr;
    delete m_env;
}

Engine* TstEngine::makeEngine(Host& host, const QString& protocol)
{
    m_node = new NodeAttr(1, 0, QStringLiteral("host"), QString(), QStringLiteral("127.0.0.1"), protocol,
                          host.port());
    Engine* engine = m_env->box->createEngine(m_node);
    // Ticks are driven by hand.
    engine->setTickInterval(0);
    return engine;
}

bool TstEngine::connectAndSelect(Engine* engine, Host& host)
{
    engine->connectToHost();
    if (!QTest::qWaitFor([&] { return engine->isConnected() && host.count("SELECT\n") > 0; }))
        return false;
    host.send("DEVS TESTDEV_0001:5 TESTDEV_0002:6\n");
    return QTest::qWaitFor([&] { return engine->deviceDb()->findDevice(QStringLiteral("TESTDEV_0002")); });
}

void TstEngine::readThroughAdapterReachesTheTerminal_data()
{
    QTest::addColumn<bool>("udp");
    QTest::newRow("tcp") << false;
    QTest::newRow("udp") << true;
}

void TstEngine::readThroughAdapterReachesTheTerminal()
{
    QFETCH(bool, udp);
    Host host(udp);
    Engine* engine = makeEngine(host, udp ? QStringLiteral("testproto-udp") : QStringLiteral("testproto"));
    QSignalSpy connected(engine, &Engine::signalSocketConnected);
    QVERIFY(connectAndSelect(engine, host));
    QCOMPARE(connected.count(), 1);
    QCOMPARE(connected.at(0).at(0).toInt(), 1);
    QCOMPARE(plugin(engine)->property("selectCount").toInt(), 1);
    QCOMPARE(plugin(engine)->property("lastSendLen").toInt(), 7);

    Terminal terminal(engine, QStringLiteral("TESTDEV_0001"));
    QVERIFY(terminal.m_pAdapter);
    const int index = terminal.show(QStringLiteral("p2"), 77);
    QVERIFY(index >= 0);
    QVERIFY(engine->deviceDb()->readQuery(terminal.m_pAdapter, index, 1, false));

    engine->tick();
    QVERIFY(QTest::qWaitFor([&] { return host.count("R 5 2\n") == 1; }));
    QVERIFY(host.send("VAL 5 2 1234\n"));
    QVERIFY(QTest::qWaitFor([&] { return !terminal.m_arrived.isEmpty(); }));
    QCOMPARE(terminal.m_arrived.first().first, 77);
    QCOMPARE(terminal.m_arrived.first().second, quint32(1234));

    // One read asked, one read sent.
    ticks(engine, 3);
    QCOMPARE(plugin(engine)->property("readFrames").toInt(), 1);
    QVERIFY(engine->resultList().isEmpty());
}

void TstEngine::tcpBudgetPerTick()
{
    Host host(false);
    Engine* engine = makeEngine(host);
    QVERIFY(connectAndSelect(engine, host));
    const int before = int(host.m_data.size());

    plugin(engine)->setProperty("queueBlocks", sizes({500, 500, 500}));
    engine->tick();
    // The second block crosses 768 bytes and ends the tick.
    QCOMPARE(engine->resultList().size(), 1);
    engine->tick();
    QVERIFY(engine->resultList().isEmpty());
    QVERIFY(QTest::qWaitFor([&] { return host.m_data.size() == before + 1500; }));

    plugin(engine)->setProperty("queueBlocks", sizes({768, 10}));
    engine->tick();
    QCOMPARE(engine->resultList().size(), 1);
    QCOMPARE(engine->resultList().first()->m_iLength, 10);
    engine->tick();
    QVERIFY(engine->resultList().isEmpty());
}

void TstEngine::udpOneBlockPerTick()
{
    Host host(true);
    Engine* engine = makeEngine(host, QStringLiteral("testproto-udp"));
    QVERIFY(connectAndSelect(engine, host));
    host.m_datagrams.clear();

    // An empty block takes no turn of its own.
    plugin(engine)->setProperty("queueBlocks", sizes({10, 0, 20, 30}));
    engine->tick();
    QCOMPARE(engine->resultList().size(), 3);
    engine->tick();
    QCOMPARE(engine->resultList().size(), 1);
    engine->tick();
    QVERIFY(engine->resultList().isEmpty());
    QVERIFY(QTest::qWaitFor([&] { return host.m_datagrams.size() == 3; }));
    QCOMPARE(host.m_datagrams.at(0).size(), 10);
    QCOMPARE(host.m_datagrams.at(1).size(), 20);
    QCOMPARE(host.m_datagrams.at(2).size(), 30);
}

void TstEngine::autoReadPacing()
{
    Host host(false);
    Engine* engine = makeEngine(host);
    QVERIFY(connectAndSelect(engine, host));
    Terminal terminal(engine, QStringLiteral("TESTDEV_0001"));
    const int index = terminal.show(QStringLiteral("p1"), 1);
    terminal.m_pAdapter->setAutoreadPeriod(index, 2);
    Param* p1 = engine->deviceDb()->getParam(QStringLiteral("TESTDEV_0001"), QStringLiteral("p1"));
    QVERIFY(p1 && p1->ticketCount() == 1);

    // Due already; the pass comes only on the working tick that brings the counter to 0.
    p1->autoReadTime = QTime::currentTime().addMSecs(-2500);
    int toPass = (20 - engine->tickCounter()) % 20;
    if (toPass == 0)
        toPass = 20;
    ticks(engine, toPass - 1);
    QCOMPARE(plugin(engine)->property("readFrames").toInt(), 0);
    engine->tick();
    QCOMPARE(engine->tickCounter(), 0);
    QVERIFY(QTest::qWaitFor([&] { return host.count("R 5 1\n") == 1; }));

    // Read just now: the next pass, a second later, finds it not yet due.
    ticks(engine, 20);
    QCOMPARE(plugin(engine)->property("readFrames").toInt(), 1);

    // Two seconds on it is due again, on the following pass.
    p1->autoReadTime = QTime::currentTime().addMSecs(-2000);
    ticks(engine, 19);
    QCOMPARE(plugin(engine)->property("readFrames").toInt(), 1);
    engine->tick();
    QVERIFY(QTest::qWaitFor([&] { return host.count("R 5 1\n") == 2; }));

    // While not connected no tick works and the counter stands still.
    engine->disconnectFromHost();
    QVERIFY(QTest::qWaitFor([&] { return !engine->isConnected(); }));
    const int counter = engine->tickCounter();
    ticks(engine, 7);
    QCOMPARE(engine->tickCounter(), counter);
}

void TstEngine::virtualReadQueuesItsArguments()
{
    Host host(false);
    Engine* engine = makeEngine(host);
    QVERIFY(connectAndSelect(engine, host));
    DeviceDb* db = engine->deviceDb();
    QJSEngine scripts;
    share::scriptEngine = &scripts;
    auto noScripts = qScopeGuard([] { share::scriptEngine = nullptr; });
    Terminal terminal(engine, QStringLiteral("TESTDEV_0001"));
    const int index = terminal.show(QStringLiteral("sum"), 9);
    QVERIFY(index >= 0);
    // A read asked by a terminal that set no auto-read period on the parameter.
    QVERIFY(db->readQuery(terminal.m_pAdapter, index, 1));
    engine->tick();
    QVERIFY(QTest::qWaitFor([&] { return host.count("R 5 1 2\n") == 1; }));
    Device* device = db->findDevice(QStringLiteral("TESTDEV_0001"));
    QVERIFY(!device->m_bQueuedForVirtualRead);

    // Answered once both arguments are in; the read is answered only once.
    QVERIFY(host.send("VAL 5 1 3\nVAL 5 2 4\n"));
    QVERIFY(QTest::qWaitFor([&] { return terminal.m_arrived.size() >= 2; }));
    QVERIFY(QTest::qWaitFor([&] { return terminal.m_arrived.contains(qMakePair(9, quint32(7))); }));
    QVERIFY(host.send("VAL 5 1 5\nVAL 5 2 6\n"));
    QVERIFY(QTest::qWaitFor([&] { return db->getParam(device->m_sName, "p2")->readValue == 6; }));
    int answers = 0;
    for (const auto& a : qAsConst(terminal.m_arrived))
        answers += a.first == 9;
    QCOMPARE(answers, 1);
}

void TstEngine::oneWriteKindPerTick()
{
    Host host(false);
    Engine* engine = makeEngine(host);
    QVERIFY(connectAndSelect(engine, host));
    DeviceDb* db = engine->deviceDb();
    QVERIFY(db->writeQuery(QStringLiteral("TESTDEV_0001"), QStringLiteral("p1"), quint32(7)));
    QVERIFY(db->writeQuery(QStringLiteral("TESTDEV_0001"), QStringLiteral("s1"), QStringLiteral("ab")));
    // The second device's numeric write shares the first tick.
    QVERIFY(db->writeQuery(QStringLiteral("TESTDEV_0002"), QStringLiteral("p2"), quint32(9)));
    engine->tick();
    QVERIFY(QTest::qWaitFor([&] { return host.count("W 5 1=7\n") == 1 && host.count("W 6 2=9\n") == 1; }));
    QCOMPARE(host.count("W 5 3:"), 0);
    engine->tick();
    QVERIFY(QTest::qWaitFor([&] { return host.count("W 5 3:6162\n") == 1; }));
    QVERIFY(!db->findDevice(QStringLiteral("TESTDEV_0001"))->m_pWriteItems);
}

void TstEngine::declinedWriteHoldsLaterWrites()
{
    Host host(false);
    Engine* engine = makeEngine(host);
    QVERIFY(connectAndSelect(engine, host));
    DeviceDb* db = engine->deviceDb();
    plugin(engine)->setProperty("declineWrite", QStringList{QStringLiteral("p1")});
    QVERIFY(db->writeQuery(QStringLiteral("TESTDEV_0001"), QStringLiteral("p1"), quint32(1)));
    QVERIFY(db->writeQuery(QStringLiteral("TESTDEV_0001"), QStringLiteral("p2"), quint32(2)));
    ticks(engine, 2);
    QCOMPARE(plugin(engine)->property("writeFrames").toInt(), 0);
    QCOMPARE(db->findDevice(QStringLiteral("TESTDEV_0001"))->m_pWriteItems->size(), 2);

    plugin(engine)->setProperty("declineWrite", QStringList());
    engine->tick();
    QVERIFY(QTest::qWaitFor([&] { return host.count("W 5 1=1 2=2\n") == 1; }));
}

void TstEngine::preblockedReadThenDisconnectLiftsTheBlock()
{
    Host host(false);
    Engine* engine = makeEngine(host);
    QVERIFY(connectAndSelect(engine, host));
    DeviceDb* db = engine->deviceDb();
    QVERIFY(db->readQuery(QStringLiteral("TESTDEV_0002"), QStringLiteral("p1"), 1));
    QVERIFY(db->writeQuery(QStringLiteral("TESTDEV_0002"), QStringLiteral("p2"), quint32(3)));
    QVERIFY(db->readQuery(QStringLiteral("TESTDEV_0001"), QStringLiteral("p2"), 1));
    db->blockByLastReadQuery(4, 90);
    QCOMPARE(db->getSchedulerMode(), 1);

    engine->tick();
    QCOMPARE(db->getSchedulerMode(), 2);
    QVERIFY(QTest::qWaitFor([&] { return host.count("R 5 2\n") == 1; }));
    ticks(engine, 3);
    QCOMPARE(plugin(engine)->property("readFrames").toInt(), 1);
    QCOMPARE(plugin(engine)->property("writeFrames").toInt(), 0);

    QSignalSpy disconnected(engine, &Engine::signalSocketDisconnected);
    engine->disconnectFromHost();
    QVERIFY(disconnected.count() == 1 || disconnected.wait());
    QCOMPARE(db->getSchedulerMode(), 0);
    QVERIFY(m_env->log->count(QStringLiteral("Disonnect from server 127.0.0.1:%1").arg(host.port())) >= 1);
}

void TstEngine::staleBlocksDoNotSurviveADisconnect()
{
    Host host(false);
    Engine* engine = makeEngine(host);
    QVERIFY(connectAndSelect(engine, host));
    plugin(engine)->setProperty("queueBlocks", sizes({800, 50}));
    engine->tick();
    QCOMPARE(engine->resultList().size(), 1);

    engine->disconnectFromHost();
    QVERIFY(QTest::qWaitFor([&] { return !engine->isConnected(); }));
    QVERIFY(engine->resultList().isEmpty());

    host.m_data.clear();
    QVERIFY(connectAndSelect(engine, host));
    QCOMPARE(host.m_iConnections, 2);
    ticks(engine, 3);
    // The 50-byte block of the first connection never reaches the second: nothing is written.
    QVERIFY(engine->resultList().isEmpty());
    QCOMPARE(engine->socket()->bytesToWrite(), qint64(0));
    QCOMPARE(host.count("bbbbbbbbbb"), 0);
}

void TstEngine::shortWriteResendsOnlyTheRest()
{
    Engine::setSocketFactory(&makeShortWriteSocket);
    ShortWriteSocket::s_limit = 300;
    Host host(false);
    Engine* engine = makeEngine(host);
    QVERIFY(connectAndSelect(engine, host));
    QVERIFY(dynamic_cast<ShortWriteSocket*>(engine->socket()));
    const int before = int(host.m_data.size());

    plugin(engine)->setProperty("queueBlocks", sizes({1000}));
    engine->tick();
    QCOMPARE(engine->resultList().size(), 1);
    QCOMPARE(m_env->log->count(QStringLiteral("E Too large data block: 1000 bytes. Sent only 300 bytes.")),
             1);
    ticks(engine, 2);
    QCOMPARE(engine->resultList().size(), 1);
    engine->tick();
    QVERIFY(engine->resultList().isEmpty());

    QByteArray expected(1000, 'a');
    expected[999] = '\n';
    QVERIFY(QTest::qWaitFor([&] { return host.m_data.size() >= before + 1000; }));
    QCOMPARE(engine->socket()->bytesToWrite(), qint64(0));
    QCOMPARE(host.m_data.mid(before), expected);
}

void TstEngine::protocolSwitchGetsTheRightSocket()
{
    Host tcp(false);
    Host udp(true);
    Engine* engine = makeEngine(tcp);
    QVERIFY(connectAndSelect(engine, tcp));
    QVERIFY(qobject_cast<QTcpSocket*>(engine->socket()));
    engine->disconnectFromHost();
    QVERIFY(QTest::qWaitFor([&] { return !engine->isConnected(); }));

    m_node->setProtocolName(QStringLiteral("testproto-udp"));
    m_node->setUrlPort(m_node->url(), udp.port());
    QCOMPARE(engine->protocol()->getSocketType(), 1);
    QVERIFY(connectAndSelect(engine, udp));
    QVERIFY(qobject_cast<QUdpSocket*>(engine->socket()));
    plugin(engine)->setProperty("queueBlocks", sizes({5}));
    engine->tick();
    QVERIFY(QTest::qWaitFor([&] { return udp.m_datagrams.size() >= 2; }));

    engine->disconnectFromHost();
    QVERIFY(QTest::qWaitFor([&] { return !engine->isConnected(); }));
    m_node->setProtocolName(QStringLiteral("testproto"));
    m_node->setUrlPort(m_node->url(), tcp.port());
    QVERIFY(connectAndSelect(engine, tcp));
    QVERIFY(qobject_cast<QTcpSocket*>(engine->socket()));
}

void TstEngine::connectAndDisconnectResetQueueState()
{
    Host host(false);
    Engine* engine = makeEngine(host);
    DeviceDb* db = engine->deviceDb();
    Param* root = db->getParam(QStringLiteral("SERVICE_0000"), QStringLiteral("root"));
    Device* system = db->findDevice(QStringLiteral("SERVICE_0000"));
    QVERIFY(root && system);

    // Queued before the connection: the system device survives the connect, its queue state does not.
    QVERIFY(db->readQuery(QStringLiteral("SERVICE_0000"), QStringLiteral("root"), 3));
    QVERIFY(system->m_bQueuedForRead);
    QVERIFY(connectAndSelect(engine, host));
    QVERIFY(!system->m_bQueuedForRead);
    QCOMPARE(root->m_iOutstandingReads, 0);
    QVERIFY(db->readQuery(QStringLiteral("SERVICE_0000"), QStringLiteral("root"), 1));
    QVERIFY(system->m_bQueuedForRead);

    Device* device = db->findDevice(QStringLiteral("TESTDEV_0001"));
    plugin(engine)->setProperty("declineDevice", true);
    QVERIFY(db->readQuery(QStringLiteral("TESTDEV_0001"), QStringLiteral("p1"), 2));
    QVERIFY(db->writeQuery(QStringLiteral("TESTDEV_0001"), QStringLiteral("p2"), quint32(5)));
    engine->tick();
    QVERIFY(device->m_bQueuedForRead);
    QVERIFY(device->m_pWriteItems);

    engine->disconnectFromHost();
    QVERIFY(QTest::qWaitFor([&] { return !engine->isConnected(); }));
    QVERIFY(!device->m_bQueuedForRead);
    QVERIFY(!device->m_pWriteItems);
    QCOMPARE(device->getParam(QStringLiteral("p1"))->m_iOutstandingReads, 0);

    // Nothing is left unqueueable.
    QVERIFY(db->readQuery(QStringLiteral("TESTDEV_0001"), QStringLiteral("p1"), 1));
    QVERIFY(db->writeQuery(QStringLiteral("TESTDEV_0001"), QStringLiteral("p2"), quint32(6)));
    ArraysHandler<Device>::Array* current = nullptr;
    ArraysHandler<Device>::Array* other = nullptr;
    db->readQueryDeviceList().getArrays(&current, &other);
    QVERIFY(current->contains(device));
    db->writeQueryDeviceList().getArrays(&current, &other);
    QVERIFY(current->contains(device));
    QCOMPARE(device->getParam(QStringLiteral("p1"))->m_iOutstandingReads, 1);
}

void TstEngine::customVariableValuesAreNotLogged()
{
    Host host(false);
    Engine* engine = makeEngine(host);
    QVERIFY(m_node->setCustomVarValue(QStringLiteral("community"), QStringLiteral("s3cret-community")));
    m_env->log->setDebugMode(true);
    for (LogGroupItem* group : m_env->log->m_vGroupList)
        group->debug = true;
    QVERIFY(connectAndSelect(engine, host));

    QCOMPARE(m_env->log->count(QStringLiteral("s3cret-community")), 0);
    QCOMPARE(
        m_env->log->count(QStringLiteral("M Connect to server 127.0.0.1:%1. Variables list: community: mode")
                              .arg(host.port())),
        1);
    // The plug-in still gets the values.
    QCOMPARE(plugin(engine)->property("vars").toMap().value(QStringLiteral("community")).toString(),
             QStringLiteral("s3cret-community"));

    // Received bytes may carry the secret too (SNMP does): only their count is logged.
    QVERIFY(host.send(QByteArrayLiteral("X s3cret-community\n")));
    QTRY_VERIFY(m_env->log->count(QStringLiteral("slotSocketReadyRead(): received 19 bytes")) >= 1);
    QCOMPARE(m_env->log->count(QStringLiteral("s3cret-community")), 0);
}

void TstEngine::serverAbsentWatchdog()
{
    Host host(false);
    Engine* engine = makeEngine(host);
    QVERIFY(connectAndSelect(engine, host));
    // Said outside debug mode too: the connection ends there.
    m_env->log->setDebugMode(false);
    // Three 50 ms ticks without a sign of the host.
    engine->deviceDb()->setServerAbsentLimit(150);
    engine->deviceDb()->clearServerAbsentTime();
    ticks(engine, 2);
    QVERIFY(host.send("VAL 5 1 1\n"));
    QVERIFY(QTest::qWaitFor([&] {
        return engine->deviceDb()->getParam(QStringLiteral("TESTDEV_0001"), QStringLiteral("p1"))->readValid;
    }));
    ticks(engine, 2);
    QVERIFY(engine->isConnected());
    engine->tick();
    QVERIFY(!engine->isConnected());
    QCOMPARE(m_env->log->count(
                 QStringLiteral("W Server 127.0.0.1:%1 is absent for 150 ms. Force disconnect.").arg(host.port())),
             1);
    QCOMPARE(engine->socket()->state(), QAbstractSocket::UnconnectedState);
}

void TstEngine::receivedDataComesInBoundedPieces()
{
    Host host(false);
    Engine* engine = makeEngine(host);
    QVERIFY(connectAndSelect(engine, host));
    plugin(engine)->setProperty("parseSizes", QVariant());
    QByteArray big(10000, 'x');
    big[9999] = '\n';
    QVERIFY(host.send(big));
    int total = 0;
    QVERIFY(QTest::qWaitFor([&] {
        total = 0;
        for (const QVariant& v : plugin(engine)->property("parseSizes").toList())
            total += v.toInt();
        return total >= 10000;
    }));
    QCOMPARE(total, 10000);
    for (const QVariant& v : plugin(engine)->property("parseSizes").toList())
        QVERIFY(v.toInt() >= 1 && v.toInt() <= 4096);
    QVERIFY(!plugin(engine)->property("missingNul").toBool());
}

void TstEngine::secondConnectWhilePendingDoesNothing()
{
    Host host(false);
    Engine* engine = makeEngine(host);
    m_env->log->setDebugMode(true);
    for (LogGroupItem* group : m_env->log->m_vGroupList)
        group->debug = true;
    engine->connectToHost();
    engine->connectToHost();
    QCOMPARE(m_env->log->count(QStringLiteral("[Engine::connectToHost()] (TCP) Try connect to 127.0.0.1")),
             1);
    QCOMPARE(m_env->log->count(QStringLiteral("Try connect to")), 1);
    QVERIFY(QTest::qWaitFor([&] { return engine->isConnected(); }));
    engine->connectToHost();
    QCOMPARE(m_env->log->count(QStringLiteral("Try connect to")), 1);
}

void TstEngine::reconnectAfterRemoteClose()
{
    Host host(false);
    Engine* engine = makeEngine(host);
    QVERIFY(connectAndSelect(engine, host));
    QAbstractSocket* socket = engine->socket();
    host.m_peer->abort();
    QVERIFY(QTest::qWaitFor([&] { return !engine->isConnected(); }));
    QVERIFY(m_env->log->count(QStringLiteral("Socket error: The remote host closed the connection")) >= 1);
    host.m_data.clear();
    QVERIFY(connectAndSelect(engine, host));
    QCOMPARE(engine->socket(), socket);
}

void TstEngine::socketErrorTexts_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("text");
    QTest::newRow("refused") << 0 << QStringLiteral("The connection was refused by the peer (or timed out)");
    QTest::newRow("timeout") << 5 << QStringLiteral("The socket operation timed out");
    QTest::newRow("proxy") << 12
                           << QStringLiteral(
                                  "The socket is using a proxy, and the proxy requires authentication");
    QTest::newRow("unknown") << -1 << QStringLiteral("An unidentified error occurred");
    QTest::newRow("undocumented")
        << 42
        << QStringLiteral("Undocumented error. May be was compiled under another version of Qt4x library");
}

void TstEngine::socketErrorTexts()
{
    QFETCH(int, error);
    QFETCH(QString, text);
    QCOMPARE(Engine::socketErrorString(error), text);
}

void TstEngine::requestedPass_data()
{
    QTest::addColumn<bool>("udp");
    QTest::addColumn<bool>("blocked");
    QTest::addColumn<bool>("sent"); // before the next tick
    QTest::newRow("tcp") << false << false << true;
    QTest::newRow("tcp, scheduler blocked") << false << true << false;
    QTest::newRow("udp: one block a tick") << true << false << false;
}

// A pass asked between ticks sends what is queued at once, as a tick would; it holds to what
// holds a tick back, and over UDP only the tick sends.
void TstEngine::requestedPass()
{
    QFETCH(bool, udp);
    QFETCH(bool, blocked);
    QFETCH(bool, sent);
    Host host(udp);
    Engine* engine = makeEngine(host, udp ? QStringLiteral("testproto-udp") : QStringLiteral("testproto"));
    QVERIFY(connectAndSelect(engine, host));
    host.m_data.clear();
    if (blocked)
        engine->deviceDb()->setSchedulerEnabled(false, QStringLiteral("test"));
    const int counter = engine->tickCounter();
    plugin(engine)->setProperty("queueBlocks", sizes({100}));
    engine->requestPass();
    engine->requestPass();
    QCoreApplication::processEvents();
    // The plug-in hands its blocks over in a pass only.
    QCOMPARE(plugin(engine)->property("queueBlocks").isValid(), !sent);
    if (sent)
        QVERIFY(QTest::qWaitFor([&] { return host.m_data.size() == 100; }));
    // Not a tick: the auto-read cadence is the timer's.
    QCOMPARE(engine->tickCounter(), counter);
}

// An attempt that finds no node listening says so once, with the socket's reason; a connection
// that was made and then closed is a disconnect, not a failed attempt.
void TstEngine::failedAttemptSaysWhy()
{
    Host host(false);
    Engine* engine = makeEngine(host);
    QSignalSpy failed(engine, &Engine::signalConnectFailed);
    QVERIFY(connectAndSelect(engine, host));
    host.m_peer->abort();
    QVERIFY(QTest::qWaitFor([&] { return !engine->isConnected(); }));
    host.m_server.close();
    engine->connectToHost();
    QVERIFY(QTest::qWaitFor([&] { return !failed.isEmpty(); }));
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.at(0).at(0).toInt(), 1);
    QCOMPARE(failed.at(0).at(1).toString(), engine->socket()->errorString());
    QVERIFY(!failed.at(0).at(1).toString().isEmpty());
    QVERIFY(!engine->isConnected());
}

QTEST_GUILESS_MAIN(TstEngine)
#include "tst_engine.moc"
