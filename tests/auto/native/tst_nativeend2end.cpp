// The kernel with the real native plug-in, loaded from the protocols folder, against the node
// simulator on loopback. Ticks are driven by hand; waits are only for the socket.

#include "action.h"
#include "actionbox.h"
#include "classdb.h"
#include "device.h"
#include "devicedb.h"
#include "engine.h"
#include "enginebox.h"
#include "nodeattr.h"
#include "param.h"
#include "paramcore.h"
#include "iprotocol.h"
#include "protocol.h"
#include "protocolmanager.h"
#include "recordinglog.h"
#include "share.h"
#include "simprocess.h"
#include "utils.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <zlib.h>

namespace
{
using testfiles::noise;
using testfiles::readFile;
using testfiles::writeFile;
const QString kProtocols = QStringLiteral(VEXO_BIN_DIR "/protocols");
const QString kPlugin = kProtocols + QStringLiteral("/libvexoproto_native_plugin.so");
const QString kDevices = QStringLiteral("PCM30@1-3;LINK@2-0");
const int kWaitMs = 10000;
// What an upload may leave waiting in the socket, as the plug-in promises.
const qint64 kUploadBound = 1024 * 1024;

QByteArray gzip(const QByteArray& bytes)
{
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return QByteArray();
    QByteArray out(int(deflateBound(&z, uLong(bytes.size()))) + 32, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    z.avail_in = uInt(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int rc = deflate(&z, Z_FINISH);
    out.resize(int(z.total_out));
    deflateEnd(&z);
    return rc == Z_STREAM_END ? out : QByteArray();
}
QByteArray frame(int command, const QByteArray& data)
{
    QByteArray out(":");
    QByteArray head;
    if (data.size() <= 7) {
        head = QByteArray::number(data.size(), 16).toUpper();
    } else {
        const QByteArray digits = QByteArray::number(data.size(), 16).toUpper();
        head = QByteArray::number(16 - digits.size(), 16).toUpper() + digits;
    }
    head += QByteArray::number(command, 16).toUpper().rightJustified(2, '0');
    unsigned sum = 0;
    for (char c : head + data)
        sum += uchar(c);
    out += head + data + QByteArray::number((256 - sum % 256) % 256, 16).toUpper().rightJustified(2, '0');
    out += '\0';
    return out;
}
} // namespace

// One simulator process on a free loopback port.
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

class TestNativeEnd2End : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pluginIsLoaded();
    void selectionAndCodeNegotiation();
    void deviceCodeNegotiation();
    void readsAndWritesOfEveryType();
    void filesBothWays_data();
    void filesBothWays();
    void uploadKeepsSocketBufferSmall();
    void templateFileWrites_data();
    void templateFileWrites();
    void errorAnswersReachParameters();
    void codeRequestTimeouts_data();
    void codeRequestTimeouts();
    void damagedTrafficStillDelivers_data();
    void damagedTrafficStillDelivers();
    void frameCutByDisconnect();
    void fileFramesUpToTheBound();
    void uploadCutHalfWay();
    void twoFileWritesInOneTick();
    void profileWaitsForItsUpload();
    void fileFrameThatStalls();
    void textFrameAboveItsBound();

private:
    bool connectSim(const QStringList& extra = QStringList());
    // Ticks until the condition holds; between ticks the socket is served.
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
    Param* pcm(const QString& name) { return prm(QStringLiteral("PCM30_0301"), name); }
    QObject* plugin() const { return engine->protocol()->plugin()->asQObject(); }
    bool readBack(const QString& dev)
    {
        Param* p = prm(dev, QStringLiteral("firmware"));
        p->readValid = false;
        return engine->deviceDb()->readQuery(dev, QStringLiteral("firmware"), 1) && tickUntil([&] {
                   return prm(dev, QStringLiteral("firmware"))->readValid;
               });
    }

    RecordingLog* log = nullptr;
    QTemporaryDir dir;
    ProtocolManager* manager = nullptr;
    EngineBox* box = nullptr;
    NodeAttr* node = nullptr;
    Engine* engine = nullptr;
    Sim* sim = nullptr;
};

void TestNativeEnd2End::initTestCase()
{
    if (!QFileInfo::exists(SimProcess::simulatorPath()))
        QSKIP("the node simulator is not built");
    if (!QFileInfo::exists(kPlugin))
        QSKIP("the native plug-in is not built");
    qRegisterMetaType<DbEntity::NotifyMessage>("DbEntity::NotifyMessage");
    log = new RecordingLog;
    share::pLog = log;
    share::xmlClassesPath = QStringLiteral(FIXTURE_DIR "/classes");
    share::classDb = new ClassDb(this);
    QVERIFY(dir.isValid());
    share::filesPath = dir.path() + QStringLiteral("/files");
    QVERIFY(QDir().mkpath(share::filesPath));
    manager = new ProtocolManager(this);
    share::protocolManager = manager;
    manager->loadPlugins(kProtocols);
    box = new EngineBox(this);
    share::engineBox = box;
}

void TestNativeEnd2End::cleanupTestCase()
{
    delete box;
    share::engineBox = nullptr;
    share::protocolManager = nullptr;
    share::pLog = nullptr;
    delete log;
}

void TestNativeEnd2End::init()
{
    log->lines.clear();
    log->setDebugMode(false);
}

void TestNativeEnd2End::cleanup()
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

bool TestNativeEnd2End::connectSim(const QStringList& extra)
{
    sim = new Sim;
    if (!sim->start(extra))
        return false;
    node = new NodeAttr(7, 0, QStringLiteral("sim"), QString(), QStringLiteral("127.0.0.1"),
                        QStringLiteral("vexo"), sim->port);
    engine = box->createEngine(node);
    if (!engine)
        return false;
    engine->setTickInterval(0);
    engine->connectToHost();
    // The selection goes out on connect; its answer brings the devices with their codes.
    return QTest::qWaitFor(
        [&] {
            return engine->isConnected() && engine->deviceDb()->findDevice(QStringLiteral("PCM30_0301")) &&
                   engine->deviceDb()->findDevice(QStringLiteral("LINK_0002"));
        },
        kWaitMs);
}

// ---------------------------------------------------------------------------------------------

void TestNativeEnd2End::pluginIsLoaded()
{
    QVERIFY2(manager->m_names.contains(QStringLiteral("vexo")), qPrintable(log->all()));
    QCOMPARE(manager->getDefaultProtocolPort(QStringLiteral("vexo")), 3000);
    QVERIFY(manager->getCustomVars(QStringLiteral("vexo")).isEmpty());
}

void TestNativeEnd2End::selectionAndCodeNegotiation()
{
    QVERIFY2(connectSim(), qPrintable(log->all()));
    Device* dev = engine->deviceDb()->findDevice(QStringLiteral("PCM30_0301"));
    QCOMPARE(dev->m_iState, int(DbEntity::Coded));
    QCOMPARE(int(dev->m_protocolType), int(Vexo::PROTOCOL_NATIVE));
    QVERIFY(dev->m_iCode > 0);

    QVERIFY(engine->deviceDb()->readQuery(QStringLiteral("PCM30_0301"), QStringLiteral("TEMP"), 1));
    Param* temp = pcm(QStringLiteral("TEMP"));
    QCOMPARE(temp->m_iState, int(DbEntity::Reset));
    engine->tick(); // parameter code request
    QCOMPARE(temp->m_iState, int(DbEntity::CodeRequested));
    QVERIFY(!temp->readValid);
    QVERIFY(QTest::qWaitFor([&] { return temp->m_iState == DbEntity::Coded; }, kWaitMs));
    QVERIFY(!temp->readValid);
    QSignalSpy read(dev, &Device::signalParamHasRead);
    engine->tick(); // the read itself
    QVERIFY(QTest::qWaitFor([&] { return temp->readValid; }, kWaitMs));
    QCOMPARE(read.count(), 1);
    QVERIFY2(log->texts('e').isEmpty(), qPrintable(log->all()));
}

void TestNativeEnd2End::deviceCodeNegotiation()
{
    QVERIFY2(connectSim(), qPrintable(log->all()));
    Device* dev = engine->deviceDb()->findDevice(QStringLiteral("LINK_0002"));
    const int code = dev->m_iCode;
    dev->reset(0); // as after a reset by the node: no code, a request may go at once
    QVERIFY(engine->deviceDb()->readQuery(QStringLiteral("LINK_0002"), QStringLiteral("state"), 1));
    engine->tick();
    QCOMPARE(dev->m_iState, int(DbEntity::CodeRequested));
    QVERIFY(QTest::qWaitFor([&] { return dev->m_iState == DbEntity::Coded; }, kWaitMs));
    QCOMPARE(dev->m_iCode, code);
    Param* state = prm(QStringLiteral("LINK_0002"), QStringLiteral("state"));
    QVERIFY(tickUntil([&] { return state->readValid; }));
    QVERIFY2(log->texts('e').isEmpty(), qPrintable(log->all()));
}

void TestNativeEnd2End::readsAndWritesOfEveryType()
{
    QVERIFY2(connectSim(), qPrintable(log->all()));
    DeviceDb* db = engine->deviceDb();
    const QString dev = QStringLiteral("PCM30_0301");
    const QByteArray fileBytes("\x10\x20\xff", 3);
    const QString blobFile = dir.path() + QStringLiteral("/blob.bin");
    QFile f(blobFile);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(fileBytes);
    f.close();

    QVERIFY(db->writeQuery(dev, QStringLiteral("VOLT"), quint32(1234)));
    QVERIFY(db->writeQuery(dev, QStringLiteral("level"), ParamCore::fromIntValueTypecast(-5)));
    QVERIFY(db->writeQuery(dev, QStringLiteral("gain"), ParamCore::fromFloatValueTypecast(2.5f)));
    QVERIFY(db->writeQuery(dev, QStringLiteral("arr_2"), quint32(77)));
    QVERIFY(db->writeQuery(dev, QStringLiteral("label"), QStringLiteral("hello")));
    QVERIFY(db->writeQuery(dev, QStringLiteral("blob"), QByteArray("\x01\x02", 2), blobFile));
    // Codes first, then the writes; every write kind in its own tick.
    QVERIFY(tickUntil([&] { return pcm(QStringLiteral("blob"))->m_iState == DbEntity::Coded; }));
    for (int i = 0; i < 20; ++i) {
        engine->tick();
        QTest::qWait(5);
    }
    for (const char* name : {"VOLT", "level", "gain", "arr_2", "label", "blob"})
        QVERIFY(db->readQuery(dev, QString::fromLatin1(name), 1));
    QVERIFY(tickUntil([&] {
        for (const char* name : {"VOLT", "level", "gain", "arr_2", "label", "blob"})
            if (!pcm(QString::fromLatin1(name))->readValid)
                return false;
        return true;
    }));
    QCOMPARE(pcm(QStringLiteral("VOLT"))->readValue, quint32(1234));
    QCOMPARE(ParamCore::getValueAsInt(pcm(QStringLiteral("level"))->readValue), -5);
    QCOMPARE(ParamCore::getValueAsFloat(pcm(QStringLiteral("gain"))->readValue), 2.5f);
    QCOMPARE(pcm(QStringLiteral("arr_2"))->readValue, quint32(77));
    QCOMPARE(pcm(QStringLiteral("label"))->readBytes, QByteArray("hello"));
    QCOMPARE(pcm(QStringLiteral("blob"))->readBytes, QByteArray("\x01\x02", 2) + fileBytes);
    QVERIFY2(log->texts('e').isEmpty(), qPrintable(log->all()));
}

void TestNativeEnd2End::filesBothWays_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("options");
    // Ordinary files: a gzip server log and a binary image, ':' bytes and all.
    QByteArray log;
    for (int i = 0; i < 3000; ++i)
        log += QStringLiteral("Jan %1 %2:%3:%4 board[%5]: line %6 of the server log\n")
                   .arg(1 + i % 28)
                   .arg(i % 24, 2, 10, QLatin1Char('0'))
                   .arg(i % 60, 2, 10, QLatin1Char('0'))
                   .arg(i * 7 % 60, 2, 10, QLatin1Char('0'))
                   .arg(100 + i % 13)
                   .arg(i)
                   .toLatin1();
    QByteArray image(300 * 1024, Qt::Uninitialized);
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i * 7 % 251);
    QTest::newRow("gzip log of 3000 lines") << QStringLiteral("server.log.gz") << gzip(log) << QStringList();
    QTest::newRow("firmware image") << QStringLiteral("image.dat") << image << QStringList();
    // A frame of many pieces, every byte written on its own.
    QByteArray mega = noise(1024 * 1024, 5);
    mega[100] = ':';
    QTest::newRow("1 MiB, split at every byte") << QStringLiteral("mega.bin") << mega
                                               << QStringList{QStringLiteral("--split")};
    // A name beyond ASCII is the file system's UTF-8 on every side: sent, noticed, shown.
    QTest::newRow("Cyrillic name") << QStringLiteral("прошивка.dat") << image.left(4096) << QStringList();
}

