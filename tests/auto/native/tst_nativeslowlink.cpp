// The transfer bounds of the native protocol through the real plug-in and engine, with the node
// simulator behind a throttling proxy: a slow but steady link is never cut (the client connects
// and shows values at 1.5 KB/s, files arrive and leave whole), and a transfer that moves none of
// its own bytes for a whole window ends with one line. The windows are shortened for the tests,
// and the slow transfers are kept small, so each case takes a few seconds.

#include "action.h"
#include "actionbox.h"
#include "classdb.h"
#include "device.h"
#include "deviceclass.h"
#include "paramclass.h"
#include "param.h"
#include "paramcore.h"
#include "iprotocol.h"
#include "protocol.h"
#include "simhost.h"
#include "testfiles.h"
#include "utils.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QtTest>

namespace
{
using testfiles::noise;
using testfiles::readFile;
using testfiles::writeFile;
const int kWindowMs = 300;

// The engine's socket with a small kernel send buffer, so that what the node does not read backs
// up in the socket itself within a few hundred kilobytes, as over a real narrow link.
QAbstractSocket* smallSendBuffer(int socketType, QObject* parent)
{
    if (socketType != 0)
        return nullptr;
    auto* s = new QTcpSocket(parent);
    QObject::connect(s, &QAbstractSocket::connected, s,
                     [s] { s->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 65536); });
    return s;
}

struct SmallSendBuffer {
    SmallSendBuffer() { Engine::setSocketFactory(&smallSendBuffer); }
    ~SmallSendBuffer() { Engine::setSocketFactory(nullptr); }
};

QObject* pluginOf(Engine* engine)
{
    return engine->protocol()->plugin()->asQObject();
}

// The run command's node as it ships.
QString runNode()
{
    return QStringLiteral(FIXTURE_DIR "/../../support/nodesim/nodes/brix7.txt");
}

// One profile action: a write of value to param of the devices of a class by base tag and tag.
Action* profileWrite(const QString& cls, const QString& param, Vexo::ParamType type, const QString& value,
                     const QString& btag, const QString& tag)
{
    auto* d = new DeviceHelper;
    d->className = cls;
    auto* p = new ParamHelper;
    p->name = param;
    p->type = type;
    p->value = value;
    auto* c = new ConditionHelper;
    c->type = ConditionHelper::DeviceTag;
    c->btag = btag;
    c->tag = tag;
    return new Action(d, p, c);
}

// A profile run on the host's connection; the box goes by itself once the run is over.
ActionBox* startProfile(SimHost& host, const QList<Action*>& actions)
{
    auto* box = new ActionBox;
    box->m_actions = actions;
    box->m_engineKeys = {host.node->key()};
    return box;
}

// The run node's 64 AAL5 interfaces.
QStringList aal5Names()
{
    QStringList names;
    for (int t = 0; t < 64; ++t)
        names << QStringLiteral("vmt_iface_aal5_00") + QStringLiteral("%1").arg(t, 2, 16, QLatin1Char('0')).toUpper();
    return names;
}

// The lines a user sees in the log window: warnings and errors.
QStringList userLines(const SimHost& host)
{
    return host.log.texts('w') + host.log.texts('e');
}

// Every bound of the connection shortened to the test's window.
void shortWindows(SimHost& host)
{
    pluginOf(host.engine)->setProperty("fileFrameWindowMs", kWindowMs);
    host.engine->setWriteStallWindow(kWindowMs);
}
} // namespace

class TestNativeSlowLink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void slowLinkConnectsAndShowsValues();
    void slowFileArrivesWhole();
    void uploadToSlowOrStoppedNode_data();
    void uploadToSlowOrStoppedNode();
    void uploadTailOverSlowOrStoppedLink_data();
    void uploadTailOverSlowOrStoppedLink();
    void firmwareProfileOnRunNode_data();
    void firmwareProfileOnRunNode();
    void uploadTheNodeNeverConfirms();
    void writeBehindCodeWaitOnRunNode_data();
    void writeBehindCodeWaitOnRunNode();
    void codeWaitRunsFromLeavingOnRunNode_data();
    void codeWaitRunsFromLeavingOnRunNode();
    void serverAbsentWatchdogOnRunNode_data();
    void serverAbsentWatchdogOnRunNode();

