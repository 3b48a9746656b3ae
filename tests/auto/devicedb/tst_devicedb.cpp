#include "abstractlog.h"
#include "adapter.h"
#include "arrayshandler.h"
#include "asciiz.h"
#include "classdb.h"
#include "device.h"
#include "devicedb.h"
#include "devprm.h"
#include "enginebroker.h"
#include "iprotocol.h"
#include "nodeattr.h"
#include "param.h"
#include "protocol.h"
#include "rootcommandparser.h"
#include "selecteddeviceitem.h"
#include "share.h"
#include "typechanger.h"
#include "writeitem.h"

#include <QJSEngine>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <climits>
#include <functional>

// Records every line; debug lines are kept whatever the group.
class RecordingLog : public AbstractLog
{
public:
    struct Line {
        char kind; // m d w e a
        int group;
        QString text;
    };
    RecordingLog() : AbstractLog(nullptr) {}
    void addMessage(const QString& t) override { lines.append({'m', -1, t}); }
    void addDebugMessage(int g, const QString& t) override { lines.append({'d', g, t}); }
    void addWarning(const QString& t) override { lines.append({'w', -1, t}); }
    void addError(const QString& t) override { lines.append({'e', -1, t}); }
    void addAlarmMessage(const QString& t, int) override { lines.append({'a', -1, t}); }

    QStringList texts(char kind) const
    {
        QStringList out;
        for (const Line& l : lines)
            if (l.kind == kind)
                out << l.text;
        return out;
    }
    QString all() const
    {
        QStringList out;
        for (const Line& l : lines)
            out << QString(QLatin1Char(l.kind)) + QLatin1Char(' ') + l.text;
        return out.join(QLatin1Char('\n'));
    }
    QList<Line> lines;
};

// A protocol clone that takes every read and write and encodes nothing.
class FakeProtocol : public QObject, public IProtocol
{
public:
    FakeProtocol() { m_pObject = this; }
    void init() override {}
    IProtocol* cloneProtocol(QObject*) override { return nullptr; }
    bool selectDeviceQuery(QVector<SelectedDeviceItem*>&) override { return true; }
    bool serverStopQuery() override { return true; }
    void parse(const char*, int) override {}
    bool getWorkUpResult(ResultList&) override { return true; }
    bool canReadDevice(Device*) override { return true; }
    bool canReadParam(Device*, Param*) override { return true; }
    bool canWriteDevice(Device*) override { return true; }
    bool canWriteParam(Device*, Param*) override { return true; }
};

static QByteArray hex(const QByteArray& text)
{
    return text.toHex().toUpper();
}

static int queued(ArraysHandler<Device>& h, Device* d)
{
    ArraysHandler<Device>::Array* cur = nullptr;
    ArraysHandler<Device>::Array* other = nullptr;
    h.getArrays(&cur, &other);
    int n = 0;
    for (Device* x : *cur)
        n += (x == d);
    for (Device* x : *other)
        n += (x == d);
    return n;
}

static int entries(ArraysHandler<Device>& h)
{
    ArraysHandler<Device>::Array* cur = nullptr;
    ArraysHandler<Device>::Array* other = nullptr;
    h.getArrays(&cur, &other);
    return int(cur->size() + other->size());
}

static int paramEntries(ArraysHandler<Param>& h, Param* p)
{
    ArraysHandler<Param>::Array* cur = nullptr;
    ArraysHandler<Param>::Array* other = nullptr;
    h.getArrays(&cur, &other);
    int n = 0;
    for (Param* x : *cur)
        n += (x == p);
    for (Param* x : *other)
        n += (x == p);
    return n;
}

class TestDeviceDb : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void makeUpDeviceName_data();
    void makeUpDeviceName();
    void systemDevice();
    void constructorWithoutLog();
    void createFailures_data();
    void createFailures();
    void codeTable();
    void systemSlotIsReserved();
    void paramCodes_data();
    void paramCodes();
    void removeShiftsIndexesAndGenerations();
    void clearDevicesKeepsSystemDevice();
    void referenceMapFollowsRemoval();
    void selection();
    void creationStopsAtTheHostBound_data();
    void creationStopsAtTheHostBound();
    void notices();
    void serverAbsentCounter();

    void readQueries();
    void readQueryCounts_data();
    void readQueryCounts();
    void writeQueries();
    void bitWritesMerge();
    void repeatedQueriesDoNotGrowLists();
    void clearQueryListsResetsDeviceState();
    void conversions_data();
    void conversions();
    void tickets();

    void preblockWithoutQuery();
    void blockEndsOnArrival();
    void blockEndsOnTimeoutAndOtherPaths_data();
    void blockEndsOnTimeoutAndOtherPaths();
    void blockOnBitAndVirtualParams();
    void blockTimerInterval_data();
    void blockTimerInterval();

    void commandGrammar_data();
    void commandGrammar();
    void commandRemoval();
    void commandMessagesAreCut();
    void receivedRootValue();
    void writtenCommandThroughTheTick();
    void removalInsideTheWalk();
    void arbitraryCommandsAreHarmless();

private:
    Device* dev(const QString& name) { return db->findDevice(name); }
    Param* prm(const QString& d, const QString& p) { return db->getParam(d, p); }
    bool logged(char kind, const QString& text) const
    {
        for (const RecordingLog::Line& l : log->lines)
            if (l.kind == kind && l.text == text)
                return true;
        return false;
    }

    RecordingLog* log = nullptr;
    DeviceDb* db = nullptr;
};

void TestDeviceDb::initTestCase()
{
    log = new RecordingLog;
    share::pLog = log;
    share::scriptEngine = new QJSEngine(this);
    share::xmlClassesPath = QStringLiteral(FIXTURE_DIR "/classes");
    share::classDb = new ClassDb(this);
    qRegisterMetaType<DbEntity::NotifyMessage>("DbEntity::NotifyMessage");
    QVERIFY2(share::classDb->deviceClassMap.contains(QStringLiteral("L")), qPrintable(log->all()));
    QVERIFY(share::classDb->deviceClassMap.contains(QStringLiteral("SERVICE")));
}

void TestDeviceDb::init()
{
    log->setDebugMode(true);
    db = new DeviceDb(nullptr, nullptr);
    log->lines.clear();
}

void TestDeviceDb::cleanup()
{
    delete db;
    db = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// ---------------------------------------------------------------------------------------------

void TestDeviceDb::makeUpDeviceName_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<int>("tag");
    QTest::addColumn<int>("baseTag");
    QTest::addColumn<QString>("name");
    QTest::newRow("system") << "SERVICE" << 0 << 0 << "SERVICE_0000";
    QTest::newRow("case kept") << "abc" << 0xff << 0x0a << "abc_0AFF";
    QTest::newRow("link") << "LINK" << 0x1a << 3 << "LINK_031A";
    QTest::newRow("wide tag") << "X" << 0x123 << 0 << "X_00123";
    QTest::newRow("negative") << "X" << -5 << 1 << "X_01-05";
    QTest::newRow("lowest") << "X" << INT_MIN << 0 << "X_00-80000000";
    QTest::newRow("highest") << "X" << INT_MAX << -0x1b << "X_-1B7FFFFFFF";
}

void TestDeviceDb::makeUpDeviceName()
{
    QFETCH(QString, cls);
    QFETCH(int, tag);
    QFETCH(int, baseTag);
    QFETCH(QString, name);
    QString out;
    QVERIFY(DeviceDb::makeUpDeviceName(out, cls, tag, baseTag));
    QCOMPARE(out, name);
}

void TestDeviceDb::creationStopsAtTheHostBound_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("protocol or dialog") << "add";
    QTest::newRow("device selection") << "selection";
    QTest::newRow("system-device command") << "command";
}

