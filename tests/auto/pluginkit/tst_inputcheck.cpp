// The input rules the terminals share: which texts each kind of field takes.
#include "inputcheck.h"

#include <QLocale>
#include <QTest>

class TstInputCheck : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void rules_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        QTest::newRow("ipv4") << "ipv4" << "10.0.0.1" << true;
        QTest::newRow("ipv4 from a mask") << "ipv4" << "010.000.000.001" << true;
        QTest::newRow("ipv4 half typed") << "ipv4" << "10.0." << false;
        QTest::newRow("ipv4 nines") << "ipv4" << "999.999.999.999" << false;
        QTest::newRow("ipv4 cleared mask") << "ipv4" << "..." << false;
        QTest::newRow("ipv4 five parts") << "ipv4" << "1.2.3.4.5" << false;
        QTest::newRow("ipv4 sign") << "ipv4" << "+1.2.3.4" << false;
        QTest::newRow("integer") << "int 1..4094" << "4094" << true;
        QTest::newRow("integer below") << "int 1..4094" << "0" << false;
        QTest::newRow("integer above") << "int 1..4094" << "99999" << false;
        QTest::newRow("integer negative") << "int 1..4094" << "-5" << false;
        QTest::newRow("integer blank") << "int 1..4094" << "" << false;
        QTest::newRow("integer huge") << "int 1..4094" << "99999999999999999999999" << false;
        QTest::newRow("decimal point") << "decimal" << "15.5" << true;
        QTest::newRow("decimal comma") << "decimal" << "15,5" << true;
        QTest::newRow("decimal exponent") << "decimal" << "1e12" << true;
        QTest::newRow("decimal two separators") << "decimal" << "1.2,3" << false;
        QTest::newRow("decimal group") << "decimal" << "1 000,5" << false;
        QTest::newRow("decimal words") << "decimal" << "abc" << false;
        QTest::newRow("decimal infinite") << "decimal" << "1e999" << false;
        QTest::newRow("mac") << "mac" << "00:1a:7E:00:10:01" << true;
        QTest::newRow("mac half") << "mac" << "00:1A:7E:::" << false;
        QTest::newRow("ports list") << "ports" << "10.1.1.1:162, 10.1.1.2" << true;
        QTest::newRow("ports empty") << "ports" << "" << true;
        QTest::newRow("ports port 0") << "ports" << "10.1.1.1:0" << false;
        QTest::newRow("ports empty item") << "ports" << "10.1.1.1,,10.1.1.2" << false;
        QTest::newRow("prefixes") << "prefixes" << "10.0.0.2/8  10.0.0.3" << true;
        QTest::newRow("prefixes 33") << "prefixes" << "10.0.0.2/33" << false;
    }
    void rules()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(bool, taken);
        bool got = false;
        if (kind == "ipv4")
            got = kit::InputCheck::parseIPv4(text);
        else if (kind == "int 1..4094")
            got = kit::InputCheck::parseInteger(text, 1, 4094);
        else if (kind == "decimal")
            got = kit::InputCheck::parseDecimal(text);
        else if (kind == "mac")
            got = kit::InputCheck::isMacAddress(text);
        else if (kind == "ports")
            got = kit::InputCheck::isAddressPortList(text);
        else
            got = kit::InputCheck::isAddressPrefixList(text);
        QCOMPARE(got, taken);
    }

    void valuesAndTexts()
    {
        quint32 address = 0;
        QVERIFY(kit::InputCheck::parseIPv4(QStringLiteral("192.168.0.1"), &address));
        QCOMPARE(address, 0xC0A80001u);
        double v = 0.0;
        QVERIFY(kit::InputCheck::parseDecimal(QStringLiteral(" -7,25 "), &v));
        QCOMPARE(v, -7.25);
        // The range texts show what may be typed back: the locale's separator, no groups.
        QCOMPARE(kit::InputCheck::decimalText(211.99, 2), QStringLiteral("211,99"));
        QCOMPARE(kit::InputCheck::decimalText(-2147483648.0, 0), QStringLiteral("-2147483648"));
    }
};

QTEST_MAIN(TstInputCheck)
#include "tst_inputcheck.moc"
