// The kernel with the real wemb-json plug-in, loaded from the protocols folder, against the node
// simulator in its JSON mode on loopback. Ticks are driven by hand; waits are only for the socket.

#include "classdb.h"
#include "device.h"
#include "devicedb.h"
#include "engine.h"
#include "enginebox.h"
#include "jsontestlog.h"
#include "nodeattr.h"
#include "param.h"
#include "paramcore.h"
#include "protocolmanager.h"
#include "share.h"
#include "simprocess.h"

#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include <cstring>
#include <functional>

namespace
{
const QString kProtocols = QStringLiteral(VEXO_BIN_DIR "/protocols");
const QString kPlugin = kProtocols + QStringLiteral("/libvexoproto_wembjson_plugin.so");
const QString kProtocol = QStringLiteral("wemb-json");
// Two boards, a device of every type and the newer optical module (the sim answers it under the
// older model's name, as the client asks).
const QString kDevices = QStringLiteral("2SHDSL_2E1@1-0;2SHDSL_2E1@3-0;MIXED@4-0;TOLM2v2_1@5-0");
const int kAnnouncements = 4;
const int kWaitMs = 10000;

float asFloat(quint32 w)
{
    float f = 0;
    std::memcpy(&f, &w, sizeof f);
    return f;
}
} // namespace

class Sim : public SimProcess
{
public:
    Sim() : SimProcess(kWaitMs) {}
    bool start(const QStringList& extra)
    {
        QStringList args{QStringLiteral("--mode=json"), QStringLiteral("--port=0"),
                         QStringLiteral("--classes"),   QStringLiteral(FIXTURE_DIR "/classes"),
                         QStringLiteral("--devices"),   kDevices};
        return SimProcess::start(args + extra);
    }
};

class TestWembJsonEnd2End : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pluginIsLoaded();
    void announcementsAndBoardExpansion();
    void readsAndWritesOfEveryType();
    void boardsKeepTheirOwnInterfaces();
    void olderModelName();
    void byteArrayWriteIsRefusedBeforeSending();
    void infoErrorsReachTheLog();
    void damagedTrafficStillDelivers_data();
    void damagedTrafficStillDelivers();
    void messageCutByDisconnect();
    void textsWithAnIndependentHost();
    void announcementsUpToTheHostBound_data();
    void announcementsUpToTheHostBound();

private:
    bool connectSim(const QStringList& extra = QStringList());
    bool announced() const
    {
        DeviceDb* db = engine->deviceDb();
        return db->findDevice(QStringLiteral("SOC_IF_031F")) &&
               db->findDevice(QStringLiteral("SOC_IF_011F")) &&
               db->findDevice(QStringLiteral("MIXED_0004")) &&
               db->findDevice(QStringLiteral("TOLM2v2_1_0005"));
    }
    bool tickUntil(const std::function<bool()>& done, int maxTicks = 400)
    {
        for (int i = 0; i < maxTicks; ++i) {
            if (done())
                return true;
            engine->tick();
            QTest::qWait(5);
        }
        return done();
    }
    Param* prm(const QString& dev, const QString& name) { return engine->deviceDb()->getParam(dev, name); }
    Param* mixed(const QString& name) { return prm(QStringLiteral("MIXED_0004"), name); }
    // Reads the parameters afresh and waits for all of them.
    bool readBack(const QString& dev, const QStringList& names)
    {
        for (const QString& n : names) {
            Param* p = prm(dev, n);
            if (!p)
                return false;
            p->readValid = false;
            if (!engine->deviceDb()->readQuery(dev, n, 1))
                return false;
        }
        return tickUntil([&] {
            for (const QString& n : names)
                if (!prm(dev, n)->readValid)
                    return false;
            return true;
        });
    }
    // Errors other than the refused device selection that every connection brings.
    QStringList errors() const
    {
        QStringList out = log->texts('e');
        out.removeAll(QStringLiteral("[WEMB-JSON::selectDeviceQuery()]: Unsupported query"));
        return out;
    }

    JsonTestLog* log = nullptr;
    ProtocolManager* manager = nullptr;
    EngineBox* box = nullptr;
    NodeAttr* node = nullptr;
    Engine* engine = nullptr;
    Sim* sim = nullptr;
};