void TestNativeEnd2End::filesBothWays()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, options);
    QVERIFY(bytes.contains(':'));
    const QString served = dir.path() + QStringLiteral("/served/") + name;
    QVERIFY(writeFile(served, bytes));
    QVERIFY2(connectSim(QStringList{QStringLiteral("--serve-file"), served} + options), qPrintable(log->all()));
    DeviceDb* db = engine->deviceDb();
    const QString dev = QStringLiteral("PCM30_0301");

    // Received: reading the FILE parameter brings the file it names.
    QFile::remove(share::filesPath + QLatin1Char('/') + name);
    QVERIFY(db->readQuery(dev, QStringLiteral("firmware"), 1));
    QVERIFY2(tickUntil([&] { return pcm(QStringLiteral("firmware"))->readValid; }, 4000), qPrintable(log->all()));
    QFile got(share::filesPath + QLatin1Char('/') + name);
    QVERIFY(got.open(QIODevice::ReadOnly));
    QCOMPARE(got.readAll(), bytes);
    got.close();

    QVERIFY2(log->texts('e').isEmpty(), qPrintable(log->all()));
    if (!options.isEmpty())
        return; // the way up is not what the node's switches change

    // Written: the same bytes under another name go to the node, which then gives them back.
    const QString local = dir.path() + QStringLiteral("/up-") + name;
    QFile w(local);
    QVERIFY(w.open(QIODevice::WriteOnly));
    w.write(bytes);
    w.close();
    QSignalSpy notices(db, &DeviceDb::signalNotifyFileTransfer);
    QVERIFY(db->writeQuery(dev, QStringLiteral("firmware"), utils::fileNameToBytes(local), QStringLiteral("up-") + name));
    QVERIFY(tickUntil([&] { return !notices.isEmpty(); }));
    QCOMPARE(notices.first().at(0).toString(), QStringLiteral("up-") + name);
    QCOMPARE(notices.first().at(1).toLongLong(), qint64(bytes.size()));
    QString written;
    pcm(QStringLiteral("firmware"))->getWritePresentationString(written, pcm(QStringLiteral("firmware"))->writeBytes,
                                                                QString());
    QCOMPARE(written, QStringLiteral("up-") + name);
    pcm(QStringLiteral("firmware"))->readValid = false;
    QVERIFY(db->readQuery(dev, QStringLiteral("firmware"), 1));
    QVERIFY(tickUntil([&] { return pcm(QStringLiteral("firmware"))->readValid; }));
    QFile back(share::filesPath + QStringLiteral("/up-") + name);
    QVERIFY(QTest::qWaitFor([&] { return back.size() == bytes.size(); }, kWaitMs));
    QVERIFY(back.open(QIODevice::ReadOnly));
    QCOMPARE(back.readAll(), bytes);
    QString shown;
    pcm(QStringLiteral("firmware"))->getReadValuePresentation(nullptr, &shown, nullptr);
    QVERIFY2(shown.startsWith(QStringLiteral("up-") + name + QStringLiteral(": ")), qPrintable(shown));
    QVERIFY2(!shown.contains(QObject::tr(": file not found")), qPrintable(shown));
    QVERIFY2(log->texts('e').isEmpty(), qPrintable(log->all()));
}

