// Interoperability with net-snmp's tools and agent, all on 127.0.0.1: our requests must match
// what snmpget and snmpset send, net-snmp must read our values as we meant them, and we must
// read what snmptrap and a real snmpd send.
#include "snmptestsupport.h"
#include "zasn1berencoding.h"
#include "zsnmpanalysis.h"
#include "zsnmpsynthesis.h"

#include <QHostAddress>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

using namespace snmp;

static const char* kBase = "1.3.6.1.4.1.99.1";

class TestSnmpInterop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void getRequestsMatchNetSnmp();
    void setRequestMatchesNetSnmp();
    void netSnmpReadsOurValues();
    void trapsFromNetSnmp();
    void agentAnswersReads();
    void agentAcceptsOurSets();
    void agentErrors();
    void agentWalk();

private:
    QString tool(const QString& name) const;
    QProcessEnvironment environment() const;
    // Runs a tool against a loopback socket of ours and returns the first datagram it sends.
    QByteArray capture(const QString& program, QStringList args, QProcess& process, QUdpSocket& socket,
                       QHostAddress* sender = nullptr, quint16* senderPort = nullptr);
    // One request to the agent and its answer, empty when none came within waits x 100 ms.
    QByteArray exchange(const AsciiZ& request, int waits = 20);
    static int requestIdOf(const QByteArray& message);

    QTemporaryDir m_dir;
    QProcess m_agent;
    quint16 m_agentPort = 0;
    bool m_agentUp = false;
};

QString TestSnmpInterop::tool(const QString& name) const
{
    QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(name, {"/usr/sbin", "/usr/local/sbin", "/usr/bin"});
    return path;
}

QProcessEnvironment TestSnmpInterop::environment() const
{
    // Keep the tools away from the user's and the system's configuration and state.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("SNMP_PERSISTENT_DIR", m_dir.path() + "/persist");
    env.insert("SNMPCONFPATH", m_dir.path());
    env.insert("MIBS", "");
    return env;
}

int TestSnmpInterop::requestIdOf(const QByteArray& message)
{
    ZSnmpAnalysis decoder;
    EventRecorder events;
    decoder.setListener(&events);
    if (!decoder.parse(message.constData(), message.size()) || events.events.size() < 4)
        return -1;
    return events.events.at(3).mid(4).toInt();
}

void TestSnmpInterop::initTestCase()
{
    QVERIFY(m_dir.isValid());
    for (const char* name : {"snmpget", "snmpgetnext", "snmpset", "snmptrap", "snmpd"}) {
        if (tool(name).isEmpty())
            QSKIP(qPrintable(QString("%1 is not installed").arg(name)));
    }

    QFile conf(m_dir.path() + "/snmpd.conf");
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write("rocommunity public 127.0.0.1\n"
               "rwcommunity private 127.0.0.1\n"
               "sysLocation lab\n"
               "override -rw 1.3.6.1.4.1.99.1.1.0 integer -5\n"
               "override -rw 1.3.6.1.4.1.99.1.2.0 unsigned 4000000000\n"
               "override 1.3.6.1.4.1.99.1.3.0 counter 3000000000\n"
               "override 1.3.6.1.4.1.99.1.4.0 object_id 1.3.6.1.4.1.99.7\n"
               "override 1.3.6.1.4.1.99.1.5.0 octet_str abc\n");
    conf.close();

    QUdpSocket probe;
    QVERIFY(probe.bind(QHostAddress::LocalHost, 0));
    m_agentPort = probe.localPort();
    probe.close();

    m_agent.setProcessEnvironment(environment());
    m_agent.setProcessChannelMode(QProcess::MergedChannels);
    m_agent.start(tool("snmpd"), {"-f", "-Lo", "-C", "-c", conf.fileName(), "-p", m_dir.path() + "/snmpd.pid",
                                  QString("udp:127.0.0.1:%1").arg(m_agentPort)});
    QVERIFY(m_agent.waitForStarted());

    // The agent is up once it answers.
    ZSnmpSynthesis snmp;
    snmp.setReadCommunity("public");
    AsciiZ request;
    QVERIFY(snmp.queryGetRequest(1, az("1.3.6.1.2.1.1.3.0"), request, false));
    for (int attempt = 0; attempt < 50 && !m_agentUp; ++attempt)
        m_agentUp = !exchange(request, 2).isEmpty();
}

