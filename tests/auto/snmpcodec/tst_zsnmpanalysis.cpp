#include "snmptestsupport.h"
#include "zsnmpbp_fabric.h"
#include "zsnmpanalysis.h"
#include "zsnmpsynthesis.h"

#include <QtTest>

#include <climits>

using namespace snmp;

static const char* kDescr = "1.3.6.1.2.1.1.1.0";
static const char* kUpTime = "1.3.6.1.2.1.1.3.0";
static const char* kName = "1.3.6.1.2.1.1.5.0";
static const char* kTrapOid = "1.3.6.1.6.3.1.1.4.1.0";

class TestZSnmpAnalysis : public QObject
{
    Q_OBJECT

private slots:
    void blockParsers_data();
    void blockParsers();
    void getResponseEvents();
    void values_data();
    void values();
    void oidTexts_data();
    void oidTexts();
    void lengthForms();
    void nullLikeValues();
    void errorResponseStillReportsBindings();
    void otherPdusReachNoBinding_data();
    void otherPdusReachNoBinding();
    void trapV2();
    void trapV1();
    void trapsGoToTheirListener();
    void suitability();
    void noStaleBindingAcrossMessages();
    void unknownBlocks();
    void malformed_data();
    void malformed();
    void everyTruncationIsRefused();
    void decodesAfterMalformed();
    void encoderRoundTrip();
    void encodedOidsDecodeBack_data();
    void encodedOidsDecodeBack();
};

void TestZSnmpAnalysis::blockParsers_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("value"); // empty for a container

    QTest::newRow("INTEGER FF") << 0x02 << hx("FF") << "-1";
    QTest::newRow("INTEGER 00 C8") << 0x02 << hx("00 C8") << "200";
    QTest::newRow("Counter32 FF") << 0x41 << hx("FF") << "255";
    QTest::newRow("Gauge32 00 FF FF FF FF") << 0x42 << hx("00 FF FF FF FF") << "-1";
    QTest::newRow("OCTET STRING") << 0x04 << hx("61 00 62") << "610062";
    QTest::newRow("OID") << 0x06 << hx("2B 06 01 04 01 81 00") << "1.3.6.1.4.1.128";
    QTest::newRow("OID 2.40") << 0x06 << hx("78") << "2.40";
    QTest::newRow("IpAddress") << 0x40 << hx("C0 A8 00 01") << QString::number(int(0xC0A80001u));
    QTest::newRow("TimeTicks") << 0x43 << hx("FF") << "255";
    QTest::newRow("Counter64") << 0x46 << hx("01 00 00 00 00") << "4294967296";
    QTest::newRow("UInteger32") << 0x47 << hx("00 80") << "128";
    QTest::newRow("SEQUENCE") << 0x30 << hx("02 01 01") << "";
    QTest::newRow("GetResponse") << 0xA2 << hx("02 01 01") << "";
    QTest::newRow("Trap") << 0xA4 << hx("02 01 01") << "";
    QTest::newRow("SNMPv2-Trap") << 0xA7 << hx("02 01 01") << "";
    QTest::newRow("GetRequest") << 0xA0 << hx("02 01 01") << "";
    QTest::newRow("Opaque") << 0x44 << hx("01 02") << "skipped";
    QTest::newRow("noSuchObject") << 0x80 << hx("01") << "skipped";
}

void TestZSnmpAnalysis::blockParsers()
{
    QFETCH(int, tag);
    QFETCH(QByteArray, content);
    QFETCH(QString, value);
    ZSnmpBP_Fabric fabric;
    // Byte by byte, and again whole, with the same parser reused.
    for (int round = 0; round < 2; ++round) {
        ZSnmpBlockParser* parser = fabric.createBlockParser(uchar(tag), content.size());
        QCOMPARE(int(parser->getBlockCode()), tag);
        QCOMPARE(parser->getLength(), content.size());
        const uchar* bytes = reinterpret_cast<const uchar*>(content.constData());
        bool taken = true;
        if (round == 0) {
            for (int i = 0; i < content.size() && taken; ++i)
                taken = parser->takeChar(bytes[i]);
        } else {
            taken = parser->takeContent(bytes, content.size());
        }
        QCOMPARE(taken, !value.isEmpty());
        QString got = "skipped";
        if (auto* p = dynamic_cast<ZSnmpBP_0x02*>(parser))
            got = QString::number(p->getValue());
        else if (auto* p = dynamic_cast<ZSnmpBP_0x04*>(parser))
            got = QString(bytesOf(p->getValue()).toHex());
        else if (auto* p = dynamic_cast<ZSnmpBP_0x06*>(parser))
            got = QString(bytesOf(p->getOidSring()));
        else if (auto* p = dynamic_cast<ZSnmpBP_0x40*>(parser))
            got = QString::number(p->getValue());
        else if (auto* p = dynamic_cast<ZSnmpBP_0x43*>(parser))
            got = QString::number(p->getValue());
        else if (auto* p = dynamic_cast<ZSnmpBP_0x46*>(parser))
            got = QString::number(p->getValue());
        if (!value.isEmpty())
            QCOMPARE(got, value);
    }
}