// Whichever way a device comes, a host's database holds at most its bound: one line names the
// host, the rest are dropped, and a new connection may say it again.
void TestDeviceDb::creationStopsAtTheHostBound()
{
    QFETCH(QString, way);
    NodeAttr node(1, 0, QStringLiteral("big"), QString(), QStringLiteral("10.0.0.9"), QStringLiteral("vexo"),
                  3000);
    DeviceDb host(&node, nullptr);
    auto create = [&](int n) {
        const int tag = n % 256;
        const int base = n / 256;
        if (way == QLatin1String("add")) {
            host.addDevice(QStringLiteral("L"), tag, base, n + 1, Vexo::PROTOCOL_NATIVE, QString());
        } else if (way == QLatin1String("selection")) {
            host.clearSelectedDeviceList();
            host.addSelectedDevice(AsciiZ(QStringLiteral("L_%1%2")
                                              .arg(base, 2, 16, QLatin1Char('0'))
                                              .arg(tag, 2, 16, QLatin1Char('0'))
                                              .toLatin1()
                                              .constData()),
                                   n + 1);
            host.workUpSelectedDeviceList(Vexo::PROTOCOL_NATIVE, QString());
        } else {
            host.systemDeviceMessageParsing(QStringLiteral("L+%1%2,%3")
                                                .arg(base, 2, 16, QLatin1Char('0'))
                                                .arg(tag, 2, 16, QLatin1Char('0'))
                                                .arg(n + 1, 0, 16)
                                                .toLatin1());
        }
    };
    for (int n = 0; n < 8191; ++n)
        host.addDevice(QStringLiteral("L"), n % 256, n / 256, n + 1, Vexo::PROTOCOL_NATIVE, QString());
    QCOMPARE(host.deviceCount(), 8192);
    QVERIFY2(log->texts('e').isEmpty(), qPrintable(log->all()));

    const QString line =
        QStringLiteral("[DeviceDb] Host 10.0.0.9 announces more than 8192 devices: the rest are dropped");
    for (int n = 8191; n < 8194; ++n)
        create(n);
    QCOMPARE(host.deviceCount(), 8192);
    QVERIFY(!host.findDevice(QStringLiteral("L_1FFF")));
    QCOMPARE(log->texts('e'), QStringList{line});

    host.clearDevices();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (int n = 0; n < 8191; ++n)
        host.addDevice(QStringLiteral("L"), n % 256, n / 256, n + 1, Vexo::PROTOCOL_NATIVE, QString());
    create(8191);
    QCOMPARE(log->texts('e'), (QStringList{line, line}));
}

void TestDeviceDb::systemDevice()
{
    Device* sys = dev(QStringLiteral("SERVICE_0000"));
    QVERIFY(sys);
    QVERIFY(sys->m_bSystem);
    QCOMPARE(sys->m_iCode, 0);
    QCOMPARE(sys->state(), DbEntity::Coded);
    QCOMPARE(int(sys->m_protocolType), int(Vexo::PROTOCOL_UNDEFINED));
    QVERIFY(sys->m_bPopulated);
    QCOMPARE(db->getDeviceByCode(0), sys);
    Param* root = sys->getParam(QStringLiteral("root"));
    QVERIFY(root);
    QVERIFY(root->m_bSystem);
    QCOMPARE(root->m_iCode, 0);
    QCOMPARE(root->m_iBaseCode, 0);
    QCOMPARE(db->getParamByCode(0, 0).second, root);
}

void TestDeviceDb::constructorWithoutLog()
{
    share::pLog = nullptr;
    DeviceDb quiet(nullptr, nullptr);
    QVERIFY(quiet.findDevice(QStringLiteral("SERVICE_0000")));
    quiet.blockByLastReadQuery(1, 5);         // logs nothing, must not crash
    quiet.systemDeviceMessageParsing("1L+1"); // likewise
    share::pLog = log;
    // The groups are taken once a log is there.
    quiet.blockByLastReadQuery(1, 5);
    QVERIFY(!log->lines.isEmpty());
    QCOMPARE(log->lines.last().group, log->getGroupIndex(QStringLiteral("Scheduler Blocking")));
}

void TestDeviceDb::createFailures_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("error");
    QTest::newRow("empty") << ""
                           << "[DeviceDb::createEmptyDevice()] Device class name is empty.";
    QTest::newRow("unknown") << "NOPE"
                             << "[DeviceDb::createEmptyDevice()] Device class 'NOPE' not found.";
    QTest::newRow("exists") << "L"
                            << "[DeviceDb::createEmptyDevice()] Device 'L_0102' already exists.";
}

void TestDeviceDb::createFailures()
{
    QFETCH(QString, cls);
    QFETCH(QString, error);
    QVERIFY(db->createEmptyDevice(QStringLiteral("L"), 2, 1, -1));
    const int count = db->deviceCount();
    log->lines.clear();
    QVERIFY(!db->createEmptyDevice(cls, 2, 1, -1));
    QCOMPARE(log->texts('e'), QStringList{error});
    QCOMPARE(db->deviceCount(), count);

    // addDevice of an unknown class: null, no message, no signal.
    QSignalSpy appended(db, &DeviceDb::signalDeviceAppended);
    log->lines.clear();
    QVERIFY(!db->addDevice(QStringLiteral("NOPE"), 1, 1, -1, Vexo::PROTOCOL_NATIVE, QString()));
    QVERIFY(log->lines.isEmpty());
    QCOMPARE(appended.count(), 0);
}

void TestDeviceDb::codeTable()
{
    QSignalSpy appended(db, &DeviceDb::signalDeviceAppended);
    Device* d = db->addDevice(QStringLiteral("L"), 3, 2, 0x0203, Vexo::PROTOCOL_NATIVE, QString());
    QVERIFY(d);
    QCOMPARE(appended.count(), 1);
    QCOMPARE(appended.at(0).at(0).toString(), QStringLiteral("L"));
    QVERIFY(!d->m_bPopulated);
    QCOMPARE(db->getDeviceByCode(0x0203), d);
    log->lines.clear();
    QVERIFY(!db->getDeviceByCode(0x0303));
    QCOMPARE(log->texts('e'),
             QStringList{"[DeviceDb::getDevice()] Can't resolve Device-class by code 3 (device code = 771)"});
    log->lines.clear();
    QVERIFY(!db->getDeviceByCode(0x0304));
    QCOMPARE(log->texts('e'),
             QStringList{"[DeviceDb::getDevice()] Can't resolve Code0-class by code 4 (device code = 772)"});
    QVERIFY(!db->getDeviceByCode(-1)); // no place in the table, no crash

    // A new code leaves the old one reaching the device; removal clears both.
    QCOMPARE(db->setDeviceCode(d->m_sName, 0x0105), d);
    QCOMPARE(db->getDeviceByCode(0x0203), d);
    QCOMPARE(db->getDeviceByCode(0x0105), d);
    QCOMPARE(db->getDeviceByCode(0x10105), d); // higher bits ignored
    db->removeDevice(d->m_sName);
    QVERIFY(!db->getDeviceByCode(0x0203));
    QVERIFY(!db->getDeviceByCode(0x0105));
    QVERIFY(!db->setDeviceCode(QStringLiteral("L_0203"), 7)); // gone
}

void TestDeviceDb::systemSlotIsReserved()
{
    Device* sys = dev(QStringLiteral("SERVICE_0000"));
    Device* d = db->addDevice(QStringLiteral("L"), 0, 0, 0, Vexo::PROTOCOL_JSON, QString());
    QVERIFY(d);
    QVERIFY(!db->setDeviceCode(d->m_sName, 0));
    QVERIFY(!db->setDeviceCode(d->m_sName, 0x10000));
    QCOMPARE(db->getDeviceByCode(0), sys);
    QCOMPARE(d->m_iCode, -1);
    // So the device is not mistaken for the system device either.
    db->clearDevices();
    QVERIFY(!dev(QStringLiteral("L_0000")));
    QCOMPARE(dev(QStringLiteral("SERVICE_0000")), sys);

    // Without the system device the slot is free.
    db->removeDevice(sys->m_sName);
    Device* e = db->addDevice(QStringLiteral("M"), 0, 0, 0, Vexo::PROTOCOL_NATIVE, QString());
    QVERIFY(e);
    QCOMPARE(db->getDeviceByCode(0), e);
}

