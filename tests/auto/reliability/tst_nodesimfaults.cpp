// The real native plug-in against a node simulator that misbehaves: a frame cut by a disconnect,
// a peer gone silent, a flood of garbage, a peer that never reads, and many hosts at once. Ticks
// are driven by hand; waits are only for the sockets, and every loop is bounded.

#include "classdb.h"
#include "device.h"
#include "devicedb.h"
#include "engine.h"
#include "enginebox.h"
#include "nodeattr.h"
#include "param.h"
#include "protocolmanager.h"
#include "reliabilitylog.h"
#include "share.h"
#include "simprocess.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

namespace
{
const QString kProtocols = QStringLiteral(VEXO_BIN_DIR "/protocols");
const QString kPlugin = kProtocols + QStringLiteral("/libvexoproto_native_plugin.so");
const QString kDevices = QStringLiteral("PCM30@1-3;LINK@2-0");
const QString kPcm = QStringLiteral("PCM30_0301");
const int kWaitMs = 10000;
// The server-absent limit (180 s) in 50 ms ticks, with some to spare.
const int kWatchdogTicks = 180000 / 50 + 10;
} // namespace

class Sim : public SimProcess
{
public:
    Sim() : SimProcess(kWaitMs) {}
    bool start(const QStringList& extra)
    {
        QStringList args{QStringLiteral("--port"),    QStringLiteral("0"),
                         QStringLiteral("--classes"), QStringLiteral(FIXTURE_DIR "/classes"),
                         QStringLiteral("--devices"), kDevices};
        return SimProcess::start(args + extra);
    }
};

class TstNodeSimFaults : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void disconnectMidFrame();
    void silentPeerTripsWatchdog();
    void garbageFlood();
    void peerThatNeverReads();
    void manyHostsConnectReadDrop();

