// The native plug-in against a real device database: what it sends (negotiation, reads, writes,
// selection, stop, files) and what every answer does to the database and the log.

#include "classdb.h"
#include "device.h"
#include "devicedb.h"
#include "param.h"
#include "protocol.h"
#include "recordinglog.h"
#include "share.h"
#include "utils.h"
#include "vexoproto_native_plugin.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <sys/stat.h>

using namespace native;

namespace
{

// Reference frame, written from the frame rules (independent of the plug-in's encoder).
QByteArray tq1(int command, const QByteArray& data, bool nul = true)
{
    QByteArray body;
    const int len = int(data.size());
    if (len <= 7) {
        body += QByteArray::number(len, 16).toUpper();
    } else {
        const QByteArray digits = QByteArray::number(len, 16).toUpper();
        body += QByteArray::number(16 - digits.size(), 16).toUpper() + digits;
    }
    body += QByteArray::number(command, 16).toUpper().rightJustified(2, '0');
    body += data;
    int sum = 0;
    for (char c : body)
        sum += uchar(c);
    QByteArray out =
        ":" + body + QByteArray::number((256 - sum % 256) % 256, 16).toUpper().rightJustified(2, '0');
    if (nul)
        out.append('\0');
    return out;
}

// The plug-in's own lines, without what the device database adds about the same fault.
QStringList ownLines(const QStringList& lines)
{
    QStringList out;
    for (const QString& l : lines)
        if (l.startsWith(QLatin1String("[ack")))
            out << l;
    return out;
}

QByteArray hex(const QByteArray& bytes)
{
    return bytes.toHex().toUpper();
}

// The time the tests set, in milliseconds.
qint64 g_fakeNow = 0;

} // namespace

class TestNativeProtocol : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void identity();
    void selection_data();
    void selection();
    void selectionNeedsUnit();
    void stop();

    void negotiationOverTicks();
    void codeRequestTimeouts_data();
    void codeRequestTimeouts();
    void arrayElementRequestsBaseCode();
    void severalDevicesInOneFrame();
    void paramCodesWaitForTheirDevice();
    void readOfSeveralDevices();
    void queuedDeviceRemoved();

    void writes_data();
    void writes();
    void unsendableWritesAreDropped_data();
    void unsendableWritesAreDropped();
    void fileWriteStreamsFirst();
    void fileFromFilesFolder();
    void sendFileBlocks();
    void sendFileShortWrites_data();
    void sendFileShortWrites();
    void debugLines();
    void secretWritesStayOutOfTheDebugLog();

    void deviceCodes_data();
    void deviceCodes();
    void selectedDevices_data();
    void selectedDevices();
    void paramCodes_data();
    void paramCodes();
    void paramCodesUpToTheDeviceBound_data();
    void paramCodesUpToTheDeviceBound();
    void values_data();
    void values();
    void statistics_data();
    void statistics();
    void fileNotice_data();
    void fileNotice();
    void fileBytesCountOnlyTheFilesOwn_data();
    void fileBytesCountOnlyTheFilesOwn();
    void errors_data();
    void errors();
    void otherCommands();

private:
    // One scheduler tick without the socket: the kernel's walk over the queues, then the
    // plug-in's frames.
    QList<QByteArray> tick()
    {
        proto->workUpWriteQueries(db->writeQueryDeviceList());
        proto->workUpReadQueries(db->readQueryDeviceList());
        ResultList list;
        proto->getWorkUpResult(list);
        QList<QByteArray> out;
        for (ResultItem* item : std::as_const(list))
            out << QByteArray(item->m_pData, item->m_iLength);
        list.freeAll();
        return out;
    }
    void answer(int command, const QByteArray& data)
    {
        const QByteArray frame = tq1(command, data);
        plugin->parse(frame.constData(), int(frame.size()));
    }
    Device* addDevice(const QString& cls, int tag, int baseTag)
    {
        Device* d = db->addDevice(cls, tag, baseTag, -1, Vexo::PROTOCOL_NATIVE, QString());
        if (d)
            d->populateDevice();
        return d;
    }
    // PCM30_0301 with code 0x1A and codes for all its parameters.
    Device* codedPcm()
    {
        Device* d = addDevice(QStringLiteral("PCM30"), 1, 3);
        answer(4, "PCM30_0301&1A");
        answer(8, "1A@TEMP&10,VOLT&11,level&12,gain&13,arr&14,label&18,blob&19,firmware&1A");
        log->lines.clear();
        return d;
    }
    Param* prm(const char* name)
    {
        return db->getParam(QStringLiteral("PCM30_0301"), QString::fromLatin1(name));
    }
    QString writeFile(const QString& name, const QByteArray& content)
    {
        const QString path = dir.path() + QLatin1Char('/') + name;
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(content);
        return path;
    }

    RecordingLog* log = nullptr;
    QTemporaryDir dir;
    DeviceDb* db = nullptr;
    Protocol* proto = nullptr;
    Vexoproto_native_plugin* plugin = nullptr;
    QList<QByteArray> sent; // immediate sends, one entry per write
    QList<int> shortWrites; // per immediate send: bytes the socket takes less (0 all)
    int attempts = 0;       // immediate sends tried
};

void TestNativeProtocol::initTestCase()
{
    qRegisterMetaType<DbEntity::NotifyMessage>("DbEntity::NotifyMessage");
    log = new RecordingLog;
    share::pLog = log;
    share::xmlClassesPath = QStringLiteral(FIXTURE_DIR "/classes");
    share::classDb = new ClassDb(this);
    QVERIFY2(share::classDb->deviceClassMap.contains(QStringLiteral("PCM30")), qPrintable(log->all()));
    QVERIFY(dir.isValid());
    share::filesPath = dir.path() + QStringLiteral("/files");
    QVERIFY(QDir().mkpath(share::filesPath));
}

void TestNativeProtocol::cleanupTestCase()
{
    share::pLog = nullptr;
    delete log;
}

void TestNativeProtocol::init()
{
    log->setDebugMode(false);
    db = new DeviceDb(nullptr, nullptr);
    proto = new Protocol;
    plugin = new Vexoproto_native_plugin;
    proto->setPlugin(plugin);
    proto->assignDeviceDb(db);
    sent.clear();
    shortWrites.clear();
    connect(proto->pdu(), &ProtocolDataUnit::signalWriteToSocket, this, [this](const char* data, int& len) {
        ++attempts;
        const int less = shortWrites.isEmpty() ? 0 : shortWrites.takeFirst();
        len = less < 0 ? -1 : len - less;
        if (len > 0)
            sent << QByteArray(data, len);
    });
    log->lines.clear();
}

