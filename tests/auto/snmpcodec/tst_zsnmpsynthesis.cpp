#include "snmptestsupport.h"
#include "zsnmpanalysis.h"
#include "zsnmpsynthesis.h"

#include <QtTest>

using namespace snmp;

class TestZSnmpSynthesis : public QObject
{
    Q_OBJECT

private slots:
    void getRequest_data();
    void getRequest();
    void setRequest_data();
    void setRequest();
    void setRequestText();
    void newBuilderUsesDefaultCommunities();
    void multiRequests();
    void emptyBindingList();
    void refusedOidLeavesOutputAlone();
    void longMessageDecodesBack();
};

// Message around a PDU, with the community given.
static QByteArray wrap(const QByteArray& community, const QByteArray& pduBytes)
{
    return tlv(0x30, hx("02 01 01") + tlv(0x04, community) + pduBytes);
}

void TestZSnmpSynthesis::getRequest_data()
{
    QTest::addColumn<int>("requestId");
    QTest::addColumn<QByteArray>("oidText");
    QTest::addColumn<bool>("getNext");
    QTest::addColumn<QByteArray>("expected");

    // Hand-computed whole messages.
    QTest::newRow("get sysDescr")
        << 1 << QByteArray("1.3.6.1.2.1.1.1.0") << false
        << hx("30 26 02 01 01 04 06 70 75 62 6C 69 63 A0 19 02 01 01 02 01 00 02 01 00"
              " 30 0E 30 0C 06 08 2B 06 01 02 01 01 01 00 05 00");
    QTest::newRow("getnext sysDescr")
        << 1 << QByteArray("1.3.6.1.2.1.1.1.0") << true
        << hx("30 26 02 01 01 04 06 70 75 62 6C 69 63 A1 19 02 01 01 02 01 00 02 01 00"
              " 30 0E 30 0C 06 08 2B 06 01 02 01 01 01 00 05 00");
    QTest::newRow("discovery id 0")
        << 0 << QByteArray("1.3.6.1.4.1.99.1.2.1.3") << true
        << hx("30 28 02 01 01 04 06 70 75 62 6C 69 63 A1 1B 02 01 00 02 01 00 02 01 00"
              " 30 10 30 0E 06 0A 2B 06 01 04 01 63 01 02 01 03 05 00");
    QTest::newRow("id 200 is positive")
        << 200 << QByteArray("1.3.6.1") << false
        << hx("30 22 02 01 01 04 06 70 75 62 6C 69 63 A0 15 02 02 00 C8 02 01 00 02 01 00"
              " 30 09 30 07 06 03 2B 06 01 05 00");
}

void TestZSnmpSynthesis::getRequest()
{
    QFETCH(int, requestId);
    QFETCH(QByteArray, oidText);
    QFETCH(bool, getNext);
    QFETCH(QByteArray, expected);
    ZSnmpSynthesis snmp;
    snmp.setReadCommunity("public");
    snmp.setWriteCommunity("private");
    AsciiZ out;
    QVERIFY(snmp.queryGetRequest(requestId, az(oidText), out, getNext));
    QCOMPARE(bytesOf(out).toHex(' '), expected.toHex(' '));
}

void TestZSnmpSynthesis::setRequest_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("valueBlock");

    QTest::newRow("int 200") << int(BER_INTEGER) << 200 << hx("02 02 00 C8");
    QTest::newRow("int -1") << int(BER_INTEGER) << -1 << hx("02 01 FF");
    QTest::newRow("int 0") << int(BER_INTEGER) << 0 << hx("02 01 00");
    QTest::newRow("gauge 200") << int(BER_GAUGE32) << 200 << hx("42 02 00 C8");
    QTest::newRow("counter 7") << int(BER_COUNTER32) << 7 << hx("41 01 07");
    QTest::newRow("counter64 max word") << int(BER_COUNTER64) << -1 << hx("46 05 00 FF FF FF FF");
    QTest::newRow("uinteger32 1") << int(BER_UINTEGER32) << 1 << hx("47 01 01");
}

