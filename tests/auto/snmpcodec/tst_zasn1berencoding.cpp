#include "snmptestsupport.h"
#include "zasn1berencoding.h"

#include <QtTest>

#include <climits>

using namespace snmp;

class TestZAsn1BerEncoding : public QObject
{
    Q_OBJECT

private slots:
    void integers_data();
    void integers();
    void lengths_data();
    void lengths();
    void containersUseLongLengths();
    void octetStrings_data();
    void octetStrings();
    void oidNodes_data();
    void oidNodes();
    void oids_data();
    void oids();
    void refusedOids_data();
    void refusedOids();
    void lastErrorSurvivesSuccess();
    void appendsWithoutClearing();
};

void TestZAsn1BerEncoding::integers_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("expected");

    // INTEGER is two's complement in the fewest octets.
    QTest::newRow("int 0") << int(BER_INTEGER) << 0 << hx("02 01 00");
    QTest::newRow("int 1") << int(BER_INTEGER) << 1 << hx("02 01 01");
    QTest::newRow("int 127") << int(BER_INTEGER) << 127 << hx("02 01 7F");
    QTest::newRow("int 128") << int(BER_INTEGER) << 128 << hx("02 02 00 80");
    QTest::newRow("int 200") << int(BER_INTEGER) << 200 << hx("02 02 00 C8");
    QTest::newRow("int 255") << int(BER_INTEGER) << 255 << hx("02 02 00 FF");
    QTest::newRow("int 256") << int(BER_INTEGER) << 256 << hx("02 02 01 00");
    QTest::newRow("int 32767") << int(BER_INTEGER) << 32767 << hx("02 02 7F FF");
    QTest::newRow("int 0x8000") << int(BER_INTEGER) << 0x8000 << hx("02 03 00 80 00");
    QTest::newRow("int 65535") << int(BER_INTEGER) << 65535 << hx("02 03 00 FF FF");
    QTest::newRow("int 0x800000") << int(BER_INTEGER) << 0x800000 << hx("02 04 00 80 00 00");
    QTest::newRow("int max") << int(BER_INTEGER) << INT_MAX << hx("02 04 7F FF FF FF");
    QTest::newRow("int -1") << int(BER_INTEGER) << -1 << hx("02 01 FF");
    QTest::newRow("int -5") << int(BER_INTEGER) << -5 << hx("02 01 FB");
    QTest::newRow("int -128") << int(BER_INTEGER) << -128 << hx("02 01 80");
    QTest::newRow("int -129") << int(BER_INTEGER) << -129 << hx("02 02 FF 7F");
    QTest::newRow("int -32768") << int(BER_INTEGER) << -32768 << hx("02 02 80 00");
    QTest::newRow("int -32769") << int(BER_INTEGER) << -32769 << hx("02 03 FF 7F FF");
    QTest::newRow("int min") << int(BER_INTEGER) << INT_MIN << hx("02 04 80 00 00 00");

    // The unsigned types keep the word positive with a leading zero octet.
    QTest::newRow("gauge 0") << int(BER_GAUGE32) << 0 << hx("42 01 00");
    QTest::newRow("gauge 127") << int(BER_GAUGE32) << 127 << hx("42 01 7F");
    QTest::newRow("gauge 200") << int(BER_GAUGE32) << 200 << hx("42 02 00 C8");
    QTest::newRow("gauge 65535") << int(BER_GAUGE32) << 65535 << hx("42 03 00 FF FF");
    QTest::newRow("gauge 0x7fffffff") << int(BER_GAUGE32) << INT_MAX << hx("42 04 7F FF FF FF");
    QTest::newRow("gauge 0x80000000") << int(BER_GAUGE32) << INT_MIN << hx("42 05 00 80 00 00 00");
    QTest::newRow("gauge 0xffffffff") << int(BER_GAUGE32) << -1 << hx("42 05 00 FF FF FF FF");
    QTest::newRow("counter32 1000") << int(BER_COUNTER32) << 1000 << hx("41 02 03 E8");
    QTest::newRow("counter32 3e9") << int(BER_COUNTER32) << int(3000000000u) << hx("41 05 00 B2 D0 5E 00");
    QTest::newRow("timeticks 1234") << int(BER_TIME_TICKS) << 1234 << hx("43 02 04 D2");
    QTest::newRow("counter64 0xffffffff") << int(BER_COUNTER64) << -1 << hx("46 05 00 FF FF FF FF");
    QTest::newRow("uinteger32 128") << int(BER_UINTEGER32) << 128 << hx("47 02 00 80");
    QTest::newRow("ipaddress") << int(BER_IP_ADDRESS) << 0x7F000001 << hx("40 04 7F 00 00 01");
    QTest::newRow("ipaddress 0") << int(BER_IP_ADDRESS) << 0 << hx("40 04 00 00 00 00");
}