void TestWembJsonEnd2End::initTestCase()
{
    if (!QFileInfo::exists(SimProcess::simulatorPath()))
        QSKIP("the node simulator is not built");
    if (!QFileInfo::exists(kPlugin))
        QSKIP("the wemb-json plug-in is not built");
    log = new JsonTestLog;
    share::pLog = log;
    share::xmlClassesPath = QStringLiteral(FIXTURE_DIR "/classes");
    share::classDb = new ClassDb(this);
    share::protocolsPath = kProtocols;
    manager = new ProtocolManager(this);
    share::protocolManager = manager;
    manager->loadPlugins(share::protocolsPath);
    box = new EngineBox(this);
    share::engineBox = box;
}

void TestWembJsonEnd2End::cleanupTestCase()
{
    delete box;
    share::engineBox = nullptr;
    share::protocolManager = nullptr;
    share::pLog = nullptr;
    delete log;
    log = nullptr;
}

void TestWembJsonEnd2End::init()
{
    log->lines.clear();
    log->setDebugMode(false);
}

void TestWembJsonEnd2End::cleanup()
{
    if (node)
        box->deleteEngine(node->key());
    engine = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete node;
    node = nullptr;
    delete sim;
    sim = nullptr;
}

bool TestWembJsonEnd2End::connectSim(const QStringList& extra)
{
    sim = new Sim;
    if (!sim->start(extra))
        return false;
    node = new NodeAttr(11, 0, QStringLiteral("sim"), QString(), QStringLiteral("127.0.0.1"), kProtocol,
                        sim->port);
    engine = box->createEngine(node);
    if (!engine)
        return false;
    engine->setTickInterval(0);
    engine->connectToHost();
    // The node announces its devices as soon as the connection is up.
    return QTest::qWaitFor([&] { return engine->isConnected() && announced(); }, kWaitMs);
}

// ---------------------------------------------------------------------------------------------

void TestWembJsonEnd2End::pluginIsLoaded()
{
    QVERIFY2(manager->m_names.contains(kProtocol), qPrintable(log->all()));
    QCOMPARE(manager->getDefaultProtocolPort(kProtocol), 32770);
    QVERIFY(manager->getCustomVars(kProtocol).isEmpty());
    QVERIFY(log->getGroupIndex(QStringLiteral("Protocol WMEB-JSON")) >= 0);
}

void TestWembJsonEnd2End::announcementsAndBoardExpansion()
{
    QVERIFY2(connectSim(), qPrintable(log->all()));
    DeviceDb* db = engine->deviceDb();
    // The system device, two boards of 37 devices each, and two more.
    QCOMPARE(db->deviceCount(), 1 + 2 * 37 + 2);
    for (Device* d : db->deviceList())
        if (!d->m_bSystem)
            QCOMPARE(int(d->m_protocolType), int(Vexo::PROTOCOL_JSON));
    QVERIFY2(errors().isEmpty(), qPrintable(log->all()));
}

void TestWembJsonEnd2End::readsAndWritesOfEveryType()
{
    QVERIFY2(connectSim(), qPrintable(log->all()));
    DeviceDb* db = engine->deviceDb();
    const QString dev = QStringLiteral("MIXED_0004");
    const QByteArray text("say \"hi\" \\ {braces} \\\"");
    const QString oddName = QStringLiteral("say \"hi\"\\now");
    QVERIFY(db->writeQuery(dev, QStringLiteral("u"), quint32(0xFFFFFFF0u)));
    QVERIFY(db->writeQuery(dev, QStringLiteral("i"), ParamCore::fromIntValueTypecast(-1234)));
    QVERIFY(db->writeQuery(dev, QStringLiteral("f"), ParamCore::fromFloatValueTypecast(2.5f)));
    QVERIFY(db->writeQuery(dev, QStringLiteral("arr_1"), quint32(77)));
    QVERIFY(db->writeQuery(dev, QStringLiteral("word"), quint32(8)));
    // Numeric and text writes go in ticks of their own.
    for (int i = 0; i < 5; ++i) {
        engine->tick();
        QTest::qWait(5);
    }
    QVERIFY(db->writeQuery(dev, QStringLiteral("s"), QString::fromLatin1(text)));
    QVERIFY(db->writeQuery(dev, oddName, QStringLiteral("odd")));
    for (int i = 0; i < 5; ++i) {
        engine->tick();
        QTest::qWait(5);
    }

    Device* d = db->findDevice(dev);
    QSignalSpy read(d, &Device::signalParamHasRead);
    const QStringList names{"u", "i", "f", "arr_1", "word", "s", oddName};
    QVERIFY2(readBack(dev, names), qPrintable(log->all()));
    QCOMPARE(mixed(QStringLiteral("u"))->readValue, 0xFFFFFFF0u);
    QCOMPARE(ParamCore::getValueAsInt(mixed(QStringLiteral("i"))->readValue), -1234);
    QCOMPARE(asFloat(mixed(QStringLiteral("f"))->readValue), 2.5f);
    QCOMPARE(mixed(QStringLiteral("arr_1"))->readValue, 77u);
    QCOMPARE(mixed(QStringLiteral("s"))->readBytes, text);
    QCOMPARE(mixed(oddName)->readBytes, QByteArray("odd"));
    // The bit follows its word.
    QVERIFY(mixed(QStringLiteral("bit3"))->readValid);
    QCOMPARE(mixed(QStringLiteral("bit3"))->readValue, 1u);
    QVERIFY(read.count() >= names.size() + 1);
    QVERIFY2(errors().isEmpty(), qPrintable(log->all()));
    QVERIFY2(log->count('m', QStringLiteral("has no parameter")) == 0, qPrintable(log->all()));
}

