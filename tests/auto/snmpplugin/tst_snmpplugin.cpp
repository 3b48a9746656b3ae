// The kernel with the real SNMP plug-in, loaded from the protocols folder, against Debian's snmpd
// on 127.0.0.1. Each engine talks to the agent through a relay of the test, which records the
// requests and can lose or repeat datagrams. Ticks are driven by hand; waits are only for sockets.
#include "../snmpcodec/snmptestsupport.h"

#include "classdb.h"
#include "device.h"
#include "devicedb.h"
#include "engine.h"
#include "enginebox.h"
#include "iprotocol.h"
#include "nodeattr.h"
#include "param.h"
#include "protocol.h"
#include "protocolmanager.h"
#include "share.h"
#include "zsnmpanalysis.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QHostAddress>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QNetworkDatagram>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUdpSocket>
#include <QtTest>

#include <functional>

using namespace snmp;

namespace
{
const QString kProtocols = QStringLiteral(VEXO_BIN_DIR "/protocols");
const QString kPlugin = kProtocols + QStringLiteral("/libvexoproto_snmp_plugin.so");
const QString kMib2 = QStringLiteral(FIXTURE_DIR "/../../../resources/sample/xml_classes/snmp/mib2.xml");
const char kReadCommunity[] = "vexo-read";
const char kWriteCommunity[] = "vexo-write";
const QString kSystem = QStringLiteral("SNMP_SYSTEM_0000");
const QString kScalars = QStringLiteral("TEST_SCALARS_0000");
const QString kSysUpTime = QStringLiteral("1.3.6.1.2.1.1.3.0");
const QString kIfIndex = QStringLiteral("1.3.6.1.2.1.2.2.1.1");
const QString kAbsent = QStringLiteral("1.3.6.1.4.1.99.9.9.0");
const QString kScalarsOid = QStringLiteral("1.3.6.1.4.1.99.1.1.0");
const QString kLldp = QStringLiteral("1.0.8802.1.1.2.1.1.1.0"); // second arc 0
const QString kLldpDevice = QStringLiteral("TEST_LLDP_0000");
const int kWaitMs = 10000;

QString tool(const QString& name)
{
    QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(name, {"/usr/sbin", "/usr/local/sbin", "/usr/bin"});
    return path;
}

// UDP sockets bound to 127.0.0.1 and that port; -1 when the table can't be read.
int udpSocketsOn(quint16 port)
{
    QFile table(QStringLiteral("/proc/net/udp"));
    if (!table.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray local =
        QByteArray("0100007F:") + QByteArray::number(port, 16).rightJustified(4, '0').toUpper();
    int count = 0;
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 1 && fields.at(1) == local)
            ++count;
    }
    return count;
}

quint16 freeUdpPort()
{
    QUdpSocket probe;
    if (!probe.bind(QHostAddress::LocalHost, 0))
        return 0;
    return probe.localPort();
}

// A request as the relay saw it.
struct Request {
    int pdu = -1;
    int id = -1;
    QString community;
    QStringList names;
    QStringList values;
};

Request decodeRequest(const QByteArray& bytes)
{
    Request r;
    ZSnmpAnalysis decoder;
    EventRecorder events;
    decoder.setListener(&events);
    if (!decoder.parse(bytes.constData(), int(bytes.size())))
        return r;
    int ints = 0;
    bool name = true;
    for (const QString& e : events.events) {
        if (e.startsWith("community:")) {
            r.community = e.mid(10);
        } else if (e.startsWith("pdu:")) {
            r.pdu = e.mid(4).toInt(nullptr, 16);
        } else if (r.pdu >= 0 && ints < 3 && e.startsWith("int:")) {
            if (ints++ == 0)
                r.id = e.mid(4).toInt();
        } else if (ints == 3) {
            if (name)
                r.names << e.mid(4);
            else
                r.values << e;
            name = !name;
        }
    }
    return r;
}

// The tag of the value that follows the binding of that name.
int valueTag(const QByteArray& message, const QString& name)
{
    const QByteArray block = oid(name);
    const int at = int(message.indexOf(block));
    if (at < 0 || at + block.size() >= message.size())
        return -1;
    return quint8(message.at(at + block.size()));
}
} // namespace

// Forwards datagrams between an engine and the agent, keeping what the engine sent.
class Relay : public QObject
{
    Q_OBJECT
public:
    Relay(const QHostAddress& address, quint16 agentPort) : m_agentPort(agentPort)
    {
        bound = front.bind(address, 0) && back.bind(QHostAddress::LocalHost, 0);
        connect(&front, &QUdpSocket::readyRead, this, &Relay::fromEngine);
        connect(&back, &QUdpSocket::readyRead, this, &Relay::fromAgent);
    }
    quint16 port() const { return front.localPort(); }
    QList<Request> decoded(int pdu = -1, int id = -2) const
    {
        QList<Request> out;
        for (const QByteArray& b : requests) {
            const Request r = decodeRequest(b);
            if ((pdu < 0 || r.pdu == pdu) && (id == -2 || r.id == id))
                out << r;
        }
        return out;
    }
    QList<Request> discovery() const
    {
        QList<Request> out;
        for (const Request& r : decoded()) {
            if (r.id == 0)
                out << r;
        }
        return out;
    }

    // A datagram to the engine from the agent's address and port, as if the agent sent it.
    void toEngine(const QByteArray& bytes) { front.writeDatagram(bytes, m_client, m_clientPort); }
    // The same from another port of that address.
    void toEngineFromElsewhere(const QByteArray& bytes)
    {
        QUdpSocket other;
        if (other.bind(front.localAddress(), 0))
            other.writeDatagram(bytes, m_client, m_clientPort);
    }
    // The agent's answers held back are sent on, late.
    void release()
    {
        holdAnswers = false;
        for (const QByteArray& b : std::as_const(held))
            toEngine(b);
        held.clear();
    }