void TestZAsn1BerEncoding::integers()
{
    QFETCH(int, code);
    QFETCH(int, value);
    QFETCH(QByteArray, expected);
    ZAsn1BerEncoding ber;
    AsciiZ out;
    ber.addBerByInteger(Asn1BlockCode(code), value, out);
    QCOMPARE(bytesOf(out).toHex(' '), expected.toHex(' '));
}

void TestZAsn1BerEncoding::lengths_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("0") << 0 << hx("00");
    QTest::newRow("1") << 1 << hx("01");
    QTest::newRow("127") << 127 << hx("7F");
    QTest::newRow("128") << 128 << hx("81 80");
    QTest::newRow("255") << 255 << hx("81 FF");
    QTest::newRow("256") << 256 << hx("82 01 00");
    QTest::newRow("65535") << 65535 << hx("82 FF FF");
    QTest::newRow("70000") << 70000 << hx("83 01 11 70");
    QTest::newRow("0x1000000") << 0x1000000 << hx("84 01 00 00 00");
}

void TestZAsn1BerEncoding::lengths()
{
    QFETCH(int, size);
    QFETCH(QByteArray, expected);
    ZAsn1BerEncoding ber;
    AsciiZ out;
    ber.addBerForSize(size, out);
    QCOMPARE(bytesOf(out).toHex(' '), expected.toHex(' '));
}

void TestZAsn1BerEncoding::containersUseLongLengths()
{
    ZAsn1BerEncoding ber;
    const QByteArray content(300, '\0'); // NUL bytes are content too
    AsciiZ out;
    ber.putIntoContainer(az(content), 0x30, out);
    QCOMPARE(bytesOf(out), hx("30 82 01 2C") + content);
}

void TestZAsn1BerEncoding::octetStrings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("empty") << QByteArray() << hx("04 00");
    QTest::newRow("hello") << QByteArray("hello") << hx("04 05 68 65 6C 6C 6F");
    QTest::newRow("embedded NUL") << hx("61 00 62") << hx("04 03 61 00 62");
    QTest::newRow("127 bytes") << QByteArray(127, 'x') << hx("04 7F") + QByteArray(127, 'x');
    QTest::newRow("200 bytes") << QByteArray(200, 'y') << hx("04 81 C8") + QByteArray(200, 'y');
}

void TestZAsn1BerEncoding::octetStrings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, expected);
    ZAsn1BerEncoding ber;
    AsciiZ out;
    ber.addBerByOctetString(az(bytes), out);
    QCOMPARE(bytesOf(out), expected);
}

void TestZAsn1BerEncoding::oidNodes_data()
{
    QTest::addColumn<uint>("arc");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("0") << 0u << hx("00");
    QTest::newRow("127") << 127u << hx("7F");
    QTest::newRow("128") << 128u << hx("81 00");
    QTest::newRow("16383") << 16383u << hx("FF 7F");
    QTest::newRow("16384") << 16384u << hx("81 80 00");
    QTest::newRow("max") << 0xFFFFFFFFu << hx("8F FF FF FF 7F");
}

void TestZAsn1BerEncoding::oidNodes()
{
    QFETCH(uint, arc);
    QFETCH(QByteArray, expected);
    ZAsn1BerEncoding ber;
    AsciiZ out;
    ber.getBerByOidNode(arc, out);
    QCOMPARE(bytesOf(out).toHex(' '), expected.toHex(' '));
}