private:
    static QString classes() { return SimHost::sampleClassesPath() + QStringLiteral("/native"); }
};

void TestNativeSlowLink::initTestCase()
{
    if (!SimHost::available())
        QSKIP("the node simulator or the native plug-in is not built");
}

// A management channel of 1.5 KB/s each way: the selection, the code answers (several kilobytes,
// many windows long) and the values all come, with no line and no new connection.
void TestNativeSlowLink::slowLinkConnectsAndShowsValues()
{
    SimHost host;
    host.viaProxy = true;
    host.beforeConnect = [&] {
        host.proxy->setRate(1500);
        shortWindows(host);
    };
    QVERIFY2(host.start(classes(), QStringLiteral("vmt@1-0;board@0-0")), qPrintable(host.why()));
    QSignalSpy disconnected(host.engine, &Engine::signalSocketDisconnected);
    const QString dev = QStringLiteral("vmt_0001");
    QVERIFY2(host.waitForDevices({dev, QStringLiteral("board_0000")}, 4000), qPrintable(host.why()));
    DeviceDb* db = host.engine->deviceDb();
    Device* device = db->findDevice(dev);
    QVERIFY(device);
    // Every parameter of its class, as a page that shows them all reads them.
    QStringList names;
    const DeviceClass* cls = share::classDb->deviceClassMap.value(QStringLiteral("vmt"));
    QVERIFY(cls);
    for (const ParamClass* p : cls->paramClasses)
        if (p && (p->access & 1) && !p->isVirtual) // read from the node
            names << p->name;
    QVERIFY2(names.size() > 40, qPrintable(QString::number(names.size())));
    for (const QString& n : std::as_const(names))
        QVERIFY(db->readQuery(dev, n, 1, true));
    // The code answer alone takes a few seconds at this rate.
    auto allRead = [&] {
        for (const QString& n : std::as_const(names)) {
            const ParamCore* c = db->getParamCore(dev, n);
            if (!c || !c->readValid)
                return false;
        }
        return true;
    };
    QVERIFY2(host.tickUntil(allRead, 6000), qPrintable(host.why()));
    QCOMPARE(db->getParamCore(dev, QStringLiteral("dslam_supervisionThresh"))->readValue, quint32(100));
    QCOMPARE(disconnected.count(), 0);
    QVERIFY2(host.log.texts('e').isEmpty() && host.log.texts('w').isEmpty(), qPrintable(host.log.all()));
    for (const QString& m : host.log.texts('m'))
        QVERIFY2(!m.contains(QLatin1String("timeout")), qPrintable(m));
}

// A file a few windows long at a few KB/s arrives whole.
void TestNativeSlowLink::slowFileArrivesWhole()
{
    QTemporaryDir dir;
    const QByteArray archive = noise(12 * 1024, 5);
    const QString served = dir.path() + QStringLiteral("/served/logs.tar.gz");
    QVERIFY(writeFile(served, archive));
    SimHost host;
    host.viaProxy = true;
    host.beforeConnect = [&] { shortWindows(host); };
    QVERIFY2(host.start(classes(), QStringLiteral("board@0-0"), {QStringLiteral("--serve-file"), served}),
             qPrintable(host.why()));
    QVERIFY2(host.waitForDevices({QStringLiteral("board_0000")}), qPrintable(host.why()));
    host.proxy->setRate(ThrottleProxy::ToClient, 4000);
    QSignalSpy disconnected(host.engine, &Engine::signalSocketDisconnected);
    const QString target = share::filesPath + QStringLiteral("/logs.tar.gz");
    QFile::remove(target);
    DeviceDb* db = host.engine->deviceDb();
    QVERIFY(db->readQuery(QStringLiteral("board_0000"), QStringLiteral("logfiles"), 1, true));
    QVERIFY2(host.tickUntil([&] { return QFileInfo::exists(target); }, 2000), qPrintable(host.why()));
    QVERIFY(readFile(target) == archive);
    QCOMPARE(disconnected.count(), 0);
    QVERIFY2(host.log.texts('e').isEmpty(), qPrintable(host.log.all()));
}