    bool bound = false;
    bool holdAnswers = false;
    QList<QByteArray> held;
    QList<QByteArray> requests;
    QString dropName;  // discovery requests for this name are lost...
    int dropCount = 0; // ...this many times
    int dropped = 0;
    bool duplicateAnswers = false;
    int syntheticRows = 0;

private slots:
    void fromEngine()
    {
        while (front.hasPendingDatagrams()) {
            const QNetworkDatagram d = front.receiveDatagram();
            m_client = d.senderAddress();
            m_clientPort = quint16(d.senderPort());
            requests << d.data();
            const Request r = decodeRequest(d.data());
            if (answerTableRow(r))
                continue;
            if (dropCount > 0 && r.id == 0 && r.names.value(0) == dropName) {
                --dropCount;
                ++dropped;
                continue;
            }
            back.writeDatagram(d.data(), QHostAddress::LocalHost, m_agentPort);
        }
    }
    void fromAgent()
    {
        while (back.hasPendingDatagrams()) {
            const QNetworkDatagram d = back.receiveDatagram();
            if (holdAnswers) {
                held << d.data();
                continue;
            }
            front.writeDatagram(d.data(), m_client, m_clientPort);
            if (duplicateAnswers)
                front.writeDatagram(d.data(), m_client, m_clientPort);
        }
    }

private:
    // Plays an interface table of syntheticRows rows to the discovery walk.
    bool answerTableRow(const Request& r)
    {
        if (syntheticRows <= 0 || r.id != 0 || r.pdu != 0xA1 || r.names.size() != 1)
            return false;
        const QString& asked = r.names.first();
        int next = 1;
        if (asked != kIfIndex) {
            if (!asked.startsWith(kIfIndex + "."))
                return false;
            next = asked.section('.', -1).toInt() + 1;
        }
        if (next > syntheticRows)
            return false;
        QByteArray value;
        for (int v = next; v; v >>= 8)
            value.prepend(char(v & 0xFF));
        if (quint8(value.at(0)) & 0x80)
            value.prepend('\0');
        const QString name = kIfIndex + "." + QString::number(next);
        toEngine(message(1, r.community.toLatin1(),
                         pdu(0xA2, tlv(0x02, QByteArray(1, '\0')), 0, 0, varBind(name, tlv(0x02, value)))));
        return true;
    }

    QUdpSocket front;
    QUdpSocket back;
    quint16 m_agentPort;
    QHostAddress m_client;
    quint16 m_clientPort = 0;
};

class TestSnmpPlugin : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pluginIsLoaded();
    void discoveryOfScalarsAndTables();
    void lostDiscoveryDatagram_data();
    void lostDiscoveryDatagram();
    void repeatedAnswersDoNotRepeatDiscovery();
    void batchedReads_data();
    void batchedReads();
    void writesReachTheAgent();
    void refusedSetIsNotStored();
    void trapsReachTheirConnection();
    void malformedTrapsLoggedOnce_data();
    void malformedTrapsLoggedOnce();
    void communitiesNeverLogged();
    void answersFollowTheirDeviceAfterRemoval();
    void takenTrapPortSaidInEnglish();
    void answersOnlyForWaitingRequests_data();
    void answersOnlyForWaitingRequests();
    void repeatedAnswerTakenOnce();
    void discoveryStopsAtTheHostBound_data();
    void discoveryStopsAtTheHostBound();

private:
    struct Connection {
        NodeAttr* node = nullptr;
        Engine* engine = nullptr;
        Relay* relay = nullptr;
    };
    // An engine on a relay to the agent; discovery has finished when it returns true.
    bool open(Connection& c, int key, const QMap<QString, QString>& vars = {},
              const QHostAddress& relayAddress = QHostAddress(QHostAddress::LocalHost),
              int discoveryTimeoutMs = 0, const std::function<void(Relay&)>& prepare = {});
    static QObject* plugin(const Connection& c) { return c.engine->protocol()->plugin()->asQObject(); }
    static bool discovering(const Connection& c)
    {
        bool running = true;
        QMetaObject::invokeMethod(plugin(c), "isDiscoveryRunning", Qt::DirectConnection,
                                  Q_RETURN_ARG(bool, running));
        return running;
    }
    static Param* prm(const Connection& c, const QString& dev, const QString& name)
    {
        return c.engine->deviceDb()->getParam(dev, name);
    }
    static QString text(Param* p) { return p ? QString::fromLatin1(p->readBytes) : QStringLiteral("<none>"); }
    // Ticks until the relay has seen count more requests.
    bool tickOut(Connection& c, int count);
    QStringList logLines(const QString& prefix) const;
    QString ifName(int index) const;
    bool sendTrap(const QStringList& args);
    QProcessEnvironment environment() const;

    LogGuard* m_log = nullptr;
    QTemporaryDir m_dir;
    QProcess m_agent;
    quint16 m_agentPort = 0;
    quint16 m_trapPort = 0;
    QList<int> m_rows; // ifIndex values of the agent's interface table
    ProtocolManager* m_manager = nullptr;
    EngineBox* m_box = nullptr;
    QList<Connection> m_open;
};

QProcessEnvironment TestSnmpPlugin::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("SNMP_PERSISTENT_DIR", m_dir.path() + "/persist");
    env.insert("SNMPCONFPATH", m_dir.path());
    env.insert("MIBS", "");
    return env;
}

void TestSnmpPlugin::initTestCase()
{
    if (!QFileInfo::exists(kPlugin))
        QSKIP("the SNMP plug-in is not built");
    for (const char* name : {"snmpd", "snmptrap", "snmpwalk"}) {
        if (tool(name).isEmpty())
            QSKIP(qPrintable(QString("%1 is not installed").arg(name)));
    }
    QVERIFY(m_dir.isValid());
    qRegisterMetaType<DbEntity::NotifyMessage>("DbEntity::NotifyMessage");
    m_log = new LogGuard;

    QFile conf(m_dir.path() + "/snmpd.conf");
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write("view vexoview included .1.3.6.1.2.1.1\n"
               "view vexoview included .1.3.6.1.2.1.2\n"
               "view vexoview included .1.3.6.1.4.1.99\n"
               "view vexoview included .1.0.8802\n"
               "rocommunity vexo-read 127.0.0.1 -V vexoview\n"
               "rwcommunity vexo-write 127.0.0.1 -V vexoview\n"
               "sysLocation vexo-lab\n"
               "override -rw 1.3.6.1.4.1.99.1.1.0 integer -5\n"
               "override -rw 1.3.6.1.4.1.99.1.2.0 unsigned 4000000000\n"
               "override 1.3.6.1.4.1.99.1.3.0 counter 3000000000\n"
               "override 1.3.6.1.4.1.99.1.4.0 object_id 1.3.6.1.4.1.99.7\n"
               "override -rw 1.3.6.1.4.1.99.1.5.0 octet_str abc\n"
               "override 1.0.8802.1.1.2.1.1.1.0 integer 4\n");
    conf.close();
    m_agentPort = freeUdpPort();
    m_trapPort = freeUdpPort();
    QVERIFY(m_agentPort && m_trapPort);
    m_agent.setProcessEnvironment(environment());
    m_agent.setProcessChannelMode(QProcess::MergedChannels);
    m_agent.start(tool("snmpd"), {"-f", "-Lo", "-C", "-c", conf.fileName(), "-p", m_dir.path() + "/snmpd.pid",
                                  QString("udp:127.0.0.1:%1").arg(m_agentPort)});
    QVERIFY(m_agent.waitForStarted());

    // The agent is up once it walks; the walk gives the rows that discovery must find.
    const QString target = QString("127.0.0.1:%1").arg(m_agentPort);
    for (int attempt = 0; attempt < 50 && m_rows.isEmpty(); ++attempt) {
        QProcess walk;
        walk.setProcessEnvironment(environment());
        walk.start(tool("snmpwalk"),
                   {"-v2c", "-c", kReadCommunity, "-On", "-Oq", "-r0", "-t1", target, kIfIndex});
        QVERIFY(walk.waitForFinished(kWaitMs));
        for (const QString& line : QString::fromLatin1(walk.readAllStandardOutput()).split('\n')) {
            const QString name = line.section(' ', 0, 0);
            if (name.startsWith("." + kIfIndex + "."))
                m_rows << name.section('.', -1).toInt();
        }
    }
    QVERIFY2(!m_rows.isEmpty(),
             qPrintable("snmpd did not answer: " + QString::fromLatin1(m_agent.readAll())));

    share::xmlClassesPath = QStringLiteral(FIXTURE_DIR "/classes");
    share::classDb = new ClassDb(this);
    QVERIFY(share::classDb->loadFromFile(kMib2));
    for (const char* name : {"TEST_SCALARS", "TEST_ABSENT", "SNMP_SYSTEM", "SNMP_IF"})
        QVERIFY2(share::classDb->deviceClassMap.contains(name), qPrintable(m_log->log.lines.join('\n')));
    m_manager = new ProtocolManager(this);
    share::protocolManager = m_manager;
    m_manager->loadPlugins(kProtocols);
    m_box = new EngineBox(this);
    share::engineBox = m_box;
}