void TestNativeProtocol::cleanup()
{
    utils::setClock(nullptr);
    delete proto;
    proto = nullptr;
    plugin = nullptr;
    delete db;
    db = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// ---------------------------------------------------------------------------------------------
// the plug-in and its immediate sends

void TestNativeProtocol::identity()
{
    QCOMPARE(plugin->getName(), QStringLiteral("vexo"));
    QCOMPARE(plugin->getPort(), 3000);
    QCOMPARE(plugin->getSocketType(), 0);
    QVERIFY(plugin->getCustomVars().isEmpty());
    QCOMPARE(plugin->asQObject(), static_cast<QObject*>(plugin));
    QCOMPARE(plugin->m_iBlockSize, 0x20000);
    QObject parent;
    IProtocol* clone = plugin->cloneProtocol(&parent);
    QVERIFY(clone && clone != static_cast<IProtocol*>(plugin));
    QCOMPARE(clone->asQObject()->parent(), &parent);
    QVERIFY(qobject_cast<Vexoproto_native_plugin*>(clone->asQObject()));
    QStringList groups;
    for (LogGroupItem* g : std::as_const(log->m_vGroupList))
        groups << g->name;
    for (const char* name : {"Protocol Vexo: queries", "Protocol Vexo: sys assignes",
                             "Protocol Vexo: num assignes", "Protocol Vexo: str assignes"})
        QCOMPARE(groups.count(QLatin1String(name)), 1);
}

void TestNativeProtocol::selection_data()
{
    QTest::addColumn<QStringList>("classes");
    QTest::addColumn<QList<int>>("tags");
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("all") << QStringList{""} << QList<int>{-1, -1} << QByteArray("*@*-*");
    QTest::newRow("two") << QStringList{"A", "B"} << QList<int>{1, 2, -1, -1} << QByteArray("A@1-2;B@*-*");
    QTest::newRow("hex tags") << QStringList{"PCM30"} << QList<int>{0x1A, 0xFF} << QByteArray("PCM30@1A-FF");
}

void TestNativeProtocol::selection()
{
    QFETCH(QStringList, classes);
    QFETCH(QList<int>, tags);
    QFETCH(QByteArray, data);
    QList<SelectedDeviceItem> items(classes.size());
    QVector<SelectedDeviceItem*> list;
    for (int i = 0; i < classes.size(); ++i) {
        items[i].m_sClassName = classes.at(i);
        items[i].m_iTag = tags.at(2 * i);
        items[i].m_iBaseTag = tags.at(2 * i + 1);
        list << &items[i];
        list << nullptr; // null items are passed over
    }
    QVERIFY(plugin->selectDeviceQuery(list));
    QCOMPARE(sent, QList<QByteArray>{tq1(5, data)});
    QVERIFY2(log->lines.isEmpty(), qPrintable(log->all()));
}

void TestNativeProtocol::selectionNeedsUnit()
{
    QVector<SelectedDeviceItem*> empty;
    QVERIFY(!plugin->selectDeviceQuery(empty));
    Vexoproto_native_plugin unbound;
    SelectedDeviceItem all;
    QVector<SelectedDeviceItem*> list{&all};
    QVERIFY(!unbound.selectDeviceQuery(list));
    QVERIFY(sent.isEmpty());
    QVERIFY(log->lines.isEmpty());
}

void TestNativeProtocol::stop()
{
    QVERIFY(plugin->serverStopQuery());
    QCOMPARE(sent, QList<QByteArray>{QByteArray(":0116E\0", 7)});
}

// ---------------------------------------------------------------------------------------------
// code negotiation and reads

void TestNativeProtocol::negotiationOverTicks()
{
    Device* dev = addDevice(QStringLiteral("PCM30"), 1, 3);
    QVERIFY(dev);
    QVERIFY(db->readQuery(QStringLiteral("PCM30_0301"), QStringLiteral("TEMP"), 1));
    Param* temp = prm("TEMP");

    QCOMPARE(tick(), QList<QByteArray>{tq1(3, "e1@PCM30_0301")});
    QCOMPARE(dev->m_iState, int(DbEntity::CodeRequested));
    QVERIFY(tick().isEmpty()); // waiting for the answer
    answer(4, "PCM30_0301&1A");
    QCOMPARE(dev->m_iState, int(DbEntity::Coded));
    QCOMPARE(dev->m_iCode, 0x1A);

    QCOMPARE(tick(), QList<QByteArray>{tq1(7, "1A@TEMP")});
    QCOMPARE(temp->m_iState, int(DbEntity::CodeRequested));
    QVERIFY(tick().isEmpty());
    answer(8, "1A@TEMP&10");
    QCOMPARE(temp->m_iCode, 0x10);

    QCOMPARE(tick(), QList<QByteArray>{tq1(9, "1A@10")});
    QVERIFY(tick().isEmpty()); // read once
    QSignalSpy spy(dev, &Device::signalParamHasRead);
    answer(10, "1A@10=FF");
    QCOMPARE(temp->readValue, quint32(255));
    QCOMPARE(spy.count(), 1);
    QVERIFY2(log->texts('e').isEmpty(), qPrintable(log->all()));
}

void TestNativeProtocol::codeRequestTimeouts_data()
{
    QTest::addColumn<qint64>("start");
    const qint64 day = 86400000;
    QTest::newRow("midday") << 12 * 3600000LL;
    QTest::newRow("request deadline after midnight") << day - 1000;
    QTest::newRow("back-off after midnight") << 3 * day - 30000;
}

// Deadlines of code requests count milliseconds, whatever the time of day.
void TestNativeProtocol::codeRequestTimeouts()
{
    QFETCH(qint64, start);
    g_fakeNow = start;
    utils::setClock([] { return g_fakeNow; });
    Device* dev = addDevice(QStringLiteral("PCM30"), 1, 3);
    QVERIFY(db->readQuery(QStringLiteral("PCM30_0301"), QStringLiteral("TEMP"), 1));
    QCOMPARE(tick(), QList<QByteArray>{tq1(3, "e1@PCM30_0301")});

    // No answer: the request stands for 2000 ms, then waits a minute before it is made again.
    g_fakeNow += 1999;
    QVERIFY(tick().isEmpty());
    QCOMPARE(dev->m_iState, int(DbEntity::CodeRequested));
    QVERIFY(log->texts('m').isEmpty());
    g_fakeNow += 1;
    QVERIFY(tick().isEmpty());
    QCOMPARE(log->texts('m'), QStringList{"[queryDispatcher()] Wait for device code timeout"});
    QVERIFY(log->texts('e').isEmpty());
    QCOMPARE(dev->m_iState, int(DbEntity::Reset));
    g_fakeNow += 59999;
    QVERIFY(tick().isEmpty());
    g_fakeNow += 1;
    QCOMPARE(tick(), QList<QByteArray>{tq1(3, "e1@PCM30_0301")});

    // The same for a parameter, with half a minute.
    answer(4, "PCM30_0301&1A");
    QCOMPARE(tick(), QList<QByteArray>{tq1(7, "1A@TEMP")});
    Param* temp = prm("TEMP");
    log->lines.clear();
    g_fakeNow += 1999;
    QVERIFY(tick().isEmpty());
    QCOMPARE(temp->m_iState, int(DbEntity::CodeRequested));
    g_fakeNow += 1;
    QVERIFY(tick().isEmpty());
    QCOMPARE(log->texts('m'),
             QStringList{"[prepareParamCodeData()] Wait for param code timeout (PCM30_0301:TEMP)"});
    QCOMPARE(temp->m_iState, int(DbEntity::Reset));
    g_fakeNow += 29999;
    QVERIFY(tick().isEmpty());
    g_fakeNow += 1;
    QCOMPARE(tick(), QList<QByteArray>{tq1(7, "1A@TEMP")});
}

void TestNativeProtocol::arrayElementRequestsBaseCode()
{
    addDevice(QStringLiteral("PCM30"), 1, 3);
    answer(4, "PCM30_0301&1A");
    QVERIFY(db->readQuery(QStringLiteral("PCM30_0301"), QStringLiteral("arr_2"), 1));
    // Element 0 carries the array's entity name.
    QCOMPARE(tick(), QList<QByteArray>{tq1(7, "1A@arr_0")});
    answer(8, "1A@arr_0&20");
    QCOMPARE(prm("arr_3")->m_iCode, 0x23);
    QCOMPARE(tick(), QList<QByteArray>{tq1(9, "1A@22")});
}

void TestNativeProtocol::severalDevicesInOneFrame()
{
    addDevice(QStringLiteral("PCM30"), 1, 3);
    addDevice(QStringLiteral("LINK"), 1, 0);
    QVERIFY(db->readQuery(QStringLiteral("PCM30_0301"), QStringLiteral("TEMP"), 1));
    QVERIFY(db->readQuery(QStringLiteral("PCM30_0301"), QStringLiteral("VOLT"), 1));
    QVERIFY(db->readQuery(QStringLiteral("LINK_0001"), QStringLiteral("state"), 1));
    QCOMPARE(tick(), QList<QByteArray>{tq1(3, "e1@PCM30_0301;dsl@LINK_0001")});
    answer(4, "PCM30_0301&1A;LINK_0001&1B");
    const QList<QByteArray> frames = tick();
    QCOMPARE(frames.size(), 1);
    // Per device in the queue's order; within one device in the order asked.
    const QByteArray a = tq1(7, "1A@TEMP,VOLT;1B@state");
    const QByteArray b = tq1(7, "1B@state;1A@TEMP,VOLT");
    QVERIFY2(frames.at(0) == a || frames.at(0) == b, frames.at(0).constData());
}

void TestNativeProtocol::paramCodesWaitForTheirDevice()
{
    Device* dev = addDevice(QStringLiteral("PCM30"), 1, 3);
    plugin->prepareParamCodeData(dev, prm("VOLT"));
    QVERIFY(tick().isEmpty());
    QCOMPARE(log->texts('e'), QStringList{"[paramCodeQueryTq1()] Device has no device code"});
    answer(4, "PCM30_0301&1A");
    QCOMPARE(tick(), QList<QByteArray>{tq1(7, "1A@VOLT")}); // kept until the device had its code
}

void TestNativeProtocol::readOfSeveralDevices()
{
    codedPcm();
    addDevice(QStringLiteral("LINK"), 2, 0);
    answer(4, "LINK_0002&2B");
    answer(8, "2B@state&5");
    QVERIFY(db->readQuery(QStringLiteral("PCM30_0301"), QStringLiteral("TEMP"), 1));
    QVERIFY(db->readQuery(QStringLiteral("PCM30_0301"), QStringLiteral("level"), 1));
    QVERIFY(db->readQuery(QStringLiteral("LINK_0002"), QStringLiteral("state"), 1));
    const QList<QByteArray> frames = tick();
    QCOMPARE(frames.size(), 1);
    QVERIFY2(frames.at(0) == tq1(9, "1A@10,12;2B@5") || frames.at(0) == tq1(9, "2B@5;1A@10,12"),
             frames.at(0).constData());
}

// A parameter queue entry may wait for its device over several ticks; the device may be gone
// by then.
void TestNativeProtocol::queuedDeviceRemoved()
{
    Device* dev = addDevice(QStringLiteral("PCM30"), 1, 3);
    plugin->prepareParamCodeData(dev, prm("VOLT"));
    plugin->prepareDeviceCodeData(dev);
    QCOMPARE(tick().size(), 1); // the device code request; the parameter waits
    QCOMPARE(plugin->m_mapParamCodeQueue.size(), 1);
    db->removeDevice(QStringLiteral("PCM30_0301"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(tick().isEmpty());
    QVERIFY(plugin->m_mapParamCodeQueue.isEmpty());
    // Connecting again starts with empty queues.
    plugin->init();
    QVERIFY(plugin->m_mapParamCodeQueue.isEmpty());
    QVERIFY(plugin->m_lsDevCodeQueue.isEmpty());
}

// ---------------------------------------------------------------------------------------------
// writes

void TestNativeProtocol::writes_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<int>("kind"); // 0 word, 1 bytes and text, 2 text
    QTest::addColumn<quint32>("word");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("fileContent");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("uint") << "VOLT" << 0 << quint32(255) << QByteArray() << QByteArray()
                          << tq1(13, "1A@11=FF");
    QTest::newRow("uint zero") << "VOLT" << 0 << quint32(0) << QByteArray() << QByteArray()
                               << tq1(13, "1A@11=0");
    QTest::newRow("int -2") << "level" << 0 << quint32(-2) << QByteArray() << QByteArray()
                            << tq1(13, "1A@12=FFFFFFFE");
    QTest::newRow("float 1.5") << "gain" << 0 << quint32(0x3FC00000) << QByteArray() << QByteArray()
                               << tq1(13, "1A@13=3FC00000");
    QTest::newRow("asciiz") << "label" << 2 << quint32(0) << QByteArray("ABC") << QByteArray()
                            << tq1(14, "1A@18=414243");
    QTest::newRow("asciiz empty") << "label" << 2 << quint32(0) << QByteArray() << QByteArray()
                                  << tq1(14, "1A@18=");
    QTest::newRow("byte array") << "blob" << 1 << quint32(0) << QByteArray("\x01\xfe", 2) << QByteArray()
                                << tq1(14, "1A@19=01FE");
    QTest::newRow("byte array and file") << "blob" << 1 << quint32(0) << QByteArray("\x01", 1)
                                         << QByteArray("xyz") << tq1(14, "1A@19=0178797A");
}

void TestNativeProtocol::writes()
{
    QFETCH(QString, param);
    QFETCH(int, kind);
    QFETCH(quint32, word);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, fileContent);
    QFETCH(QByteArray, expected);
    codedPcm();
    const QString dev = QStringLiteral("PCM30_0301");
    const QString file =
        fileContent.isEmpty() ? QString() : writeFile(QStringLiteral("blob.bin"), fileContent);
    if (kind == 0)
        QVERIFY(db->writeQuery(dev, param, word));
    else if (kind == 1)
        QVERIFY(db->writeQuery(dev, param, bytes, file));
    else
        QVERIFY(db->writeQuery(dev, param, QString::fromLatin1(bytes)));
    QCOMPARE(tick(), QList<QByteArray>{expected});
    Param* p = prm(param.toLatin1().constData());
    QVERIFY(p->writePending);
    if (kind == 0)
        QCOMPARE(p->writeValue, word);
    else
        QCOMPARE(p->writeBytes, bytes);
    QVERIFY(tick().isEmpty());
    QVERIFY2(log->texts('e').isEmpty(), qPrintable(log->all()));
}

void TestNativeProtocol::unsendableWritesAreDropped_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("line");
    QTest::newRow("byte array, no file")
        << "blob"
        << "/nonexistent/blob.bin"
        << "Can't write param 'blob'. Can't open file '/nonexistent/blob.bin'";
    QTest::newRow("byte array, empty file") << "blob"
                                            << "@empty"
                                            << "Can't write param 'blob'. File '@empty' is empty";
    QTest::newRow("byte array, a FIFO") << "blob"
                                        << "@fifo"
                                        << "Can't write param 'blob'. '@fifo' is not a regular file";
    QTest::newRow("byte array, larger than a frame")
        << "blob"
        << "@big"
        << "Can't write param 'blob'. File '@big' of 8388608 bytes does not fit in a frame of 16777216 bytes";
    QTest::newRow("file, nowhere")
        << "firmware"
        << "nofile.dat"
        << "Can't write param 'firmware'. Can't open file 'nofile.dat' ('@files/nofile.dat')";
}