// An upload goes out as the socket takes it: the client never holds much more than a megabyte
// of it, and the frames of the ticks meanwhile wait until the file frame is complete.
void TestNativeEnd2End::uploadKeepsSocketBufferSmall()
{
    const qint64 kSize = 12 * 1024 * 1024;
    QVERIFY2(connectSim({QStringLiteral("--max-frame"), QString::number(kSize + 64)}), qPrintable(log->all()));
    DeviceDb* db = engine->deviceDb();
    const QString local = dir.path() + QStringLiteral("/big-image.dat");
    QFile w(local);
    QVERIFY(w.open(QIODevice::WriteOnly));
    QRandomGenerator rng(12);
    QByteArray chunk(1024 * 1024, Qt::Uninitialized);
    for (qint64 done = 0; done < kSize; done += chunk.size()) {
        rng.fillRange(reinterpret_cast<quint32*>(chunk.data()), chunk.size() / 4);
        QCOMPARE(w.write(chunk), qint64(chunk.size()));
    }
    w.close();

    qint64 peak = 0;
    QAbstractSocket* socket = engine->socket();
    connect(socket, &QIODevice::bytesWritten, this, [&] { peak = qMax(peak, socket->bytesToWrite()); });
    QSignalSpy notices(db, &DeviceDb::signalNotifyFileTransfer);
    QVERIFY(db->writeQuery(QStringLiteral("PCM30_0301"), QStringLiteral("firmware"), local.toUtf8(), QString()));
    QVERIFY(db->readQuery(QStringLiteral("PCM30_0301"), QStringLiteral("TEMP"), 1));
    for (int i = 0; i < 2000 && notices.isEmpty(); ++i) {
        engine->tick();
        peak = qMax(peak, socket->bytesToWrite());
        QTest::qWait(2);
    }
    QCOMPARE(notices.count(), 1);
    QCOMPARE(notices.at(0).at(0).toString(), QStringLiteral("big-image.dat"));
    QCOMPARE(notices.at(0).at(1).toLongLong(), kSize);
    QVERIFY2(peak <= kUploadBound + 16, qPrintable(QString::number(peak)));
    // The tick's other queries went out after the file and were answered.
    QVERIFY(tickUntil([&] { return pcm(QStringLiteral("TEMP"))->readValid; }));
    QVERIFY2(log->texts('e').isEmpty(), qPrintable(log->all()));
}