// Both boards' framers, lines and interfaces are distinct devices on the node and here.
void TestWembJsonEnd2End::boardsKeepTheirOwnInterfaces()
{
    QVERIFY2(connectSim(), qPrintable(log->all()));
    DeviceDb* db = engine->deviceDb();
    const QList<QPair<QString, QString>> targets{
        {"SOC_IF_0115", "admin"}, {"SOC_IF_0315", "admin"}, {"SOC_IF_0315", "descr"}, {"SHDSL_0101", "rate"},
        {"SHDSL_0301", "rate"},   {"PCM30_0300", "p"},      {"PCM30_0100", "p"}};
    quint32 value = 100;
    for (const auto& t : targets)
        if (t.second != QLatin1String("descr"))
            QVERIFY(db->writeQuery(t.first, t.second, value++));
    for (int i = 0; i < 5; ++i) {
        engine->tick();
        QTest::qWait(5);
    }
    QVERIFY(db->writeQuery(QStringLiteral("SOC_IF_0315"), QStringLiteral("descr"),
                           QStringLiteral("uplink \"3\"")));
    for (int i = 0; i < 5; ++i) {
        engine->tick();
        QTest::qWait(5);
    }
    value = 100;
    for (const auto& t : targets) {
        QVERIFY2(readBack(t.first, {t.second}), qPrintable(t.first + QLatin1Char(' ') + log->all()));
        if (t.second == QLatin1String("descr"))
            QCOMPARE(prm(t.first, t.second)->readBytes, QByteArray("uplink \"3\""));
        else
            QCOMPARE(prm(t.first, t.second)->readValue, value++);
    }
    QVERIFY2(errors().isEmpty(), qPrintable(log->all()));
    QVERIFY2(log->count('m', QStringLiteral("no device")) == 0, qPrintable(log->all()));
}

void TestWembJsonEnd2End::olderModelName()
{
    QVERIFY2(connectSim(), qPrintable(log->all()));
    const QString dev = QStringLiteral("TOLM2v2_1_0005");
    QVERIFY(engine->deviceDb()->writeQuery(dev, QStringLiteral("laser"), quint32(0)));
    for (int i = 0; i < 5; ++i) {
        engine->tick();
        QTest::qWait(5);
    }
    QVERIFY2(readBack(dev, {QStringLiteral("laser"), QStringLiteral("wavelength")}), qPrintable(log->all()));
    QCOMPARE(prm(dev, QStringLiteral("laser"))->readValue, 0u);
    QVERIFY2(errors().isEmpty(), qPrintable(log->all()));
}