// A write that can never go out is reported once and dropped; the others of its tick still go.
void TestNativeProtocol::unsendableWritesAreDropped()
{
    QFETCH(QString, param);
    QFETCH(QString, file);
    QFETCH(QString, line);
    codedPcm();
    if (file == QLatin1String("@empty")) {
        file = writeFile(QStringLiteral("empty.bin"), QByteArray());
        line.replace(QLatin1String("@empty"), file);
    }
    if (file == QLatin1String("@big")) {
        file = writeFile(QStringLiteral("big-blob.bin"), QByteArray(8 * 1024 * 1024, 'z'));
        line.replace(QLatin1String("@big"), file);
    }
    if (file == QLatin1String("@fifo")) {
        file = dir.path() + QStringLiteral("/blob.fifo");
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        line.replace(QLatin1String("@fifo"), file);
    }
    line.replace(QLatin1String("@files"), share::filesPath);
    const QString dev = QStringLiteral("PCM30_0301");
    if (param == QLatin1String("blob"))
        QVERIFY(db->writeQuery(dev, param, QByteArray("\x01", 1), file));
    else
        QVERIFY(db->writeQuery(dev, param, file.toUtf8(), QString()));
    QVERIFY(tick().isEmpty());
    QCOMPARE(log->texts('e'), QStringList{line});
    QVERIFY(plugin->m_pPdu->m_writeQueryMap.isEmpty());
    QVERIFY(tick().isEmpty()); // not tried again
    QCOMPARE(log->texts('e').size(), 1);
    QVERIFY(sent.isEmpty());

    // Beside a good item of the same tick.
    log->lines.clear();
    if (param == QLatin1String("blob"))
        QVERIFY(db->writeQuery(dev, param, QByteArray("\x01", 1), file));
    else
        QVERIFY(db->writeQuery(dev, param, file.toUtf8(), QString()));
    QVERIFY(db->writeQuery(dev, QStringLiteral("label"), QStringLiteral("A")));
    QCOMPARE(tick(), QList<QByteArray>{tq1(14, "1A@18=41")});
    QCOMPARE(log->texts('e'), QStringList{line});
}