void TestDeviceDb::paramCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("error");
    QTest::newRow("fits") << 40956 << true << "";
    // Each line names the parameter, the code and the rule, nothing for a developer to change.
    QTest::newRow("array over the limit")
        << 40958 << false
        << "[DeviceDb::setParamCode()] L_0001:arr_0: the 4 elements from code 40958 on end at 40961, past the "
           "last parameter code 40959; the elements after the first stay without a code";
    QTest::newRow("over the limit") << 40960 << false
                                    << "[DeviceDb::setParamCode()] L_0001:arr_0: the code 40960 is outside the "
                                       "parameter codes 0 to 40959; the parameter stays without a code";
    QTest::newRow("negative") << -1 << false
                              << "[DeviceDb::setParamCode()] L_0001:arr_0: the code -1 is outside the "
                                 "parameter codes 0 to 40959; the parameter stays without a code";
}

void TestDeviceDb::paramCodes()
{
    QFETCH(int, code);
    QFETCH(bool, ok);
    QFETCH(QString, error);
    Device* d = db->addDevice(QStringLiteral("L"), 1, 0, 0x11, Vexo::PROTOCOL_NATIVE, QString());
    QVERIFY(d);
    log->lines.clear();
    Param* last = db->setParamCode(0x11, QStringLiteral("arr_0"), code);
    QCOMPARE(last != nullptr, ok);
    QCOMPARE(log->texts('e'), ok ? QStringList() : QStringList{error});
    Param* first = d->getParam(QStringLiteral("arr_0"));
    QVERIFY(first);
    if (ok) {
        QCOMPARE(last, d->getParam(QStringLiteral("arr_3")));
        for (int i = 0; i < 4; ++i) {
            Param* e = d->getParam(first->m_iInDeviceIndex + i);
            QCOMPARE(e->m_iCode, code + i);
            QCOMPARE(e->m_iBaseCode, code);
            QCOMPARE(db->getParamByCode(0x11, code + i).second, e);
        }
    } else if (code == 40958) {
        QCOMPARE(first->m_iCode, 40958); // the named parameter stays filed
    }
    log->lines.clear();
    QVERIFY(!db->setParamCode(0x11, QStringLiteral("nope"), 5));
    QCOMPARE(log->texts('e'), QStringList{"[DeviceDb::setParamCode()] Can't find prmName:nope in param map"});
    log->lines.clear();
    QVERIFY(!db->getParamByCode(0x11, 40960).first);
    QVERIFY(!db->getParamByCode(0x11, -3).first);
    QCOMPARE(log->texts('e'), (QStringList{"[getParam()] L_0001 has no parameter with the code 40960",
                                           "[getParam()] L_0001 has no parameter with the code -3"}));
}

void TestDeviceDb::removeShiftsIndexesAndGenerations()
{
    Device* a = db->addDevice(QStringLiteral("L"), 1, 0, -1, Vexo::PROTOCOL_NATIVE, QString());
    Device* b = db->addDevice(QStringLiteral("L"), 2, 0, -1, Vexo::PROTOCOL_NATIVE, QString());
    Device* c = db->addDevice(QStringLiteral("L"), 3, 0, -1, Vexo::PROTOCOL_NATIVE, QString());
    QCOMPARE(c->m_iDeviceIndex, 3);
    EngineBroker broker(nullptr, nullptr);
    Adapter* ac = c->createAdapter(&broker);
    broker.addAdapter(ac);
    const int gen = db->generation();
    QCOMPARE(db->findAdapterByReliableDeviceIndex(&broker, 3), ac);

    // Receivers of the delete signal already see the shift as a new generation.
    int genInSignal = -1;
    connect(db, &DeviceDb::signalDeviceDelete, this, [&](const QString&) { genInSignal = db->generation(); });
    QSignalSpy about(db, &DeviceDb::signalAboutToDeviceDelete);
    db->removeDevice(b->m_sName);
    QCOMPARE(about.count(), 1);
    QCOMPARE(genInSignal, gen + 1);
    QCOMPARE(db->generation(), gen + 1);
    QCOMPARE(c->m_iDeviceIndex, 2);
    QCOMPARE(a->m_iDeviceIndex, 1);
    QVERIFY(!dev(QStringLiteral("L_0002")));

    // The stale adapter is resolved again by name and then cached at its new index.
    QCOMPARE(db->getDevice(ac), c);
    QCOMPARE(ac->m_iDeviceIndex, 2);
    QCOMPARE(ac->m_iGeneration, db->generation());
    QCOMPARE(db->findAdapterByReliableDeviceIndex(&broker, 2), ac);
    QVERIFY(!db->findAdapterByReliableDeviceIndex(&broker, -1));
    QVERIFY(!db->findAdapterByReliableDeviceIndex(&broker, db->deviceCount()));
    db->removeDevice(QStringLiteral("L_0099")); // absent: nothing
    db->removeDevice(QString());
    QCOMPARE(db->generation(), gen + 1);
}

void TestDeviceDb::clearDevicesKeepsSystemDevice()
{
    db->addDevice(QStringLiteral("M"), 1, 0, 5, Vexo::PROTOCOL_NATIVE, QString());
    db->addDevice(QStringLiteral("L"), 1, 0, -1, Vexo::PROTOCOL_NATIVE, QString());
    db->addDevice(QStringLiteral("L"), 2, 0, 6, Vexo::PROTOCOL_NATIVE, QString());
    db->resetAllDevices(); // takes the system device's code as well
    const int gen = db->generation();
    QSignalSpy about(db, &DeviceDb::signalAboutToDeviceDelete);
    QSignalSpy gone(db, &DeviceDb::signalDeviceDelete);
    db->clearDevices();
    QStringList order;
    for (const QList<QVariant>& args : about)
        order << args.at(0).toString();
    QCOMPARE(order, (QStringList{"L_0001", "L_0002", "M_0001"}));
    QCOMPARE(gone.count(), 3);
    QCOMPARE(db->generation(), gen + 3);
    QCOMPARE(db->deviceCount(), 1);
    QVERIFY(dev(QStringLiteral("SERVICE_0000")));
    QVERIFY(!db->getDeviceByCode(5) && !db->getDeviceByCode(6));
}

void TestDeviceDb::referenceMapFollowsRemoval()
{
    Device* a = db->addDevice(QStringLiteral("L"), 1, 0, -1, Vexo::PROTOCOL_NATIVE, QString());
    Device* b = db->addDevice(QStringLiteral("L"), 2, 0, -1, Vexo::PROTOCOL_NATIVE, QString());
    Param* pa = prm(a->m_sName, QStringLiteral("word"));
    Param* pb = prm(b->m_sName, QStringLiteral("word"));
    db->addDevPrmReference(QStringLiteral("1.3.1"), a, pa);
    db->addDevPrmReference(QStringLiteral("1.3.2"), b, pb);
    db->addDevPrmReference(QStringLiteral("1.3.2"), a, pa); // replaces b's record
    // A record filed into the map directly is found as well.
    db->m_mapReferences.insert(QStringLiteral("1.3.3"), new DevPrm(a, pa));
    db->removeDevice(a->m_sName);
    QVERIFY(db->referenceMap().isEmpty());
    db->addDevPrmReference(QStringLiteral("1.3.4"), b, pb);
    QCOMPARE(db->referenceMap().size(), 1);
}

void TestDeviceDb::selection()
{
    db->addDevice(QStringLiteral("L"), 2, 1, 9, Vexo::PROTOCOL_NATIVE, QString());
    db->clearSelectedDeviceList();
    db->addSelectedDevice(AsciiZ("L_0102"), 7); // exists: left as it is
    db->addSelectedDevice(AsciiZ("M_0A12"), 8);
    db->addSelectedDevice(AsciiZ("_0001"), 3); // empty class: not added later
    log->lines.clear();
    db->addSelectedDevice(AsciiZ("L01"), 4); // too short: refused, never read before its start
    QCOMPARE(log->texts('e').size(), 1);
    QCOMPARE(db->selectedDeviceList().size(), 3);
    const SelectedDeviceItem* m = db->selectedDeviceList().at(1);
    QCOMPARE(m->m_sClassName, QStringLiteral("M"));
    QCOMPARE(m->m_iTag, 0x12);
    QCOMPARE(m->m_iBaseTag, 0x0A);

    QSignalSpy updated(db, &DeviceDb::signalSelectedDeviceListUpdated);
    // A receiver that changes the selection while it is worked up does not upset the walk.
    connect(db, &DeviceDb::signalDeviceAppended, this, [this] { db->clearSelectedDeviceList(); });
    db->workUpSelectedDeviceList(Vexo::PROTOCOL_NATIVE, QString());
    QCOMPARE(updated.count(), 1);
    QCOMPARE(dev(QStringLiteral("L_0102"))->m_iCode, 9);
    QVERIFY(dev(QStringLiteral("M_0A12")));
    QCOMPARE(dev(QStringLiteral("M_0A12"))->m_iCode, 8);

    disconnect(db, &DeviceDb::signalDeviceAppended, this, nullptr);
    SelectedDeviceItem filter;
    filter.m_sClassName = QStringLiteral("*");
    filter.m_iBaseTag = 1;
    db->selectFromHostDb(&filter);
    QCOMPARE(db->selectedDeviceList().size(), 1);
    QCOMPARE(db->selectedDeviceList().at(0)->m_iDevCode, 9);
}