void TestNativeEnd2End::templateFileWrites_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("value"); // "@" stands for the test's folder, outside the files folder
    QTest::addColumn<bool>("sent");
    QTest::newRow("FILE of the files folder") << "firmware" << "fw.dat" << true;
    QTest::newRow("FILE by a path") << "firmware" << "@/secret.key" << false;
    QTest::newRow("FILE in the parent folder") << "firmware" << "../secret.key" << false;
    QTest::newRow("BYTE_ARRAY of the files folder") << "blob" << "blob.bin" << true;
    QTest::newRow("BYTE_ARRAY by a path") << "blob" << "@/secret.key" << false;
}

// A template names files of the files folder only: a path is refused before anything is sent.
void TestNativeEnd2End::templateFileWrites()
{
    QFETCH(QString, param);
    QFETCH(QString, value);
    QFETCH(bool, sent);
    value.replace(QLatin1Char('@'), dir.path());
    const QByteArray secret = "-----BEGIN PRIVATE KEY-----";
    for (const QString& path : {dir.path() + QStringLiteral("/secret.key"), share::filesPath + "/fw.dat",
                                share::filesPath + "/blob.bin"}) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(path.endsWith(QLatin1String(".key")) ? secret : QByteArray("\x01\x02:\x03", 4));
    }
    QVERIFY2(connectSim(), qPrintable(log->all()));
    DeviceDb* db = engine->deviceDb();
    QSignalSpy notices(db, &DeviceDb::signalNotifyFileTransfer);
    auto* d = new DeviceHelper;
    d->className = QStringLiteral("PCM30");
    auto* p = new ParamHelper;
    p->name = param;
    p->type = param == QLatin1String("blob") ? Vexo::BYTE_ARRAY : Vexo::FILE;
    p->value = value;
    QList<Action*> actions{new Action(d, p, nullptr)};
    ActionBox box;
    QCOMPARE(box.evaluateTemplate(actions, node->key(), QStringLiteral("PCM30_0301")), sent);
    qDeleteAll(actions);
    for (int i = 0; i < 40; ++i) {
        engine->tick();
        QTest::qWait(5);
    }
    if (param == QLatin1String("blob")) {
        QVERIFY(db->readQuery(QStringLiteral("PCM30_0301"), QStringLiteral("blob"), 1));
        QVERIFY(tickUntil([&] { return pcm(QStringLiteral("blob"))->readValid; }));
        const QByteArray held = pcm(QStringLiteral("blob"))->readBytes;
        if (sent)
            QCOMPARE(held, QByteArray("\x01\x02:\x03", 4));
        else
            QVERIFY(!held.contains(secret));
    } else {
        QCOMPARE(notices.count(), sent ? 1 : 0);
    }
    const QStringList errors = log->texts('e');
    if (sent)
        QVERIFY2(errors.isEmpty(), qPrintable(log->all()));
    else
        QCOMPARE(errors, QStringList{QStringLiteral("[ActionBox::writeParam()] File '%1' of parameter '%2' refused: "
                                                    "only a file name in the files folder is taken")
                                         .arg(value, param)});
}