void TestNativeSlowLink::uploadToSlowOrStoppedNode_data()
{
    QTest::addColumn<bool>("stops");
    QTest::newRow("node reads slowly") << false;
    QTest::newRow("node stops reading, still talks") << true;
}

// A profile writes a firmware file. A node that takes it slowly gets it whole and the profile is
// done; a node that stops reading half-way (its keep-alives still coming) ends the upload with
// one line naming the file, a new connection, and the profile failed for that connection.
void TestNativeSlowLink::uploadToSlowOrStoppedNode()
{
    QFETCH(bool, stops);
    SmallSendBuffer smallBuffer;
    SimHost host;
    host.viaProxy = true;
    host.beforeConnect = [&] { shortWindows(host); };
    QVERIFY2(host.start(classes(), QStringLiteral("board@0-0"),
                        {QStringLiteral("--keepalive"), QStringLiteral("50")}),
             qPrintable(host.why()));
    QVERIFY2(host.waitForDevices({QStringLiteral("board_0000")}), qPrintable(host.why()));
    const QByteArray image = noise(3 * 1024 * 1024, 7);
    QVERIFY(writeFile(share::filesPath + QStringLiteral("/fw-image.bin"), image));
    host.proxy->setRate(ThrottleProxy::ToNode, 1500 * 1024);

    auto* d = new DeviceHelper;
    d->className = QStringLiteral("board");
    auto* p = new ParamHelper;
    p->name = QStringLiteral("firmware");
    p->type = Vexo::FILE;
    p->value = QStringLiteral("fw-image.bin");
    auto* c = new ConditionHelper;
    c->type = ConditionHelper::DeviceTag;
    c->btag = QStringLiteral("0");
    c->tag = QStringLiteral("0");
    auto* box = new ActionBox; // goes by itself once the run is over
    box->m_actions = {new Action(d, p, c)};
    box->m_engineKeys = {host.node->key()};
    QSignalSpy checked(box, &ActionBox::signalCheckProfile);
    QSignalSpy notices(host.engine->deviceDb(), &DeviceDb::signalNotifyFileTransfer);
    QSignalSpy connected(host.engine, &Engine::signalSocketConnected);
    box->evaluateProfile();
    Protocol* protocol = host.engine->protocol();
    QVERIFY2(host.tickUntil([&] { return protocol->pdu()->m_bStreaming; }), qPrintable(host.why()));
    if (stops)
        host.proxy->setNodeReading(false);
    QVERIFY2(host.tickUntil([&] { return checked.count() > 0; }, 4000), qPrintable(host.why()));
    if (!stops) {
        QCOMPARE(checked.at(0).at(1).toBool(), true);
        QVERIFY2(host.tickUntil([&] { return notices.count() == 1; }, 2000), qPrintable(host.why()));
        QCOMPARE(notices.at(0).at(1).toLongLong(), qint64(image.size()));
        QVERIFY2(host.log.texts('e').isEmpty() && host.log.texts('w').isEmpty(), qPrintable(host.log.all()));
        QCOMPARE(connected.count(), 0);
        return;
    }
    QCOMPARE(checked.at(0).at(1).toBool(), false);
    QVERIFY2(host.tickUntil([&] { return connected.count() == 1; }), qPrintable(host.why()));
    host.tickUntil([] { return false; }, 40);
    // One stall, one line: the socket's hold-back is the upload's own.
    const QStringList errors = userLines(host);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(QLatin1String("fw-image.bin")) &&
                 errors.first().contains(QLatin1String("no byte has left")) &&
                 errors.first().contains(QLatin1String("the connection is reset")),
             qPrintable(errors.first()));
    QVERIFY(!protocol->pdu()->m_bStreaming);
    QCOMPARE(notices.count(), 0);
}

void TestNativeSlowLink::uploadTailOverSlowOrStoppedLink_data()
{
    QTest::addColumn<bool>("upload"); // a file frame, else a byte-array write of the same bytes
    QTest::addColumn<bool>("stops");
    QTest::newRow("slow link drains an upload's tail") << true << false;
    QTest::newRow("node stops reading an upload") << true << true;
    QTest::newRow("node stops reading a large write") << false << true;
}