void TestDeviceDb::notices()
{
    QSignalSpy errors(db, &DeviceDb::signalError);
    QVERIFY(!db->notifyParam(0x77, 3, DbEntity::DriverError));
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toInt(), 0x77);
    QCOMPARE(errors.at(0).at(1).toInt(), 3);
    QCOMPARE(log->texts('e').size(), 1);
    QCOMPARE(db->notifyDevice(0, DbEntity::DeviceTimeout), dev(QStringLiteral("SERVICE_0000")));
    QCOMPARE(errors.at(1).at(1).toInt(), -1);
    db->addDevice(QStringLiteral("L"), 1, 0, 0x21, Vexo::PROTOCOL_NATIVE, QString());
    QVERIFY(db->resetDevicesByInterface(QStringLiteral("if_l")));
    QCOMPARE(dev(QStringLiteral("L_0001"))->m_iCode, -1);
    QVERIFY(!db->resetDevicesByInterface(QStringLiteral("if_none")));
    QVERIFY(db->setDeviceStateByName(QStringLiteral("L_0001"), DbEntity::Absent));
    QVERIFY(!db->setDeviceStateByName(QStringLiteral("L_0009"), DbEntity::Absent));
}

void TestDeviceDb::serverAbsentCounter()
{
    db->clearServerAbsentTime();
    for (int i = 1; i < 3600; ++i)
        QCOMPARE(db->checkLimitForServerAbsentTime(50), 0);
    QCOMPARE(db->checkLimitForServerAbsentTime(50), 180000);
    QCOMPARE(db->checkLimitForServerAbsentTime(0), 0); // no division by zero
}

// ---------------------------------------------------------------------------------------------
// queries

void TestDeviceDb::readQueries()
{
    Device* d = db->addDevice(QStringLiteral("L"), 2, 1, -1, Vexo::PROTOCOL_NATIVE, QString());
    Param* word = prm(d->m_sName, QStringLiteral("word"));
    Param* b3 = prm(d->m_sName, QStringLiteral("b3"));
    Param* twice = prm(d->m_sName, QStringLiteral("twice"));
    QVERIFY(word && b3 && twice);

    // A bit parameter is read through its word; the query remembers the bit.
    QVERIFY(db->readQuery(d->m_sName, QStringLiteral("b3"), 1));
    QCOMPARE(db->lastReadQuery(), b3);
    QCOMPARE(paramEntries(d->m_readList, word), 1);
    QCOMPARE(paramEntries(d->m_readList, b3), 0);
    QCOMPARE(queued(db->readQueryDeviceList(), d), 1);

    // A virtual parameter goes to the virtual lists.
    EngineBroker broker(nullptr, nullptr);
    Adapter* ad = d->createAdapter(&broker);
    QVERIFY(db->readQuery(ad, twice->m_iInDeviceIndex, 1));
    QCOMPARE(paramEntries(d->m_virtualReadList, twice), 1);
    QCOMPARE(queued(db->readQueryVirtualDeviceList(), d), 1);

    // Unresolvable: false, nothing remembered.
    QVERIFY(!db->readQuery(d->m_sName, QStringLiteral("nope"), 1));
    QVERIFY(!db->readQuery(QStringLiteral("L_0999"), QStringLiteral("word"), 1));
    QVERIFY(!db->readQuery(nullptr, 0, 1));
    QVERIFY(!db->readQuery(ad, d->paramCount(), 1));
    QVERIFY(!db->readQuery(ad, -1, 1));
    QCOMPARE(db->lastReadQuery(), twice);

    // Refused while not enabled unless forced.
    for (int mode : {1, 2}) {
        if (mode == 1)
            db->blockByLastReadQuery(3, 10);
        else
            db->setSchedulerEnabled(false, QStringLiteral("Vexo"));
        QCOMPARE(db->getSchedulerMode(), mode);
        Param* before = db->lastReadQuery();
        QVERIFY(!db->readQuery(d->m_sName, QStringLiteral("text"), 1));
        QVERIFY(!db->writeQuery(d->m_sName, QStringLiteral("word"), 1u));
        QCOMPARE(db->lastReadQuery(), before);
        QVERIFY(db->readQuery(d->m_sName, QStringLiteral("text"), 1, true));
        QCOMPARE(db->lastReadQuery(), prm(d->m_sName, QStringLiteral("text")));
        QVERIFY(db->writeQuery(d->m_sName, QStringLiteral("word"), 1u, true));
        db->setSchedulerEnabled(true, QStringLiteral("disconnect"));
    }
}

void TestDeviceDb::readQueryCounts_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("outstanding");
    QTest::addColumn<int>("listEntries");
    QTest::newRow("raise appends again") << 1 << 3 << 3 << 2;
    QTest::newRow("lower changes nothing") << 2 << 1 << 2 << 1;
    QTest::newRow("same changes nothing") << 2 << 2 << 2 << 1;
    QTest::newRow("zero queues nothing") << 0 << 0 << 0 << 0;
}

void TestDeviceDb::readQueryCounts()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, outstanding);
    QFETCH(int, listEntries);
    Device* d = db->addDevice(QStringLiteral("L"), 2, 1, -1, Vexo::PROTOCOL_NATIVE, QString());
    Param* word = prm(d->m_sName, QStringLiteral("word"));
    QVERIFY(db->readQuery(d->m_sName, QStringLiteral("word"), first));
    QVERIFY(db->readQuery(d->m_sName, QStringLiteral("word"), second));
    QCOMPARE(word->m_iOutstandingReads, outstanding);
    QCOMPARE(paramEntries(d->m_readList, word), listEntries);
    QCOMPARE(queued(db->readQueryDeviceList(), d), 1); // the device is listed even for count 0
}

void TestDeviceDb::writeQueries()
{
    Device* d = db->addDevice(QStringLiteral("L"), 0x0b, 0x0a, -1, Vexo::PROTOCOL_NATIVE, QString());
    QCOMPARE(d->m_sName, QStringLiteral("L_0A0B"));
    QSignalSpy aboutToWrite(d, &Device::signalAboutToParamWrite);

    // Only the numeric by-name form accepts lower-case digits.
    QVERIFY(db->writeQuery(QStringLiteral("L_0a0b"), QStringLiteral("word"), 7u));
    QVERIFY(!db->writeQuery(QStringLiteral("L_0a0b"), QStringLiteral("text"), QStringLiteral("x")));
    QVERIFY(!db->writeQuery(QStringLiteral("L_0a0b"), QStringLiteral("text"), QByteArray("x"), QString()));
    QVERIFY(db->writeQuery(QStringLiteral("L_0A0B"), QStringLiteral("text"), QStringLiteral("Узел")));
    EngineBroker broker(nullptr, nullptr);
    Adapter* ad = d->createAdapter(&broker);
    Param* text = prm(d->m_sName, QStringLiteral("text"));
    QVERIFY(db->writeQuery(ad, text->m_iInDeviceIndex, QByteArray("\x01\x02", 2), QStringLiteral("f.bin")));
    QVERIFY(!db->writeQuery(ad, d->paramCount(), 1u));
    QVERIFY(!db->writeQuery(static_cast<Adapter*>(nullptr), 0, 1u));

    QCOMPARE(queued(db->writeQueryDeviceList(), d), 1);
    QVERIFY(d->m_pWriteItems);
    QCOMPARE(d->m_pWriteItems->size(), 3);
    QCOMPARE(d->m_pWriteItems->at(0)->m_ulValue, 7ul);
    QCOMPARE(d->m_pWriteItems->at(1)->m_baBytes, QByteArray("\xd3\xe7\xe5\xeb")); // text values are CP1251
    QVERIFY(d->m_pWriteItems->at(1)->m_sText.isEmpty());
    QCOMPARE(d->m_pWriteItems->at(2)->m_baBytes, QByteArray("\x01\x02", 2));
    QCOMPARE(d->m_pWriteItems->at(2)->m_sText, QStringLiteral("f.bin"));
    QCOMPARE(aboutToWrite.count(), 3);
}