void TestSnmpPlugin::cleanupTestCase()
{
    delete m_box;
    m_box = nullptr;
    share::engineBox = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    share::protocolManager = nullptr;
    share::classDb = nullptr;
    if (m_agent.state() != QProcess::NotRunning) {
        m_agent.terminate();
        if (!m_agent.waitForFinished(5000))
            m_agent.kill();
        m_agent.waitForFinished(5000);
    }
    // The log owns its group records.
    qDeleteAll(m_log->log.m_vGroupList);
    m_log->log.m_vGroupList.clear();
    delete m_log;
    m_log = nullptr;
}

void TestSnmpPlugin::init()
{
    m_log->log.lines.clear();
    m_log->log.setDebugMode(false);
}

void TestSnmpPlugin::cleanup()
{
    if (QTest::currentTestFailed()) {
        for (const QString& line : qAsConst(m_log->log.lines))
            qInfo().noquote() << line;
    }
    for (const Connection& c : qAsConst(m_open)) {
        m_box->deleteEngine(c.node->key());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete c.node;
        delete c.relay;
    }
    m_open.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool TestSnmpPlugin::open(Connection& c, int key, const QMap<QString, QString>& vars,
                          const QHostAddress& relayAddress, int discoveryTimeoutMs,
                          const std::function<void(Relay&)>& prepare)
{
    c.relay = new Relay(relayAddress, m_agentPort);
    if (!c.relay->bound) {
        delete c.relay;
        c.relay = nullptr;
        return false;
    }
    if (prepare)
        prepare(*c.relay);
    c.node = new NodeAttr(key, 0, QStringLiteral("agent%1").arg(key), QString(), relayAddress.toString(),
                          QStringLiteral("snmp"), c.relay->port());
    c.node->setCustomVarValue("read community", kReadCommunity);
    c.node->setCustomVarValue("write community", kWriteCommunity);
    c.node->setCustomVarValue("SNMP trap port", QString::number(m_trapPort));
    for (auto it = vars.constBegin(); it != vars.constEnd(); ++it)
        c.node->setCustomVarValue(it.key(), it.value());
    c.engine = m_box->createEngine(c.node);
    m_open << c;
    if (!c.engine || !c.engine->protocol())
        return false;
    c.engine->setTickInterval(0);
    if (discoveryTimeoutMs > 0)
        QMetaObject::invokeMethod(plugin(c), "setDiscoveryTimeout", Qt::DirectConnection,
                                  Q_ARG(int, discoveryTimeoutMs));
    c.engine->connectToHost();
    if (!QTest::qWaitFor([&] { return c.engine->isConnected(); }, kWaitMs))
        return false;
    // Discovery may wait for the test to call the timeout slot, or walk a long table.
    if (prepare && (c.relay->dropCount > 0 || c.relay->syntheticRows > 0))
        return true;
    return QTest::qWaitFor([&] { return !discovering(c); }, kWaitMs);
}

bool TestSnmpPlugin::tickOut(Connection& c, int count)
{
    const int target = int(c.relay->requests.size()) + count;
    for (int i = 0; i < count; ++i)
        c.engine->tick();
    return QTest::qWaitFor([&] { return c.relay->requests.size() >= target; }, kWaitMs);
}

QStringList TestSnmpPlugin::logLines(const QString& prefix) const
{
    QStringList out;
    for (const QString& l : m_log->log.lines) {
        if (l.startsWith(prefix))
            out << l;
    }
    return out;
}

QString TestSnmpPlugin::ifName(int index) const
{
    QString name;
    DeviceDb::makeUpDeviceName(name, QStringLiteral("SNMP_IF"), index % 256, (index / 256) % 256);
    return name;
}

bool TestSnmpPlugin::sendTrap(const QStringList& args)
{
    QProcess trap;
    trap.setProcessEnvironment(environment());
    trap.start(tool("snmptrap"), args);
    return trap.waitForFinished(kWaitMs) && trap.exitCode() == 0;
}

// ---------------------------------------------------------------------------------------------

void TestSnmpPlugin::pluginIsLoaded()
{
    QVERIFY(m_manager->m_names.contains(QStringLiteral("snmp")));
    QCOMPARE(m_manager->getDefaultProtocolPort(QStringLiteral("snmp")), 161);
    const QMap<QString, QString> expected{{"read community", "dravek"},
                                          {"write community", "momulse"},
                                          {"values per r-query", "5"},
                                          {"values per w-query", "3"},
                                          {"SNMP trap port", "3030"}};
    QCOMPARE(m_manager->getCustomVars(QStringLiteral("snmp")), expected);
    IProtocol* prototype = m_manager->m_prototypes.value(QStringLiteral("snmp"));
    QVERIFY(prototype);
    QCOMPARE(prototype->getSocketType(), 1);
    QVERIFY(!prototype->serverStopQuery());
    QVERIFY(logLines("E: ").contains("E: [SNMP::serverStopQuery()] Unsupported query to stop server"));
}

void TestSnmpPlugin::discoveryOfScalarsAndTables()
{
    Connection c;
    QVERIFY2(open(c, 1), qPrintable(m_log->log.lines.join('\n')));
    DeviceDb* db = c.engine->deviceDb();

    // One device per answered scalar class, with an empty suffix.
    for (const QString& name : {kSystem, kScalars, kLldpDevice}) {
        Device* d = db->findDevice(name);
        QVERIFY2(d, qPrintable(name));
        QCOMPARE(int(d->m_protocolType), int(Vexo::PROTOCOL_SNMP));
        QCOMPARE(d->m_sInterface, QString());
    }
    // Building a device files its parameters' OIDs, with the row's suffix for a table.
    QVERIFY(!db->referenceMap().contains(kSysUpTime));
    QVERIFY(prm(c, kSystem, "sysUpTime"));
    QVERIFY(db->referenceMap().contains(kSysUpTime));
    QVERIFY(!db->findDevice(QStringLiteral("TEST_ABSENT_0000")));
    // One device per table row; its parameters carry the row's OID suffix.
    int rows = 0;
    for (Device* d : db->deviceList())
        rows += d->m_sClassName == QLatin1String("SNMP_IF");
    QCOMPARE(rows, m_rows.size());
    for (int index : qAsConst(m_rows)) {
        Device* d = db->findDevice(ifName(index));
        QVERIFY2(d, qPrintable(ifName(index)));
        QCOMPARE(d->m_sInterface, QString::number(index));
        QVERIFY(prm(c, ifName(index), "ifDescr"));
        QVERIFY(db->referenceMap().contains(QString("1.3.6.1.2.1.2.2.1.2.%1").arg(index)));
    }

    // The chain: the scalar classes by GetRequest, the table by a walk, all with id 0 and the
    // read community; classes without a usable OID are never asked for.
    const QList<Request> asked = c.relay->discovery();
    QStringList names;
    for (const Request& r : asked) {
        QCOMPARE(r.community, QString(kReadCommunity));
        QCOMPARE(r.names.size(), 1);
        names << QString("%1 %2").arg(r.pdu, 0, 16).arg(r.names.first());
    }
    QStringList expected{"a0 " + kAbsent, "a0 " + kScalarsOid, "a0 " + kLldp, "a0 " + kSysUpTime,
                         "a1 " + kIfIndex};
    for (int index : qAsConst(m_rows))
        expected << QString("a1 %1.%2").arg(kIfIndex).arg(index);
    QCOMPARE(names, expected);
    QVERIFY(logLines("W: ").filter("OID '3.1.0' of device class 'TEST_REFUSED' can't be encoded").size() ==
            1);

    // A second selection finds the same devices and adds none.
    const int count = db->deviceCount();
    QVERIFY(c.engine->selectAllDevicesQuery());
    QVERIFY(QTest::qWaitFor([&] { return !discovering(c); }, kWaitMs));
    QCOMPARE(c.relay->discovery().size(), 2 * expected.size());
    QCOMPARE(db->deviceCount(), count);
}

void TestSnmpPlugin::lostDiscoveryDatagram_data()
{
    QTest::addColumn<int>("lost");
    QTest::addColumn<bool>("byTimer");
    QTest::addColumn<bool>("found");
    QTest::newRow("lost once, sent again") << 1 << false << true;
    QTest::newRow("lost twice, class given up") << 2 << false << false;
    QTest::newRow("lost once, the timer sends again") << 1 << true << true;
}

void TestSnmpPlugin::lostDiscoveryDatagram()
{
    QFETCH(int, lost);
    QFETCH(bool, byTimer);
    QFETCH(bool, found);
    Connection c;
    // Without the timer, only the test's calls of the timeout slot count.
    QVERIFY(open(c, 2, {}, QHostAddress(QHostAddress::LocalHost), byTimer ? 100 : 3600000, [&](Relay& r) {
        r.dropName = kSysUpTime;
        r.dropCount = lost;
    }));
    for (int i = 1; i <= lost; ++i) {
        QVERIFY2(QTest::qWaitFor([&] { return c.relay->dropped >= i; }, kWaitMs),
                 qPrintable(m_log->log.lines.join('\n')));
        if (!byTimer)
            QVERIFY(QMetaObject::invokeMethod(plugin(c), "slotDiscoveryTimeout", Qt::DirectConnection));
    }
    QVERIFY(QTest::qWaitFor([&] { return !discovering(c); }, kWaitMs));
    DeviceDb* db = c.engine->deviceDb();
    QCOMPARE(db->findDevice(kSystem) != nullptr, found);
    // The table after the lost class is discovered either way.
    QVERIFY(db->findDevice(ifName(m_rows.first())));
    const QStringList gaveUp =
        logLines("W: ").filter("No answer to the discovery request for '" + kSysUpTime + "'");
    QCOMPARE(gaveUp.size(), found ? 0 : 1);
}

void TestSnmpPlugin::repeatedAnswersDoNotRepeatDiscovery()
{
    Connection plain;
    QVERIFY(open(plain, 3));
    const int requests = int(plain.relay->discovery().size());
    const int devices = plain.engine->deviceDb()->deviceCount();

    // Every answer arrives twice: the copies must not start a second chain of requests.
    Connection c;
    QVERIFY(open(c, 4, {}, QHostAddress(QHostAddress::LocalHost), 0,
                 [](Relay& r) { r.duplicateAnswers = true; }));
    // The copy of the last answer comes after the end and only gets its warning.
    QVERIFY(QTest::qWaitFor(
        [&] {
            return !logLines("W: ")
                        .filter("selectDeviceResponse()] can't find device class by OID")
                        .isEmpty();
        },
        kWaitMs));
    QCOMPARE(int(c.relay->discovery().size()), requests);
    QCOMPARE(c.engine->deviceDb()->deviceCount(), devices);
}

void TestSnmpPlugin::batchedReads_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("batch");
    QTest::addColumn<bool>("refused");
    QTest::newRow("default 5") << "5" << 5 << false;
    QTest::newRow("one per request") << "1" << 1 << false;
    QTest::newRow("seven") << "7" << 7 << false;
    QTest::newRow("0 falls back to 5") << "0" << 5 << true;
    QTest::newRow("text falls back to 5") << "ten" << 5 << true;
}