void TestNativeProtocol::fileWriteStreamsFirst()
{
    codedPcm();
    const QByteArray content = "firmware image";
    const QString path = writeFile(QStringLiteral("fw.dat"), content);
    QVERIFY(db->writeQuery(QStringLiteral("PCM30_0301"), QStringLiteral("firmware"), path.toUtf8(),
                           QStringLiteral("fw.dat")));
    const QList<QByteArray> frames = tick();
    // The file went out at once, during the tick, before anything of the result list.
    QCOMPARE(sent.join(), tq1(19, "fw.dat=" + content, false));
    QCOMPARE(frames, QList<QByteArray>{tq1(14, "1A@1A=" + hex("fw.dat"))});
    QCOMPARE(prm("firmware")->writeBytes, QByteArray("fw.dat"));
    QVERIFY2(log->texts('e').isEmpty(), qPrintable(log->all()));
}

void TestNativeProtocol::fileFromFilesFolder()
{
    codedPcm();
    QFile f(share::filesPath + QStringLiteral("/boot.dat"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("boot");
    f.close();
    QVERIFY(db->writeQuery(QStringLiteral("PCM30_0301"), QStringLiteral("firmware"), QByteArray("boot.dat"),
                           QString()));
    QCOMPARE(tick(), QList<QByteArray>{tq1(14, "1A@1A=" + hex("boot.dat"))});
    QCOMPARE(sent.join(), tq1(19, "boot.dat=boot", false));
}

void TestNativeProtocol::sendFileBlocks()
{
    QByteArray content(300 * 1024, Qt::Uninitialized);
    for (int i = 0; i < content.size(); ++i)
        content[i] = char('a' + i % 26);
    const QString path = writeFile(QStringLiteral("big.bin"), content);
    QVERIFY(plugin->sendFile(path));
    // Header, "name=", three blocks of at most 128 KiB, checksum.
    QCOMPARE(sent.size(), 6);
    QCOMPARE(sent.at(1), QByteArray("big.bin="));
    QCOMPARE(sent.at(2).size(), 131072);
    QCOMPARE(sent.at(3).size(), 131072);
    QCOMPARE(sent.at(4).size(), 300 * 1024 - 2 * 131072);
    QCOMPARE(sent.join(), tq1(19, "big.bin=" + content, false));

    sent.clear();
    QVERIFY(!plugin->sendFile(dir.path() + QStringLiteral("/missing.bin")));
    QVERIFY(sent.isEmpty());
    QCOMPARE(
        log->texts('e').last(),
        QStringLiteral("[Engine::sendFile()] File does not exists '%1'").arg(dir.path() + "/missing.bin"));

    // A FIFO (its opening would wait for a writer) and a folder are refused at once.
    const QString fifo = dir.path() + QStringLiteral("/pipe.bin");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& path : {fifo, dir.path()}) {
        const int errors = log->texts('e').size();
        QVERIFY(!plugin->sendFile(path));
        QVERIFY(sent.isEmpty());
        QCOMPARE(log->texts('e').size(), errors + 1);
        QCOMPARE(log->texts('e').last(),
                 QStringLiteral("[Engine::sendFile()] '%1' is not a regular file: nothing is sent").arg(path));
    }
}

void TestNativeProtocol::sendFileShortWrites_data()
{
    QTest::addColumn<QList<int>>("shorts");
    QTest::addColumn<int>("fileBytesSent"); // -1: the frame never started
    QTest::newRow("header refused") << QList<int>{-1} << -1;
    QTest::newRow("header short") << QList<int>{1} << -1;
    QTest::newRow("name short") << QList<int>{0, 2} << -1;
    QTest::newRow("first block short") << QList<int>{0, 0, 100} << 0;
    QTest::newRow("last block short") << QList<int>{0, 0, 0, 0, 1} << 2 * 131072;
    QTest::newRow("checksum short") << QList<int>{0, 0, 0, 0, 0, 1} << 300 * 1024;
}

// Whatever the socket does not take whole fails the transfer: nothing more is sent, no
// checksum either, and the write item then goes nowhere.
void TestNativeProtocol::sendFileShortWrites()
{
    QFETCH(QList<int>, shorts);
    QFETCH(int, fileBytesSent);
    const QString path = writeFile(QStringLiteral("big.bin"), QByteArray(300 * 1024, 'b'));
    // A frame begun and not ended would make the node take every later frame as its data: the
    // connection is reset then (the engine aborts it and connects again, which calls init()).
    const bool begun = shorts.size() >= 2;
    QSignalSpy resets(proto->pdu(), &ProtocolDataUnit::signalConnectionReset);
    shortWrites = shorts;
    attempts = 0;
    QVERIFY(!plugin->sendFile(path));
    QCOMPARE(attempts, int(shorts.size()));
    QVERIFY(!proto->pdu()->m_bStreaming);
    QCOMPARE(resets.count(), begun ? 1 : 0);
    plugin->init();

    codedPcm();
    sent.clear();
    shortWrites = shorts;
    attempts = 0;
    QVERIFY(
        db->writeQuery(QStringLiteral("PCM30_0301"), QStringLiteral("firmware"), path.toUtf8(), QString()));
    QVERIFY(tick().isEmpty());
    QCOMPARE(attempts, int(shorts.size()));
    QCOMPARE(resets.count(), begun ? 2 : 0);
    QStringList lines;
    if (begun)
        lines << QStringLiteral("[Engine::sendFile()] File '%1' was not sent whole: %2 of %3 bytes; the "
                                "connection is reset so that the node drops the frame")
                     .arg(path)
                     .arg(qMax(0, fileBytesSent))
                     .arg(300 * 1024);
    lines << QStringLiteral("Can't write param 'firmware'. File '%1' was not sent").arg(path);
    QCOMPARE(log->texts('e'), lines);
}

void TestNativeProtocol::debugLines()
{
    codedPcm();
    log->enableAllGroups();
    QVERIFY(
        db->writeQuery(QStringLiteral("PCM30_0301"), QStringLiteral("label"), QString(60, QLatin1Char('x'))));
    const QList<QByteArray> frames = tick();
    QCOMPARE(frames.size(), 1);
    const QString expected = QStringLiteral("Write param query string: ") +
                             QString::fromLatin1(hex(frames.at(0).left(100))) + QStringLiteral("...");
    QVERIFY2(log->has('d', expected), qPrintable(log->all()));

    addDevice(QStringLiteral("LINK"), 1, 0);
    QVERIFY(db->readQuery(QStringLiteral("LINK_0001"), QStringLiteral("state"), 1));
    log->lines.clear();
    tick();
    QCOMPARE(log->texts('d'),
             QStringList{"Device code query string: :.F.D.0.3.d.s.l.@.L.I.N.K._.0.0.0.1.4.2.00. (21)"});
}

// A frame that carries a password goes out, but its bytes never reach the debug log.
void TestNativeProtocol::secretWritesStayOutOfTheDebugLog()
{
    addDevice(QStringLiteral("LINK"), 2, 0);
    answer(4, "LINK_0002&2B");
    answer(8, "2B@state&5,service_password&6");
    log->enableAllGroups();
    log->lines.clear();
    QVERIFY(db->writeQuery(QStringLiteral("LINK_0002"), QStringLiteral("service_password"),
                           QStringLiteral("s3cr3t")));
    const QList<QByteArray> frames = tick();
    QCOMPARE(frames.size(), 1);
    QVERIFY(frames.at(0).toUpper().contains(hex("s3cr3t")));
    QVERIFY2(log->has('d', QStringLiteral("Write param query string: (not shown: it carries a secret)")),
             qPrintable(log->all()));
    QVERIFY(!log->all().toUpper().contains(QString::fromLatin1(hex("s3cr3t"))));
}

// ---------------------------------------------------------------------------------------------
// answers

void TestNativeProtocol::deviceCodes_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QList<int>>("codes"); // PCM30_0301, LINK_0002
    QTest::addColumn<QStringList>("errors");
    QTest::newRow("two") << QByteArray("PCM30_0301&1;LINK_0002&2") << QList<int>{1, 2} << QStringList();
    QTest::newRow("hex, lower case") << QByteArray("PCM30_0301&1a") << QList<int>{0x1A, -1} << QStringList();
    QTest::newRow("no digits is 0") << QByteArray("PCM30_0301&") << QList<int>{-1, -1}
                                    << QStringList{"[ackDeviceCode()]: Device code = 0 was not set to device "
                                                   "'PCM30_0301'"};
    QTest::newRow("trailing ;") << QByteArray("PCM30_0301&1;LINK_0002&2;") << QList<int>{1, 2}
                                << QStringList{"[ackDeviceCode()]: unexpected end of message"};
    QTest::newRow("empty name") << QByteArray("&1;LINK_0002&2") << QList<int>{-1, -1}
                                << QStringList{"[ackDeviceCode()]: Device name is empty string"};
    QTest::newRow("; in name") << QByteArray("PCM30_0301&1;LINK;") << QList<int>{1, -1}
                               << QStringList{"[ackDeviceCode()]: unexpected literal - ';'"};
    QTest::newRow("& in code") << QByteArray("PCM30_0301&1&2") << QList<int>{-1, -1}
                               << QStringList{"[ackDeviceCode()]: unexpected literal - '&'"};
    QTest::newRow("not hex") << QByteArray("PCM30_0301&1x;LINK_0002&2") << QList<int>{-1, -1}
                             << QStringList{"[ackDeviceCode()]: expected hex-literal, but 'x' found"};
    QTest::newRow("unknown device") << QByteArray("NOPE_0101&3;LINK_0002&2") << QList<int>{-1, 2}
                                    << QStringList{"[ackDeviceCode()]: Device code = 3 was not set to device "
                                                   "'NOPE_0101'"};
    QTest::newRow("markup kept as text")
        << QByteArray("<b>&3") << QList<int>{-1, -1}
        << QStringList{"[ackDeviceCode()]: Device code = 3 was not set to device "
                       "'<b>'"};
    QTest::newRow("empty") << QByteArray() << QList<int>{-1, -1}
                           << QStringList{"[ackDeviceCode()]: unexpected end of message"};
}