void TestZSnmpAnalysis::getResponseEvents()
{
    const QByteArray msg =
        getResponse(5, varBind(kDescr, tlv(0x04, "hello")) + varBind(kUpTime, integer(0x43, "04 D2")) +
                           varBind(kName, integer(0x02, "07")));
    ZSnmpAnalysis decoder;
    EventRecorder events;
    GetResponseRecorder answers;
    decoder.setListener(&events);
    decoder.setListener(&answers);
    QVERIFY(decoder.parse(msg.constData(), msg.size()));
    QCOMPARE(events.events, QStringList({"version:1", "community:public", "pdu:a2", "int:5", "int:0", "int:0",
                                         "oid:1.3.6.1.2.1.1.1.0", "str:68656c6c6f", "oid:1.3.6.1.2.1.1.3.0",
                                         "ticks:1234", "oid:1.3.6.1.2.1.1.5.0", "int:7"}));
    QCOMPARE(answers.calls, QStringList({"requestId(5)", "errorState(0)", "errorIndex(0)",
                                         "str(1.3.6.1.2.1.1.1.0,68656c6c6f)", "ticks(1.3.6.1.2.1.1.3.0,1234)",
                                         "int(1.3.6.1.2.1.1.5.0,7)"}));
    QVERIFY(events.isMsgSuitable());
}

void TestZSnmpAnalysis::values_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("call");

    // INTEGER is signed; the application types are not.
    QTest::newRow("int FF") << integer(0x02, "FF") << "int(N,-1)";
    QTest::newRow("int C8") << integer(0x02, "C8") << "int(N,-56)";
    QTest::newRow("int 00 C8") << integer(0x02, "00 C8") << "int(N,200)";
    QTest::newRow("int 80") << integer(0x02, "80") << "int(N,-128)";
    QTest::newRow("int FF 7F") << integer(0x02, "FF 7F") << "int(N,-129)";
    QTest::newRow("int FFFFFFFF") << integer(0x02, "FF FF FF FF") << "int(N,-1)";
    QTest::newRow("int max") << integer(0x02, "7F FF FF FF") << QString("int(N,%1)").arg(INT_MAX);
    QTest::newRow("int min") << integer(0x02, "80 00 00 00") << QString("int(N,%1)").arg(INT_MIN);
    QTest::newRow("int 5 octets unsigned") << integer(0x02, "00 FF FF FF FF") << "int(N,-1)";
    QTest::newRow("int 5 octets padded")
        << integer(0x02, "FF 80 00 00 00") << QString("int(N,%1)").arg(INT_MIN);
    QTest::newRow("counter32 FF") << integer(0x41, "FF") << "int(N,255)";
    QTest::newRow("gauge32 C8") << integer(0x42, "C8") << "int(N,200)";
    QTest::newRow("gauge32 00 C8") << integer(0x42, "00 C8") << "int(N,200)";
    QTest::newRow("gauge32 max") << integer(0x42, "00 FF FF FF FF") << "int(N,-1)";
    QTest::newRow("timeticks") << integer(0x43, "04 D2") << "ticks(N,1234)";
    QTest::newRow("timeticks max") << integer(0x43, "00 FF FF FF FF") << "ticks(N,4294967295)";
    QTest::newRow("timeticks FF") << integer(0x43, "FF") << "ticks(N,255)";
    QTest::newRow("counter64") << integer(0x46, "01 00 00 00 00") << "int64(N,4294967296)";
    QTest::newRow("counter64 max") << integer(0x46, "00 FF FF FF FF FF FF FF FF") << "int64(N,-1)";
    QTest::newRow("uinteger32") << integer(0x47, "00 80") << "int64(N,128)";
    QTest::newRow("ipaddress") << tlv(0x40, hx("7F 00 00 01")) << "ip(N,7f000001)";
    QTest::newRow("ipaddress high") << tlv(0x40, hx("C0 A8 01 FE")) << "ip(N,c0a801fe)";
    QTest::newRow("string") << tlv(0x04, "ab") << "str(N,6162)";
    QTest::newRow("string with NUL") << tlv(0x04, hx("00 01 00")) << "str(N,000100)";
    QTest::newRow("string 300") << tlv(0x04, QByteArray(300, 'z'))
                                << "str(N," + QString(QByteArray(300, 'z').toHex()) + ")";
    QTest::newRow("oid value") << oid("1.3.6.1.4.1.8072.3.2.10") << "oid(N,1.3.6.1.4.1.8072.3.2.10)";
}