void TestNativeEnd2End::errorAnswersReachParameters()
{
    QVERIFY2(connectSim({QStringLiteral("--error-param"), QStringLiteral("VOLT:7")}), qPrintable(log->all()));
    DeviceDb* db = engine->deviceDb();
    Device* dev = db->findDevice(QStringLiteral("PCM30_0301"));
    QSignalSpy errors(db, &DeviceDb::signalError);
    QVERIFY(db->readQuery(QStringLiteral("PCM30_0301"), QStringLiteral("VOLT"), 1));
    QVERIFY(tickUntil([&] { return errors.count() > 0; }));
    Param* volt = pcm(QStringLiteral("VOLT"));
    QCOMPARE(errors.at(0).at(0).toInt(), dev->m_iCode);
    QCOMPARE(errors.at(0).at(1).toInt(), volt->m_iCode);
    QCOMPARE(errors.at(0).at(2).value<DbEntity::NotifyMessage>(), DbEntity::DeviceTimeout);
    QVERIFY(!volt->readValid);
}

void TestNativeEnd2End::codeRequestTimeouts_data()
{
    QTest::addColumn<int>("command");
    QTest::newRow("device code") << 3;
    QTest::newRow("parameter code") << 7;
}

void TestNativeEnd2End::codeRequestTimeouts()
{
    QFETCH(int, command);
    QVERIFY2(connectSim({QStringLiteral("--ignore-command"), QString::number(command)}),
             qPrintable(log->all()));
    DeviceDb* db = engine->deviceDb();
    Device* dev = db->findDevice(QStringLiteral("PCM30_0301"));
    if (command == 3)
        dev->reset(0);
    QVERIFY(db->readQuery(QStringLiteral("PCM30_0301"), QStringLiteral("TEMP"), 1));
    DbEntity* asked = command == 3 ? static_cast<DbEntity*>(dev) : pcm(QStringLiteral("TEMP"));
    // A short wait, so that the test need not sit out the real one.
    const int waitMs = 300;
    engine->protocol()->plugin()->asQObject()->setProperty("codeWaitMs", waitMs);
    engine->tick();
    QCOMPARE(asked->m_iState, int(DbEntity::CodeRequested));
    for (int i = 0; i < 10; ++i) {
        engine->tick();
        QTest::qWait(5);
    }
    QCOMPARE(asked->m_iState, int(DbEntity::CodeRequested)); // no answer, no new request
    // The wait runs out a while after the request has left.
    QVERIFY(tickUntil([&] { return asked->m_iState != DbEntity::CodeRequested; }));
    const QString line =
        command == 3
            ? QStringLiteral("[queryDispatcher()] Wait for device code timeout")
            : QStringLiteral("[prepareParamCodeData()] Wait for param code timeout (PCM30_0301:TEMP)");
    QCOMPARE(log->texts('m').count(line), 1);
    QCOMPARE(asked->m_iState, int(DbEntity::Reset));
    const int backOff = command == 3 ? 60000 : 30000;
    QVERIFY(asked->m_iTimeStamp > utils::monotonicMs() + backOff - 5000);
    for (int i = 0; i < 10; ++i) {
        engine->tick();
        QTest::qWait(5);
    }
    QCOMPARE(asked->m_iState, int(DbEntity::Reset)); // nothing asked during the back-off
    QCOMPARE(log->texts('m').count(line), 1);
}