void TestZSnmpSynthesis::setRequest()
{
    QFETCH(int, code);
    QFETCH(int, value);
    QFETCH(QByteArray, valueBlock);
    ZSnmpSynthesis snmp;
    snmp.setReadCommunity("public");
    snmp.setWriteCommunity("private");
    AsciiZ out;
    QVERIFY(snmp.querySetRequest(1, az("1.3.6.1.2.1.1.7.0"), value, out, Asn1BlockCode(code)));
    const QByteArray binding = tlv(0x30, hx("06 08 2B 06 01 02 01 01 07 00") + valueBlock);
    const QByteArray expected =
        wrap("private", tlv(0xA3, hx("02 01 01 02 01 00 02 01 00") + tlv(0x30, binding)));
    QCOMPARE(bytesOf(out).toHex(' '), expected.toHex(' '));
}

void TestZSnmpSynthesis::setRequestText()
{
    ZSnmpSynthesis snmp;
    snmp.setWriteCommunity("private");
    AsciiZ out;
    // Only the bytes before the first NUL are sent.
    QVERIFY(snmp.querySetRequest(3, az("1.3.6.1.2.1.1.4.0"), "vexo\0tail", out));
    const QByteArray expected =
        hx("30 2B 02 01 01 04 07 70 72 69 76 61 74 65 A3 1D 02 01 03 02 01 00 02 01 00"
           " 30 12 30 10 06 08 2B 06 01 02 01 01 04 00 04 04 76 65 78 6F");
    QCOMPARE(bytesOf(out).toHex(' '), expected.toHex(' '));

    AsciiZ empty;
    QVERIFY(snmp.querySetRequest(3, az("1.3.6"), "", empty));
    QVERIFY(bytesOf(empty).endsWith(hx("06 02 2B 06 04 00")));
}

void TestZSnmpSynthesis::newBuilderUsesDefaultCommunities()
{
    ZSnmpSynthesis snmp;
    AsciiZ get, set;
    QVERIFY(snmp.queryGetRequest(1, az("1.3.6"), get, false));
    QVERIFY(snmp.querySetRequest(1, az("1.3.6"), 5, set, BER_INTEGER));
    QCOMPARE(bytesOf(get).mid(2, 11), hx("02 01 01 04 06") + "dravek");
    QCOMPARE(bytesOf(set).mid(2, 11), hx("02 01 01 04 06") + "dravek");

    snmp.setReadCommunity("r");
    snmp.setWriteCommunity("w");
    AsciiZ get2, set2;
    QVERIFY(snmp.queryGetRequest(1, az("1.3.6"), get2, false));
    QVERIFY(snmp.querySetRequest(1, az("1.3.6"), 5, set2, BER_INTEGER));
    QCOMPARE(bytesOf(get2).mid(2, 6), hx("02 01 01 04 01") + "r");
    QCOMPARE(bytesOf(set2).mid(2, 6), hx("02 01 01 04 01") + "w");
}

void TestZSnmpSynthesis::multiRequests()
{
    ZSnmpSynthesis snmp;
    snmp.setReadCommunity("public");
    snmp.setWriteCommunity("private");

    AsciiZ bindings;
    QVERIFY(snmp.addVarBind_NullValue(az("1.3.6.1.2.1.1.5.0"), bindings));
    QVERIFY(snmp.addVarBind_IntValue(az("1.3.6.1.2.1.1.7.0"), 72, bindings, BER_INTEGER));
    QVERIFY(snmp.addVarBind_StrValue(az("1.3.6.1.2.1.1.4.0"), az("ab"), bindings));
    const QByteArray expectedBindings = hx("30 0C 06 08 2B 06 01 02 01 01 05 00 05 00"
                                           " 30 0D 06 08 2B 06 01 02 01 01 07 00 02 01 48"
                                           " 30 0E 06 08 2B 06 01 02 01 01 04 00 04 02 61 62");
    QCOMPARE(bytesOf(bindings).toHex(' '), expectedBindings.toHex(' '));

    const QByteArray pduContent = hx("02 01 03 02 01 00 02 01 00") + tlv(0x30, expectedBindings);
    AsciiZ get, next, set;
    QVERIFY(snmp.queryMultiGetRequest(3, bindings, get, false));
    QVERIFY(snmp.queryMultiGetRequest(3, bindings, next, true));
    QVERIFY(snmp.queryMultiSetRequest(3, bindings, set));
    QCOMPARE(bytesOf(get).toHex(' '), wrap("public", tlv(0xA0, pduContent)).toHex(' '));
    QCOMPARE(bytesOf(next).toHex(' '), wrap("public", tlv(0xA1, pduContent)).toHex(' '));
    QCOMPARE(bytesOf(set).toHex(' '), wrap("private", tlv(0xA3, pduContent)).toHex(' '));
}