void TestZSnmpAnalysis::values()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, call);
    const QByteArray msg = getResponse(1, varBind("1.3.6.1.4.1.99.7.0", value));
    ZSnmpAnalysis decoder;
    GetResponseRecorder answers;
    decoder.setListener(&answers);
    QVERIFY(decoder.parse(msg.constData(), msg.size()));
    QCOMPARE(answers.calls.value(3), call.replace("N", "1.3.6.1.4.1.99.7.0"));
    QCOMPARE(answers.calls.size(), 4);
}

void TestZSnmpAnalysis::oidTexts_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("text");
    QTest::newRow("1.3.6.1") << hx("2B 06 01") << "1.3.6.1";
    QTest::newRow("arc 128") << hx("2B 06 01 04 01 81 00") << "1.3.6.1.4.1.128";
    QTest::newRow("0.0") << hx("00") << "0.0";
    QTest::newRow("0.39") << hx("27") << "0.39";
    QTest::newRow("1.0") << hx("28") << "1.0";
    QTest::newRow("1.39") << hx("4F") << "1.39";
    QTest::newRow("2.0") << hx("50") << "2.0";
    // Arc 2 takes every first sub-identifier from 80 on.
    QTest::newRow("2.40") << hx("78") << "2.40";
    QTest::newRow("2.48") << hx("81 00") << "2.48";
    QTest::newRow("2.999") << hx("88 37") << "2.999";
    QTest::newRow("2.max") << hx("8F FF FF FF 7F") << "2.4294967215";
    QTest::newRow("largest arc") << hx("2B 8F FF FF FF 7F") << "1.3.4294967295";
    QTest::newRow("padded arc") << hx("2B 80 01") << "1.3.1";
    QByteArray longest = hx("2B");
    QString longestText = "1.3";
    for (int i = 2; i < ZSnmpAnalysis::kMaxOidArcs; ++i) {
        longest += char(i % 100);
        longestText += QString(".%1").arg(i % 100);
    }
    QTest::newRow("128 arcs") << longest << longestText;
}

void TestZSnmpAnalysis::oidTexts()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, text);
    const QByteArray msg = getResponse(1, tlv(0x30, tlv(0x06, content) + hx("05 00")));
    ZSnmpAnalysis decoder;
    GetResponseRecorder answers;
    decoder.setListener(&answers);
    QVERIFY2(decoder.parse(msg.constData(), msg.size()), qPrintable(decoder.lastError()));
    QCOMPARE(answers.calls.value(3), "null(" + text + ")");
}

void TestZSnmpAnalysis::lengthForms()
{
    ZSnmpAnalysis decoder;
    GetResponseRecorder answers;
    decoder.setListener(&answers);

    // 81 C8: a length of 200 in the long form.
    const QByteArray twoHundred(200, 'q');
    QByteArray msg = getResponse(1, varBind(kDescr, tlv(0x04, twoHundred)));
    QVERIFY(msg.contains(hx("04 81 C8")));
    QVERIFY(decoder.parse(msg.constData(), msg.size()));
    QCOMPARE(answers.calls.value(3), QString("str(%1,%2)").arg(kDescr, QString(twoHundred.toHex())));

    // A long form with a leading zero octet, and one that is not needed, are still lengths.
    answers.calls.clear();
    msg = getResponse(1, tlv(0x30, oid(kName) + hx("04 82 00 03 61 62 63")) +
                             tlv(0x30, oid(kDescr) + hx("02 81 01 09")));
    QVERIFY2(decoder.parse(msg.constData(), msg.size()), qPrintable(decoder.lastError()));
    QCOMPARE(answers.calls.mid(3),
             QStringList({QString("str(%1,616263)").arg(kName), QString("int(%1,9)").arg(kDescr)}));

    // A message of several kilobytes with a three-octet length.
    answers.calls.clear();
    const QByteArray big(70000 - 200, 'b');
    msg = getResponse(1, varBind(kDescr, tlv(0x04, big)));
    QVERIFY(msg.size() > 65535);
    QVERIFY(!decoder.parse(msg.constData(), msg.size())); // beyond the largest datagram
    QVERIFY(answers.calls.isEmpty());
    const QByteArray fits(60000, 'b');
    msg = getResponse(1, varBind(kDescr, tlv(0x04, fits)));
    QVERIFY(decoder.parse(msg.constData(), msg.size()));
    QCOMPARE(answers.calls.size(), 4);
}