void TestDeviceDb::bitWritesMerge()
{
    Device* d = db->addDevice(QStringLiteral("L"), 2, 1, 0x31, Vexo::PROTOCOL_NATIVE, QString());
    QVERIFY(db->setParamCode(0x31, QStringLiteral("word"), 1));
    QVERIFY(db->setParamValue(0x31, 1, 0x10));
    Param* word = prm(d->m_sName, QStringLiteral("word"));
    QSignalSpy aboutToWrite(d, &Device::signalAboutToParamWrite);
    QVERIFY(db->writeQuery(d->m_sName, QStringLiteral("b3"), 1u));
    QCOMPARE(d->m_pWriteItems->at(0)->m_pParam, word);
    QCOMPARE(d->m_pWriteItems->at(0)->m_ulValue, 0x18ul);
    QCOMPARE(aboutToWrite.at(0).at(0).toInt(), word->m_iInDeviceIndex);
    // A second bit write before any tick keeps the first one.
    QVERIFY(db->writeQuery(d->m_sName, QStringLiteral("b0"), 1u));
    QCOMPARE(d->m_pWriteItems->at(1)->m_ulValue, 0x19ul);
    QVERIFY(db->writeQuery(d->m_sName, QStringLiteral("b3"), 0u));
    QCOMPARE(d->m_pWriteItems->at(2)->m_ulValue, 0x11ul);
}

void TestDeviceDb::repeatedQueriesDoNotGrowLists()
{
    Device* d = db->addDevice(QStringLiteral("L"), 2, 1, -1, Vexo::PROTOCOL_NATIVE, QString());
    Param* word = prm(d->m_sName, QStringLiteral("word"));
    for (int i = 0; i < 100; ++i) {
        QVERIFY(db->readQuery(d->m_sName, QStringLiteral("word"), 1));
        QVERIFY(db->readQuery(d->m_sName, QStringLiteral("b0"), 1));
        QVERIFY(db->readQuery(d->m_sName, QStringLiteral("twice"), 1));
        QVERIFY(db->writeQuery(d->m_sName, QStringLiteral("word"), quint32(i)));
    }
    QCOMPARE(entries(db->readQueryDeviceList()), 1);
    QCOMPARE(entries(db->readQueryVirtualDeviceList()), 1);
    QCOMPARE(entries(db->writeQueryDeviceList()), 1);
    QCOMPARE(paramEntries(d->m_readList, word), 1);
}

void TestDeviceDb::clearQueryListsResetsDeviceState()
{
    Device* d = db->addDevice(QStringLiteral("L"), 2, 1, -1, Vexo::PROTOCOL_NATIVE, QString());
    Param* word = prm(d->m_sName, QStringLiteral("word"));
    QVERIFY(db->readQuery(d->m_sName, QStringLiteral("word"), 2));
    QVERIFY(db->readQuery(d->m_sName, QStringLiteral("twice"), 1));
    QVERIFY(db->writeQuery(d->m_sName, QStringLiteral("word"), 5u));
    db->clearQueryLists();
    QCOMPARE(entries(db->readQueryDeviceList()) + entries(db->readQueryVirtualDeviceList()) +
                 entries(db->writeQueryDeviceList()),
             0);
    QVERIFY(!d->m_bQueuedForRead && !d->m_bQueuedForVirtualRead);
    QVERIFY(!d->m_pWriteItems);
    QCOMPARE(word->m_iOutstandingReads, 0);
    QCOMPARE(paramEntries(d->m_readList, word), 0);
    // Queries after the reset reach the queues again.
    QVERIFY(db->readQuery(d->m_sName, QStringLiteral("word"), 1));
    QVERIFY(db->writeQuery(d->m_sName, QStringLiteral("word"), 6u));
    QCOMPARE(queued(db->readQueryDeviceList(), d), 1);
    QCOMPARE(queued(db->writeQueryDeviceList(), d), 1);
    QCOMPARE(paramEntries(d->m_readList, word), 1);
}

void TestDeviceDb::conversions_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<quint32>("out");
    QTest::addColumn<QString>("error");
    const quint32 keep = 0xABCD;
    QTest::newRow("uint max") << "uint"
                              << "4294967295" << true << 0xFFFFFFFFu << "";
    QTest::newRow("uint negative") << "uint"
                                   << "-1" << false << 0u << "String '-1' is not unsigned long value: ";
    QTest::newRow("uint too big") << "uint"
                                  << "4294967296" << false << 0u
                                  << "String '4294967296' is not unsigned long value: ";
    QTest::newRow("uint text") << "uint"
                               << "12a" << false << 0u << "String '12a' is not unsigned long value: ";
    QTest::newRow("int -1") << "int"
                            << "-1" << true << 0xFFFFFFFFu << "";
    QTest::newRow("int 1.5") << "int"
                             << "1.5" << false << keep << "String '1.5' is not integer value: ";
    QTest::newRow("int too big") << "int"
                                 << "2147483648" << false << keep
                                 << "String '2147483648' is not integer value: ";
    QTest::newRow("float 1.5") << "float"
                               << "1.5" << true << TypeChanger(1.5f).uValue << "";
    QTest::newRow("float text") << "float"
                                << "x" << false << keep << "String 'x' is not float value: ";
}

void TestDeviceDb::conversions()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(quint32, out);
    QFETCH(QString, error);
    quint32 v = 0xABCD;
    bool r = false;
    if (kind == QLatin1String("uint"))
        r = DeviceDb::presentationStringToUIntInsideForm(text, v);
    else if (kind == QLatin1String("int"))
        r = DeviceDb::presentationStringToIntInsideForm(text, v);
    else
        r = DeviceDb::presentationStringToFloatInsideForm(text, v);
    QCOMPARE(r, ok);
    QCOMPARE(v, out);
    QCOMPARE(log->texts('e'), error.isEmpty() ? QStringList() : QStringList{error});

    QByteArray bytes("junk");
    QVERIFY(DeviceDb::presentationStringToByteArrayInsideForm(QStringLiteral("0A.FF"), bytes));
    QCOMPARE(bytes, QByteArray("\x0A\xFF", 2));
    QVERIFY(!DeviceDb::presentationStringToByteArrayInsideForm(QStringLiteral("0A1"), bytes));
    DeviceDb::presentationStringToAsciizInsideForm(QStringLiteral("abc"), bytes);
    QCOMPARE(bytes, QByteArray("abc"));
}

void TestDeviceDb::tickets()
{
    Device* d = db->addDevice(QStringLiteral("L"), 2, 1, -1, Vexo::PROTOCOL_NATIVE, QString());
    Device::m_iTicketId = 10;
    QCOMPARE(db->getTicketId(QStringLiteral("L_0999")), -1);
    QCOMPARE(db->getTicketId(d->m_sName), 10);
    QCOMPARE(db->getTicketId(d->m_sName), 11);
    Device::m_iTicketId = 999999;
    QCOMPARE(db->getTicketId(d->m_sName), 999999);
    QCOMPARE(db->getTicketId(d->m_sName), 0);

    Param* word = prm(d->m_sName, QStringLiteral("word"));
    int none = -1;
    QVERIFY(!db->setTicket(d->m_sName, QStringLiteral("word"), none, 5));
    QCOMPARE(word->ticketCount(), 1);
    int id = 42;
    QVERIFY(db->setTicket(d->m_sName, QStringLiteral("word"), id, 3));
    QCOMPARE(word->shortestPeriod(), 3);
    QVERIFY(db->deleteTicket(d->m_sName, QStringLiteral("word"), id));
    QVERIFY(!db->deleteTicket(d->m_sName, QStringLiteral("word"), id));
    QVERIFY(!db->setTicket(d->m_sName, QStringLiteral("nope"), id, 3));
}