void TestSnmpInterop::cleanupTestCase()
{
    if (m_agent.state() != QProcess::NotRunning) {
        m_agent.terminate();
        if (!m_agent.waitForFinished(5000))
            m_agent.kill();
        m_agent.waitForFinished(5000);
    }
}

QByteArray TestSnmpInterop::capture(const QString& program, QStringList args, QProcess& process,
                                    QUdpSocket& socket, QHostAddress* sender, quint16* senderPort)
{
    if (!socket.bind(QHostAddress::LocalHost, 0))
        return QByteArray();
    for (QString& a : args)
        a.replace("PORT", QString::number(socket.localPort()));
    process.setProcessEnvironment(environment());
    process.start(tool(program), args);
    if (!process.waitForStarted())
        return QByteArray();
    for (int i = 0; i < 100 && !socket.hasPendingDatagrams(); ++i)
        socket.waitForReadyRead(100);
    if (!socket.hasPendingDatagrams())
        return QByteArray();
    QByteArray datagram(int(socket.pendingDatagramSize()), '\0');
    socket.readDatagram(datagram.data(), datagram.size(), sender, senderPort);
    return datagram;
}

static void stop(QProcess& process)
{
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
    }
}

QByteArray TestSnmpInterop::exchange(const AsciiZ& request, int waits)
{
    QUdpSocket socket;
    if (!socket.bind(QHostAddress::LocalHost, 0))
        return QByteArray();
    socket.writeDatagram(request.data(), request.length(), QHostAddress::LocalHost, m_agentPort);
    for (int i = 0; i < waits && !socket.hasPendingDatagrams(); ++i)
        socket.waitForReadyRead(100);
    if (!socket.hasPendingDatagrams())
        return QByteArray();
    QByteArray datagram(int(socket.pendingDatagramSize()), '\0');
    socket.readDatagram(datagram.data(), datagram.size());
    return datagram;
}

void TestSnmpInterop::getRequestsMatchNetSnmp()
{
    for (const bool next : {false, true}) {
        QProcess process;
        QUdpSocket socket;
        const QByteArray sent = capture(next ? "snmpgetnext" : "snmpget",
                                        {"-v2c", "-c", "public", "-r0", "-t5", "127.0.0.1:PORT",
                                         "1.3.6.1.2.1.1.1.0", "1.3.6.1.4.1.99.128.16383"},
                                        process, socket);
        stop(process);
        QVERIFY(!sent.isEmpty());
        const int id = requestIdOf(sent);
        QVERIFY(id > 0);

        ZSnmpSynthesis snmp;
        snmp.setReadCommunity("public");
        AsciiZ bindings, ours;
        QVERIFY(snmp.addVarBind_NullValue(az("1.3.6.1.2.1.1.1.0"), bindings));
        QVERIFY(snmp.addVarBind_NullValue(az("1.3.6.1.4.1.99.128.16383"), bindings));
        QVERIFY(snmp.queryMultiGetRequest(id, bindings, ours, next));
        QCOMPARE(bytesOf(ours).toHex(' '), sent.toHex(' '));
    }
}