void TestSnmpPlugin::batchedReads()
{
    QFETCH(QString, setting);
    QFETCH(int, batch);
    QFETCH(bool, refused);
    Connection c;
    QVERIFY(open(c, 5, {{"values per r-query", setting}}));
    const QStringList errors =
        logLines("E: ").filter("VarBindsList max size value for read-queries is invalid. Will be using the "
                               "default value 5");
    QCOMPARE(errors.size(), refused ? 1 : 0);

    // Parameters of three devices share the batches.
    const int row = m_rows.first();
    QList<QPair<QString, QString>> reads;
    for (const char* p : {"sysDescr", "sysUpTime", "sysContact", "sysName", "sysLocation"})
        reads << qMakePair(kSystem, QString(p));
    for (const char* p : {"tInt", "tGauge", "tCounter", "tOid", "tStr", "tMissing"})
        reads << qMakePair(kScalars, QString(p));
    for (const char* p : {"ifIndex", "ifDescr", "ifMtu", "ifSpeed", "ifAdminStatus", "ifOperStatus",
                          "ifInOctets", "ifOutOctets"})
        reads << qMakePair(ifName(row), QString(p));
    reads << qMakePair(kLldpDevice, QStringLiteral("lldpLocChassisIdSubtype"));
    DeviceDb* db = c.engine->deviceDb();
    QSignalSpy notices(db, &DeviceDb::signalError);
    for (const auto& r : reads)
        QVERIFY2(db->readQuery(r.first, r.second, 1), qPrintable(r.second));

    c.relay->requests.clear();
    const int total = int(reads.size());
    const int expectedRequests = (total + batch - 1) / batch;
    QVERIFY(tickOut(c, expectedRequests));
    const QList<Request> sent = c.relay->decoded();
    QCOMPARE(sent.size(), expectedRequests);
    int bindings = 0;
    for (int i = 0; i < sent.size(); ++i) {
        QCOMPARE(sent.at(i).pdu, 0xA0);
        QCOMPARE(sent.at(i).id, batch);
        QCOMPARE(sent.at(i).community, QString(kReadCommunity));
        QCOMPARE(sent.at(i).names.size(),
                 i + 1 < sent.size() ? batch : total - batch * (expectedRequests - 1));
        bindings += int(sent.at(i).names.size());
    }
    QCOMPARE(bindings, total);
    // Nothing more goes out.
    c.engine->tick();
    QCOMPARE(c.relay->requests.size(), sent.size());

    // The agent's answers land in the parameters, each by its own type.
    QVERIFY(QTest::qWaitFor([&] { return prm(c, ifName(row), "ifOutOctets")->readValid; }, kWaitMs));
    QVERIFY(QTest::qWaitFor([&] { return prm(c, kScalars, "tStr")->readValid; }, kWaitMs));
    QCOMPARE(prm(c, kScalars, "tInt")->readValue, quint32(-5));
    QVERIFY(QTest::qWaitFor([&] { return prm(c, kLldpDevice, "lldpLocChassisIdSubtype")->readValid; }, kWaitMs));
    QCOMPARE(prm(c, kLldpDevice, "lldpLocChassisIdSubtype")->readValue, quint32(4));
    QCOMPARE(prm(c, kScalars, "tGauge")->readValue, quint32(4000000000u));
    QCOMPARE(prm(c, kScalars, "tCounter")->readValue, quint32(3000000000u));
    QCOMPARE(text(prm(c, kScalars, "tOid")), QString("1.3.6.1.4.1.99.7"));
    QCOMPARE(text(prm(c, kScalars, "tStr")), QString("abc"));
    QCOMPARE(text(prm(c, kSystem, "sysLocation")), QString("vexo-lab"));
    QVERIFY(!text(prm(c, kSystem, "sysDescr")).isEmpty());
    QVERIFY(prm(c, kSystem, "sysUpTime")->readValid);
    QCOMPARE(prm(c, ifName(row), "ifIndex")->readValue, quint32(row));
    QVERIFY(!text(prm(c, ifName(row), "ifDescr")).isEmpty());
    // An object the agent does not have gives the parameter the notice 0, no value.
    Param* missing = prm(c, kScalars, "tMissing");
    QVERIFY(!missing->readValid);
    bool noticed = false;
    for (const QList<QVariant>& n : qAsConst(notices))
        noticed |= n.at(1).toInt() == missing->m_iCode && n.at(2).toInt() == int(DbEntity::InvalidParamCode);
    QVERIFY(noticed);
}