// The message has no form for bytes: a byte array write is refused with one line and no SET leaves
// for it, so nothing looks written; the device's other writes still travel.
void TestWembJsonEnd2End::byteArrayWriteIsRefusedBeforeSending()
{
    QVERIFY2(connectSim(), qPrintable(log->all()));
    // Every message sent is then in the log.
    log->enableAllGroups();
    DeviceDb* db = engine->deviceDb();
    const QString dev = QStringLiteral("MIXED_0004");
    QVERIFY(db->writeQuery(dev, QStringLiteral("blob"), QByteArray("\x01\x02", 2), QString()));
    for (int i = 0; i < 5; ++i) {
        engine->tick();
        QTest::qWait(5);
    }
    QCOMPARE(errors(), QStringList{QStringLiteral("[WEMB-JSON::writeParamQuery()] 'blob' on 'MIXED_0004' is a byte "
                                                  "array or a file, which this protocol cannot write; not sent")});
    QCOMPARE(log->count('d', QStringLiteral("\"CMD\":\"SET\"")), 0);
    QVERIFY(db->writeQuery(dev, QStringLiteral("u"), quint32(41)));
    for (int i = 0; i < 5; ++i) {
        engine->tick();
        QTest::qWait(5);
    }
    QCOMPARE(log->count('d', QStringLiteral("\"CMD\":\"SET\"")), 1);
    QVERIFY2(readBack(dev, {QStringLiteral("u")}), qPrintable(log->all()));
    QCOMPARE(mixed(QStringLiteral("u"))->readValue, 41u);
    QCOMPARE(errors().size(), 1);
}

// The node reports a parameter it cannot serve with INFO: the text reaches the log and the
// parameter keeps no value.
void TestWembJsonEnd2End::infoErrorsReachTheLog()
{
    QVERIFY2(connectSim({QStringLiteral("--error-param"), QStringLiteral("u:7")}), qPrintable(log->all()));
    DeviceDb* db = engine->deviceDb();
    QVERIFY(db->readQuery(QStringLiteral("MIXED_0004"), QStringLiteral("u"), 1));
    QVERIFY(db->readQuery(QStringLiteral("MIXED_0004"), QStringLiteral("i"), 1));
    QVERIFY(tickUntil([&] { return log->count('m', QStringLiteral("error 7 for 'u'")) > 0; }));
    QVERIFY(tickUntil([&] { return mixed(QStringLiteral("i"))->readValid; }));
    QVERIFY(!mixed(QStringLiteral("u"))->readValid);
    QCOMPARE(log->count('m', QStringLiteral("error 7 for 'u' of 'MIXED_0004'")), 1);
    QVERIFY2(errors().isEmpty(), qPrintable(log->all()));
}

void TestWembJsonEnd2End::damagedTrafficStillDelivers_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::newRow("split at every byte") << QStringList{QStringLiteral("--split")};
    QTest::newRow("garbage between messages") << QStringList{QStringLiteral("--garbage")};
}

void TestWembJsonEnd2End::damagedTrafficStillDelivers()
{
    QFETCH(QStringList, options);
    QVERIFY2(connectSim(options), qPrintable(log->all()));
    QVERIFY(
        engine->deviceDb()->writeQuery(QStringLiteral("MIXED_0004"), QStringLiteral("u"), quint32(0xBEEF)));
    for (int i = 0; i < 5; ++i) {
        engine->tick();
        QTest::qWait(5);
    }
    QVERIFY(readBack(QStringLiteral("MIXED_0004"), {QStringLiteral("u"), QStringLiteral("s")}));
    QCOMPARE(mixed(QStringLiteral("u"))->readValue, 0xBEEFu);
    QVERIFY2(errors().isEmpty(), qPrintable(log->all()));
}

// A message cut by a disconnect does not swallow the announcements of the next connection.
void TestWembJsonEnd2End::messageCutByDisconnect()
{
    QVERIFY2(connectSim({QStringLiteral("--drop-mid-frame"), QString::number(kAnnouncements + 1)}),
             qPrintable(log->all()));
    QVERIFY(engine->deviceDb()->readQuery(QStringLiteral("MIXED_0004"), QStringLiteral("u"), 1));
    QVERIFY(tickUntil([&] { return !engine->isConnected(); }));
    log->lines.clear();
    engine->connectToHost();
    QVERIFY2(QTest::qWaitFor([&] { return engine->isConnected() && announced(); }, kWaitMs),
             qPrintable(log->all()));
    QVERIFY(readBack(QStringLiteral("MIXED_0004"), {QStringLiteral("u")}));
    QVERIFY2(errors().isEmpty(), qPrintable(log->all()));
}