void TestSnmpInterop::setRequestMatchesNetSnmp()
{
    struct Value {
        const char* type;
        const char* text;
        Asn1BlockCode code;
        int value;
    };
    const Value values[] = {
        {"i", "-1", BER_INTEGER, -1},
        {"i", "200", BER_INTEGER, 200},
        {"i", "127", BER_INTEGER, 127},
        {"i", "128", BER_INTEGER, 128},
        {"i", "32768", BER_INTEGER, 32768},
        {"i", "-129", BER_INTEGER, -129},
        {"i", "-2147483648", BER_INTEGER, INT_MIN},
        {"i", "2147483647", BER_INTEGER, INT_MAX},
        {"u", "0", BER_GAUGE32, 0},
        {"u", "200", BER_GAUGE32, 200},
        {"u", "4294967295", BER_GAUGE32, -1},
        {"t", "1234", BER_TIME_TICKS, 1234},
        {"t", "2147483648", BER_TIME_TICKS, INT_MIN},
        {"a", "10.0.0.1", BER_IP_ADDRESS, 0x0A000001},
    };
    QStringList args{"-v2c", "-c", "private", "-r0", "-t5", "127.0.0.1:PORT"};
    ZSnmpSynthesis snmp;
    snmp.setWriteCommunity("private");
    AsciiZ bindings;
    int i = 0;
    for (const Value& v : values) {
        const QString name = QString("%1.%2.0").arg(kBase).arg(++i);
        args << name << v.type << v.text;
        QVERIFY(snmp.addVarBind_IntValue(az(name.toLatin1()), v.value, bindings, v.code));
    }
    const QString textName = QString("%1.%2.0").arg(kBase).arg(++i);
    args << textName << "s"
         << "hello";
    QVERIFY(snmp.addVarBind_StrValue(az(textName.toLatin1()), az("hello"), bindings));

    QProcess process;
    QUdpSocket socket;
    const QByteArray sent = capture("snmpset", args, process, socket);
    stop(process);
    QVERIFY(!sent.isEmpty());
    AsciiZ ours;
    QVERIFY(snmp.queryMultiSetRequest(requestIdOf(sent), bindings, ours));
    QCOMPARE(bytesOf(ours).toHex(' '), sent.toHex(' '));
}

void TestSnmpInterop::netSnmpReadsOurValues()
{
    QStringList args{"-v2c", "-c", "public", "-On", "-r0", "-t5", "127.0.0.1:PORT"};
    for (int i = 1; i <= 11; ++i)
        args << QString("%1.%2.0").arg(kBase).arg(i);
    QProcess process;
    QUdpSocket socket;
    QHostAddress peer;
    quint16 peerPort = 0;
    const QByteArray sent = capture("snmpget", args, process, socket, &peer, &peerPort);
    QVERIFY(!sent.isEmpty());
    const int id = requestIdOf(sent);

    // A GetResponse built from our encoder's blocks.
    ZAsn1BerEncoding ber;
    ZSnmpSynthesis snmp;
    AsciiZ bindings;
    auto name = [](int i) { return az(QString("%1.%2.0").arg(kBase).arg(i).toLatin1()); };
    QVERIFY(snmp.addVarBind_IntValue(name(1), -1, bindings, BER_INTEGER));
    QVERIFY(snmp.addVarBind_IntValue(name(2), 200, bindings, BER_INTEGER));
    QVERIFY(snmp.addVarBind_IntValue(name(3), INT_MIN, bindings, BER_INTEGER));
    QVERIFY(snmp.addVarBind_IntValue(name(4), 200, bindings, BER_GAUGE32));
    QVERIFY(snmp.addVarBind_IntValue(name(5), -1, bindings, BER_GAUGE32));
    QVERIFY(snmp.addVarBind_IntValue(name(6), int(3000000000u), bindings, BER_COUNTER32));
    QVERIFY(snmp.addVarBind_IntValue(name(7), 1234, bindings, BER_TIME_TICKS));
    QVERIFY(snmp.addVarBind_IntValue(name(8), -1, bindings, BER_COUNTER64));
    QVERIFY(snmp.addVarBind_IntValue(name(9), 0x0A000001, bindings, BER_IP_ADDRESS));
    QVERIFY(snmp.addVarBind_StrValue(name(10), az("hello"), bindings));
    AsciiZ oidBinding;
    QVERIFY(ber.addBerByOidString(name(11), oidBinding));
    QVERIFY(ber.addBerByOidString(az("1.3.6.1.4.1.99.7"), oidBinding));
    ber.putIntoContainer(oidBinding, BER_SEQUENCE, bindings);

    AsciiZ pduContent, list, msgContent, answer;
    ber.addBerByInteger(BER_INTEGER, id, pduContent);
    ber.addBerByInteger(BER_INTEGER, 0, pduContent);
    ber.addBerByInteger(BER_INTEGER, 0, pduContent);
    ber.putIntoContainer(bindings, BER_SEQUENCE, pduContent);
    ber.addBerByInteger(BER_INTEGER, 1, msgContent);
    ber.addBerByOctetString(az("public"), msgContent);
    ber.putIntoContainer(pduContent, BER_GET_RESPONSE, msgContent);
    ber.putIntoContainer(msgContent, BER_SEQUENCE, answer);
    QCOMPARE(socket.writeDatagram(answer.data(), answer.length(), peer, peerPort), qint64(answer.length()));

    QVERIFY(process.waitForFinished(10000));
    const QString out = QString::fromLatin1(process.readAllStandardOutput());
    const QStringList expected{"INTEGER: -1",       "INTEGER: 200",          "INTEGER: -2147483648",
                               "Gauge32: 200",      "Gauge32: 4294967295",   "Counter32: 3000000000",
                               "Timeticks: (1234)", "Counter64: 4294967295", "IpAddress: 10.0.0.1",
                               "STRING: \"hello\"", "OID: .1.3.6.1.4.1.99.7"};
    const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QVERIFY2(lines.at(i).startsWith(QString(".%1.%2.0 = %3").arg(kBase).arg(i + 1).arg(expected.at(i))),
                 qPrintable(lines.at(i)));
    }
}