// A write leaves its tail in the socket, past the bound at which queries are held back. Over a
// slow link it drains and the queries go on without a word. A socket from which nothing leaves
// for a whole window is said once: by the upload, naming its file, with a new connection; for
// any other write by the engine, which holds the queries back.
void TestNativeSlowLink::uploadTailOverSlowOrStoppedLink()
{
    QFETCH(bool, upload);
    QFETCH(bool, stops);
    SmallSendBuffer smallBuffer;
    SimHost host;
    host.viaProxy = true;
    host.beforeConnect = [&] { shortWindows(host); };
    QVERIFY2(host.start(classes(), QStringLiteral("board@0-0;switch_VLAN_static_table@1-0")), qPrintable(host.why()));
    QVERIFY2(host.waitForDevices({QStringLiteral("board_0000"), QStringLiteral("switch_VLAN_static_table_0001")}),
             qPrintable(host.why()));
    // All of it goes into the socket at once: the upload itself is over at once.
    const QByteArray image = noise(900 * 1024, 9);
    QVERIFY(writeFile(share::filesPath + QStringLiteral("/tail.bin"), image));
    host.proxy->setRate(ThrottleProxy::ToNode, 400 * 1024);
    DeviceDb* db = host.engine->deviceDb();
    QSignalSpy notices(db, &DeviceDb::signalNotifyFileTransfer);
    QSignalSpy connected(host.engine, &Engine::signalSocketConnected);
    const QString dev = upload ? QStringLiteral("board_0000") : QStringLiteral("switch_VLAN_static_table_0001");
    const QString param = upload ? QStringLiteral("firmware") : QStringLiteral("static_egress_ports");
    if (upload)
        QVERIFY(db->writeQuery(dev, param, QByteArray("tail.bin"), QString()));
    else
        QVERIFY(db->writeQuery(dev, param, QByteArray(), share::filesPath + QStringLiteral("/tail.bin")));
    // The node stops reading once it has handed out the parameter's code, before the bytes go.
    Param* written = db->getParam(dev, param);
    QVERIFY(written);
    QVERIFY2(host.tickUntil([&] { return written->m_iState == DbEntity::Coded; }), qPrintable(host.why()));
    if (stops)
        host.proxy->setNodeReading(false);
    QVERIFY2(host.tickUntil([&] { return host.engine->socket()->bytesToWrite() > 512 * 1024; }, 400),
             qPrintable(host.why()));
    QVERIFY(!host.engine->protocol()->pdu()->m_bStreaming);
    QVERIFY(db->readQuery(QStringLiteral("board_0000"), QStringLiteral("uptime"), 1, true));
    if (!stops) {
        QVERIFY2(host.tickUntil([&] { return notices.count() == 1; }, 2000), qPrintable(host.why()));
        QVERIFY2(host.tickUntil([&] {
            return db->getParamCore(QStringLiteral("board_0000"), QStringLiteral("uptime"))->readValid;
        }),
                 qPrintable(host.why()));
        QVERIFY2(userLines(host).isEmpty(), qPrintable(host.log.all()));
        return;
    }
    QVERIFY2(host.tickUntil([&] { return !userLines(host).isEmpty(); }, 2000), qPrintable(host.why()));
    host.tickUntil([] { return false; }, 40);
    const QStringList lines = userLines(host);
    QCOMPARE(lines.size(), 1);
    if (upload) {
        QVERIFY2(lines.first().contains(QLatin1String("tail.bin")) &&
                     lines.first().contains(QLatin1String("the connection is reset")),
                 qPrintable(lines.first()));
        QCOMPARE(connected.count(), 1);
        return;
    }
    QVERIFY2(lines.first().contains(QLatin1String("does not read its data")), qPrintable(lines.first()));
    QVERIFY(!db->getParamCore(QStringLiteral("board_0000"), QStringLiteral("uptime"))->readValid);
    QCOMPARE(connected.count(), 0);
}