void TestNativeEnd2End::damagedTrafficStillDelivers_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::newRow("split at every byte") << QStringList{QStringLiteral("--split")};
    QTest::newRow("garbage between frames") << QStringList{QStringLiteral("--garbage")};
}

void TestNativeEnd2End::damagedTrafficStillDelivers()
{
    QFETCH(QStringList, options);
    QVERIFY2(connectSim(options), qPrintable(log->all()));
    DeviceDb* db = engine->deviceDb();
    QVERIFY(db->writeQuery(QStringLiteral("PCM30_0301"), QStringLiteral("VOLT"), quint32(0xBEEF)));
    QVERIFY(tickUntil([&] { return pcm(QStringLiteral("VOLT"))->m_iState == DbEntity::Coded; }));
    for (int i = 0; i < 10; ++i) {
        engine->tick();
        QTest::qWait(5);
    }
    QVERIFY(db->readQuery(QStringLiteral("PCM30_0301"), QStringLiteral("VOLT"), 1));
    QVERIFY(db->readQuery(QStringLiteral("PCM30_0301"), QStringLiteral("label"), 1));
    QVERIFY(tickUntil(
        [&] { return pcm(QStringLiteral("VOLT"))->readValid && pcm(QStringLiteral("label"))->readValid; }));
    QCOMPARE(pcm(QStringLiteral("VOLT"))->readValue, quint32(0xBEEF));
    // Garbage is reported, never a frame of the node lost.
    for (const QString& e : log->texts('e'))
        QVERIFY2(e.contains(QLatin1String("FMS_")), qPrintable(e));
}

// A frame cut by a disconnect does not swallow the first frame of the next connection.
void TestNativeEnd2End::frameCutByDisconnect()
{
    QVERIFY2(connectSim({QStringLiteral("--drop-mid-frame"), QStringLiteral("2")}), qPrintable(log->all()));
    DeviceDb* db = engine->deviceDb();
    QVERIFY(db->readQuery(QStringLiteral("PCM30_0301"), QStringLiteral("TEMP"), 1));
    QVERIFY(tickUntil([&] { return !engine->isConnected(); }));
    log->lines.clear();
    engine->connectToHost();
    QVERIFY(QTest::qWaitFor(
        [&] { return engine->isConnected() && db->findDevice(QStringLiteral("PCM30_0301")); }, kWaitMs));
    QVERIFY(db->readQuery(QStringLiteral("PCM30_0301"), QStringLiteral("TEMP"), 1));
    QVERIFY(tickUntil([&] { return pcm(QStringLiteral("TEMP")) && pcm(QStringLiteral("TEMP"))->readValid; }));
    QVERIFY2(log->texts('e').isEmpty(), qPrintable(log->all()));
}

// A file frame is streamed to disk: files up to the bound arrive whole; one above it is skipped
// by its length with one line, the former file stays and the answers after it are read.
void TestNativeEnd2End::fileFramesUpToTheBound()
{
    const QByteArray big = noise(21 * 1024 * 1024 + 13, 21);
    const QString served = dir.path() + QStringLiteral("/served/big.bin");
    QVERIFY(writeFile(served, big));
    QVERIFY2(connectSim({QStringLiteral("--serve-file"), served}), qPrintable(log->all()));
    const QString target = share::filesPath + QStringLiteral("/big.bin");
    QFile::remove(target);
    QVERIFY(readBack(QStringLiteral("PCM30_0301")));
    QVERIFY(readFile(target) == big);
    QVERIFY2(log->texts('e').isEmpty(), qPrintable(log->all()));

    // The same file against a bound below its size (the bound is a setting of the connection).
    QVERIFY(writeFile(target, "FORMER"));
    plugin()->setProperty("maxFileBytes", qint64(1024 * 1024));
    QVERIFY(readBack(QStringLiteral("PCM30_0301")));
    QVERIFY(engine->deviceDb()->readQuery(QStringLiteral("PCM30_0301"), QStringLiteral("TEMP"), 1));
    QVERIFY(tickUntil([&] { return pcm(QStringLiteral("TEMP"))->readValid; }));
    QCOMPARE(readFile(target), QByteArray("FORMER"));
    const QStringList errors = log->texts('e');
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(QLatin1String("'big.bin' of 22020109 bytes is above the limit of 1048576")),
             qPrintable(errors.first()));
    QVERIFY(engine->isConnected());
}