void TestSnmpInterop::trapsFromNetSnmp()
{
    {
        QProcess process;
        QUdpSocket socket;
        const QByteArray sent =
            capture("snmptrap",
                    {"-v2c", "-c", "public", "127.0.0.1:PORT", "1234", "1.3.6.1.4.1.99.0.1",
                     "1.3.6.1.4.1.99.1.1.0", "i", "-7", "1.3.6.1.4.1.99.1.2.0", "s", "ab",
                     "1.3.6.1.4.1.99.1.3.0", "u", "200", "1.3.6.1.4.1.99.1.4.0", "a", "10.0.0.5"},
                    process, socket);
        stop(process);
        QVERIFY(!sent.isEmpty());
        ZSnmpAnalysis decoder;
        TrapV1Recorder v1;
        TrapV2Recorder v2;
        decoder.setListener(&v1);
        decoder.setListener(&v2);
        QVERIFY(decoder.parse(sent.constData(), sent.size()));
        QVERIFY(v1.calls.isEmpty());
        QCOMPARE(v2.calls.mid(3),
                 QStringList({"trapTime(1.3.6.1.2.1.1.3.0,1234)",
                              "trapOid(1.3.6.1.6.3.1.1.4.1.0,1.3.6.1.4.1.99.0.1)",
                              "int(1.3.6.1.4.1.99.1.1.0,-7)", "str(1.3.6.1.4.1.99.1.2.0,6162)",
                              "int(1.3.6.1.4.1.99.1.3.0,200)", "ip(1.3.6.1.4.1.99.1.4.0,0a000005)"}));
    }
    {
        QProcess process;
        QUdpSocket socket;
        const QByteArray sent = capture("snmptrap",
                                        {"-v1", "-c", "public", "127.0.0.1:PORT", "1.3.6.1.4.1.99",
                                         "127.0.0.1", "6", "17", "1000", "1.3.6.1.4.1.99.2.1", "i", "-2"},
                                        process, socket);
        stop(process);
        QVERIFY(!sent.isEmpty());
        ZSnmpAnalysis decoder;
        TrapV1Recorder v1;
        TrapV2Recorder v2;
        decoder.setListener(&v1);
        decoder.setListener(&v2);
        QVERIFY(decoder.parse(sent.constData(), sent.size()));
        QVERIFY(v2.calls.isEmpty());
        QCOMPARE(v1.calls, QStringList({"enterprise(1.3.6.1.4.1.99)", "agent(7f000001)", "generic(6)",
                                        "specific(17)", "time(1000)", "int(1.3.6.1.4.1.99.2.1,-2)"}));
    }
}

// Decodes an answer of the agent with a GetResponse listener.
static QStringList decodeAnswer(const QByteArray& answer)
{
    ZSnmpAnalysis decoder;
    GetResponseRecorder answers;
    decoder.setListener(&answers);
    if (!decoder.parse(answer.constData(), answer.size()))
        return {"malformed: " + decoder.lastError()};
    return answers.calls;
}