void TestSnmpPlugin::writesReachTheAgent()
{
    // A batch size of 0 falls back to the default 3 here too.
    Connection c;
    QVERIFY(open(c, 6, {{"values per w-query", "0"}}));
    QCOMPARE(
        logLines("E: ")
            .filter("VarBindsList max size value for write-queries is invalid. Will be using the default "
                    "value 3")
            .size(),
        1);
    DeviceDb* db = c.engine->deviceDb();
    c.relay->requests.clear();
    QVERIFY(db->writeQuery(kScalars, "tInt", quint32(200)));
    QVERIFY(db->writeQuery(kScalars, "tGauge", quint32(4000000001u)));
    QVERIFY(db->writeQuery(kSystem, "sysContact", QString("vexo-ops")));
    QVERIFY(db->writeQuery(kScalars, "tStr", QString("written")));
    QVERIFY(db->writeQuery(kScalars, "tBytes", QByteArray("\x01\x02", 2), QString()));
    // Numeric and text writes go in ticks of their own: two SetRequests of two bindings each.
    QVERIFY(tickOut(c, 1));
    QVERIFY(tickOut(c, 1));
    c.engine->tick();
    const QList<Request> sets = c.relay->decoded(0xA3);
    QCOMPARE(sets.size(), 2);
    QStringList names;
    for (const Request& r : sets) {
        QCOMPARE(r.id, 3);
        QCOMPARE(r.community, QString(kWriteCommunity));
        names << r.names;
    }
    names.sort();
    QCOMPARE(names, QStringList({"1.3.6.1.2.1.1.4.0", "1.3.6.1.4.1.99.1.1.0", "1.3.6.1.4.1.99.1.2.0",
                                 "1.3.6.1.4.1.99.1.5.0"}));
    QByteArray all;
    for (const QByteArray& b : qAsConst(c.relay->requests))
        all += b;
    QCOMPARE(valueTag(all, "1.3.6.1.4.1.99.1.1.0"), 0x02);
    QCOMPARE(valueTag(all, "1.3.6.1.4.1.99.1.2.0"), 0x42);
    QCOMPARE(valueTag(all, "1.3.6.1.4.1.99.1.5.0"), 0x04);
    QCOMPARE(valueTag(all, "1.3.6.1.4.1.99.1.6.0"), -1);
    QCOMPARE(logLines("E: ").filter("BYTE_ARRAY-type is not supported by SNMP").size(), 1);

    // The answers to the Sets carry what the agent took; then a read shows it afresh.
    QVERIFY(QTest::qWaitFor([&] { return text(prm(c, kScalars, "tStr")) == "written"; }, kWaitMs));
    QVERIFY(QTest::qWaitFor([&] { return prm(c, kScalars, "tInt")->readValue == 200; }, kWaitMs));
    for (Param* p : {prm(c, kScalars, "tInt"), prm(c, kScalars, "tGauge"), prm(c, kScalars, "tStr"),
                     prm(c, kSystem, "sysContact")}) {
        p->readValid = false;
        p->readValue = 0;
        p->readBytes.clear();
    }
    for (const auto& r : {qMakePair(kScalars, "tInt"), qMakePair(kScalars, "tGauge"),
                          qMakePair(kSystem, "sysContact"), qMakePair(kScalars, "tStr")})
        QVERIFY(db->readQuery(r.first, r.second, 1));
    QVERIFY(tickOut(c, 1));
    QVERIFY(QTest::qWaitFor(
        [&] { return prm(c, kScalars, "tStr")->readValid && prm(c, kSystem, "sysContact")->readValid; },
        kWaitMs));
    QCOMPARE(prm(c, kScalars, "tInt")->readValue, quint32(200));
    QCOMPARE(prm(c, kScalars, "tGauge")->readValue, quint32(4000000001u));
    QCOMPARE(text(prm(c, kSystem, "sysContact")), QString("vexo-ops"));
    QCOMPARE(text(prm(c, kScalars, "tStr")), QString("written"));
}