void TestZAsn1BerEncoding::oids_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("1.3.6.1") << QByteArray("1.3.6.1") << hx("06 03 2B 06 01");
    QTest::newRow("sysDescr") << QByteArray("1.3.6.1.2.1.1.1.0") << hx("06 08 2B 06 01 02 01 01 01 00");
    QTest::newRow("arc 128") << QByteArray("1.3.6.1.4.1.128") << hx("06 07 2B 06 01 04 01 81 00");
    QTest::newRow("1.3.0") << QByteArray("1.3.0") << hx("06 02 2B 00");
    QTest::newRow("0.5") << QByteArray("0.5") << hx("06 01 05");
    QTest::newRow("2.39") << QByteArray("2.39") << hx("06 01 77");
    // Second arc 0 under arcs 0 and 1; any second arc under arc 2.
    QTest::newRow("lldpLocChassisIdSubtype")
        << QByteArray("1.0.8802.1.1.2.1.1.1.0") << hx("06 0A 28 C4 62 01 01 02 01 01 01 00");
    QTest::newRow("0.0") << QByteArray("0.0") << hx("06 01 00");
    QTest::newRow("1.0") << QByteArray("1.0") << hx("06 01 28");
    QTest::newRow("2.0") << QByteArray("2.0") << hx("06 01 50");
    QTest::newRow("2.40") << QByteArray("2.40") << hx("06 01 78");
    QTest::newRow("2.48") << QByteArray("2.48") << hx("06 02 81 00");
    QTest::newRow("2.999.3") << QByteArray("2.999.3") << hx("06 03 88 37 03");
    QTest::newRow("2.max") << QByteArray("2.4294967215") << hx("06 05 8F FF FF FF 7F");
    QTest::newRow("arc 16383") << QByteArray("1.3.16383") << hx("06 03 2B FF 7F");
    QTest::newRow("largest arc") << QByteArray("1.3.4294967295") << hx("06 06 2B 8F FF FF FF 7F");
    QTest::newRow("leading zeros") << QByteArray("1.03.0000000000000000000000000007") << hx("06 02 2B 07");
    QTest::newRow("zeros, largest arc")
        << QByteArray("1.3.000000000000000004294967295") << hx("06 06 2B 8F FF FF FF 7F");
    QTest::newRow("one arc") << QByteArray("1") << hx("06 00");
    QTest::newRow("empty") << QByteArray() << hx("06 00");
    QByteArray longest = "1.3";
    QByteArray longestBer = hx("2B");
    for (int i = 2; i < ZAsn1BerEncoding::kMaxOidArcs; ++i) {
        longest += ".1";
        longestBer += char(1);
    }
    QTest::newRow("128 arcs") << longest << hx("06 7F") + longestBer;
    // Bodies of 128 octets and more take a longer length.
    QByteArray wide = "1.3";
    for (int i = 2; i < ZAsn1BerEncoding::kMaxOidArcs - 1; ++i)
        wide += ".1";
    QTest::newRow("128 octets") << wide + ".128" << hx("06 81 80") + longestBer.left(126) + hx("81 00");
    QByteArray widest = "2.4294967215";
    QByteArray widestBer = hx("8F FF FF FF 7F");
    for (int i = 2; i < ZAsn1BerEncoding::kMaxOidArcs; ++i) {
        widest += ".4294967295";
        widestBer += hx("8F FF FF FF 7F");
    }
    QTest::newRow("widest") << widest << hx("06 82 02 7B") + widestBer;
}

void TestZAsn1BerEncoding::oids()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    ZAsn1BerEncoding ber;
    AsciiZ out;
    QVERIFY(ber.addBerByOidString(az(text), out));
    QCOMPARE(bytesOf(out).toHex(' '), expected.toHex(' '));
    QCOMPARE(ber.getLastError().length(), 0);
}