// ---------------------------------------------------------------------------------------------
// scheduler blocking

void TestDeviceDb::preblockWithoutQuery()
{
    db->blockByLastReadQuery(1, 90);
    QCOMPARE(db->getSchedulerMode(), 0);
    QCOMPARE(log->texts('d'), QStringList{"Scheduler preblocking failed. Parameter is not defined."});
    QCOMPARE(log->lines.last().group, log->getGroupIndex(QStringLiteral("Scheduler Blocking")));
    QVERIFY(!db->blockTimer()->isActive());
}

void TestDeviceDb::blockEndsOnArrival()
{
    Device* d = db->addDevice(QStringLiteral("L"), 2, 1, 0x41, Vexo::PROTOCOL_NATIVE, QString());
    QVERIFY(db->setParamCode(0x41, QStringLiteral("word"), 1));
    Param* word = prm(d->m_sName, QStringLiteral("word"));
    QVERIFY(db->readQuery(d->m_sName, QStringLiteral("word"), 1));
    QSignalSpy hasRead(d, &Device::signalParamHasRead);
    db->blockByLastReadQuery(7, 90);
    QCOMPARE(db->getSchedulerMode(), 1);
    QCOMPARE(db->blockingTerminal(), 7);
    QVERIFY(word->m_bSchedulerBlock);
    QVERIFY(db->blockTimer()->isActive());
    QCOMPARE(db->blockTimer()->interval(), 90000);
    db->setSchedulerEnabled(false, QStringLiteral("Vexo"));
    QCOMPARE(db->getSchedulerMode(), 2);

    QVERIFY(db->setParamValue(0x41, 1, 5));
    QCOMPARE(db->getSchedulerMode(), 0);
    QVERIFY(!word->m_bSchedulerBlock);
    QCOMPARE(word->readValue, 5u);
    QCOMPARE(hasRead.count(), 3); // the word and its two bits
    QCOMPARE(hasRead.at(0).at(0).toInt(), word->m_iInDeviceIndex);
    QVERIFY(!db->lastReadQuery());
    QCOMPARE(log->texts('d'),
             (QStringList{"Scheduler is preblocked by 'word' parameter for 90 sec",
                          "Scheduler is blocked (Vexo)", "Scheduler is enabled (parametr 'word' is read)"}));

    // The timeout that still runs fires later all the same.
    log->lines.clear();
    db->slotBlockTimeout();
    QCOMPARE(log->texts('d'), QStringList{"Scheduler is enabled (Timeout)"});
    QCOMPARE(db->getSchedulerMode(), 0);
    QVERIFY(!db->blockTimer()->isActive());
}

void TestDeviceDb::blockEndsOnTimeoutAndOtherPaths_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
    QTest::newRow("timeout") << "timeout"
                             << "Timeout";
    QTest::newRow("terminal closes") << "terminal"
                                     << "Terminal 7 is about to close";
    QTest::newRow("disconnect") << "disconnect"
                                << "disconnect";
    QTest::newRow("device removed") << "remove"
                                    << "device 'L_0102' is removed";
}

void TestDeviceDb::blockEndsOnTimeoutAndOtherPaths()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);
    Device* d = db->addDevice(QStringLiteral("L"), 2, 1, -1, Vexo::PROTOCOL_NATIVE, QString());
    Param* word = prm(d->m_sName, QStringLiteral("word"));
    QVERIFY(db->readQuery(d->m_sName, QStringLiteral("word"), 1));
    db->blockByLastReadQuery(7, 90);
    db->setSchedulerEnabled(false, QStringLiteral("Vexo"));
    QVERIFY(!db->resetScheduleBlock(8)); // another terminal: nothing changes
    QCOMPARE(db->getSchedulerMode(), 2);
    log->lines.clear();
    if (path == QLatin1String("timeout")) {
        db->slotBlockTimeout();
    } else if (path == QLatin1String("terminal")) {
        QVERIFY(db->resetScheduleBlock(7));
    } else if (path == QLatin1String("disconnect")) {
        db->setSchedulerEnabled(true, QStringLiteral("disconnect"));
    } else {
        db->removeDevice(d->m_sName);
        word = nullptr;
    }
    QCOMPARE(db->getSchedulerMode(), 0);
    QVERIFY(!db->lastReadQuery());
    QCOMPARE(db->blockingTerminal(), -1);
    if (word)
        QVERIFY(!word->m_bSchedulerBlock);
    QCOMPARE(log->texts('d'), QStringList{QStringLiteral("Scheduler is enabled (%1)").arg(reason)});
}

void TestDeviceDb::blockOnBitAndVirtualParams()
{
    Device* d = db->addDevice(QStringLiteral("L"), 2, 1, 0x51, Vexo::PROTOCOL_NATIVE, QString());
    QVERIFY(db->setParamCode(0x51, QStringLiteral("word"), 1));
    Param* word = prm(d->m_sName, QStringLiteral("word"));
    Param* b3 = prm(d->m_sName, QStringLiteral("b3"));

    // The flag goes where the read goes, so the preblocked tick finds it and its answer ends the
    // block instead of the timeout.
    QVERIFY(db->readQuery(d->m_sName, QStringLiteral("b3"), 1));
    QCOMPARE(db->lastReadQuery(), b3);
    db->blockByLastReadQuery(1, 90);
    QVERIFY(word->m_bSchedulerBlock);
    QVERIFY(db->setParamValue(0x51, 1, 8));
    QCOMPARE(db->getSchedulerMode(), 0);
    QVERIFY(!word->m_bSchedulerBlock && !b3->m_bSchedulerBlock);

    // A virtual parameter is read through its arguments.
    QVERIFY(db->readQuery(d->m_sName, QStringLiteral("twice"), 1));
    db->blockByLastReadQuery(1, 90);
    QVERIFY(word->m_bSchedulerBlock);
    QVERIFY(db->setParamValue(0x51, 1, 9));
    QCOMPARE(db->getSchedulerMode(), 0);

    // A second block replaces the first one's flags and timer.
    QVERIFY(db->readQuery(d->m_sName, QStringLiteral("word"), 1));
    db->blockByLastReadQuery(1, 90);
    QVERIFY(db->readQuery(d->m_sName, QStringLiteral("text"), 1, true));
    db->blockByLastReadQuery(2, 50);
    QVERIFY(!word->m_bSchedulerBlock);
    QVERIFY(prm(d->m_sName, QStringLiteral("text"))->m_bSchedulerBlock);
    QCOMPARE(db->blockTimer()->interval(), 50000);
    QCOMPARE(db->blockingTerminal(), 2);
}

void TestDeviceDb::blockTimerInterval_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("interval");
    QTest::newRow("plain") << 90 << 90000;
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("negative") << -5 << 0;
    QTest::newRow("huge") << INT_MAX << INT_MAX;
}

void TestDeviceDb::blockTimerInterval()
{
    QFETCH(int, seconds);
    QFETCH(int, interval);
    db->addDevice(QStringLiteral("L"), 2, 1, -1, Vexo::PROTOCOL_NATIVE, QString());
    QVERIFY(db->readQuery(QStringLiteral("L_0102"), QStringLiteral("word"), 1));
    db->blockByLastReadQuery(1, seconds);
    QVERIFY(db->blockTimer()->isActive());
    QVERIFY(db->blockTimer()->isSingleShot());
    QCOMPARE(db->blockTimer()->interval(), interval);
    db->setBlockTimeoutUnit(10); // tests may shorten the unit
    db->blockByLastReadQuery(1, 3);
    QCOMPARE(db->blockTimer()->interval(), 30);
}

// ---------------------------------------------------------------------------------------------
// system device commands