void TestSnmpPlugin::refusedSetIsNotStored()
{
    Connection c;
    QVERIFY(open(c, 7, {{"values per w-query", "1"}}));
    DeviceDb* db = c.engine->deviceDb();
    Param* location = prm(c, kSystem, "sysLocation");
    QVERIFY(db->readQuery(kSystem, "sysLocation", 1));
    QVERIFY(tickOut(c, 1));
    QVERIFY(QTest::qWaitFor([&] { return location->readValid; }, kWaitMs));

    // sysLocation comes from the agent's configuration, so it is not writable: the answer echoes
    // the value asked for with an error, and that value is no value of the agent.
    c.relay->requests.clear();
    QVERIFY(db->writeQuery(kSystem, "sysLocation", QString("hacked")));
    QVERIFY(tickOut(c, 1));
    const QList<Request> sets = c.relay->decoded(0xA3);
    QCOMPARE(sets.size(), 1);
    QCOMPARE(sets.first().id, 1);
    QVERIFY(QTest::qWaitFor([&] { return !logLines("W: ").filter("notWritable").isEmpty(); }, kWaitMs));
    QCOMPARE(text(location), QString("vexo-lab"));
}

void TestSnmpPlugin::trapsReachTheirConnection()
{
    Connection a;
    QVERIFY(open(a, 8));
    Connection b;
    if (!open(b, 9, {}, QHostAddress("127.0.0.2"))) {
        if (!b.relay)
            QSKIP("127.0.0.2 is not usable here");
        QFAIL("the second connection did not come up");
    }
    // Answers and traps reach only devices that have been built; these are.
    for (const Connection* c : {&a, &b}) {
        QVERIFY(prm(*c, kScalars, "tStr"));
        QVERIFY(prm(*c, kSystem, "sysUpTime"));
    }
    // One socket for both connections.
    QVERIFY(logLines("E: ").filter("Can't listen for SNMP traps").isEmpty());
    const int sockets = udpSocketsOn(m_trapPort);
    if (sockets >= 0)
        QCOMPARE(sockets, 1);

    // From 127.0.0.1: connection a only.
    QVERIFY(sendTrap({"-v2c", "-c", "public", QString("127.0.0.1:%1").arg(m_trapPort), "4321",
                      "1.3.6.1.4.1.99.0.1", "1.3.6.1.4.1.99.1.5.0", "s", "trapped", "1.3.6.1.4.1.99.1.1.0",
                      "i", "77"}));
    QVERIFY2(QTest::qWaitFor([&] { return text(prm(a, kScalars, "tStr")) == "trapped"; }, kWaitMs),
             qPrintable(m_log->log.lines.join('\n')));
    QCOMPARE(prm(a, kScalars, "tInt")->readValue, quint32(77));
    QCOMPARE(prm(a, kSystem, "sysUpTime")->readValue, quint32(4321));
    QVERIFY(!prm(b, kScalars, "tStr")->readValid);
    QVERIFY(!prm(b, kScalars, "tInt")->readValid);

    // From 127.0.0.2: connection b only.
    QUdpSocket sender;
    QVERIFY(sender.bind(QHostAddress("127.0.0.2"), 0));
    const QByteArray trap = message(1, "public",
                                    pdu(0xA7, tlv(0x02, hx("07")), 0, 0,
                                        varBind(kSysUpTime, tlv(0x43, hx("03e8"))) +
                                            varBind("1.3.6.1.6.3.1.1.4.1.0", oid("1.3.6.1.4.1.99.0.2")) +
                                            varBind("1.3.6.1.4.1.99.1.5.0", tlv(0x04, "to-b"))));
    QCOMPARE(sender.writeDatagram(trap, QHostAddress::LocalHost, m_trapPort), qint64(trap.size()));
    QVERIFY(QTest::qWaitFor([&] { return text(prm(b, kScalars, "tStr")) == "to-b"; }, kWaitMs));
    QCOMPARE(prm(b, kSystem, "sysUpTime")->readValue, quint32(1000));
    QCOMPARE(text(prm(a, kScalars, "tStr")), QString("trapped"));

    // An SNMPv1 trap changes nothing; the v2 trap behind it shows that it was taken.
    QVERIFY(sendTrap({"-v1", "-c", "public", QString("127.0.0.1:%1").arg(m_trapPort), "1.3.6.1.4.1.99",
                      "127.0.0.1", "6", "17", "1000", "1.3.6.1.4.1.99.1.1.0", "i", "5"}));
    QVERIFY(sendTrap({"-v2c", "-c", "public", QString("127.0.0.1:%1").arg(m_trapPort), "",
                      "1.3.6.1.4.1.99.0.1", "1.3.6.1.4.1.99.1.5.0", "s", "after-v1"}));
    QVERIFY(QTest::qWaitFor([&] { return text(prm(a, kScalars, "tStr")) == "after-v1"; }, kWaitMs));
    QCOMPARE(prm(a, kScalars, "tInt")->readValue, quint32(77));
}

void TestSnmpPlugin::malformedTrapsLoggedOnce_data()
{
    const QByteArray good = message(1, "public",
                                    pdu(0xA7, tlv(0x02, hx("01")), 0, 0,
                                        varBind(kSysUpTime, tlv(0x43, hx("01"))) +
                                            varBind("1.3.6.1.6.3.1.1.4.1.0", oid("1.3.6.1.4.1.99.0.1")) +
                                            varBind("1.3.6.1.4.1.99.1.5.0", tlv(0x04, "bad"))));
    QTest::addColumn<QByteArray>("datagram");
    QTest::newRow("not BER") << QByteArray("hello, agent");
    QTest::newRow("truncated") << good.left(good.size() - 3);
    QTest::newRow("huge length") << hx("30 84 7f ff ff ff 02 01 01");
    QTest::newRow("indefinite length") << hx("30 80 02 01 01 00 00");
    QTest::newRow("trailing bytes") << good + hx("00 00");
    QTest::newRow("empty") << QByteArray();
}