void TestZAsn1BerEncoding::refusedOids_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("error");
    QTest::newRow("trailing point") << QByteArray("1.3.")
                                    << QByteArray("Null size node in OID-string '1.3.'");
    QTest::newRow("leading point") << QByteArray(".1.3") << QByteArray("Null size node in OID-string '.1.3'");
    QTest::newRow("double point") << QByteArray("1.3..6")
                                  << QByteArray("Null size node in OID-string '1.3..6'");
    QTest::newRow("lone point") << QByteArray(".") << QByteArray("Null size node in OID-string '.'");
    QTest::newRow("1.40") << QByteArray("1.40")
                          << QByteArray("Second node in OID must be in [0..39] but '40' found");
    QTest::newRow("0.40") << QByteArray("0.40.1")
                          << QByteArray("Second node in OID must be in [0..39] but '40' found");
    QTest::newRow("2.above max") << QByteArray("2.4294967216")
                                 << QByteArray("Too large node in OID-string '2.4294967216'");
    QTest::newRow("first 3") << QByteArray("3.6")
                             << QByteArray("First node in OID must be in [0..2] but '3' found");
    QTest::newRow("one arc 7") << QByteArray("7")
                               << QByteArray("First node in OID must be in [0..2] but '7' found");
    QTest::newRow("letter") << QByteArray("1.3.a") << QByteArray("Invalid char '97' in OID-string '1.3.a'");
    QTest::newRow("blank") << QByteArray("1.3 .6") << QByteArray("Invalid char '32' in OID-string '1.3 .6'");
    QTest::newRow("high byte") << QByteArray("1.3.\xE9")
                               << QByteArray("Invalid char '233' in OID-string '1.3.\xE9'");
    // Arcs above 32 bits would wrap into another OID.
    QTest::newRow("arc 2^32") << QByteArray("1.3.4294967296")
                              << QByteArray("Too large node in OID-string '1.3.4294967296'");
    QTest::newRow("zeros, arc 2^32") << QByteArray("1.3.000000000000000004294967296")
                                     << QByteArray(
                                            "Too large node in OID-string '1.3.000000000000000004294967296'");
    QTest::newRow("huge arc") << QByteArray("1.3.99999999999999999999999")
                              << QByteArray("Too large node in OID-string '1.3.99999999999999999999999'");
    QByteArray tooLong = "1.3";
    for (int i = 2; i <= ZAsn1BerEncoding::kMaxOidArcs; ++i)
        tooLong += ".1";
    QTest::newRow("129 arcs") << tooLong << QByteArray("Too many nodes in OID-string '" + tooLong + "'");
    // Which refusal an arc gets when it has more than one fault.
    QTest::newRow("129 arcs, stray char")
        << tooLong + "x" << QByteArray("Invalid char '120' in OID-string '" + tooLong + "x'");
    QTest::newRow("129 arcs, trailing point")
        << tooLong.left(tooLong.size() - 1)
        << QByteArray("Null size node in OID-string '" + tooLong.left(tooLong.size() - 1) + "'");
    QTest::newRow("too large, stray char")
        << QByteArray("1.3.4294967296x") << QByteArray("Too large node in OID-string '1.3.4294967296x'");
    QTest::newRow("first 3, stray char")
        << QByteArray("3x") << QByteArray("Invalid char '120' in OID-string '3x'");
    QTest::newRow("1.40, stray char")
        << QByteArray("1.40x") << QByteArray("Invalid char '120' in OID-string '1.40x'");
    QTest::newRow("1.40, too large") << QByteArray("1.40.4294967296")
                                     << QByteArray("Second node in OID must be in [0..39] but '40' found");
    QTest::newRow("first arc too large")
        << QByteArray("4294967296.1") << QByteArray("Too large node in OID-string '4294967296.1'");
    QTest::newRow("inner NUL") << QByteArray("1.3\0.6", 6)
                               << QByteArray("Invalid char '0' in OID-string '") + QByteArray("1.3\0.6", 6) +
                                      "'";
}

void TestZAsn1BerEncoding::refusedOids()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, error);
    ZAsn1BerEncoding ber;
    AsciiZ out;
    out.append("XY", 2);
    QVERIFY(!ber.addBerByOidString(az(text), out));
    QCOMPARE(bytesOf(out), QByteArray("XY")); // nothing appended
    QCOMPARE(bytesOf(ber.getLastError()), error);
}

void TestZAsn1BerEncoding::lastErrorSurvivesSuccess()
{
    ZAsn1BerEncoding ber;
    AsciiZ out;
    QVERIFY(!ber.addBerByOidString(az("3.6"), out));
    QVERIFY(ber.addBerByOidString(az("1.3.6"), out));
    QCOMPARE(bytesOf(out), hx("06 02 2B 06"));
    QCOMPARE(bytesOf(ber.getLastError()), QByteArray("First node in OID must be in [0..2] but '3' found"));
    QVERIFY(!ber.addBerByOidString(az("1.3.x"), out));
    QCOMPARE(bytesOf(ber.getLastError()), QByteArray("Invalid char '120' in OID-string '1.3.x'"));
}

void TestZAsn1BerEncoding::appendsWithoutClearing()
{
    ZAsn1BerEncoding ber;
    AsciiZ out;
    ber.addBerByInteger(BER_INTEGER, 5, out);
    ber.addBerByOctetString(az("ab"), out);
    QVERIFY(ber.addBerByOidString(az("1.3"), out));
    ber.addBerForSize(3, out);
    QCOMPARE(bytesOf(out), hx("02 01 05 04 02 61 62 06 01 2B 03"));
}

QTEST_GUILESS_MAIN(TestZAsn1BerEncoding)
#include "tst_zasn1berencoding.moc"