void TestZSnmpAnalysis::nullLikeValues()
{
    const QByteArray msg =
        getResponse(2, varBind("1.3.6.1.9.1", hx("05 00")) + varBind("1.3.6.1.9.2", hx("80 00")) +
                           varBind("1.3.6.1.9.3", hx("81 00")) + varBind("1.3.6.1.9.4", hx("82 00")) +
                           varBind("1.3.6.1.9.5", hx("04 00")) + varBind("1.3.6.1.9.6", hx("02 00")));
    ZSnmpAnalysis decoder;
    EventRecorder events;
    GetResponseRecorder answers;
    decoder.setListener(&events);
    decoder.setListener(&answers);
    QVERIFY(decoder.parse(msg.constData(), msg.size()));
    QVERIFY(events.events.contains("emptyBlock:05"));
    QVERIFY(events.events.contains("emptyBlock:82"));
    QCOMPARE(answers.calls.mid(3),
             QStringList({"null(1.3.6.1.9.1)", "null(1.3.6.1.9.2)", "null(1.3.6.1.9.3)", "null(1.3.6.1.9.4)",
                          "str(1.3.6.1.9.5,)", "null(1.3.6.1.9.6)"}));
}

void TestZSnmpAnalysis::errorResponseStillReportsBindings()
{
    // noSuchName (2) at index 2, and tooBig (1) with an empty list.
    const QByteArray msg =
        getResponse(9, varBind(kDescr, tlv(0x04, "x")) + varBind(kName, hx("05 00")), 2, 2);
    ZSnmpAnalysis decoder;
    GetResponseRecorder answers;
    decoder.setListener(&answers);
    QVERIFY(decoder.parse(msg.constData(), msg.size()));
    QCOMPARE(answers.calls, QStringList({"requestId(9)", "errorState(2)", "errorIndex(2)",
                                         QString("str(%1,78)").arg(kDescr), QString("null(%1)").arg(kName)}));

    answers.calls.clear();
    const QByteArray tooBig = getResponse(10, QByteArray(), 1, 0);
    QVERIFY(decoder.parse(tooBig.constData(), tooBig.size()));
    QCOMPARE(answers.calls, QStringList({"requestId(10)", "errorState(1)", "errorIndex(0)"}));
}

void TestZSnmpAnalysis::otherPdusReachNoBinding_data()
{
    QTest::addColumn<int>("tag");
    QTest::newRow("report") << 0xA8;
    QTest::newRow("get request") << 0xA0;
    QTest::newRow("set request") << 0xA3;
    QTest::newRow("inform") << 0xA6;
}

void TestZSnmpAnalysis::otherPdusReachNoBinding()
{
    QFETCH(int, tag);
    const QByteArray bindings = varBind("1.3.6.1.6.3.15.1.1.4.0", integer(0x41, "05"));
    const QByteArray msg = message(1, "public", pdu(tag, hx("02 01 07"), 0, 0, bindings));
    ZSnmpAnalysis decoder;
    GetResponseRecorder answers;
    TrapV1Recorder v1;
    TrapV2Recorder v2;
    decoder.setListener(&answers);
    decoder.setListener(&v1);
    decoder.setListener(&v2);
    QVERIFY(decoder.parse(msg.constData(), msg.size()));
    QVERIFY(answers.calls.isEmpty());
    QVERIFY(v1.calls.isEmpty());
    QVERIFY(v2.calls.isEmpty());
    QCOMPARE(answers.position(), 0);
}