void TestNativeProtocol::deviceCodes()
{
    QFETCH(QByteArray, data);
    QFETCH(QList<int>, codes);
    QFETCH(QStringList, errors);
    Device* pcm = addDevice(QStringLiteral("PCM30"), 1, 3);
    Device* link = addDevice(QStringLiteral("LINK"), 2, 0);
    log->enableAllGroups();
    log->lines.clear();
    answer(4, data);
    QCOMPARE(pcm->m_iCode, codes.at(0));
    QCOMPARE(link->m_iCode, codes.at(1));
    if (codes.at(0) >= 0)
        QCOMPARE(pcm->m_iState, int(DbEntity::Coded));
    QCOMPARE(ownLines(log->texts('e')), errors);
    if (codes.at(0) >= 0)
        QVERIFY(
            log->has('d', QStringLiteral("[ackDeviceCode()]: Device code = %1 was set to device 'PCM30_0301'")
                              .arg(codes.at(0))));
}

void TestNativeProtocol::selectedDevices_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("devices");
    QTest::addColumn<QString>("error");
    QTest::newRow("two") << QByteArray("PCM30_0301&1;LINK_0002&2A")
                         << QStringList{"PCM30_0301:1", "LINK_0002:42"} << QString();
    QTest::newRow("trailing ;") << QByteArray("PCM30_0301&1;") << QStringList{"PCM30_0301:1"} << QString();
    QTest::newRow("empty") << QByteArray() << QStringList() << QString();
    QTest::newRow("no code") << QByteArray("PCM30_0301&") << QStringList()
                             << "[ackSelectDevice()]: Unexpected end of data";
    QTest::newRow("no &") << QByteArray("PCM30_0301") << QStringList()
                          << "[ackSelectDevice()]: Unexpected end of data";
    QTest::newRow("first char") << QByteArray("1PCM_0101&1") << QStringList()
                                << "[ackSelectDevice()]: Invalid first char in device name";
    QTest::newRow("name char") << QByteArray("PCM-30_0301&1") << QStringList()
                               << "[ackSelectDevice()]: Invalid device name";
    QTest::newRow("first digit") << QByteArray("PCM30_0301&x") << QStringList()
                                 << "[ackSelectDevice()]: Invalid hex-digit in device code";
    QTest::newRow("later digit") << QByteArray("PCM30_0301&1x") << QStringList()
                                 << "[ackSelectDevice()]: Invalid hex-digit in device code";
    QTest::newRow("error after a good entry") << QByteArray("PCM30_0301&1;LINK_0002&") << QStringList()
                                              << "[ackSelectDevice()]: Unexpected end of data";
}