void TestZSnmpSynthesis::emptyBindingList()
{
    ZSnmpSynthesis snmp;
    AsciiZ get, set;
    QVERIFY(snmp.queryMultiGetRequest(5, AsciiZ(), get, false));
    QCOMPARE(bytesOf(get).toHex(' '),
             hx("30 18 02 01 01 04 06 64 72 61 76 65 6B A0 0B 02 01 05 02 01 00 02 01 00 30 00").toHex(' '));
    QVERIFY(snmp.queryMultiSetRequest(5, AsciiZ(), set));
    QVERIFY(bytesOf(set).endsWith(hx("A3 0B 02 01 05 02 01 00 02 01 00 30 00")));
}

void TestZSnmpSynthesis::refusedOidLeavesOutputAlone()
{
    ZSnmpSynthesis snmp;
    AsciiZ out;
    out.append("keep", 4);
    QVERIFY(!snmp.queryGetRequest(1, az("1.3.6."), out, false));
    QVERIFY(!snmp.queryGetRequest(1, az("9.1"), out, true));
    QVERIFY(!snmp.querySetRequest(1, az("1.x"), 5, out, BER_INTEGER));
    QVERIFY(!snmp.querySetRequest(1, az("1.40.3"), "text", out));
    QVERIFY(!snmp.addVarBind_NullValue(az(".1"), out));
    QVERIFY(!snmp.addVarBind_IntValue(az(".1"), 1, out, BER_INTEGER));
    QVERIFY(!snmp.addVarBind_StrValue(az(".1"), az("x"), out));
    QCOMPARE(bytesOf(out), QByteArray("keep"));
    QCOMPARE(bytesOf(snmp.getLastError()), QByteArray("Null size node in OID-string '.1'"));

    // The builder goes on working after a failure.
    QVERIFY(snmp.queryGetRequest(1, az("1.3.6"), out, false));
    QVERIFY(bytesOf(out).startsWith("keep0"));
}

void TestZSnmpSynthesis::longMessageDecodesBack()
{
    // Enough bindings for two-octet lengths on every level; our own decoder must read them back.
    ZSnmpSynthesis snmp;
    AsciiZ bindings;
    for (int i = 0; i < 40; ++i)
        QVERIFY(snmp.addVarBind_IntValue(az("1.3.6.1.4.1.99.1." + QByteArray::number(i) + ".0"), i * 1000 - 7,
                                         bindings, BER_INTEGER));
    AsciiZ out;
    QVERIFY(snmp.queryMultiSetRequest(77, bindings, out));
    QCOMPARE(quint8(out[1]), quint8(0x82));

    ZSnmpAnalysis decoder;
    EventRecorder events;
    decoder.setListener(&events);
    QVERIFY(decoder.parse(out.data(), out.length()));
    QStringList expected{"version:1", "community:dravek", "pdu:a3", "int:77", "int:0", "int:0"};
    for (int i = 0; i < 40; ++i)
        expected << QString("oid:1.3.6.1.4.1.99.1.%1.0").arg(i) << QString("int:%1").arg(i * 1000 - 7);
    QCOMPARE(events.events, expected);
}

QTEST_GUILESS_MAIN(TestZSnmpSynthesis)
#include "tst_zsnmpsynthesis.moc"