static QByteArray trapV2Message()
{
    const QByteArray bindings = varBind(kUpTime, integer(0x43, "01 E2 40")) +
                                varBind(kTrapOid, oid("1.3.6.1.4.1.99.0.1")) +
                                varBind("1.3.6.1.4.1.99.1.1.0", integer(0x02, "05")) +
                                varBind("1.3.6.1.4.1.99.1.2.0", tlv(0x04, "ab")) +
                                varBind("1.3.6.1.4.1.99.1.3.0", integer(0x46, "01 00 00 00 00 00")) +
                                varBind("1.3.6.1.4.1.99.1.4.0", hx("05 00")) +
                                varBind("1.3.6.1.4.1.99.1.5.0", tlv(0x40, hx("0A 00 00 05"))) +
                                varBind("1.3.6.1.4.1.99.1.6.0", integer(0x43, "64")) +
                                varBind("1.3.6.1.4.1.99.1.7.0", oid("1.3.6.1.4.1.99.9")) +
                                varBind("1.3.6.1.4.1.99.1.8.0", integer(0x42, "FF"));
    return message(1, "public", pdu(0xA7, hx("02 04 12 34 56 78"), 0, 0, bindings));
}

void TestZSnmpAnalysis::trapV2()
{
    const QByteArray msg = trapV2Message();
    ZSnmpAnalysis decoder;
    TrapV2Recorder traps;
    GetResponseRecorder answers;
    decoder.setListener(&answers);
    decoder.setListener(&traps);
    QVERIFY(decoder.parse(msg.constData(), msg.size()));
    // The Counter64 and NULL bindings are skipped and the next ones still read right.
    QCOMPARE(traps.calls,
             QStringList({"requestId(305419896)", "errorState(0)", "errorIndex(0)",
                          "trapTime(1.3.6.1.2.1.1.3.0,123456)",
                          "trapOid(1.3.6.1.6.3.1.1.4.1.0,1.3.6.1.4.1.99.0.1)", "int(1.3.6.1.4.1.99.1.1.0,5)",
                          "str(1.3.6.1.4.1.99.1.2.0,6162)", "ip(1.3.6.1.4.1.99.1.5.0,0a000005)",
                          "ticks(1.3.6.1.4.1.99.1.6.0,100)", "oid(1.3.6.1.4.1.99.1.7.0,1.3.6.1.4.1.99.9)",
                          "int(1.3.6.1.4.1.99.1.8.0,255)"}));
    QVERIFY(answers.calls.isEmpty());
}

static QByteArray trapV1Message()
{
    const QByteArray content = oid("1.3.6.1.4.1.99") + tlv(0x40, hx("C0 A8 00 01")) + integer(0x02, "06") +
                               integer(0x02, "11") + integer(0x43, "03 E8") +
                               tlv(0x30, varBind("1.3.6.1.4.1.99.2.1", integer(0x02, "FE")) +
                                             varBind("1.3.6.1.4.1.99.2.2", integer(0x46, "05")) +
                                             varBind("1.3.6.1.4.1.99.2.3", tlv(0x04, "z")));
    return message(0, "public", tlv(0xA4, content));
}

void TestZSnmpAnalysis::trapV1()
{
    const QByteArray msg = trapV1Message();
    ZSnmpAnalysis decoder;
    EventRecorder events;
    TrapV1Recorder traps;
    decoder.setListener(&events);
    decoder.setListener(&traps);
    QVERIFY(decoder.parse(msg.constData(), msg.size()));
    QCOMPARE(events.events.first(), "version:0");
    QCOMPARE(traps.calls,
             QStringList({"enterprise(1.3.6.1.4.1.99)", "agent(c0a80001)", "generic(6)", "specific(17)",
                          "time(1000)", "int(1.3.6.1.4.1.99.2.1,-2)", "str(1.3.6.1.4.1.99.2.3,7a)"}));
}

void TestZSnmpAnalysis::trapsGoToTheirListener()
{
    // One decoder with both trap listeners, as the plug-in has it.
    ZSnmpAnalysis decoder;
    TrapV1Recorder v1;
    TrapV2Recorder v2;
    decoder.setListener(&v1);
    decoder.setListener(&v2);
    const QByteArray a = trapV1Message();
    const QByteArray b = trapV2Message();
    QVERIFY(decoder.parse(a.constData(), a.size()));
    QVERIFY(!v1.calls.isEmpty());
    QVERIFY(v2.calls.isEmpty());
    v1.calls.clear();
    QVERIFY(decoder.parse(b.constData(), b.size()));
    QVERIFY(v1.calls.isEmpty());
    QVERIFY(!v2.calls.isEmpty());
}