void TestDeviceDb::commandGrammar_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("device"); // created device, if any
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("iface");
    QTest::addColumn<QString>("error"); // the one error line, if any

    auto unexpected = [](QChar c, const char* shown) {
        return QStringLiteral("SystemDevice::...Parsing(): unexpected char '%1' in message '%2'.")
            .arg(c)
            .arg(QLatin1String(shown));
    };
    QTest::newRow("plain") << QByteArray("L+0102") << 1 << "L_0102" << 0 << -1 << ""
                           << "";
    QTest::newRow("code implies native") << QByteArray("L+0102,5") << 1 << "L_0102" << 1 << 5 << ""
                                         << "";
    QTest::newRow("native lower") << QByteArray("native:L+0102,1a") << 1 << "L_0102" << 1 << 26 << ""
                                  << "";
    QTest::newRow("vexo upper") << QByteArray("vexo:L+0102,1A") << 1 << "L_0102" << 1 << 26 << ""
                                << "";
    QTest::newRow("vexo no code") << QByteArray("vexo:L+0102") << 1 << "L_0102" << 1 << -1 << ""
                                  << "";
    QTest::newRow("snmp iface") << QByteArray("snmp:L+0001,   3") << 1 << "L_0001" << 3 << -1 << "3"
                                << "";
    QTest::newRow("snmp empty iface") << QByteArray("snmp:L+0001,") << 1 << "L_0001" << 3 << -1 << ""
                                      << "";
    QTest::newRow("snmp no comma") << QByteArray("snmp:L+0001") << 1 << "L_0001" << 3 << -1 << ""
                                   << "";
    QTest::newRow("five digits") << QByteArray("L+12345") << 1 << "L_2345" << 0 << -1 << ""
                                 << "";
    QTest::newRow("eight digits") << QByteArray("L+FFFF0102") << 1 << "L_0102" << 0 << -1 << ""
                                  << "";
    QTest::newRow("unknown class") << QByteArray("Q+0102") << 0 << "" << 0 << 0 << ""
                                   << "";
    QTest::newRow("system exists") << QByteArray("SERVICE+0000") << 0 << "" << 0 << 0 << ""
                                   << "[DeviceDb::createEmptyDevice()] Device 'SERVICE_0000' already exists.";
    QTest::newRow("remove absent") << QByteArray("L-0102") << 0 << "" << 0 << 0 << ""
                                   << "";
    // malformed
    QTest::newRow("comma in remove") << QByteArray("L-0102,5") << 0 << "" << 0 << 0 << ""
                                     << unexpected(QLatin1Char(','), "L.-.0.1.0.2.,.5. (8)");
    QTest::newRow("redefined protocol")
        << QByteArray("snmp:snmp:L+1") << 0 << "" << 0 << 0 << ""
        << "SystemDevice::...Parsing(): redefining protocol in message 's.n.m.p.:.s.n.m.p.:.L.+.1. (13)'.";
    QTest::newRow("unknown protocol") << QByteArray("x:L+1") << 0 << "" << 0 << 0 << ""
                                      << "SystemDevice::...Parsing(): Unknown protocol in message "
                                         "'x.:.L.+.1. (5)'. Use 'vexo', '";
    QTest::newRow("json word") << QByteArray("wemb-json:L+1") << 0 << "" << 0 << 0 << ""
                               << unexpected(QLatin1Char('j'), "w.e.m.b.-.j.s.o.n.:.L.+.1. (13)");
    QTest::newRow("digit first") << QByteArray("1L+1") << 0 << "" << 0 << 0 << ""
                                 << unexpected(QLatin1Char('1'), "1.L.+.1. (4)");
    QTest::newRow("no word") << QByteArray("L+") << 0 << "" << 0 << 0 << ""
                             << "";
    QTest::newRow("no code") << QByteArray("L+1,") << 0 << "" << 0 << 0 << ""
                             << "";
    QTest::newRow("bad code") << QByteArray("L+1,G") << 0 << "" << 0 << 0 << ""
                              << unexpected(QLatin1Char('G'), "L.+.1.,.G. (5)");
    QTest::newRow("no operator") << QByteArray("L") << 0 << "" << 0 << 0 << ""
                                 << "";
    QTest::newRow("blank in class") << QByteArray("L +1") << 0 << "" << 0 << 0 << ""
                                    << unexpected(QLatin1Char(' '), "L.20.+.1. (4)");
    QTest::newRow("text after iface") << QByteArray("snmp:L+0001,3 x") << 0 << "" << 0 << 0 << ""
                                      << "";
    QTest::newRow("word too long")
        << QByteArray("L+100000000") << 0 << "" << 0 << 0 << ""
        << "SystemDevice::...Parsing(): number too long in message 'L.+.1.0.0.0.0.0.0.0.0. (11)'.";
    QTest::newRow("code too long")
        << QByteArray("L+1,80000000") << 0 << "" << 0 << 0 << ""
        << "SystemDevice::...Parsing(): number too long in message 'L.+.1.,.8.0.0.0.0.0.0.0. (12)'.";
    QTest::newRow("binary") << QByteArray("\x00\xff+1", 4) << 0 << "" << 0 << 0 << ""
                            << unexpected(QChar(0), "00.FF.+.1. (4)");
    QTest::newRow("high byte in word")
        << QByteArray("L+1\xe9", 4) << 0 << "" << 0 << 0 << "" << unexpected(QChar(0xe9), "L.+.1.E9. (4)");
    QTest::newRow("empty") << QByteArray() << 0 << "" << 0 << 0 << ""
                           << "";
}

void TestDeviceDb::commandGrammar()
{
    QFETCH(QByteArray, command);
    QFETCH(int, result);
    QFETCH(QString, device);
    QFETCH(int, protocol);
    QFETCH(int, code);
    QFETCH(QString, iface);
    QFETCH(QString, error);
    const QStringList before = db->deviceMap().keys();
    QSignalSpy appended(db, &DeviceDb::signalDeviceAppended);
    QCOMPARE(db->systemDeviceMessageParsing(command), result);
    QCOMPARE(log->texts('e'), error.isEmpty() ? QStringList() : QStringList{error});
    if (device.isEmpty()) {
        QCOMPARE(db->deviceMap().keys(), before); // bad input changes nothing
        QCOMPARE(appended.count(), 0);
        return;
    }
    Device* d = dev(device);
    QVERIFY(d);
    QCOMPARE(appended.count(), 1);
    QCOMPARE(int(d->m_protocolType), protocol);
    QCOMPARE(d->m_iCode, code);
    QCOMPARE(d->m_sInterface, iface);
    if (code >= 0)
        QCOMPARE(db->getDeviceByCode(code), d);
    // The same command again: the device exists.
    log->lines.clear();
    QCOMPARE(db->systemDeviceMessageParsing(command), 0);
    QCOMPARE(log->texts('e'),
             QStringList{
                 QStringLiteral("[DeviceDb::createEmptyDevice()] Device '%1' already exists.").arg(device)});
}

void TestDeviceDb::commandRemoval()
{
    db->systemDeviceMessageParsing("L+0102");
    QSignalSpy gone(db, &DeviceDb::signalDeviceDelete);
    QCOMPARE(db->systemDeviceMessageParsing("vexo:L-0102"), 2);
    QCOMPARE(gone.count(), 1);
    QVERIFY(!dev(QStringLiteral("L_0102")));
    QCOMPARE(db->systemDeviceMessageParsing("L-0102"), 0);
    QVERIFY(log->texts('e').isEmpty());

    // Debug lines: empty, unexpected end, create.
    log->lines.clear();
    db->systemDeviceMessageParsing(QByteArray());
    db->systemDeviceMessageParsing("L+1,");
    db->systemDeviceMessageParsing("L+0102,1A");
    QCOMPARE(
        log->texts('d'),
        (QStringList{
            "SystemDevice::...Parsing(): message is empty.",
            "SystemDevice::...Parsing(): unexpected end of message 'L.+.1.,. (4)'.",
            "SystemDevice::...Parsing(): create device sClassName = L tag =2 baseTag = 1 devCode = 26"}));
    QCOMPARE(log->lines.first().group, log->getGroupIndex(QStringLiteral("System Device")));
    // Outside debug mode these lines are not even built.
    log->setDebugMode(false);
    log->lines.clear();
    db->systemDeviceMessageParsing("L+");
    QVERIFY(log->lines.isEmpty());

    // The system device stays, with its protocol word too; writes to it still work.
    for (const QByteArray& cmd : {QByteArray("SERVICE-0000"), QByteArray("vexo:SERVICE-0000")}) {
        log->lines.clear();
        QCOMPARE(db->systemDeviceMessageParsing(cmd), 0);
        QCOMPARE(log->texts('e'),
                 QStringList{"SystemDevice::...Parsing(): the system device 'SERVICE_0000' cannot be removed."});
        QVERIFY(dev(QStringLiteral("SERVICE_0000")));
    }
    QVERIFY(db->writeQuery(QStringLiteral("SERVICE_0000"), QStringLiteral("root"), QStringLiteral("L+1")));
}