void TestNativeSlowLink::firmwareProfileOnRunNode_data()
{
    QTest::addColumn<bool>("stops");
    QTest::newRow("node takes it slowly") << false;
    QTest::newRow("node stops taking it after 300 kB, still talks") << true;
}

// A profile writes a 1.5 MB firmware file to board_0000 of the run node, over the client's own
// socket: the kernel's buffers hold all of it at once, so only the node's side tells whether it
// arrived. A node that takes it slowly, for longer than a step's window, gets it whole and the
// step is done only with its notice; one that stops taking bytes ends the upload with one line
// naming the file and a new connection, and the step fails.
void TestNativeSlowLink::firmwareProfileOnRunNode()
{
    QFETCH(bool, stops);
    SimHost host(30000);
    host.viaProxy = true;
    QVERIFY2(host.start(classes(), runNode(), {QStringLiteral("--keepalive"), QStringLiteral("500")}),
             qPrintable(host.why()));
    QVERIFY2(host.waitForDevices({QStringLiteral("board_0000")}, 4000), qPrintable(host.why()));
    const QByteArray image = noise(1536 * 1024, 11);
    QVERIFY(writeFile(share::filesPath + QStringLiteral("/fw-run.bin"), image));
    host.proxy->setRate(ThrottleProxy::ToNode, stops ? 300 * 1024 : 150 * 1024);
    host.log.lines.clear();
    const qint64 before = host.proxy->forwarded(ThrottleProxy::ToNode);

    ActionBox* box = startProfile(
        host, {profileWrite(QStringLiteral("board"), QStringLiteral("firmware"), Vexo::FILE,
                            QStringLiteral("fw-run.bin"), QStringLiteral("0"), QStringLiteral("0"))});
    QSignalSpy checked(box, &ActionBox::signalCheckProfile);
    QSignalSpy notices(host.engine->deviceDb(), &DeviceDb::signalNotifyFileTransfer);
    QSignalSpy connected(host.engine, &Engine::signalSocketConnected);
    int noticesAtCheck = -1;
    connect(box, &ActionBox::signalCheckProfile, this, [&] { noticesAtCheck = int(notices.count()); });
    box->evaluateProfile();
    if (stops) {
        QVERIFY2(host.tickUntil([&] { return host.proxy->forwarded(ThrottleProxy::ToNode) - before >= 300 * 1024; },
                                4000),
                 qPrintable(host.why()));
        host.proxy->setNodeReading(false);
    }
    QVERIFY2(host.tickUntil([&] { return checked.count() > 0; }, 8000), qPrintable(host.why()));
    if (!stops) {
        QCOMPARE(checked.at(0).at(1).toBool(), true);
        QCOMPARE(noticesAtCheck, 1);
        QCOMPARE(notices.at(0).at(1).toLongLong(), qint64(image.size()));
        QVERIFY2(userLines(host).isEmpty(), qPrintable(host.log.all()));
        QCOMPARE(connected.count(), 0);
        return;
    }
    QCOMPARE(checked.at(0).at(1).toBool(), false);
    QVERIFY2(host.tickUntil([&] { return connected.count() == 1; }), qPrintable(host.why()));
    host.tickUntil([] { return false; }, 40);
    const QStringList lines = userLines(host);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(QLatin1String("fw-run.bin")) &&
                 lines.first().contains(QLatin1String("the connection is reset")),
             qPrintable(lines.first()));
    QCOMPARE(notices.count(), 0);
}