void TestZSnmpAnalysis::suitability()
{
    ZSnmpAnalysis decoder;
    GetResponseRecorder answers;
    answers.refusedCommunity = "wrong";
    decoder.setListener(&answers);

    QByteArray msg =
        message(1, "wrong", pdu(0xA2, hx("02 01 01"), 0, 0, varBind(kName, integer(0x02, "01"))));
    QVERIFY(decoder.parse(msg.constData(), msg.size()));
    QVERIFY(answers.calls.isEmpty());
    QVERIFY(!answers.isMsgSuitable());

    msg = message(1, "right", pdu(0xA2, hx("02 01 01"), 0, 0, varBind(kName, integer(0x02, "01"))));
    QVERIFY(decoder.parse(msg.constData(), msg.size()));
    QCOMPARE(answers.calls.size(), 4);

    // A refused version keeps every value away from that listener only.
    EventRecorder strict;
    strict.refuseVersion = true;
    GetResponseRecorder open;
    ZSnmpAnalysis second;
    second.setListener(&strict);
    second.setListener(&open);
    QVERIFY(second.parse(msg.constData(), msg.size()));
    QVERIFY(!strict.isMsgSuitable());
    QVERIFY(open.isMsgSuitable());
    QCOMPARE(open.calls.size(), 4);
}

void TestZSnmpAnalysis::noStaleBindingAcrossMessages()
{
    // The first message ends with a binding name and no value; the second has no PDU, only
    // empty blocks. The empty block must not become the value of the old name.
    ZSnmpAnalysis decoder;
    GetResponseRecorder answers;
    decoder.setListener(&answers);
    const QByteArray first = getResponse(1, tlv(0x30, oid(kName)));
    QVERIFY(decoder.parse(first.constData(), first.size()));
    QCOMPARE(answers.position(), 5);
    const QByteArray second = hx("30 06 02 00 04 00 05 00");
    QVERIFY(decoder.parse(second.constData(), second.size()));
    QCOMPARE(answers.calls, QStringList({"requestId(1)", "errorState(0)", "errorIndex(0)"}));
}

void TestZSnmpAnalysis::unknownBlocks()
{
    // An Opaque value is skipped, a constructed unknown block is entered; both leave the
    // next binding intact.
    const QByteArray msg = getResponse(3, varBind("1.3.6.1.9.1", tlv(0x44, hx("9F 78 04 00 00 00 00"))) +
                                              varBind("1.3.6.1.9.2", integer(0x02, "2A")));
    ZSnmpAnalysis decoder;
    EventRecorder events;
    GetResponseRecorder answers;
    decoder.setListener(&events);
    decoder.setListener(&answers);
    QVERIFY(decoder.parse(msg.constData(), msg.size()));
    QVERIFY(events.events.contains("undefined:44"));
    QCOMPARE(answers.calls.mid(3), QStringList({"int(1.3.6.1.9.2,42)"}));

    EventRecorder raw;
    ZSnmpAnalysis plain;
    plain.setListener(&raw);
    const QByteArray nested =
        message(1, "c", tlv(0xA2, tlv(0xBE, integer(0x02, "01")) + tlv(0x30, QByteArray())));
    QVERIFY(plain.parse(nested.constData(), nested.size()));
    QCOMPARE(raw.events.mid(3), QStringList({"int:1", "emptyContainer:30"}));
}