// An upload whose file shrinks while it goes out: the node would take every later frame as
// file data, so the connection is reset, and reads are answered again on the new one.
void TestNativeEnd2End::uploadCutHalfWay()
{
    QVERIFY2(connectSim(), qPrintable(log->all()));
    const qint64 kSize = 16 * 1024 * 1024;
    const QString local = dir.path() + QStringLiteral("/shrinking.dat");
    QVERIFY(writeFile(local, noise(kSize, 2)));
    QSignalSpy connected(engine, &Engine::signalSocketConnected);
    DeviceDb* db = engine->deviceDb();
    QVERIFY(db->writeQuery(QStringLiteral("PCM30_0301"), QStringLiteral("firmware"), local.toUtf8(), QString()));
    // The file shrinks right after its first blocks have gone, before the socket takes more.
    for (int i = 0; i < 400 && !engine->protocol()->pdu()->m_bStreaming; ++i) {
        engine->tick();
        if (!engine->protocol()->pdu()->m_bStreaming)
            QTest::qWait(5);
    }
    QVERIFY(engine->protocol()->pdu()->m_bStreaming);
    QVERIFY(QFile::resize(local, 3 * 1024 * 1024));
    QVERIFY2(QTest::qWaitFor([&] { return connected.count() > 0; }, kWaitMs), qPrintable(log->all()));
    const QStringList errors = log->texts('e');
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(QLatin1String("was not sent whole: 3145728 of 16777216 bytes")),
             qPrintable(errors.first()));
    QVERIFY(QTest::qWaitFor([&] { return db->findDevice(QStringLiteral("PCM30_0301")) != nullptr; }, kWaitMs));
    QVERIFY(db->readQuery(QStringLiteral("PCM30_0301"), QStringLiteral("TEMP"), 1));
    QVERIFY2(tickUntil([&] { return pcm(QStringLiteral("TEMP")) && pcm(QStringLiteral("TEMP"))->readValid; }),
             qPrintable(log->all()));
}

// Two boards get their firmware in one tick: the second file waits for the first, then goes.
void TestNativeEnd2End::twoFileWritesInOneTick()
{
    QVERIFY2(connectSim({QStringLiteral("--devices"), QStringLiteral("PCM30@1..2-3;LINK@2-0")}),
             qPrintable(log->all()));
    DeviceDb* db = engine->deviceDb();
    const QStringList devs{QStringLiteral("PCM30_0301"), QStringLiteral("PCM30_0302")};
    QVERIFY(tickUntil([&] { return db->findDevice(devs.last()) != nullptr; }));
    QList<QByteArray> images;
    QSignalSpy notices(db, &DeviceDb::signalNotifyFileTransfer);
    for (int i = 0; i < 2; ++i) {
        images.append(noise(3 * 1024 * 1024 + i, 30 + i));
        const QString local = dir.path() + QStringLiteral("/fw%1.bin").arg(i + 1);
        QVERIFY(writeFile(local, images.last()));
        QVERIFY(db->writeQuery(devs[i], QStringLiteral("firmware"), local.toUtf8(), QString()));
    }
    QVERIFY2(tickUntil([&] { return notices.count() == 2; }, 2000), qPrintable(log->all()));
    QCOMPARE(notices.at(0).at(0).toString(), QStringLiteral("fw1.bin"));
    QCOMPARE(notices.at(1).at(0).toString(), QStringLiteral("fw2.bin"));
    // The node holds both, intact: each board gives its own back.
    for (int i = 0; i < 2; ++i) {
        const QString back = share::filesPath + QStringLiteral("/fw%1.bin").arg(i + 1);
        QFile::remove(back);
        QVERIFY(readBack(devs[i]));
        QVERIFY(readFile(back) == images[i]);
    }
    QVERIFY2(log->texts('e').isEmpty(), qPrintable(log->all()));
}