void TestSnmpPlugin::malformedTrapsLoggedOnce()
{
    QFETCH(QByteArray, datagram);
    // Two connections to the same host: both would take the trap.
    Connection a;
    QVERIFY(open(a, 10));
    Connection b;
    QVERIFY(open(b, 11));
    // Answers and traps reach only devices that have been built; these are.
    for (const Connection* c : {&a, &b}) {
        QVERIFY(prm(*c, kScalars, "tStr"));
        QVERIFY(prm(*c, kSystem, "sysUpTime"));
    }
    QUdpSocket sender;
    QVERIFY(sender.bind(QHostAddress::LocalHost, 0));
    QCOMPARE(sender.writeDatagram(datagram, QHostAddress::LocalHost, m_trapPort), qint64(datagram.size()));
    const QByteArray marker = message(1, "public",
                                      pdu(0xA7, tlv(0x02, hx("02")), 0, 0,
                                          varBind(kSysUpTime, tlv(0x43, hx("02"))) +
                                              varBind("1.3.6.1.6.3.1.1.4.1.0", oid("1.3.6.1.4.1.99.0.1")) +
                                              varBind("1.3.6.1.4.1.99.1.5.0", tlv(0x04, "marker"))));
    sender.writeDatagram(marker, QHostAddress::LocalHost, m_trapPort);
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     return text(prm(a, kScalars, "tStr")) == "marker" &&
                            text(prm(b, kScalars, "tStr")) == "marker";
                 },
                 kWaitMs),
             qPrintable(m_log->log.lines.join('\n')));
    const QStringList dropped = logLines("W: [ZSnmpAnalysis::parse()] Malformed SNMP message");
    QCOMPARE(dropped.size(), 1);
    QVERIFY2(dropped.first().contains("trap from 127.0.0.1:"), qPrintable(dropped.first()));
    QCOMPARE(prm(a, kSystem, "sysUpTime")->readValue, quint32(2));
}

void TestSnmpPlugin::communitiesNeverLogged()
{
    // Every line the plug-in writes, its debug dumps of requests included.
    m_log->log.setDebugMode(true);
    for (LogGroupItem* g : qAsConst(m_log->log.m_vGroupList)) {
        if (g->name.startsWith(QLatin1String("Protocol SNMP")))
            g->debug = true;
    }
    Connection c;
    QVERIFY(open(c, 12));
    DeviceDb* db = c.engine->deviceDb();
    QVERIFY(db->readQuery(kSystem, "sysName", 1));
    QVERIFY(db->writeQuery(kSystem, "sysContact", QString("someone")));
    QVERIFY(tickOut(c, 2));
    QVERIFY(QTest::qWaitFor([&] { return prm(c, kSystem, "sysName")->readValid; }, kWaitMs));

    QVERIFY(!logLines("D: Select device query string: ").isEmpty());
    QVERIFY(!logLines("D: Read param query string: ").isEmpty());
    QVERIFY(!logLines("D: Write param query string: ").isEmpty());
    QVERIFY(logLines("M: ").contains("M: read community: ********"));
    QVERIFY(logLines("M: ").contains("M: write community: ********"));
    const QString all = m_log->log.lines.join('\n');
    for (const char* secret : {kReadCommunity, kWriteCommunity}) {
        const QByteArray s(secret);
        QVERIFY2(!all.contains(QString::fromLatin1(s)), secret);
        QVERIFY2(!all.contains(QString::fromLatin1(s.toHex('.').toUpper()), Qt::CaseInsensitive), secret);
    }
}

void TestSnmpPlugin::answersFollowTheirDeviceAfterRemoval()
{
    Connection c;
    QVERIFY(open(c, 13));
    DeviceDb* db = c.engine->deviceDb();
    const int row = m_rows.last();
    const QString last = ifName(row);
    // Built in list order, so the last row is built last.
    for (const auto& dp : {qMakePair(kSystem, "sysName"), qMakePair(kScalars, "tInt"), qMakePair(last, "ifIndex")})
        QVERIFY(prm(c, dp.first, dp.second));

    // A node command removes the first device and adds one; the newcomer gets a code of its own.
    const QString added = ifName(0x63);
    QVERIFY(!db->findDevice(added));
    for (const QString& cmd : {QString("SNMP_SYSTEM-0000"), QString("snmp:SNMP_IF+0063,99")})
        QVERIFY(db->writeQuery(QStringLiteral("SERVICE_0000"), QStringLiteral("root"), cmd));
    c.engine->tick();
    QVERIFY(!db->findDevice(kSystem));
    QVERIFY(prm(c, added, "ifIndex"));
    QVERIFY(db->findDevice(added)->m_iCode != db->findDevice(last)->m_iCode);

    // The last row's answer lands on the last row, not on the newcomer.
    QVERIFY(db->readQuery(last, "ifIndex", 1));
    QVERIFY(tickOut(c, 1));
    QVERIFY(QTest::qWaitFor([&] { return prm(c, last, "ifIndex")->readValid; }, kWaitMs));
    QCOMPARE(prm(c, last, "ifIndex")->readValue, quint32(row));
    QVERIFY(!prm(c, added, "ifIndex")->readValid);
}