void TestZSnmpAnalysis::malformed_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    const QByteArray good = getResponse(1, varBind(kName, tlv(0x04, "secret-value")));
    QTest::newRow("empty") << QByteArray() << "empty message";
    QTest::newRow("tag only") << hx("30") << "has no length";
    QTest::newRow("indefinite length") << hx("30 80 02 01 01 00 00") << "indefinite length";
    QTest::newRow("indefinite inside") << message(1, "public", hx("A2 80 00 00")) << "indefinite length";
    QTest::newRow("five length octets") << hx("30 85 00 00 00 00 03 02 01 01") << "length of 5 octets";
    QTest::newRow("reserved length FF") << hx("30 FF 02 01 01") << "length of 127 octets";
    QTest::newRow("length octets cut") << hx("30 82 01") << "cut off";
    QTest::newRow("huge length") << hx("30 84 FF FF FF FF 02 01 01") << "claims 4294967295 bytes";
    QTest::newRow("length past end") << hx("30 10 02 01 01") << "claims 16 bytes but only 3";
    QTest::newRow("child past parent") << hx("30 03 04 05 61 62 63 64 65") << "claims 5 bytes but only 1";
    QTest::newRow("trailing bytes") << good + hx("00") << "1 bytes after the end";
    QTest::newRow("second message") << good + good << QString("%1 bytes after the end").arg(good.size());
    QTest::newRow("multi-octet tag") << hx("30 04 1F 81 01 00") << "multi-octet tag";
    QByteArray deep = integer(0x02, "01");
    for (int i = 0; i < ZSnmpAnalysis::kMaxDepth + 1; ++i)
        deep = tlv(0x30, deep);
    QTest::newRow("deep nesting") << deep << "nested deeper than 16";
    QTest::newRow("int 6 octets") << getResponse(1, varBind(kName, integer(0x02, "01 00 00 00 00 00")))
                                  << "INTEGER of 6 octets";
    QTest::newRow("int 5 octets") << getResponse(1, varBind(kName, integer(0x02, "01 00 00 00 00")))
                                  << "INTEGER of 5 octets";
    QTest::newRow("gauge 5 octets") << getResponse(1, varBind(kName, integer(0x42, "01 00 00 00 00")))
                                    << "type 0x42 with 5 octets";
    QTest::newRow("timeticks 6 octets")
        << getResponse(1, varBind(kName, integer(0x43, "00 00 00 00 00 01"))) << "type 0x43 with 6 octets";
    QTest::newRow("counter64 10 octets")
        << getResponse(1, varBind(kName, integer(0x46, "00 01 00 00 00 00 00 00 00 00")))
        << "type 0x46 with 10 octets";
    QTest::newRow("ipaddress 16 octets")
        << getResponse(1, varBind(kName, tlv(0x40, QByteArray(16, 1)))) << "IpAddress of 16 octets";
    QTest::newRow("oid unfinished") << getResponse(1, tlv(0x30, tlv(0x06, hx("2B 06 81")) + hx("05 00")))
                                    << "ends inside a sub-identifier";
    QTest::newRow("oid arc overflow")
        << getResponse(1, tlv(0x30, tlv(0x06, hx("2B 90 80 80 80 00")) + hx("05 00"))) << "above 4294967295";
    QTest::newRow("oid arc endless")
        << getResponse(1,
                       tlv(0x30, tlv(0x06, hx("2B") + QByteArray(40, char(0xFF)) + hx("7F")) + hx("05 00")))
        << "above 4294967295";
    QTest::newRow("oid 129 arcs") << getResponse(
                                         1, tlv(0x30, tlv(0x06, hx("2B") + QByteArray(127, 1)) + hx("05 00")))
                                  << "more than 128 arcs";
    QTest::newRow("oid value unfinished")
        << getResponse(1, varBind(kName, tlv(0x06, hx("2B FF")))) << "ends inside a sub-identifier";
}

void TestZSnmpAnalysis::malformed()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    LogGuard guard;
    ZSnmpAnalysis decoder;
    decoder.setOrigin("answer from 127.0.0.1:161");
    EventRecorder events;
    GetResponseRecorder answers;
    decoder.setListener(&events);
    decoder.setListener(&answers);
    QVERIFY(!decoder.parse(bytes.constData(), bytes.size()));
    QVERIFY2(decoder.lastError().contains(reason), qPrintable(decoder.lastError()));
    QVERIFY(events.events.isEmpty()); // nothing reaches a listener
    QVERIFY(answers.calls.isEmpty());
    QCOMPARE(guard.log.lines.size(), 1);
    const QString line = guard.log.lines.first();
    QVERIFY2(line.startsWith("W: [ZSnmpAnalysis::parse()] Malformed SNMP message of "), qPrintable(line));
    QVERIFY(line.contains("answer from 127.0.0.1:161"));
    QVERIFY(line.contains(reason));
    QVERIFY(!line.contains("secret")); // no content in the log
    QVERIFY(!line.contains("public"));
}