void TestNativeProtocol::selectedDevices()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, devices);
    QFETCH(QString, error);
    QSignalSpy updated(db, &DeviceDb::signalSelectedDeviceListUpdated);
    answer(6, data);
    QCOMPARE(updated.count(), error.isEmpty() ? 1 : 0);
    QCOMPARE(log->texts('e'), error.isEmpty() ? QStringList() : QStringList{error});
    QStringList found;
    for (Device* d : db->deviceList())
        if (!d->m_bSystem)
            found << QStringLiteral("%1:%2").arg(d->m_sName).arg(d->m_iCode);
    QCOMPARE(found, devices);
    for (Device* d : db->deviceList())
        if (!d->m_bSystem)
            QCOMPARE(int(d->m_protocolType), int(Vexo::PROTOCOL_NATIVE));
}

void TestNativeProtocol::paramCodes_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QList<int>>("codes"); // TEMP, VOLT
    QTest::addColumn<QStringList>("errors");
    QTest::newRow("two") << QByteArray("1A@TEMP&10,VOLT&11") << QList<int>{0x10, 0x11} << QStringList();
    QTest::newRow("two groups") << QByteArray("1A@TEMP&10;1A@VOLT&b") << QList<int>{0x10, 0x0B}
                                << QStringList();
    QTest::newRow("trailing ,") << QByteArray("1A@TEMP&10,") << QList<int>{0x10, -1}
                                << QStringList{"[ackParamCode()]: unexpected end of message"};
    QTest::newRow("empty device code")
        << QByteArray("@TEMP&10") << QList<int>{-1, -1} << QStringList{"[ackParamCode()]: empty device code"};
    QTest::newRow("empty name") << QByteArray("1A@&10") << QList<int>{-1, -1}
                                << QStringList{"[ackParamCode()]: empty param name"};
    QTest::newRow("empty code") << QByteArray("1A@TEMP&,VOLT&11") << QList<int>{-1, -1}
                                << QStringList{"[ackParamCode()]: empty param code"};
    QTest::newRow("empty last code") << QByteArray("1A@TEMP&10,VOLT&") << QList<int>{0x10, -1}
                                     << QStringList{"[ackParamCode()]: empty param code"};
    QTest::newRow("@ twice") << QByteArray("1A@TEMP@") << QList<int>{-1, -1}
                             << QStringList{"[ackParamCode()]: unexpected '@'"};
    QTest::newRow("& in code") << QByteArray("1A@TEMP&10&") << QList<int>{-1, -1}
                               << QStringList{"[ackParamCode()]: unexpected '&'"};
    QTest::newRow("; in name") << QByteArray("1A@TEMP;") << QList<int>{-1, -1}
                               << QStringList{"[ackParamCode()]: unexpected ';'"};
    QTest::newRow("not hex") << QByteArray("1A@TEMP&1G") << QList<int>{-1, -1}
                             << QStringList{"[ackParamCode()]: expected hex-literal, but 'G' found"};
    QTest::newRow("unknown name goes on")
        << QByteArray("1A@NOPE&5,VOLT&11") << QList<int>{-1, 0x11}
        << QStringList{"[DeviceDb::setParamCode()] Can't find prmName:NOPE in param map",
                       "[ackParamCode()]: Param code '5' was not set to param 'NOPE'"};
}

void TestNativeProtocol::paramCodes()
{
    QFETCH(QByteArray, data);
    QFETCH(QList<int>, codes);
    QFETCH(QStringList, errors);
    addDevice(QStringLiteral("PCM30"), 1, 3);
    answer(4, "PCM30_0301&1A");
    log->enableAllGroups();
    log->lines.clear();
    answer(8, data);
    QCOMPARE(prm("TEMP")->m_iCode, codes.at(0));
    QCOMPARE(prm("VOLT")->m_iCode, codes.at(1));
    QCOMPARE(log->texts('e'), errors);
    if (data == "1A@TEMP&10,VOLT&11") {
        QCOMPARE(log->texts('d'), QStringList({"[ackParamCode()]: Param code '16' was set to param 'TEMP'",
                                               "[ackParamCode()] Param code = 17 was set to param 'VOLT'"}));
    }
}

void TestNativeProtocol::paramCodesUpToTheDeviceBound_data()
{
    QTest::addColumn<int>("before"); // entries of the device ahead of TEMP's
    QTest::addColumn<bool>("beyond");
    QTest::newRow("at the bound") << 65535 << false;
    QTest::newRow("beyond the bound, in groups of its own") << 65536 << true;
}

// No device holds more parameters than its class's bound: an answer that names more for one
// device gets one line, the rest is dropped, and the next answer is taken again.
void TestNativeProtocol::paramCodesUpToTheDeviceBound()
{
    QFETCH(int, before);
    QFETCH(bool, beyond);
    addDevice(QStringLiteral("PCM30"), 1, 3);
    answer(4, "PCM30_0301&1A");
    log->lines.clear();
    QByteArray data = "1A@";
    for (int i = 0; i < before; ++i)
        data += i == before / 2 ? "VOLT&11;1A@" : "VOLT&11,";
    answer(8, data + "TEMP&10");
    QCOMPARE(prm("VOLT")->m_iCode, 0x11);
    QCOMPARE(prm("TEMP")->m_iCode, beyond ? -1 : 0x10);
    const QStringList bound{"[ackParamCode()]: Host  announces more than 65536 parameters of device code 26: "
                            "the rest are dropped"};
    QCOMPARE(log->texts('e'), beyond ? bound : QStringList());

    answer(8, "1A@TEMP&12");
    QCOMPARE(prm("TEMP")->m_iCode, 0x12);
}