void TestDeviceDb::commandMessagesAreCut()
{
    // The first byte of a command: the line shows 50 bytes; elsewhere 200.
    const QByteArray tail(300, 'a');
    db->systemDeviceMessageParsing("1" + tail);
    db->systemDeviceMessageParsing("L" + tail + "!");
    const QStringList errors = log->texts('e');
    QCOMPARE(errors.size(), 2);
    QVERIFY(errors.at(0).contains(QStringLiteral(". ... (301)'.")));
    // three in the prefix, one per byte shown, three for the cut, one at the end
    QCOMPARE(errors.at(0).count(QLatin1Char('.')), 3 + 50 + 3 + 1);
    QVERIFY(errors.at(1).contains(QStringLiteral(". ... (302)'.")));
    QCOMPARE(errors.at(1).count(QLatin1Char('.')), 3 + 200 + 3 + 1);
}

void TestDeviceDb::receivedRootValue()
{
    Param* root = prm(QStringLiteral("SERVICE_0000"), QStringLiteral("root"));
    QCOMPARE(db->setParamStringValue(0, 0, hex("L+0102")), root);
    QVERIFY(dev(QStringLiteral("L_0102")));
    QCOMPARE(root->readBytes, QByteArray("L+0102"));
    QCOMPARE(db->setParamStringValue(0, 0, hex("L-0102")), root);
    QVERIFY(!dev(QStringLiteral("L_0102")));

    // Not hexadecimal: reported, not parsed, not stored.
    log->lines.clear();
    QSignalSpy appended(db, &DeviceDb::signalDeviceAppended);
    QVERIFY(!db->setParamStringValue(0, 0, QByteArray("L+0102")));
    QVERIFY(appended.isEmpty());
    QVERIFY(log->texts('e').contains(
        QStringLiteral("Unrecognizing encoding string was received: '4C.2B.30.31.30.32. (6)'")));
    QCOMPARE(root->readBytes, QByteArray("L-0102"));

    // A host that sends (or echoes) the system device's removal: refused, the value is stored and
    // later commands on the connection still work.
    QSignalSpy hasRead(dev(QStringLiteral("SERVICE_0000")), &Device::signalParamHasRead);
    log->lines.clear();
    QCOMPARE(db->setParamStringValue(0, 0, hex("SERVICE-0000")), root);
    QCOMPARE(hasRead.count(), 1);
    QCOMPARE(log->texts('e'),
             QStringList{"SystemDevice::...Parsing(): the system device 'SERVICE_0000' cannot be removed."});
    QCOMPARE(dev(QStringLiteral("SERVICE_0000")), root->parent());
    QCOMPARE(db->setParamStringValue(0, 0, hex("L+0103")), root);
    QVERIFY(dev(QStringLiteral("L_0103")));
    QVERIFY(db->writeQuery(QStringLiteral("SERVICE_0000"), QStringLiteral("root"), QStringLiteral("L-0103")));
}

void TestDeviceDb::writtenCommandThroughTheTick()
{
    Protocol protocol;
    protocol.setPlugin(new FakeProtocol);
    protocol.assignDeviceDb(db);
    QVERIFY(
        db->writeQuery(QStringLiteral("SERVICE_0000"), QStringLiteral("root"), QStringLiteral("L+0102,7")));
    QVERIFY(db->writeQuery(QStringLiteral("SERVICE_0000"), QStringLiteral("root"), 5u)); // carries no bytes
    protocol.workUpWriteQueries(db->writeQueryDeviceList());
    QVERIFY(dev(QStringLiteral("L_0102")));
    QCOMPARE(dev(QStringLiteral("L_0102"))->m_iCode, 7);
    QVERIFY(protocol.pdu()->m_writeQueryMap.isEmpty()); // nothing for the host
    QCOMPARE(log->texts('d').last(), QStringLiteral("SystemDevice::...Parsing(): message is empty."));
    QVERIFY(!dev(QStringLiteral("SERVICE_0000"))->m_pWriteItems);
    protocol.workUpWriteQueries(db->writeQueryDeviceList());
    QCOMPARE(entries(db->writeQueryDeviceList()), 0);
}

void TestDeviceDb::removalInsideTheWalk()
{
    Protocol protocol;
    protocol.setPlugin(new FakeProtocol);
    protocol.assignDeviceDb(db);
    Device* l = db->addDevice(QStringLiteral("L"), 2, 1, -1, Vexo::PROTOCOL_NATIVE, QString());
    Device* m = db->addDevice(QStringLiteral("M"), 1, 0, -1, Vexo::PROTOCOL_NATIVE, QString());
    Device* sys = dev(QStringLiteral("SERVICE_0000"));

    // The pass meets the system device first: its command removes L (queued behind it); the
    // system device refuses its own removal and keeps its second write (of the other kind).
    QVERIFY(db->writeQuery(sys->m_sName, QStringLiteral("root"), QStringLiteral("L-0102")));
    QVERIFY(db->writeQuery(sys->m_sName, QStringLiteral("root"), QStringLiteral("SERVICE-0000")));
    QVERIFY(db->writeQuery(sys->m_sName, QStringLiteral("alarm"), 1u)); // numeric: deferred
    QVERIFY(db->writeQuery(l->m_sName, QStringLiteral("text"), QStringLiteral("x")));
    // A write queued by a receiver during the pass is not lost.
    connect(db, &DeviceDb::signalDeviceDelete, this, [this](const QString& name) {
        if (name == QLatin1String("L_0102"))
            QVERIFY(db->writeQuery(QStringLiteral("M_0001"), QStringLiteral("x"), 3u));
    });
    protocol.workUpWriteQueries(db->writeQueryDeviceList());

    QVERIFY(!dev(QStringLiteral("L_0102")));
    QCOMPARE(dev(QStringLiteral("SERVICE_0000")), sys);
    QVERIFY(logged('e', "SystemDevice::...Parsing(): the system device 'SERVICE_0000' cannot be removed."));
    QCOMPARE(queued(db->writeQueryDeviceList(), l), 0);
    const bool mServed = protocol.pdu()->m_writeQueryMap.contains(m);
    QVERIFY(mServed || queued(db->writeQueryDeviceList(), m) == 1);
    protocol.pdu()->init();
    // The removed devices are deleted at the next turn of the event loop; later passes are sound.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    protocol.workUpWriteQueries(db->writeQueryDeviceList());
    protocol.workUpReadQueries(db->readQueryDeviceList());
    if (!mServed)
        QVERIFY(protocol.pdu()->m_writeQueryMap.contains(m));
}

void TestDeviceDb::arbitraryCommandsAreHarmless()
{
    // Bytes from a host: any sequence parses to 0, 1 or 2, and only 1 and 2 change the database.
    log->setDebugMode(false);
    static const char raw[] = "LMS_+-,:0123456789aAfFgG xsnmpvexo\x00\xff";
    const QByteArray alphabet(raw, int(sizeof(raw)) - 1);
    quint32 seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    for (int i = 0; i < 20000; ++i) {
        QByteArray msg;
        const int n = int(next() % 16);
        for (int k = 0; k < n; ++k)
            msg.append(alphabet.at(int(next() % alphabet.size())));
        const int before = db->deviceCount();
        const int r = db->systemDeviceMessageParsing(msg);
        QVERIFY2(r >= 0 && r <= 2, msg.toHex().constData());
        const int expected = r == 1 ? before + 1 : (r == 2 ? before - 1 : before);
        QVERIFY2(db->deviceCount() == expected, msg.toHex().constData());
        if (!db->findDevice(QStringLiteral("SERVICE_0000")))
            db->createServiceDevice();
    }
}

QTEST_GUILESS_MAIN(TestDeviceDb)
#include "tst_devicedb.moc"