void TestZSnmpAnalysis::everyTruncationIsRefused()
{
    const QByteArray full = trapV2Message();
    LogGuard guard;
    ZSnmpAnalysis decoder;
    EventRecorder events;
    TrapV2Recorder traps;
    decoder.setListener(&events);
    decoder.setListener(&traps);
    for (int n = 0; n < full.size(); ++n) {
        QVERIFY2(!decoder.parse(full.constData(), n), qPrintable(QString::number(n)));
        QVERIFY(events.events.isEmpty());
        QVERIFY(traps.calls.isEmpty());
    }
    QCOMPARE(guard.log.lines.size(), full.size());
    QVERIFY(decoder.parse(full.constData(), full.size()));
    QCOMPARE(traps.calls.size(), 11);

    // A null pointer is an empty message, not a crash.
    QVERIFY(!decoder.parse(nullptr, 10));
}

void TestZSnmpAnalysis::decodesAfterMalformed()
{
    LogGuard guard;
    ZSnmpAnalysis decoder;
    GetResponseRecorder answers;
    decoder.setListener(&answers);
    const QByteArray good = getResponse(4, varBind(kName, integer(0x02, "03")));
    QVERIFY(decoder.parse(good.constData(), good.size()));
    const QByteArray bad = good.left(good.size() - 2);
    QVERIFY(!decoder.parse(bad.constData(), bad.size()));
    QVERIFY(!decoder.lastError().isEmpty());
    QVERIFY(decoder.parse(good.constData(), good.size()));
    QVERIFY(decoder.lastError().isEmpty());
    QCOMPARE(answers.calls.size(), 8);
    QCOMPARE(answers.calls.mid(4), answers.calls.mid(0, 4));
}

void TestZSnmpAnalysis::encodedOidsDecodeBack_data()
{
    QTest::addColumn<QByteArray>("text");
    for (const char* t : {"1.3.6.1.2.1.1.1.0", "1.0.8802.1.1.2.1.1.1.0", "0.0", "0.39.7", "1.0", "1.39.1", "2.0",
                          "2.39", "2.40", "2.48.5", "2.999.3", "2.4294967215.4294967295"})
        QTest::newRow(t) << QByteArray(t);
}

// What the encoder builds, the decoder reads back as the same text.
void TestZSnmpAnalysis::encodedOidsDecodeBack()
{
    QFETCH(QByteArray, text);
    ZSnmpSynthesis snmp;
    AsciiZ binding;
    QVERIFY(snmp.addVarBind_NullValue(az(text), binding));
    const QByteArray msg = getResponse(1, QByteArray(binding.data(), binding.length()));
    ZSnmpAnalysis decoder;
    GetResponseRecorder answers;
    decoder.setListener(&answers);
    QVERIFY2(decoder.parse(msg.constData(), msg.size()), qPrintable(decoder.lastError()));
    QCOMPARE(answers.calls.value(3), "null(" + QString::fromLatin1(text) + ")");
}

void TestZSnmpAnalysis::encoderRoundTrip()
{
    struct Case {
        Asn1BlockCode code;
        int value;
        const char* event;
    };
    const Case cases[] = {
        {BER_INTEGER, 200, "int:200"},
        {BER_INTEGER, -1, "int:-1"},
        {BER_INTEGER, INT_MIN, "int:-2147483648"},
        {BER_INTEGER, INT_MAX, "int:2147483647"},
        {BER_INTEGER, 0x8000, "int:32768"},
        {BER_GAUGE32, -1, "int:-1"},
        {BER_GAUGE32, 200, "int:200"},
        {BER_COUNTER32, int(3000000000u), "int:-1294967296"},
        {BER_TIME_TICKS, -1, "ticks:4294967295"},
        {BER_COUNTER64, -1, "int64:4294967295"},
        {BER_IP_ADDRESS, 0x0A000001, "ip:0a000001"},
    };
    ZSnmpSynthesis snmp;
    AsciiZ bindings;
    QStringList expected{"version:1", "community:dravek", "pdu:a3", "int:1", "int:0", "int:0"};
    int i = 0;
    for (const Case& c : cases) {
        const QByteArray name = "1.3.6.1.4.1.99.3." + QByteArray::number(++i);
        QVERIFY(snmp.addVarBind_IntValue(az(name), c.value, bindings, c.code));
        expected << "oid:" + QString(name) << c.event;
    }
    AsciiZ msg;
    QVERIFY(snmp.queryMultiSetRequest(1, bindings, msg));
    ZSnmpAnalysis decoder;
    EventRecorder events;
    decoder.setListener(&events);
    QVERIFY(decoder.parse(msg.data(), msg.length()));
    QCOMPARE(events.events, expected);
}

QTEST_GUILESS_MAIN(TestZSnmpAnalysis)
#include "tst_zsnmpanalysis.moc"