void TestNativeProtocol::values_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("values"); // TEMP, VOLT, label, LINK state
    QTest::addColumn<QStringList>("errors");
    const QStringList none{"-", "-", "-", "-"};
    QTest::newRow("numbers") << 10 << QByteArray("1A@10=FF,11=1;2B@5=0") << QStringList{"255", "1", "-", "0"}
                             << QStringList();
    QTest::newRow("lower case, 9 digits")
        << 10 << QByteArray("1a@10=1ffffffff") << QStringList{"4294967295", "-", "-", "-"} << QStringList();
    QTest::newRow("text") << 12 << QByteArray("1A@18=4142") << QStringList{"-", "-", "AB", "-"}
                          << QStringList();
    QTest::newRow("text keeps its characters")
        << 12 << QByteArray("1A@18=4g") << none
        << QStringList{"[ackReadParam()]: String param value was not set "
                       "to param. (device code = 26; param code = 24)"};
    QTest::newRow("empty device code")
        << 10 << QByteArray("@10=1") << none << QStringList{"[ackReadParam()]: empty device code"};
    QTest::newRow("empty param code")
        << 10 << QByteArray("1A@=1") << none << QStringList{"[ackReadParam()]: empty param code"};
    QTest::newRow("empty value") << 10 << QByteArray("1A@10=,11=1") << none
                                 << QStringList{"[ackReadParam()]: empty param value"};
    QTest::newRow("empty last value") << 10 << QByteArray("1A@11=1,10=") << QStringList{"-", "1", "-", "-"}
                                      << QStringList{"[ackReadParam()]: empty param value"};
    QTest::newRow("bad device digit")
        << 10 << QByteArray("1x@10=1") << none
        << QStringList{"[ackReadParam()]: expected dev-code hex-literal, but 'x' found"};
    QTest::newRow("bad param digit") << 10 << QByteArray("1A@1x=1") << none
                                     << QStringList{
                                            "[ackReadParam()]: expected prm-code hex-literal, but 'x' found"};
    QTest::newRow("bad value digit")
        << 10 << QByteArray("1A@11=1,10=1x") << QStringList{"-", "1", "-", "-"}
        << QStringList{"[ackReadParam()]: expected prm-value hex-literal, but 'x' found"};
    QTest::newRow("= in device code")
        << 10 << QByteArray("1A=1") << none << QStringList{"[ackReadParam()]: unexpected '='"};
    QTest::newRow("@ in value") << 12 << QByteArray("1A@18=41@") << none
                                << QStringList{"[ackReadParam()]: unexpected '@'"};
    QTest::newRow("cut") << 10 << QByteArray("1A@10") << none
                         << QStringList{"[ackReadParam()]: unexpected end of message"};
    QTest::newRow("unknown code goes on")
        << 10 << QByteArray("1A@7F=1,11=2") << QStringList{"-", "2", "-", "-"}
        << QStringList{"[ackReadParam()]: Param value = 1 was not set to param. (device code = 26; param "
                       "code = 127)"};
}

void TestNativeProtocol::values()
{
    QFETCH(int, command);
    QFETCH(QByteArray, data);
    QFETCH(QStringList, values);
    QFETCH(QStringList, errors);
    codedPcm();
    addDevice(QStringLiteral("LINK"), 2, 0);
    answer(4, "LINK_0002&2B");
    answer(8, "2B@state&5");
    log->lines.clear();
    answer(command, data);
    const QList<Param*> params{prm("TEMP"), prm("VOLT"), prm("label"),
                               db->getParam(QStringLiteral("LINK_0002"), QStringLiteral("state"))};
    for (int i = 0; i < params.size(); ++i) {
        Param* p = params.at(i);
        const QString shown = !p->readValid             ? QStringLiteral("-")
                              : p->type == Vexo::ASCIIZ ? QString::fromLatin1(p->readBytes)
                                                        : QString::number(p->readValue);
        QCOMPARE(shown, values.at(i));
    }
    QCOMPARE(ownLines(log->texts('e')), errors);
}

void TestNativeProtocol::statistics_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("line");
    QTest::newRow("example") << QByteArray("1A@10=1&A&14&2&3&7") << true
                             << "d [ackReadParamStat()]: Param value = 5 was set to param 'TEMP";
    QTest::newRow("followed") << QByteArray("1A@10=1&A&14&2&3&7,11=1&1&1&1&1&1") << true
                              << "d [ackReadParamStat()]: Param value = 5 was set to param 'TEMP'";
    QTest::newRow("count 0") << QByteArray("1A@10=1&A&14&0&3&7") << false
                             << "e [ackReadParamStat()]: param-count == 0 (statistics absent)";
    QTest::newRow("empty last") << QByteArray("1A@10=&A") << false
                                << "e [ackReadParamStat()]: empty param-last-value code";
    QTest::newRow("empty sum") << QByteArray("1A@10=1&&") << false
                               << "e [ackReadParamStat()]: empty param-sum code";
    QTest::newRow("empty sum2") << QByteArray("1A@10=1&A&&") << false
                                << "e [ackReadParamStat()]: empty param-sum2 code";
    QTest::newRow("empty count") << QByteArray("1A@10=1&A&14&&") << false
                                 << "e [ackReadParamStat()]: empty param-count code";
    QTest::newRow("empty min") << QByteArray("1A@10=1&A&14&2&&7") << false
                               << "e [ackReadParamStat()]: empty param-min code";
    QTest::newRow("empty max") << QByteArray("1A@10=1&A&14&2&3&") << false
                               << "e [ackReadParamStat()]: empty max-param value";
    QTest::newRow("empty max, followed")
        << QByteArray("1A@10=1&A&14&2&3&;") << false << "e [ackReadParamStat()]: empty max-param value";
    QTest::newRow("seven fields") << QByteArray("1A@10=1&A&14&2&3&7&1") << false
                                  << "e [ackReadParamStat()]: unexpected '&'";
    QTest::newRow("five fields") << QByteArray("1A@10=1&A&14&2&3") << false
                                 << "e [ackReadParamStat()]: unexpected end of message";
    QTest::newRow("not hex") << QByteArray("1A@10=1&A&1z") << false
                             << "e [ackReadParamStat()]: expected hex-literal, but 'z' found";
    QTest::newRow("empty device") << QByteArray("@10=1") << false
                                  << "e [ackReadParamStat()]: empty device code";
    QTest::newRow("empty param") << QByteArray("1A@=1") << false
                                 << "e [ackReadParamStat()]: empty param code";
}

void TestNativeProtocol::statistics()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, stored);
    QFETCH(QString, line);
    codedPcm();
    log->enableAllGroups();
    log->lines.clear();
    answer(11, data);
    Param* temp = prm("TEMP");
    QCOMPARE(temp->readValid, stored);
    if (stored) {
        QCOMPARE(temp->readValue, quint32(1));
        QCOMPARE(temp->statSum, quint32(10));
        QCOMPARE(temp->statSquareSum, quint32(20));
        QCOMPARE(temp->statCount, 2);
        QCOMPARE(temp->statMin, quint32(3));
        QCOMPARE(temp->statMax, quint32(7));
    }
    const QString kind = line.left(2);
    QVERIFY2(log->has(line.at(0).toLatin1(), line.mid(2)), qPrintable(log->all()));
    if (!stored)
        QCOMPARE(log->texts('e').size(), 1);
}

void TestNativeProtocol::fileNotice_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("error");
    QTest::newRow("plain") << QByteArray("fw.dat@1F") << "fw.dat" << qint64(31) << QString();
    QTest::newRow("64-bit") << QByteArray("big@100000000") << "big" << qint64(0x100000000LL) << QString();
    QTest::newRow("later @ ignored") << QByteArray("f@1@2") << "f" << qint64(0x12) << QString();
    QTest::newRow("no size") << QByteArray("f@") << QString() << qint64(0)
                             << "[ackWriteFile()]: empty file-size value";
    QTest::newRow("no @") << QByteArray("f") << QString() << qint64(0)
                          << "[ackWriteFile()]: unexpected end of message";
    QTest::newRow("not hex") << QByteArray("f@1x") << QString() << qint64(0)
                             << "[ackWriteFile()]: expected hex-literal, but 'x' found";
}

void TestNativeProtocol::fileNotice()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, name);
    QFETCH(qint64, size);
    QFETCH(QString, error);
    QSignalSpy spy(db, &DeviceDb::signalNotifyFileTransfer);
    answer(20, data);
    if (error.isEmpty()) {
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), name);
        QCOMPARE(spy.at(0).at(1).toLongLong(), size);
        QVERIFY(log->lines.isEmpty());
    } else {
        QCOMPARE(spy.count(), 0);
        QCOMPARE(log->texts('e'), QStringList{error});
    }
}