// Another program holds the trap port: one English line, under Qt's Russian catalogue as the client
// runs, and the connection works without traps.
void TestSnmpPlugin::takenTrapPortSaidInEnglish()
{
    QTranslator qtRu;
    QVERIFY(qtRu.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCoreApplication::installTranslator(&qtRu);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QUdpSocket holder;
    const quint16 port = freeUdpPort();
    const bool held = holder.bind(QHostAddress::LocalHost, port, QUdpSocket::DontShareAddress);
    Connection c;
    const bool opened = held && open(c, 14, {{"SNMP trap port", QString::number(port)}});
    QCoreApplication::removeTranslator(&qtRu);
    QLocale::setDefault(QLocale::c());
    QVERIFY(held);
    QVERIFY(opened);
    const QString line = QStringLiteral("E: [SnmpTrapPort::bind()] Can't listen for SNMP traps on 127.0.0.1:%1: "
                                        "Address already in use")
                             .arg(port);
    QCOMPARE(logLines("E: ").filter("Can't listen"), QStringList{line});
    QVERIFY(prm(c, kSystem, "sysName"));
}

void TestSnmpPlugin::answersOnlyForWaitingRequests_data()
{
    QTest::addColumn<QByteArray>("id");   // contents of the crafted answer's request id
    QTest::addColumn<QString>("waiting"); // a read of this parameter waits, its real answer held back
    QTest::addColumn<bool>("elsewhere");  // sent from another port of the agent's address
    QTest::addColumn<bool>("taken");

    QTest::newRow("the answer of the waiting request") << hx("01") << "ifOperStatus" << false << true;
    QTest::newRow("an id no waiting request carries") << hx("50") << "ifOperStatus" << false << false;
    QTest::newRow("an id never used") << hx("1092") << "" << false << false;
    QTest::newRow("a repeat of an answered request") << hx("01") << "" << false << false;
    QTest::newRow("an OID the waiting request did not ask") << hx("01") << "ifAdminStatus" << false << false;
    QTest::newRow("from another port of the agent's address") << hx("01") << "ifOperStatus" << true << false;
}

// A crafted answer turning an interface down is taken only as the answer of a request that waits
// for it; the real answer that comes late after a taken one is a repeat.
void TestSnmpPlugin::answersOnlyForWaitingRequests()
{
    QFETCH(QByteArray, id);
    QFETCH(QString, waiting);
    QFETCH(bool, elsewhere);
    QFETCH(bool, taken);

    Connection c;
    QVERIFY(open(c, 14, {{"values per r-query", "1"}}));
    DeviceDb* db = c.engine->deviceDb();
    const int row = m_rows.first();
    const QString dev = ifName(row);
    const QString operOid = QStringLiteral("1.3.6.1.2.1.2.2.1.8.%1").arg(row);
    Param* oper = prm(c, dev, "ifOperStatus");
    QVERIFY(db->readQuery(dev, "ifOperStatus", 1));
    QVERIFY(tickOut(c, 1));
    QVERIFY(QTest::qWaitFor([&] { return oper->readValid; }, kWaitMs));
    const quint32 real = oper->readValue;
    QVERIFY(real != 2);
    m_log->log.lines.clear();

    m_log->log.setDebugMode(true);
    for (LogGroupItem* g : qAsConst(m_log->log.m_vGroupList)) {
        if (g->name == QLatin1String("Protocol SNMP: parsing"))
            g->debug = true;
    }
    Param* asked = waiting.isEmpty() ? nullptr : prm(c, dev, waiting);
    if (asked) {
        asked->readValid = false;
        c.relay->holdAnswers = true;
        QVERIFY(db->readQuery(dev, waiting, 1));
        QVERIFY(tickOut(c, 1));
        QVERIFY(QTest::qWaitFor([&] { return c.relay->held.size() == 1; }, kWaitMs));
    }

    const QByteArray down =
        message(1, kReadCommunity, pdu(0xA2, tlv(0x02, id), 0, 0, varBind(operOid, integer(0x02, "02"))));
    const QString dropLine = QStringLiteral("D: [Vexoproto_snmp_plugin] answer from %1:%2: no request %3 "
                                            "waits for '%4'; the binding is dropped")
                                 .arg(c.node->url())
                                 .arg(c.relay->port())
                                 .arg(id.toHex().toInt(nullptr, 16))
                                 .arg(operOid);
    if (elsewhere)
        c.relay->toEngineFromElsewhere(down);
    else
        c.relay->toEngine(down);
    if (taken)
        QVERIFY(QTest::qWaitFor([&] { return oper->readValue == 2; }, kWaitMs));
    else if (!elsewhere)
        QVERIFY(QTest::qWaitFor([&] { return logLines("D: ").contains(dropLine); }, kWaitMs));

    // The real answer, late: taken when nothing took its place.
    c.relay->release();
    if (asked)
        QVERIFY(QTest::qWaitFor([&] { return asked->readValid; }, kWaitMs));
    if (taken)
        QVERIFY(QTest::qWaitFor([&] { return logLines("D: ").contains(dropLine); }, kWaitMs));
    QCOMPARE(oper->readValue, taken ? quint32(2) : real);
    // One binding dropped: the crafted one, or the real one that came after it was taken.
    QCOMPARE(int(logLines("D: ").count(dropLine)), elsewhere ? 0 : 1);
}

// The agent's answers arrive twice: each value is taken once.
void TestSnmpPlugin::repeatedAnswerTakenOnce()
{
    Connection c;
    QVERIFY(open(c, 15));
    m_log->log.setDebugMode(true);
    for (LogGroupItem* g : qAsConst(m_log->log.m_vGroupList)) {
        if (g->name == QLatin1String("Protocol SNMP: parsing"))
            g->debug = true;
    }
    c.relay->duplicateAnswers = true;
    DeviceDb* db = c.engine->deviceDb();
    Device* system = db->findDevice(kSystem);
    QVERIFY(prm(c, kSystem, "sysName"));
    QSignalSpy read(system, &Device::signalParamHasRead);
    QVERIFY(db->readQuery(kSystem, "sysName", 1));
    QVERIFY(db->readQuery(kSystem, "sysLocation", 1));
    QVERIFY(tickOut(c, 1));
    const QStringList repeats{"1.3.6.1.2.1.1.5.0", "1.3.6.1.2.1.1.6.0"};
    QVERIFY(QTest::qWaitFor([&] { return logLines("D: ").filter("waits for").size() == 2; }, kWaitMs));
    for (const QString& oid : repeats)
        QCOMPARE(logLines("D: ").filter("no request 5 waits for '" + oid + "'").size(), 1);
    QCOMPARE(read.count(), 2);
    QCOMPARE(text(prm(c, kSystem, "sysLocation")), QString("vexo-lab"));
}

void TestSnmpPlugin::discoveryStopsAtTheHostBound_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("beyond");
    QTest::newRow("a table that fits") << 8000 << false;
    QTest::newRow("a table beyond the bound") << 9000 << true;
}

// An agent whose table has more rows than a host may have devices: the walk ends at the bound with
// one line, and the connection goes on.
void TestSnmpPlugin::discoveryStopsAtTheHostBound()
{
    QFETCH(int, rows);
    QFETCH(bool, beyond);
    Connection c;
    QVERIFY(open(c, 16, {}, QHostAddress(QHostAddress::LocalHost), 0,
                 [rows](Relay& r) { r.syntheticRows = rows; }));
    // Thousands of round trips: the loop runs until the sockets have served them.
    QEventLoop loop;
    QTimer check;
    connect(&check, &QTimer::timeout, &loop, [&] {
        if (!discovering(c))
            loop.quit();
    });
    QTimer::singleShot(6 * kWaitMs, &loop, &QEventLoop::quit);
    check.start(1);
    loop.exec();
    QVERIFY(!discovering(c));
    DeviceDb* db = c.engine->deviceDb();
    const QStringList bound =
        logLines("E: ").filter("announces more than 8192 devices: the rest are dropped");
    int asked = 0;
    for (const Request& r : c.relay->discovery())
        if (r.names.value(0).startsWith(kIfIndex + "."))
            asked = qMax(asked, r.names.value(0).section('.', -1).toInt());
    if (beyond) {
        QCOMPARE(db->deviceCount(), 8192);
        QCOMPARE(bound.size(), 1);
        // No row is asked for past the one that found the database full.
        QVERIFY2(asked < 8192, qPrintable(QString::number(asked)));
    } else {
        QCOMPARE(bound.size(), 0);
        QVERIFY(db->findDevice(ifName(rows)));
        QCOMPARE(asked, rows);
    }
    QVERIFY(db->findDevice(ifName(1)));
    QVERIFY(db->readQuery(ifName(1), "ifIndex", 1));
    QVERIFY(tickOut(c, 1));
    QVERIFY(QTest::qWaitFor([&] { return prm(c, ifName(1), "ifIndex")->readValid; }, kWaitMs));
}

QTEST_GUILESS_MAIN(TestSnmpPlugin)
#include "tst_snmpplugin.moc"