private:
    Engine* addEngine(int key, quint16 port);
    bool connected(Engine* e) { return e->isConnected() && e->deviceDb()->findDevice(kPcm); }
    void serve(int rounds = 1)
    {
        for (int i = 0; i < rounds; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    ReliabilityLog* m_log = nullptr;
    QTemporaryDir m_dir;
    ProtocolManager* m_manager = nullptr;
    EngineBox* m_box = nullptr;
    std::vector<std::unique_ptr<Sim>> m_sims;
    QList<NodeAttr*> m_nodes;
};

void TstNodeSimFaults::initTestCase()
{
    if (!QFileInfo::exists(SimProcess::simulatorPath()))
        QSKIP("the node simulator is not built");
    if (!QFileInfo::exists(kPlugin))
        QSKIP("the native plug-in is not built");
    qRegisterMetaType<DbEntity::NotifyMessage>("DbEntity::NotifyMessage");
    m_log = new ReliabilityLog;
    share::pLog = m_log;
    share::xmlClassesPath = QStringLiteral(FIXTURE_DIR "/classes");
    share::classDb = new ClassDb(this);
    QVERIFY(m_dir.isValid());
    share::filesPath = m_dir.path() + QStringLiteral("/files");
    QVERIFY(QDir().mkpath(share::filesPath));
    m_manager = new ProtocolManager(this);
    share::protocolManager = m_manager;
    m_manager->loadPlugins(kProtocols);
    QVERIFY(m_manager->m_names.contains(QStringLiteral("vexo")));
    m_box = new EngineBox(this);
    share::engineBox = m_box;
}

void TstNodeSimFaults::cleanupTestCase()
{
    delete m_box;
    share::engineBox = nullptr;
    share::protocolManager = nullptr;
    share::pLog = nullptr;
    delete m_log;
}

void TstNodeSimFaults::cleanup()
{
    for (NodeAttr* node : std::as_const(m_nodes))
        m_box->deleteEngine(node->key());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qDeleteAll(m_nodes);
    m_nodes.clear();
    m_sims.clear();
    if (m_log)
        m_log->clear();
}

Engine* TstNodeSimFaults::addEngine(int key, quint16 port)
{
    auto* node = new NodeAttr(key, 0, QStringLiteral("sim%1").arg(key), QString(),
                              QStringLiteral("127.0.0.1"), QStringLiteral("vexo"), port);
    m_nodes.append(node);
    Engine* engine = m_box->createEngine(node);
    if (engine)
        engine->setTickInterval(0);
    return engine;
}

void TstNodeSimFaults::disconnectMidFrame()
{
    m_sims.emplace_back(new Sim);
    QVERIFY(m_sims.back()->start({QStringLiteral("--drop-mid-frame"), QStringLiteral("2")}));
    Engine* engine = addEngine(1, m_sims.back()->port);
    QVERIFY(engine);
    engine->connectToHost();
    QVERIFY(QTest::qWaitFor([&] { return connected(engine); }, kWaitMs));
    DeviceDb* db = engine->deviceDb();
    QVERIFY(db->readQuery(kPcm, QStringLiteral("TEMP"), 1));
    for (int i = 0; i < 400 && engine->isConnected(); ++i) {
        engine->tick();
        QTest::qWait(5);
    }
    QVERIFY(!engine->isConnected());
    // The cut frame leaves nothing behind: queues are empty and the next connection works.
    QVERIFY(engine->resultList().isEmpty());
    engine->connectToHost();
    QVERIFY(QTest::qWaitFor([&] { return connected(engine); }, kWaitMs));
    QVERIFY(db->readQuery(kPcm, QStringLiteral("TEMP"), 1));
    for (int i = 0; i < 400; ++i) {
        Param* p = db->getParam(kPcm, QStringLiteral("TEMP"));
        if (p && p->readValid)
            break;
        engine->tick();
        QTest::qWait(5);
    }
    Param* temp = db->getParam(kPcm, QStringLiteral("TEMP"));
    QVERIFY(temp && temp->readValid);
}

void TstNodeSimFaults::silentPeerTripsWatchdog()
{
    m_sims.emplace_back(new Sim);
    QVERIFY(m_sims.back()->start({QStringLiteral("--silent")}));
    Engine* engine = addEngine(2, m_sims.back()->port);
    QVERIFY(engine);
    QSignalSpy dropped(engine, &Engine::signalSocketDisconnected);
    engine->connectToHost();
    QVERIFY(QTest::qWaitFor([&] { return engine->isConnected(); }, kWaitMs));
    int ticks = 0;
    for (; ticks < kWatchdogTicks && engine->isConnected(); ++ticks) {
        engine->tick();
        if (ticks % 100 == 0)
            serve();
    }
    QVERIFY(QTest::qWaitFor([&] { return !engine->isConnected(); }, kWaitMs));
    QVERIFY(ticks >= 180000 / 50 - 1);
    QCOMPARE(dropped.count(), 1);
}

void TstNodeSimFaults::garbageFlood()
{
    m_sims.emplace_back(new Sim);
    QVERIFY(m_sims.back()->start({QStringLiteral("--garbage")}));
    Engine* engine = addEngine(3, m_sims.back()->port);
    QVERIFY(engine);
    engine->connectToHost();
    QVERIFY(QTest::qWaitFor([&] { return engine->isConnected(); }, kWaitMs));
    // Whatever arrives, the engine keeps ticking and reading; nothing crashes or grows unbounded.
    for (int i = 0; i < 300; ++i) {
        if (engine->isConnected() && engine->deviceDb()->findDevice(kPcm))
            engine->deviceDb()->readQuery(kPcm, QStringLiteral("TEMP"), 1);
        engine->tick();
        serve();
    }
    QVERIFY(engine->resultList().size() < 1000);
    engine->disconnectFromHost();
    QVERIFY(QTest::qWaitFor([&] { return !engine->isConnected(); }, kWaitMs));
}

void TstNodeSimFaults::peerThatNeverReads()
{
    m_sims.emplace_back(new Sim);
    QVERIFY(m_sims.back()->start({QStringLiteral("--no-read")}));
    Engine* stuck = addEngine(4, m_sims.back()->port);
    m_sims.emplace_back(new Sim);
    QVERIFY(m_sims.back()->start({}));
    Engine* healthy = addEngine(5, m_sims.back()->port);
    QVERIFY(stuck && healthy);
    stuck->connectToHost();
    healthy->connectToHost();
    QVERIFY(QTest::qWaitFor([&] { return stuck->isConnected() && connected(healthy); }, kWaitMs));

    qint64 worst = 0;
    for (int i = 0; i < 2000; ++i) {
        if (Device* d = stuck->deviceDb()->findDevice(kPcm))
            stuck->deviceDb()->readQuery(kPcm, QStringLiteral("TEMP"), 1), (void)d;
        stuck->tick();
        if (stuck->socket())
            worst = qMax(worst, stuck->socket()->bytesToWrite());
        if (i % 10 == 0)
            serve();
    }
    // The scheduler holds back once a quarter MiB waits unsent, so the client's buffer stays bounded
    // however long the peer keeps not reading.
    QVERIFY2(worst <= qint64(256 + 64) * 1024, qPrintable(QString::number(worst)));
    QVERIFY(stuck->resultList().size() < 1000);

    // The other engine is not held up.
    DeviceDb* db = healthy->deviceDb();
    QVERIFY(db->readQuery(kPcm, QStringLiteral("TEMP"), 1));
    for (int i = 0; i < 400; ++i) {
        Param* p = db->getParam(kPcm, QStringLiteral("TEMP"));
        if (p && p->readValid)
            break;
        healthy->tick();
        stuck->tick();
        QTest::qWait(5);
    }
    Param* temp = db->getParam(kPcm, QStringLiteral("TEMP"));
    QVERIFY(temp && temp->readValid);
}

void TstNodeSimFaults::manyHostsConnectReadDrop()
{
    const int kSims = 4;
    const int kHosts = 200;
    for (int i = 0; i < kSims; ++i) {
        m_sims.emplace_back(new Sim);
        // One of them cuts frames, so that drops happen on their own as well.
        QStringList extra;
        if (i == 0)
            extra << QStringLiteral("--drop-mid-frame") << QStringLiteral("50");
        QVERIFY(m_sims.back()->start(extra));
    }
    QList<Engine*> engines;
    for (int i = 0; i < kHosts; ++i) {
        Engine* e = addEngine(100 + i, m_sims[size_t(i % kSims)]->port);
        QVERIFY(e);
        engines << e;
    }
    for (int round = 0; round < 3; ++round) {
        for (Engine* e : std::as_const(engines))
            e->connectToHost();
        // Most hosts connect in time; the checks below say what became of the rest.
        (void)QTest::qWaitFor(
            [&] {
                int n = 0;
                for (Engine* e : std::as_const(engines))
                    n += connected(e) ? 1 : 0;
                return n >= kHosts - kHosts / 4;
            },
            kWaitMs);
        for (int t = 0; t < 40; ++t) {
            for (Engine* e : std::as_const(engines)) {
                if (connected(e))
                    e->deviceDb()->readQuery(kPcm, QStringLiteral("TEMP"), 1);
                e->tick();
            }
            serve();
        }
        int reading = 0;
        for (Engine* e : std::as_const(engines)) {
            Param* p = e->deviceDb()->getParam(kPcm, QStringLiteral("TEMP"));
            reading += p && p->readValid ? 1 : 0;
            e->disconnectFromHost();
        }
        QVERIFY2(reading > kHosts / 2, qPrintable(QString::number(reading)));
        // No engine stays stuck connected or connecting after the drop.
        QVERIFY(QTest::qWaitFor(
            [&] {
                for (Engine* e : std::as_const(engines))
                    if (e->isConnected() ||
                        (e->socket() && e->socket()->state() != QAbstractSocket::UnconnectedState))
                        return false;
                return true;
            },
            kWaitMs));
        for (Engine* e : std::as_const(engines))
            QVERIFY(e->resultList().isEmpty());
    }
}

QTEST_GUILESS_MAIN(TstNodeSimFaults)
#include "tst_nodesimfaults.moc"