void TestNativeProtocol::fileBytesCountOnlyTheFilesOwn_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<qint64>("own");
    const QByteArray keepAlive = tq1(18, "");
    const QByteArray value = tq1(10, "1A@10=5");
    QByteArray content;
    for (int i = 0; i < 3000; ++i)
        content += char(i % 251); // ':' bytes and all
    QTest::newRow("keep-alives and values") << keepAlive + value + keepAlive + value << qint64(0);
    QTest::newRow("a file among them")
        << keepAlive + tq1(19, "log.gz=" + content) + value + keepAlive << qint64(7 + content.size());
    // A whole frame inside the body is taken for a frame the node sent between others.
    QTest::newRow("a frame inside the body")
        << tq1(19, "log.gz=" + content.left(100) + keepAlive + content.mid(100))
        << qint64(7 + content.size());
}

// The device database counts the bytes of files the connection takes as they come, in whatever
// pieces: the frames around them, and a frame a file's body carries, are not the file's.
void TestNativeProtocol::fileBytesCountOnlyTheFilesOwn()
{
    QFETCH(QByteArray, stream);
    QFETCH(qint64, own);
    codedPcm();
    const quint64 before = db->fileBytesReceived();
    quint64 midway = before;
    QRandomGenerator rng(7);
    int from = 0;
    while (from < stream.size()) {
        const int n = qMin(int(stream.size()) - from, 1 + int(rng.bounded(700)));
        plugin->parse(stream.constData() + from, n);
        from += n;
        if (from < stream.size() / 2)
            midway = db->fileBytesReceived();
    }
    QCOMPARE(qint64(db->fileBytesReceived() - before), own);
    // Counted on the way, not only once the file is whole.
    if (own > 0)
        QVERIFY(midway > before && midway < before + quint64(own));
}

void TestNativeProtocol::errors_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<int>("notice");     // -1 none, else the value with device 0x1A parameter 0x10
    QTest::addColumn<QString>("states"); // PCM30_0301 state/code, LINK_0002 state/code
    QTest::newRow("data not ready") << QByteArray("6&1A&10") << QStringList() << 1 << "1/26 1/43";
    QTest::newRow("device timeout") << QByteArray("7&1a&10") << QStringList() << 2 << "1/26 1/43";
    QTest::newRow("invalid data") << QByteArray("8&1A&10") << QStringList() << 3 << "1/26 1/43";
    QTest::newRow("invalid module") << QByteArray("B&1A&10") << QStringList() << 6 << "1/26 1/43";
    QTest::newRow("handler not found") << QByteArray("C&1A&10") << QStringList() << 4 << "1/26 1/43";
    QTest::newRow("driver error") << QByteArray("D&1A&10") << QStringList() << 5 << "1/26 1/43";
    QTest::newRow("bad device code")
        << QByteArray("6&zz&10")
        << QStringList{"[ackError()]: CS_ERR_DATA_NOT_READY - devCode is not integer value - 'zz'"} << -1
        << "1/26 1/43";
    QTest::newRow("missing param code")
        << QByteArray("D&1A")
        << QStringList{"[ackError()]: CS_ERR_DRIVER_ERROR - prmCode is not integer value - ''"} << -1
        << "1/26 1/43";
    QTest::newRow("unknown command") << QByteArray("1&2") << QStringList{"[ackError()]: Unknown command '2'"}
                                     << -1 << "1/26 1/43";
    QTest::newRow("unknown command text")
        << QByteArray("1&<x>") << QStringList{"[ackError()]: Unknown command '0x<x>'"} << -1 << "1/26 1/43";
    QTest::newRow("interface") << QByteArray("2&e1") << QStringList{"[ackError()]: Interface 'e1' not found."}
                               << -1 << "0/-1 1/43";
    QTest::newRow("device not found")
        << QByteArray("3&PCM30_0301") << QStringList{"[ackError()]: Device not found 'PCM30_0301'"} << -1
        << "2/26 1/43";
    QTest::newRow("param not found") << QByteArray("4&TEMP")
                                     << QStringList{"[ackError()]: Param not found 'TEMP'"} << -1
                                     << "1/26 1/43";
    QTest::newRow("reset device") << QByteArray("5&1A") << QStringList{"[ackError()]: Reset device '26'"}
                                  << -1 << "0/26 1/43";
    QTest::newRow("reset unknown device")
        << QByteArray("5&7")
        << QStringList{"[ackError()]: Reset device '7'",
                       "[DeviceDb::getDevice()] Can't resolve Code0-class by code 7 "
                       "(device code = 7)"}
        << -1 << "0/-1 0/-1";
    QTest::newRow("reset unrecognized")
        << QByteArray("5&zz") << QStringList{"[ackError()]: Reset unrecognized device '0xzz'"} << -1
        << "0/-1 0/-1";
    QTest::newRow("9 does nothing") << QByteArray("9&1A&10") << QStringList() << -1 << "1/26 1/43";
    QTest::newRow("10 does nothing") << QByteArray("A") << QStringList() << -1 << "1/26 1/43";
    QTest::newRow("unknown code") << QByteArray("FF") << QStringList{"[ackError()]: Unknown error code '255'"}
                                  << -1 << "1/26 1/43";
    QTest::newRow("four parts") << QByteArray("1&2&3&4") << QStringList{"[ackError()]: Incorrect data"} << -1
                                << "1/26 1/43";
    QTest::newRow("code not a number")
        << QByteArray("x&1") << QStringList{"[ackError()]: Error code is not integer value"} << -1
        << "1/26 1/43";
}

void TestNativeProtocol::errors()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, errors);
    QFETCH(int, notice);
    QFETCH(QString, states);
    Device* pcm = codedPcm();
    Device* link = addDevice(QStringLiteral("LINK"), 2, 0);
    answer(4, "LINK_0002&2B");
    log->lines.clear();
    QSignalSpy spy(db, &DeviceDb::signalError);
    answer(16, data);
    QCOMPARE(log->texts('e'), errors);
    QCOMPARE(QStringLiteral("%1/%2 %3/%4")
                 .arg(pcm->m_iState)
                 .arg(pcm->m_iCode)
                 .arg(link->m_iState)
                 .arg(link->m_iCode),
             states);
    if (notice < 0) {
        QCOMPARE(spy.count(), 0);
    } else {
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 0x1A);
        QCOMPARE(spy.at(0).at(1).toInt(), 0x10);
        QCOMPARE(int(spy.at(0).at(2).value<DbEntity::NotifyMessage>()), notice);
    }
    if (data.startsWith("2&") || data.startsWith("5&7") || data.startsWith("5&z"))
        QVERIFY(pcm->m_iTimeStamp > utils::monotonicMs() + 55000); // retried in a minute
}

void TestNativeProtocol::otherCommands()
{
    codedPcm();
    db->checkLimitForServerAbsentTime(50);
    db->checkLimitForServerAbsentTime(50);
    db->setServerAbsentLimit(100);
    answer(18, QByteArray());
    QCOMPARE(db->checkLimitForServerAbsentTime(50), 0); // counting starts again
    answer(15, "anything");
    QVERIFY(log->lines.isEmpty());
    answer(14, "1A@18=41");
    answer(3, "@SERVICE_0000");
    QCOMPARE(log->texts('e'), QStringList({"commandDecoding(): Can't decode command 14",
                                           "commandDecoding(): Can't decode command 3"}));
}

QTEST_GUILESS_MAIN(TestNativeProtocol)
#include "tst_nativeprotocol.moc"
