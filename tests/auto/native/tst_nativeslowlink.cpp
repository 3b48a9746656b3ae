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
#include "utils.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QtTest>

namespace
{
const int kWindowMs = 300;

QByteArray noise(qint64 size, quint32 seed)
{
    QByteArray out(int(size), Qt::Uninitialized);
    QRandomGenerator rng(seed);
    rng.fillRange(reinterpret_cast<quint32*>(out.data()), out.size() / 4);
    return out;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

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
    const QStringList errors = host.log.texts('e');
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
    QTest::addColumn<bool>("stops");
    QTest::newRow("slow link drains the tail") << false;
    QTest::newRow("node stops reading") << true;
}

// An upload leaves its tail in the socket, past the bound at which queries are held back. Over a
// slow link it drains and the queries go on without a word; a socket from which nothing leaves
// for a whole window is said once.
void TestNativeSlowLink::uploadTailOverSlowOrStoppedLink()
{
    QFETCH(bool, stops);
    SmallSendBuffer smallBuffer;
    SimHost host;
    host.viaProxy = true;
    host.beforeConnect = [&] { shortWindows(host); };
    QVERIFY2(host.start(classes(), QStringLiteral("board@0-0")), qPrintable(host.why()));
    QVERIFY2(host.waitForDevices({QStringLiteral("board_0000")}), qPrintable(host.why()));
    // All of it goes into the socket at once: the upload itself is over at once.
    const QByteArray image = noise(900 * 1024, 9);
    QVERIFY(writeFile(share::filesPath + QStringLiteral("/tail.bin"), image));
    host.proxy->setRate(ThrottleProxy::ToNode, 400 * 1024);
    DeviceDb* db = host.engine->deviceDb();
    QSignalSpy notices(db, &DeviceDb::signalNotifyFileTransfer);
    QVERIFY(db->writeQuery(QStringLiteral("board_0000"), QStringLiteral("firmware"), QByteArray("tail.bin"),
                           QString()));
    // The node stops reading once it has handed out the parameter's code, before the file goes.
    Param* firmware = db->getParam(QStringLiteral("board_0000"), QStringLiteral("firmware"));
    QVERIFY(firmware);
    QVERIFY2(host.tickUntil([&] { return firmware->m_iState == DbEntity::Coded; }), qPrintable(host.why()));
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
        QVERIFY2(host.log.texts('w').isEmpty() && host.log.texts('e').isEmpty(), qPrintable(host.log.all()));
        return;
    }
    QVERIFY2(host.tickUntil([&] { return !host.log.texts('w').isEmpty(); }, 2000), qPrintable(host.why()));
    host.tickUntil([] { return false; }, 40);
    const QStringList warnings = host.log.texts('w');
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().contains(QLatin1String("does not read its data")),
             qPrintable(warnings.first()));
    QVERIFY(!db->getParamCore(QStringLiteral("board_0000"), QStringLiteral("uptime"))->readValid);
    QVERIFY2(host.log.texts('e').isEmpty(), qPrintable(host.log.all()));
}

QTEST_GUILESS_MAIN(TestNativeSlowLink)
#include "tst_nativeslowlink.moc"