// The run node takes every byte of a profile's file but never says it has it: a window after its
// last byte the upload ends with one line naming the file, the step fails, and the connection,
// whose frames are whole, stays.
void TestNativeSlowLink::uploadTheNodeNeverConfirms()
{
    SimHost host(30000);
    host.beforeConnect = [&] { shortWindows(host); };
    QVERIFY2(host.start(classes(), runNode(), {QStringLiteral("--ignore-command"), QStringLiteral("19")}),
             qPrintable(host.why()));
    QVERIFY2(host.waitForDevices({QStringLiteral("board_0000")}, 4000), qPrintable(host.why()));
    QVERIFY(writeFile(share::filesPath + QStringLiteral("/unnoticed.bin"), noise(256 * 1024, 14)));
    host.log.lines.clear();
    ActionBox* box = startProfile(
        host, {profileWrite(QStringLiteral("board"), QStringLiteral("firmware"), Vexo::FILE,
                            QStringLiteral("unnoticed.bin"), QStringLiteral("0"), QStringLiteral("0"))});
    QSignalSpy checked(box, &ActionBox::signalCheckProfile);
    QSignalSpy disconnected(host.engine, &Engine::signalSocketDisconnected);
    box->evaluateProfile();
    QVERIFY2(host.tickUntil([&] { return checked.count() > 0; }, 2000), qPrintable(host.why()));
    QCOMPARE(checked.at(0).at(1).toBool(), false);
    const QStringList lines = userLines(host);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(QLatin1String("unnoticed.bin")) &&
                 lines.first().contains(QLatin1String("did not confirm")),
             qPrintable(lines.first()));
    QCOMPARE(disconnected.count(), 0);
    QVERIFY(host.engine->isConnected());
}

void TestNativeSlowLink::writeBehindCodeWaitOnRunNode_data()
{
    QTest::addColumn<bool>("stops");
    QTest::newRow("node reads at 1.5 KB/s") << false;
    QTest::newRow("node does not read, other reads go on") << true;
}

// A profile writes a file whose parameter has no code yet and a second value to the same board
// behind it, on a fresh connection to the run node. The second write waits for the node (the code
// of the first), not for the socket: a node that does not read fails the step at its bound with
// one line, however many bytes of other reads the socket takes meanwhile; a slow node that reads
// takes both writes and the profile is done.
void TestNativeSlowLink::writeBehindCodeWaitOnRunNode()
{
    QFETCH(bool, stops);
    SimHost host(30000);
    host.viaProxy = true;
    QVERIFY2(host.start(classes(), runNode()), qPrintable(host.why()));
    QVERIFY2(host.waitForDevices({QStringLiteral("board_0000"), QStringLiteral("vmt_iface_aal5_003F")}, 4000),
             qPrintable(host.why()));
    QVERIFY(writeFile(share::filesPath + QStringLiteral("/small-cfg.bin"), noise(3 * 1024, 12)));
    DeviceDb* db = host.engine->deviceDb();
    // The second parameter has its code already (a page showed it), as have the values another
    // page keeps reading; the file's parameter has none.
    const QStringList aal5 = aal5Names();
    QVERIFY(db->readQuery(QStringLiteral("board_0000"), QStringLiteral("timezone"), 1, true));
    for (const QString& dev : aal5)
        QVERIFY(db->readQuery(dev, QStringLiteral("iface_aal5_priority"), 1, true));
    QVERIFY2(host.tickUntil([&] {
        for (const QString& dev : aal5)
            if (!db->getParamCore(dev, QStringLiteral("iface_aal5_priority"))->readValid)
                return false;
        return db->getParamCore(QStringLiteral("board_0000"), QStringLiteral("timezone"))->readValid;
    }),
             qPrintable(host.why()));
    Param* firmware = db->getParam(QStringLiteral("board_0000"), QStringLiteral("firmware"));
    QVERIFY(firmware && firmware->m_iState != DbEntity::Coded);
    host.proxy->setRate(1500);
    if (stops)
        host.proxy->setNodeReading(false);
    host.log.lines.clear();
    ActionBox* box = startProfile(
        host, {profileWrite(QStringLiteral("board"), QStringLiteral("firmware"), Vexo::FILE,
                            QStringLiteral("small-cfg.bin"), QStringLiteral("0"), QStringLiteral("0")),
               profileWrite(QStringLiteral("board"), QStringLiteral("timezone"), Vexo::INT, QStringLiteral("3"),
                            QStringLiteral("0"), QStringLiteral("0"))});
    QSignalSpy checked(box, &ActionBox::signalCheckProfile);
    QSignalSpy notices(db, &DeviceDb::signalNotifyFileTransfer);
    QElapsedTimer clock;
    clock.start();
    box->evaluateProfile();
    // The other page keeps reading meanwhile: its bytes fill the socket, none of them the profile's.
    int round = 0;
    QVERIFY2(host.tickUntil(
                 [&] {
                     if (++round % 20 == 0)
                         for (const QString& dev : aal5)
                             db->readQuery(dev, QStringLiteral("iface_aal5_priority"), 1, true);
                     return checked.count() > 0;
                 },
                 8000),
             qPrintable(host.why()));
    if (!stops) {
        QCOMPARE(checked.at(0).at(1).toBool(), true);
        QCOMPARE(notices.count(), 1);
        QVERIFY2(userLines(host).isEmpty(), qPrintable(host.log.all()));
        return;
    }
    QCOMPARE(checked.at(0).at(1).toBool(), false);
    // At its bound: a window after the last progress of its own (its code request going out into
    // the link), not windows later.
    QVERIFY2(clock.elapsed() < 3 * ActionBox::DefaultWaitInterval, qPrintable(QString::number(clock.elapsed())));
    const QStringList lines = userLines(host);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(QLatin1String("the profile failed there")), qPrintable(lines.first()));
    QCOMPARE(notices.count(), 0);
}