void TestSnmpInterop::agentAnswersReads()
{
    if (!m_agentUp)
        QFAIL(qPrintable("snmpd did not answer: " + QString::fromLatin1(m_agent.readAll())));
    ZSnmpSynthesis snmp;
    snmp.setReadCommunity("public");
    AsciiZ bindings, request;
    for (const char* o :
         {"1.3.6.1.2.1.1.6.0", "1.3.6.1.2.1.1.3.0", "1.3.6.1.2.1.1.9.9.9", "1.3.6.1.4.1.99.1.1.0",
          "1.3.6.1.4.1.99.1.2.0", "1.3.6.1.4.1.99.1.3.0", "1.3.6.1.4.1.99.1.4.0", "1.3.6.1.4.1.99.1.5.0"})
        QVERIFY(snmp.addVarBind_NullValue(az(o), bindings));
    QVERIFY(snmp.queryMultiGetRequest(41, bindings, request, false));
    const QStringList calls = decodeAnswer(exchange(request));
    QCOMPARE(calls.size(), 11);
    QCOMPARE(calls.mid(0, 5), QStringList({"requestId(41)", "errorState(0)", "errorIndex(0)",
                                           "str(1.3.6.1.2.1.1.6.0,6c6162)", calls.at(4)}));
    QVERIFY2(calls.at(4).startsWith("ticks(1.3.6.1.2.1.1.3.0,"), qPrintable(calls.at(4)));
    QCOMPARE(calls.mid(5),
             QStringList({"null(1.3.6.1.2.1.1.9.9.9)", "int(1.3.6.1.4.1.99.1.1.0,-5)",
                          QString("int(1.3.6.1.4.1.99.1.2.0,%1)").arg(int(4000000000u)),
                          QString("int(1.3.6.1.4.1.99.1.3.0,%1)").arg(int(3000000000u)),
                          "oid(1.3.6.1.4.1.99.1.4.0,1.3.6.1.4.1.99.7)", "str(1.3.6.1.4.1.99.1.5.0,616263)"}));
}

void TestSnmpInterop::agentAcceptsOurSets()
{
    if (!m_agentUp)
        QSKIP("snmpd is not answering");
    ZSnmpSynthesis snmp;
    snmp.setReadCommunity("public");
    snmp.setWriteCommunity("private");
    AsciiZ readBindings, read;
    QVERIFY(snmp.addVarBind_NullValue(az("1.3.6.1.4.1.99.1.1.0"), readBindings));
    QVERIFY(snmp.addVarBind_NullValue(az("1.3.6.1.4.1.99.1.2.0"), readBindings));
    QVERIFY(snmp.addVarBind_NullValue(az("1.3.6.1.2.1.1.4.0"), readBindings));
    QVERIFY(snmp.queryMultiGetRequest(7, readBindings, read, false));

    struct Step {
        int integer;
        int gauge;
        const char* contact;
    };
    // 200 must arrive as 200 (not -56), -1 as -1, and 4000000000 as a positive Gauge32.
    for (const Step& s : {Step{200, 200, "vexo"}, Step{-1, int(4000000000u), ""}, Step{128, 0, "x"}}) {
        AsciiZ bindings, set;
        QVERIFY(snmp.addVarBind_IntValue(az("1.3.6.1.4.1.99.1.1.0"), s.integer, bindings, BER_INTEGER));
        QVERIFY(snmp.addVarBind_IntValue(az("1.3.6.1.4.1.99.1.2.0"), s.gauge, bindings, BER_GAUGE32));
        QVERIFY(snmp.addVarBind_StrValue(az("1.3.6.1.2.1.1.4.0"), az(s.contact), bindings));
        QVERIFY(snmp.queryMultiSetRequest(3, bindings, set));
        const QStringList setAnswer = decodeAnswer(exchange(set));
        QCOMPARE(setAnswer.mid(0, 3), QStringList({"requestId(3)", "errorState(0)", "errorIndex(0)"}));

        const QStringList readAnswer = decodeAnswer(exchange(read));
        QCOMPARE(
            readAnswer.mid(3),
            QStringList({QString("int(1.3.6.1.4.1.99.1.1.0,%1)").arg(s.integer),
                         QString("int(1.3.6.1.4.1.99.1.2.0,%1)").arg(s.gauge),
                         QString("str(1.3.6.1.2.1.1.4.0,%1)").arg(QString(QByteArray(s.contact).toHex()))}));
    }

    // The single-binding Set builders too.
    AsciiZ one, text;
    QVERIFY(snmp.querySetRequest(1, az("1.3.6.1.4.1.99.1.1.0"), 300, one, BER_INTEGER));
    QCOMPARE(decodeAnswer(exchange(one)).value(3), QString("int(1.3.6.1.4.1.99.1.1.0,300)"));
    QVERIFY(snmp.querySetRequest(1, az("1.3.6.1.2.1.1.4.0"), "ops", text));
    QCOMPARE(decodeAnswer(exchange(text)).value(3), QString("str(1.3.6.1.2.1.1.4.0,6f7073)"));
}