// Python's json module as the host: it writes non-ASCII as \u escapes and takes strict UTF-8
// only. Its texts reach the kernel in the node's code page (one "?" for each character outside it), and
// what the kernel writes reaches it as the same characters.
void TestWembJsonEnd2End::textsWithAnIndependentHost()
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        QSKIP("python3 is not installed");
    QProcess host;
    host.setProgram(python);
    // The host's first text, as JSON: "AЖB ☃😀", the last one character beyond the BMP (a pair).
    host.setArguments(
        {QStringLiteral(FIXTURE_DIR "/jsonhost.py"), QStringLiteral(R"("A\u0416B \u2603\ud83d\ude00")")});
    host.start();
    QVERIFY(host.waitForStarted(kWaitMs));
    QByteArray out;
    while (!out.contains('\n') && host.waitForReadyRead(kWaitMs))
        out += host.readAllStandardOutput();
    QVERIFY2(out.startsWith("listening on "), out.constData());
    node = new NodeAttr(12, 0, QStringLiteral("python"), QString(), QStringLiteral("127.0.0.1"), kProtocol,
                        quint16(out.mid(13).trimmed().toUInt()));
    engine = box->createEngine(node);
    QVERIFY(engine);
    engine->setTickInterval(0);
    engine->connectToHost();
    const QString dev = QStringLiteral("MIXED_0004");
    QVERIFY2(QTest::qWaitFor([&] { return engine->isConnected() && engine->deviceDb()->findDevice(dev); }, kWaitMs),
             qPrintable(log->all()));

    QVERIFY2(readBack(dev, {QStringLiteral("s")}), qPrintable(log->all()));
    QCOMPARE(mixed(QStringLiteral("s"))->readBytes, QByteArray("A\xc6" "B ??"));

    QVERIFY(engine->deviceDb()->writeQuery(dev, QStringLiteral("s"), QStringLiteral("Жёлтый №1")));
    out.clear();
    QVERIFY(tickUntil([&] {
        out += host.readAllStandardOutput();
        return out.contains('\n');
    }));
    QCOMPARE(out.trimmed(), QByteArray(R"(written s='\u0416\u0451\u043b\u0442\u044b\u0439 \u21161')"));
    QVERIFY2(readBack(dev, {QStringLiteral("s")}), qPrintable(log->all()));
    QCOMPARE(mixed(QStringLiteral("s"))->readBytes, QByteArray("\xc6\xb8\xeb\xf2\xfb\xe9 \xb9" "1"));
    QVERIFY2(errors().isEmpty(), qPrintable(log->all()));
    host.kill();
    host.waitForFinished(kWaitMs);
}

void TestWembJsonEnd2End::announcementsUpToTheHostBound_data()
{
    QTest::addColumn<int>("boards"); // each with its 36 framers, lines and interfaces
    QTest::addColumn<int>("devices");
    QTest::newRow("a node that fits") << 221 << 1 + 221 * 37;
    QTest::newRow("a node beyond the bound") << 256 << 8192;
}

// A node announcing more devices than a host may have: the first are kept, one line names the
// host, and the connection goes on with reads of the devices kept.
void TestWembJsonEnd2End::announcementsUpToTheHostBound()
{
    QFETCH(int, boards);
    QFETCH(int, devices);
    sim = new Sim;
    QVERIFY(sim->start({QStringLiteral("--devices"), QStringLiteral("2SHDSL_2E1@0..%1-0").arg(boards - 1)}));
    node = new NodeAttr(11, 0, QStringLiteral("sim"), QString(), QStringLiteral("127.0.0.1"), kProtocol,
                        sim->port);
    engine = box->createEngine(node);
    QVERIFY(engine);
    engine->setTickInterval(0);
    engine->connectToHost();
    DeviceDb* db = engine->deviceDb();
    const QString bound =
        QStringLiteral("[DeviceDb] Host 127.0.0.1 announces more than 8192 devices: the rest are dropped");
    QVERIFY2(QTest::qWaitFor([&] { return db->deviceCount() == devices; }, 6 * kWaitMs),
             qPrintable(QString::number(db->deviceCount())));
    if (devices == 8192)
        QVERIFY(QTest::qWaitFor([&] { return log->count('e', bound) == 1; }, kWaitMs));
    else
        QVERIFY(
            db->findDevice(QStringLiteral("SOC_IF_%1").arg(boards - 1, 2, 16, QLatin1Char('0')).toUpper() +
                           QStringLiteral("1F")));
    QCOMPARE(log->count('e', QStringLiteral("announces more than")), devices == 8192 ? 1 : 0);
    QCOMPARE(db->deviceCount(), devices);

    QVERIFY(engine->isConnected());
    const QString board = QStringLiteral("2SHDSL_2E1_0005");
    QVERIFY2(readBack(board, {QStringLiteral("status")}), qPrintable(log->all()));
}

QTEST_GUILESS_MAIN(TestWembJsonEnd2End)
#include "tst_wembjsonend2end.moc"