// A profile's firmware write takes longer than a step's wait: the profile is done, and well,
// once the file has left.
void TestNativeEnd2End::profileWaitsForItsUpload()
{
    QVERIFY2(connectSim(), qPrintable(log->all()));
    const QByteArray image = noise(8 * 1024 * 1024, 40);
    QVERIFY(writeFile(share::filesPath + QStringLiteral("/profile-fw.dat"), image));
    auto* d = new DeviceHelper;
    d->className = QStringLiteral("PCM30");
    auto* p = new ParamHelper;
    p->name = QStringLiteral("firmware");
    p->type = Vexo::FILE;
    p->value = QStringLiteral("profile-fw.dat");
    auto* c = new ConditionHelper;
    c->type = ConditionHelper::DeviceTag;
    c->btag = QStringLiteral("3");
    c->tag = QStringLiteral("1");
    auto* box = new ActionBox;
    box->m_actions = {new Action(d, p, c)};
    box->m_engineKeys = {node->key()};
    box->setWaitInterval(20); // far shorter than the upload
    QSignalSpy checked(box, &ActionBox::signalCheckProfile);
    QSignalSpy notices(engine->deviceDb(), &DeviceDb::signalNotifyFileTransfer);
    box->evaluateProfile();
    QVERIFY2(tickUntil([&] { return checked.count() > 0; }, 4000), qPrintable(log->all()));
    QCOMPARE(checked.at(0).at(1).toBool(), true);
    // Done once the file has left; the node confirms it when it has taken it whole.
    QVERIFY(tickUntil([&] { return notices.count() == 1; }));
    QCOMPARE(notices.at(0).at(1).toLongLong(), qint64(image.size()));
    QVERIFY2(log->texts('e').isEmpty(), qPrintable(log->all()));
}

// A node that announces a long file frame, sends a few bytes of it and then only keep-alives
// and values: the frame makes no progress, so it ends with one line and a new connection.
void TestNativeEnd2End::fileFrameThatStalls()
{
    QTcpServer peer;
    QVERIFY(peer.listen(QHostAddress::LocalHost));
    int connections = 0;
    QList<QTcpSocket*> sockets;
    QTimer chatter;
    chatter.setInterval(5);
    connect(&peer, &QTcpServer::newConnection, this, [&] {
        while (QTcpSocket* s = peer.nextPendingConnection()) {
            sockets.append(s);
            if (++connections == 1)
                s->write(QByteArray(":AFFFFFF13big.bin=") + "abc");
            chatter.start();
        }
    });
    // Keep-alives and values on the first connection, taken for the frame's data.
    connect(&chatter, &QTimer::timeout, this, [&] {
        if (!sockets.isEmpty() && sockets.first()->state() == QAbstractSocket::ConnectedState)
            sockets.first()->write(frame(18, QByteArray()) + frame(10, "1@3=FF"));
    });
    node = new NodeAttr(7, 0, QStringLiteral("hostile"), QString(), QStringLiteral("127.0.0.1"),
                        QStringLiteral("vexo"), peer.serverPort());
    engine = box->createEngine(node);
    QVERIFY(engine);
    engine->setTickInterval(0);
    plugin()->setProperty("fileFrameWindowMs", 40);
    engine->connectToHost();
    QVERIFY2(QTest::qWaitFor([&] { return connections == 2; }, kWaitMs), qPrintable(log->all()));
    const QStringList errors = log->texts('e');
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(QLatin1String("file 'big.bin'")) &&
                 errors.first().contains(QLatin1String("the connection is reset")),
             qPrintable(errors.first()));
    chatter.stop();
}

// A node that announces a text frame of 4 GiB and trickles bytes without a start code: the frame
// is bad input, said once; the next frame is read at once, on the same connection.
void TestNativeEnd2End::textFrameAboveItsBound()
{
    QTcpServer peer;
    QVERIFY(peer.listen(QHostAddress::LocalHost));
    int connections = 0;
    QTcpSocket* socket = nullptr;
    QTimer trickle;
    trickle.setInterval(5);
    int pieces = 0;
    connect(&peer, &QTcpServer::newConnection, this, [&] {
        while (QTcpSocket* s = peer.nextPendingConnection()) {
            ++connections;
            socket = s;
            s->write(QByteArray(":8FFFFFFFF06"));
            trickle.start();
        }
    });
    // Junk of 70 KB, then the answer to the selection.
    connect(&trickle, &QTimer::timeout, this, [&] {
        if (!socket || socket->state() != QAbstractSocket::ConnectedState)
            return;
        if (++pieces <= 10)
            socket->write(QByteArray(7000, 'x'));
        else if (pieces == 11)
            socket->write(frame(6, "PCM30_0301&1A"));
    });
    node = new NodeAttr(7, 0, QStringLiteral("hostile"), QString(), QStringLiteral("127.0.0.1"),
                        QStringLiteral("vexo"), peer.serverPort());
    engine = box->createEngine(node);
    QVERIFY(engine);
    engine->setTickInterval(0);
    engine->connectToHost();
    QVERIFY2(QTest::qWaitFor([&] { return engine->deviceDb()->findDevice(QStringLiteral("PCM30_0301")) != nullptr; },
                             kWaitMs),
             qPrintable(log->all()));
    QCOMPARE(connections, 1);
    QVERIFY(engine->isConnected());
    const QStringList errors = log->texts('e');
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(QLatin1String("4294967295 data bytes is above the limit")) &&
                 errors.first().contains(QLatin1String("reading goes on at the next ':'")),
             qPrintable(errors.first()));
    trickle.stop();
}

QTEST_GUILESS_MAIN(TestNativeEnd2End)
#include "tst_nativeend2end.moc"