void TestSnmpInterop::agentErrors()
{
    if (!m_agentUp)
        QSKIP("snmpd is not answering");
    ZSnmpSynthesis snmp;
    snmp.setWriteCommunity("private");
    // wrongType (7) for a Gauge32 on an INTEGER object, notWritable (17) for a read-only one.
    AsciiZ wrongType, notWritable;
    QVERIFY(snmp.querySetRequest(11, az("1.3.6.1.4.1.99.1.1.0"), 5, wrongType, BER_GAUGE32));
    QCOMPARE(decodeAnswer(exchange(wrongType)).mid(0, 3),
             QStringList({"requestId(11)", "errorState(7)", "errorIndex(1)"}));
    AsciiZ bindings;
    QVERIFY(snmp.addVarBind_IntValue(az("1.3.6.1.4.1.99.1.1.0"), 9, bindings, BER_INTEGER));
    QVERIFY(snmp.addVarBind_IntValue(az("1.3.6.1.2.1.1.7.0"), 72, bindings, BER_INTEGER));
    QVERIFY(snmp.queryMultiSetRequest(12, bindings, notWritable));
    const QStringList calls = decodeAnswer(exchange(notWritable));
    QCOMPARE(calls.mid(0, 3), QStringList({"requestId(12)", "errorState(17)", "errorIndex(2)"}));
    QCOMPARE(calls.size(), 5); // the bindings still come back

    // A wrong community gets no answer at all.
    ZSnmpSynthesis stranger;
    AsciiZ request;
    QVERIFY(stranger.queryGetRequest(1, az("1.3.6.1.2.1.1.3.0"), request, false));
    QVERIFY(exchange(request, 5).isEmpty());
}

void TestSnmpInterop::agentWalk()
{
    if (!m_agentUp)
        QSKIP("snmpd is not answering");
    ZSnmpSynthesis snmp;
    snmp.setReadCommunity("public");
    // The walk of the override objects, then off the end of the view.
    QStringList names;
    QByteArray next = "1.3.6.1.4.1.99.1";
    for (int i = 0; i < 5; ++i) {
        AsciiZ request;
        QVERIFY(snmp.queryGetRequest(0, az(next), request, true));
        const QStringList calls = decodeAnswer(exchange(request));
        QCOMPARE(calls.size(), 4);
        const QString call = calls.at(3);
        next = call.section('(', 1).section(',', 0, 0).toLatin1();
        names << QString(next);
    }
    QCOMPARE(names, QStringList({"1.3.6.1.4.1.99.1.1.0", "1.3.6.1.4.1.99.1.2.0", "1.3.6.1.4.1.99.1.3.0",
                                 "1.3.6.1.4.1.99.1.4.0", "1.3.6.1.4.1.99.1.5.0"}));
    AsciiZ last;
    QVERIFY(snmp.queryGetRequest(0, az("2.39.1"), last, true));
    QCOMPARE(decodeAnswer(exchange(last)).value(3), QString("null(2.39.1)")); // endOfMibView
}

QTEST_GUILESS_MAIN(TestSnmpInterop)
#include "tst_snmpinterop.moc"