void TestNativeSlowLink::codeWaitRunsFromLeavingOnRunNode_data()
{
    QTest::addColumn<bool>("answers");
    QTest::newRow("node answers at 1.5 KB/s") << true;
    QTest::newRow("node leaves code requests unanswered") << false;
}

// At 1.5 KB/s a fresh connection to the run node asks many codes at once: a table of 64 AAL5
// interfaces read in four columns, and a profile that writes a value to each of them. Their code
// requests queue in the socket for seconds; each wait runs from when its request has left, so a
// node that answers gives every code with no time-out line and the profile is done. A node that
// leaves the requests unanswered fails the step at its bound with one line.
void TestNativeSlowLink::codeWaitRunsFromLeavingOnRunNode()
{
    QFETCH(bool, answers);
    SimHost host(30000);
    host.viaProxy = true;
    const QStringList args = answers ? QStringList() : QStringList{QStringLiteral("--ignore-command"), QStringLiteral("7")};
    // A narrow link holds a second or so of its bytes in flight; the rest waits in the client's socket.
    host.beforeConnect = [&] { host.proxy->setLinkDepth(2048); };
    QVERIFY2(host.start(classes(), runNode(), args), qPrintable(host.why()));
    const QStringList aal5 = aal5Names();
    QVERIFY2(host.waitForDevices(aal5, 4000), qPrintable(host.why()));
    host.proxy->setRate(1500);
    host.log.lines.clear();
    DeviceDb* db = host.engine->deviceDb();
    const QStringList columns{QStringLiteral("iface_aal5_name"), QStringLiteral("iface_aal5_descr"),
                              QStringLiteral("iface_aal5_mode"), QStringLiteral("iface_aal5_pvcprofile")};
    for (const QString& dev : std::as_const(aal5))
        for (const QString& c : columns)
            QVERIFY(db->readQuery(dev, c, 1, true));
    ActionBox* box = startProfile(host, {profileWrite(QStringLiteral("vmt_iface_aal5"), QStringLiteral("iface_aal5_priority"),
                                                      Vexo::UINT, QStringLiteral("3"), QStringLiteral("0"),
                                                      QStringLiteral("0-63"))});
    QSignalSpy checked(box, &ActionBox::signalCheckProfile);
    box->evaluateProfile();
    QVERIFY2(host.tickUntil([&] { return checked.count() > 0; }, 12000), qPrintable(host.why()));
    if (!answers) {
        QCOMPARE(checked.at(0).at(1).toBool(), false);
        const QStringList lines = userLines(host);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().contains(QLatin1String("the profile failed there")), qPrintable(lines.first()));
        return;
    }
    QCOMPARE(checked.at(0).at(1).toBool(), true);
    for (const QString& m : host.log.texts('m'))
        QVERIFY2(!m.contains(QLatin1String("timeout")), qPrintable(m));
    QVERIFY2(userLines(host).isEmpty(), qPrintable(host.log.all()));
    auto allRead = [&] {
        for (const QString& dev : std::as_const(aal5))
            for (const QString& c : columns)
                if (!db->getParamCore(dev, c)->readValid)
                    return false;
        return true;
    };
    QVERIFY2(host.tickUntil(allRead, 6000), qPrintable(host.why()));
}

void TestNativeSlowLink::serverAbsentWatchdogOnRunNode_data()
{
    QTest::addColumn<bool>("stopped");
    QTest::newRow("node does not read, still talks") << false;
    QTest::newRow("node stopped") << true;
}

// A node that takes none of the client's bytes, with megabytes still unsent in the socket. One
// that still talks (its keep-alives come) is never cut by the server-absent watchdog; a stopped
// one is: after the watchdog's 3600 working ticks one warning names the host, the connection is
// gone at once (not left closing for the unsent bytes), and it connects again once the node is back.
void TestNativeSlowLink::serverAbsentWatchdogOnRunNode()
{
    QFETCH(bool, stopped);
    SimHost host(30000);
    host.viaProxy = true;
    QVERIFY2(host.start(classes(), runNode(), {QStringLiteral("--keepalive"), QStringLiteral("100")}),
             qPrintable(host.why()));
    const QString dev = QStringLiteral("switch_VLAN_static_table_0001");
    QVERIFY2(host.waitForDevices({dev}, 4000), qPrintable(host.why()));
    DeviceDb* db = host.engine->deviceDb();
    Param* ports = db->getParam(dev, QStringLiteral("static_egress_ports"));
    QVERIFY(ports);
    QVERIFY(db->readQuery(dev, QStringLiteral("static_egress_ports"), 1, true));
    QVERIFY2(host.tickUntil([&] { return ports->m_iState == DbEntity::Coded; }), qPrintable(host.why()));
    host.proxy->setNodeReading(false);
    if (stopped)
        QVERIFY(host.pauseNode());
    // A frame far larger than the kernel's buffers: most of it stays in the socket.
    const QString big = share::filesPath + QStringLiteral("/ports.bin");
    QVERIFY(writeFile(big, noise(7 * 1024 * 1024, 13)));
    QVERIFY(db->writeQuery(dev, QStringLiteral("static_egress_ports"), QByteArray(), big));
    QVERIFY2(host.tickUntil([&] { return host.engine->socket()->bytesToWrite() > 1024 * 1024; }, 400),
             qPrintable(host.why()));
    host.log.lines.clear();
    QSignalSpy disconnected(host.engine, &Engine::signalSocketDisconnected);
    // The watchdog's own period in working ticks, paced so that a talking node's keep-alives come.
    const int limitTicks = db->serverAbsentLimit() / 50;
    for (int i = 0; i < limitTicks + 50 && host.engine->isConnected(); ++i) {
        host.engine->tick();
        if (i % 4 == 0)
            QTest::qWait(1);
    }
    if (!stopped) {
        QVERIFY(host.engine->isConnected());
        QCOMPARE(disconnected.count(), 0);
        QVERIFY2(host.log.texts('w').filter(QLatin1String("absent")).isEmpty(), qPrintable(host.log.all()));
        return;
    }
    QCOMPARE(disconnected.count(), 1);
    QVERIFY(!host.engine->isConnected());
    QCOMPARE(host.engine->socket()->state(), QAbstractSocket::UnconnectedState);
    const QStringList lines = userLines(host);
    QCOMPARE(lines.filter(QLatin1String("absent")).size(), 1);
    QVERIFY2(lines.filter(QLatin1String("absent")).first().contains(QStringLiteral("127.0.0.1:%1").arg(host.proxy->port())),
             qPrintable(lines.join('\n')));
    QVERIFY(host.resumeNode());
    host.proxy->setNodeReading(true);
    host.engine->connectToHost();
    QVERIFY2(QTest::qWaitFor([&] { return host.engine->isConnected(); }, 10000), qPrintable(host.why()));
    QVERIFY2(host.waitForDevices({dev}, 4000), qPrintable(host.why()));
}

QTEST_GUILESS_MAIN(TestNativeSlowLink)
#include "tst_nativeslowlink.moc"
