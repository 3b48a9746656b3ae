#include "paramclass.h"
#include "paramcore.h"
#include "recordinglog.h"
#include "share.h"

#include <QDateTime>
#include <QFile>
#include <QJSEngine>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>

namespace
{

quint32 bitsOf(float f)
{
    quint32 w;
    std::memcpy(&w, &f, sizeof w);
    return w;
}

// "4=low,255=max" -> value names.
QMap<quint32, QString> names(const QString& desc)
{
    QMap<quint32, QString> map;
    for (const QString& item : desc.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList kv = item.split(QLatin1Char('='));
        map.insert(kv.at(0).toUInt(), kv.at(1));
    }
    return map;
}

// Empty text: no info at all; otherwise "radix" or "radix scale offset" (scaled).
bool makeInfo(const QString& desc, PresentationInfo& info)
{
    if (desc.isEmpty())
        return false;
    const QStringList p = desc.split(QLatin1Char(' '));
    info.radix = p.at(0).toInt();
    if (p.size() == 3) {
        info.scaled = true;
        info.scale = p.at(1).toFloat();
        info.offset = p.at(2).toFloat();
    }
    return true;
}

} // namespace

class TestParamCore : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void defaults();
    void typeNames();
    void typecasts();

    void readPresentation_data();
    void readPresentation();
    void textPresentation_data();
    void textPresentation();
    void filePresentation_data();
    void filePresentation();
    void refusedFileNameLoggedOnce();

    void statistics_data();
    void statistics();
    void statisticsOutputsOptional();

    void writePresentation_data();
    void writePresentation();
    void writeBytesPresentation_data();
    void writeBytesPresentation();

    void findAlias();
    void copyFixedValues();

    void imageToParamType_data();
    void imageToParamType();

    void listAlarmState_data();
    void listAlarmState();
    void calcAlarmState_data();
    void calcAlarmState();
    void brokenScriptReportedOnce();
    void noScriptEngine();

private:
    RecordingLog m_log;
    QJSEngine* m_engine = nullptr;
    QTemporaryDir m_files;
};

void TestParamCore::initTestCase()
{
    QVERIFY(m_files.isValid());
    share::filesPath = m_files.filePath(QStringLiteral("files"));
    QVERIFY(QDir().mkpath(share::filesPath + QStringLiteral("/sub")));
    share::pLog = &m_log;
    m_engine = new QJSEngine(this);
    share::scriptEngine = m_engine;
}

void TestParamCore::init()
{
    m_log.lines.clear();
}

void TestParamCore::cleanupTestCase()
{
    share::pLog = nullptr;
    share::scriptEngine = nullptr;
}

void TestParamCore::defaults()
{
    const ParamCore p;
    QCOMPARE(p.type, Vexo::UINT);
    QCOMPARE(p.snmpType, 2);
    QCOMPARE(p.alarmState, -2);
    QCOMPARE(p.access, 0);
    QCOMPARE(p.statCount, 0);
    QVERIFY(!p.readValid && !p.writePending && !p.hasDefValue);
    QVERIFY(!p.isAlarmType());
    const PresentationInfo info;
    QCOMPARE(info.radix, 10);
    QVERIFY(!info.scaled);
    QCOMPARE(info.scale, 1.0f);
    QCOMPARE(info.offset, 0.0f);
}

void TestParamCore::typeNames()
{
    const char* expected[] = {"UINT", "INT", "FLOAT", "ASCIIZ", "BYTE_ARRAY", "FILE"};
    ParamCore p;
    for (int t = 0; t < 6; ++t) {
        p.type = Vexo::ParamType(t);
        QCOMPARE(p.typeToString(), QString::fromLatin1(expected[t]));
        QCOMPARE(p.isNumericType(), t <= Vexo::FLOAT);
    }
    for (int t : {-1, 6, 100}) {
        p.type = Vexo::ParamType(t);
        QCOMPARE(p.typeToString(), QStringLiteral("TYPE UNDEFINED"));
        QVERIFY(!p.isNumericType());
    }
}

void TestParamCore::typecasts()
{
    QCOMPARE(ParamCore::fromIntValueTypecast(-1), 0xFFFFFFFFu);
    QCOMPARE(ParamCore::fromIntValueTypecast(INT_MIN), 0x80000000u);
    QCOMPARE(ParamCore::getValueAsInt(0x80000000u), INT_MIN);
    QCOMPARE(ParamCore::fromFloatValueTypecast(1.0f), 0x3F800000u);
    QCOMPARE(ParamCore::getValueAsFloat(0xC0490FDBu), -3.14159274f);
    QCOMPARE(ulong_typecast_from_int(-16), 0xFFFFFFF0u);
    QCOMPARE(ulong_typecast_from_float(-0.0f), 0x80000000u);

    // The cell keeps the bits, whichever way it is read.
    const TypeChanger fromInt(-2);
    QCOMPARE(fromInt.uValue, 0xFFFFFFFEu);
    const TypeChanger fromFloat(2.5f);
    QCOMPARE(fromFloat.uValue, 0x40200000u);
    QCOMPARE(TypeChanger().uValue, 0u);
}

void TestParamCore::readPresentation_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("valueNames");
    QTest::addColumn<QString>("expected");

    const int U = Vexo::UINT, I = Vexo::INT, F = Vexo::FLOAT;
    QTest::newRow("255 hex") << U << 255u << "16"
                             << ""
                             << "0xff";
    QTest::newRow("255 bin") << U << 255u << "2"
                             << ""
                             << "0b 1111.1111";
    QTest::newRow("255 oct") << U << 255u << "8"
                             << ""
                             << "0377";
    QTest::newRow("255 dec") << U << 255u << "10"
                             << ""
                             << "255";
    QTest::newRow("255 radix 3") << U << 255u << "3"
                                 << ""
                                 << "radix invalid";
    QTest::newRow("181 bin") << U << 181u << "2"
                             << ""
                             << "0b 1011.0101";
    QTest::newRow("5 bin") << U << 5u << "2"
                           << ""
                           << "0b 101";
    QTest::newRow("15 bin") << U << 15u << "2"
                            << ""
                            << "0b 1111";
    QTest::newRow("16 bin") << U << 16u << "2"
                            << ""
                            << "0b 1.0000";
    QTest::newRow("0 bin") << U << 0u << "2"
                           << ""
                           << "0b 0";
    QTest::newRow("all ones bin") << U << 0xFFFFFFFFu << "2"
                                  << ""
                                  << "0b 1111.1111.1111.1111.1111.1111.1111.1111";
    QTest::newRow("0 oct") << U << 0u << "8"
                           << ""
                           << "00";
    QTest::newRow("max dec") << U << 0xFFFFFFFFu << "10"
                             << ""
                             << "4294967295";
    QTest::newRow("no info") << U << 181u << ""
                             << ""
                             << "181";
    QTest::newRow("name in hex") << U << 255u << "16"
                                 << "255=max"
                                 << "max";
    QTest::newRow("name when scaled") << U << 255u << "10 2 1"
                                      << "255=max"
                                      << "max";
    QTest::newRow("other name") << U << 254u << "16"
                                << "255=max"
                                << "0xfe";
    QTest::newRow("uint scaled") << U << 10u << "16 2.5 -1"
                                 << ""
                                 << "24.000000";
    QTest::newRow("uint single precision") << U << 16777217u << "10 1 0"
                                           << ""
                                           << "16777216.000000";
    QTest::newRow("int -1") << I << 0xFFFFFFFFu << "10"
                            << ""
                            << "-1";
    QTest::newRow("int radix ignored") << I << 0xFFFFFFFBu << "16"
                                       << ""
                                       << "-5";
    QTest::newRow("int scaled") << I << 0xFFFFFFFFu << "10 0.5 10"
                                << ""
                                << "9.500000";
    QTest::newRow("float pi") << F << bitsOf(3.14159265f) << "16"
                              << ""
                              << "3.141593";
    QTest::newRow("float scaled") << F << bitsOf(1.5f) << "10 2 0.25"
                                  << ""
                                  << "3.250000";
    QTest::newRow("float name") << F << bitsOf(1.0f) << ""
                                << "1065353216=one"
                                << "one";
    QTest::newRow("bad type") << 9 << 1u << ""
                              << ""
                              << "[grvns] presentation error";
}

void TestParamCore::readPresentation()
{
    QFETCH(int, type);
    QFETCH(quint32, value);
    QFETCH(QString, info);
    QFETCH(QString, valueNames);
    QFETCH(QString, expected);

    ParamCore p;
    p.type = Vexo::ParamType(type);
    p.readValue = value;
    p.valueNames = names(valueNames);
    PresentationInfo pi;
    const bool hasInfo = makeInfo(info, pi);

    QString out = QStringLiteral("stale");
    p.getReadValueNotStatisticalPresentationString(hasInfo ? &pi : nullptr, out);
    QCOMPARE(out, expected);
    // The statistics entry point gives the same text for a plain value.
    QString text;
    QStringList parts;
    p.getReadValuePresentation(hasInfo ? &pi : nullptr, &text, &parts);
    QCOMPARE(text, expected);
    QVERIFY(parts.isEmpty());
}

void TestParamCore::textPresentation_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");

    QTest::newRow("asciiz") << int(Vexo::ASCIIZ) << QByteArray("OK") << "OK";
    QTest::newRow("asciiz ends at zero") << int(Vexo::ASCIIZ) << QByteArray("OK\0junk", 7) << "OK";
    QTest::newRow("asciiz cp1251") << int(Vexo::ASCIIZ) << QByteArray("\xd3\xe7\xe5\xeb") << "Узел";
    QTest::newRow("asciiz empty") << int(Vexo::ASCIIZ) << QByteArray() << "";
    QTest::newRow("bytes") << int(Vexo::BYTE_ARRAY) << QByteArray("\x0a\xff\x12") << "0A.FF.12";
    QTest::newRow("bytes with zero") << int(Vexo::BYTE_ARRAY) << QByteArray("\x00\x01", 2) << "00.01";
    QTest::newRow("one byte") << int(Vexo::BYTE_ARRAY) << QByteArray("\xab") << "AB";
    QTest::newRow("no bytes") << int(Vexo::BYTE_ARRAY) << QByteArray() << "";
}

void TestParamCore::textPresentation()
{
    QFETCH(int, type);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);

    ParamCore p;
    p.type = Vexo::ParamType(type);
    p.readBytes = bytes;
    PresentationInfo scaled;
    scaled.scaled = true;
    scaled.radix = 16;
    QString out;
    p.getReadValueNotStatisticalPresentationString(&scaled, out);
    QCOMPARE(out, expected);
}

void TestParamCore::filePresentation_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("refused"); // logged as no plain file name

    QTest::newRow("existing") << QByteArray("fw.dat") << "fw.dat: 1024B 5.3.2010 9:7:0" << false;
    QTest::newRow("ends at zero") << QByteArray("fw.dat\0", 7) << "fw.dat: 1024B 5.3.2010 9:7:0" << false;
    QTest::newRow("missing") << QByteArray("none.dat") << "none.dat: file not found" << false;
    QTest::newRow("a folder") << QByteArray("sub") << "sub: file not found" << false;
    QTest::newRow("empty name") << QByteArray() << ": file not found" << false;
    QTest::newRow("parent") << QByteArray("../outside.dat") << "../outside.dat: file not found" << true;
    QTest::newRow("absolute") << QByteArray("/etc/hostname") << "/etc/hostname: file not found" << true;
    QTest::newRow("in subfolder") << QByteArray("sub/in.dat") << "sub/in.dat: file not found" << true;
}

void TestParamCore::filePresentation()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QFETCH(bool, refused);

    // files/fw.dat, files/sub/in.dat, and outside.dat beside the files folder.
    const QString fw = share::makeUpFileName(QStringLiteral("fw.dat"));
    if (!QFile::exists(fw)) {
        QFile f(fw);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(1024, 'x'));
        QVERIFY(f.flush());
        QVERIFY(
            f.setFileTime(QDateTime(QDate(2010, 3, 5), QTime(9, 7, 0)), QFileDevice::FileModificationTime));
        f.close();
        for (const QString& other : {share::makeUpFileName(QStringLiteral("sub/in.dat")),
                                     m_files.filePath(QStringLiteral("outside.dat"))}) {
            QFile o(other);
            QVERIFY(o.open(QIODevice::WriteOnly));
        }
    }

    ParamCore p;
    p.type = Vexo::FILE;
    p.readBytes = bytes;
    QString out;
    p.getReadValueNotStatisticalPresentationString(nullptr, out);
    QCOMPARE(out, expected);
    QCOMPARE(m_log.lines.size(), refused ? 1 : 0);
}

void TestParamCore::refusedFileNameLoggedOnce()
{
    ParamCore p;
    p.name = QStringLiteral("file");
    p.type = Vexo::FILE;
    p.readBytes = "../../secret";
    QString out;
    p.presentAsFile(out);
    p.presentAsFile(out);
    QCOMPARE(m_log.lines.size(), 1);
    QVERIFY(m_log.lines.at(0).startsWith(QStringLiteral("E [ParamCore::presentAsFile()] Refused")));
    QVERIFY(m_log.lines.at(0).contains(QStringLiteral("'../../secret'")));
}

void TestParamCore::statistics_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<quint32>("value");
    QTest::addColumn<quint32>("sum");
    QTest::addColumn<quint32>("squareSum");
    QTest::addColumn<int>("count");
    QTest::addColumn<quint32>("min");
    QTest::addColumn<quint32>("max");
    QTest::addColumn<QString>("valueNames");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("expected");

    const int u = Vexo::UINT;
    const int i = Vexo::INT;
    const int f = Vexo::FLOAT;
    auto bits = [](float v) { return ParamCore::fromFloatValueTypecast(v); };
    QTest::newRow("plain") << u << 5u << 30u << 190u << 5 << 4u << 8u << ""
                           << ""
                           << "5; 6.0 (1.41); 4 - 8";
    QTest::newRow("named minimum") << u << 5u << 30u << 190u << 5 << 4u << 8u << "4=low"
                                   << "10"
                                   << "5; 6.0 (1.41); low - 8";
    QTest::newRow("radix ignored") << u << 5u << 30u << 190u << 5 << 4u << 8u << ""
                                   << "16"
                                   << "5; 6.0 (1.41); 4 - 8";
    QTest::newRow("scaled") << u << 5u << 30u << 190u << 5 << 4u << 8u << "4=low"
                            << "10 2 1"
                            << "11.0; 13.0 (2.83); 9.0 - 17.0";
    QTest::newRow("one sample") << u << 7u << 7u << 49u << 1 << 7u << 7u << ""
                                << ""
                                << "7; 7.0 (0.00); 7 - 7";
    // INT samples -2 and -1.
    QTest::newRow("signed words") << i << 0xFFFFFFFFu << 0xFFFFFFFDu << 5u << 2 << 0xFFFFFFFEu << 0xFFFFFFFFu
                                  << ""
                                  << ""
                                  << "-1; -1.5 (0.50); -2 - -1";
    QTest::newRow("signed scaled") << i << 0xFFFFFFFFu << 0xFFFFFFFDu << 5u << 2 << 0xFFFFFFFEu << 0xFFFFFFFFu
                                   << ""
                                   << "10 2 1"
                                   << "-1.0; -2.0 (1.00); -3.0 - -1.0";
    QTest::newRow("unsigned words") << u << 0xFFFFFFFFu << 0xFFFFFFFFu << 0u << 1 << 0xFFFFFFFFu << 0xFFFFFFFFu
                                    << ""
                                    << ""
                                    << "4294967295; 4294967295.0 (0.00); 4294967295 - 4294967295";
    QTest::newRow("variance below 0") << u << 5u << 30u << 179u << 5 << 4u << 8u << ""
                                      << ""
                                      << "5; 6.0 (0.00); 4 - 8";
    QTest::newRow("floats") << f << bits(1.5f) << bits(3.0f) << bits(4.5f) << 2 << bits(1.5f) << bits(1.5f)
                            << ""
                            << ""
                            << "1.5; 1.5 (0.00); 1.5 - 1.5";
    QTest::newRow("floats scaled") << f << bits(1.5f) << bits(3.0f) << bits(4.5f) << 2 << bits(1.5f)
                                   << bits(2.5f) << ""
                                   << "10 2 1"
                                   << "4.0; 4.0 (0.00); 4.0 - 6.0";
}

void TestParamCore::statistics()
{
    QFETCH(int, type);
    QFETCH(quint32, value);
    QFETCH(quint32, sum);
    QFETCH(quint32, squareSum);
    QFETCH(int, count);
    QFETCH(quint32, min);
    QFETCH(quint32, max);
    QFETCH(QString, valueNames);
    QFETCH(QString, info);
    QFETCH(QString, expected);

    ParamCore p;
    p.type = Vexo::ParamType(type);
    p.readValue = value;
    p.statSum = sum;
    p.statSquareSum = squareSum;
    p.statCount = count;
    p.statMin = min;
    p.statMax = max;
    p.valueNames = names(valueNames);
    PresentationInfo pi;
    const bool hasInfo = makeInfo(info, pi);

    QString text;
    QStringList parts{QStringLiteral("kept")};
    p.getReadValuePresentation(hasInfo ? &pi : nullptr, &text, &parts);
    QCOMPARE(text, expected);
    // The parts are appended in the order of the text, without clearing the list.
    QCOMPARE(parts.size(), 6);
    QCOMPARE(parts.at(0), QStringLiteral("kept"));
    const QString joined = QStringLiteral("%1; %2 (%3); %4 - %5")
                               .arg(parts.at(1), parts.at(2), parts.at(3), parts.at(4), parts.at(5));
    QCOMPARE(joined, expected);
}

void TestParamCore::statisticsOutputsOptional()
{
    ParamCore p;
    p.readValue = 5;
    p.statSum = 30;
    p.statSquareSum = 190;
    p.statCount = 5;
    p.statMin = 4;
    p.statMax = 8;
    QStringList parts;
    p.getReadValuePresentation(nullptr, nullptr, &parts);
    QCOMPARE(parts, (QStringList{"5", "6.0", "1.41", "4", "8"}));

    // Not statistical: neither output is filled without a text pointer.
    p.statCount = 0;
    parts.clear();
    p.getReadValuePresentation(nullptr, nullptr, &parts);
    QVERIFY(parts.isEmpty());
    p.getReadValuePresentation(nullptr, nullptr, nullptr);
}

void TestParamCore::writePresentation_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QString>("info");
    QTest::addColumn<bool>("withVariants");
    QTest::addColumn<QString>("valueNames");
    QTest::addColumn<QString>("expected");

    const int U = Vexo::UINT, I = Vexo::INT, F = Vexo::FLOAT;
    QTest::newRow("float pi") << F << bitsOf(3.14159265f) << "" << false << ""
                              << "3.14159";
    QTest::newRow("float short") << F << bitsOf(3.14f) << "10" << false << ""
                                 << "3.14";
    QTest::newRow("float large") << F << bitsOf(1e7f) << "10" << false << ""
                                 << "1e+07";
    QTest::newRow("uint single precision") << U << 16777217u << "10 1 0" << false << ""
                                           << "1.67772e+07";
    QTest::newRow("uint hex") << U << 255u << "16" << false << ""
                              << "0xff";
    QTest::newRow("uint no info") << U << 255u << "" << false << ""
                                  << "255";
    QTest::newRow("uint scaled") << U << 3u << "16 0.5 1" << false << ""
                                 << "2.5";
    QTest::newRow("int") << I << 0xFFFFFFFBu << "16" << false << ""
                         << "-5";
    QTest::newRow("int scaled") << I << 0xFFFFFFFFu << "10 0.5 10" << false << ""
                                << "9.5";
    QTest::newRow("float scaled") << F << bitsOf(2.0f) << "10 3 0" << false << ""
                                  << "6";
    QTest::newRow("named variant") << U << 1u << "10 2 1" << true << "0=off,1=on"
                                   << "on";
    QTest::newRow("unnamed variant unscaled") << U << 2u << "10 2 1" << true << "0=off,1=on"
                                              << "2";
    QTest::newRow("unnamed variant keeps radix") << U << 255u << "16 2 1" << true << "0=off"
                                                 << "0xff";
    QTest::newRow("names ignored without variants") << U << 1u << "10" << false << "1=on"
                                                    << "1";
    QTest::newRow("asciiz unscaled") << int(Vexo::ASCIIZ) << 1u << "10" << false << ""
                                     << "[gwps_2] presentation error";
    QTest::newRow("file scaled") << int(Vexo::FILE) << 1u << "10 2 1" << false << ""
                                 << "[gwps_1] presentation error";
}

void TestParamCore::writePresentation()
{
    QFETCH(int, type);
    QFETCH(quint32, value);
    QFETCH(QString, info);
    QFETCH(bool, withVariants);
    QFETCH(QString, valueNames);
    QFETCH(QString, expected);

    ParamCore p;
    p.type = Vexo::ParamType(type);
    if (withVariants)
        p.variants = {0, 1};
    p.valueNames = names(valueNames);
    PresentationInfo pi;
    const bool hasInfo = makeInfo(info, pi);
    QString out;
    p.getWritePresentationString(out, value, hasInfo ? &pi : nullptr);
    QCOMPARE(out, expected);
}

void TestParamCore::writeBytesPresentation_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("bytes and text") << int(Vexo::BYTE_ARRAY) << QByteArray("\x01\xab") << "x"
                                    << "01.AB@x";
    QTest::newRow("bytes only") << int(Vexo::BYTE_ARRAY) << QByteArray("\x01\xab") << ""
                                << "01.AB";
    QTest::newRow("boot") << int(Vexo::BYTE_ARRAY) << QByteArray("\x01\x02") << "boot"
                          << "01.02@boot";
    QTest::newRow("asciiz") << int(Vexo::ASCIIZ) << QByteArray("ab\0c", 4) << "t"
                            << "ab";
    QTest::newRow("file") << int(Vexo::FILE) << QByteArray("fw.dat") << ""
                          << "fw.dat";
    QTest::newRow("uint") << int(Vexo::UINT) << QByteArray("\x01") << ""
                          << "[gwps_1] presentation error";
    QTest::newRow("bad type") << 7 << QByteArray("\x01") << ""
                              << "[gwps_2] presentation error";
}

void TestParamCore::writeBytesPresentation()
{
    QFETCH(int, type);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(QString, expected);

    ParamCore p;
    p.type = Vexo::ParamType(type);
    QString out;
    p.getWritePresentationString(out, bytes, text);
    QCOMPARE(out, expected);
}

void TestParamCore::findAlias()
{
    ParamCore p;
    p.valueNames = names(QStringLiteral("9=same,3=same,5=other"));
    quint32 value = 77;
    QVERIFY(p.findAlias(QStringLiteral("same"), value));
    QCOMPARE(value, 3u);
    QVERIFY(p.findAlias(QStringLiteral("other"), value));
    QCOMPARE(value, 5u);
    value = 77;
    QVERIFY(!p.findAlias(QStringLiteral("Same"), value));
    QCOMPARE(value, 77u);

    p.readValue = 9;
    QCOMPARE(p.getReadValueAlias(), QStringLiteral("same"));
    p.readValue = 4;
    QCOMPARE(p.getReadValueAlias(), QString());
    QCOMPARE(p.valueNames.size(), 3); // the lookup adds no entry
}

void TestParamCore::copyFixedValues()
{
    ParamClass pc(nullptr);
    pc.variants = {2, 0, 2};
    pc.valueNames = names(QStringLiteral("0=off,2=two"));

    ParamCore p;
    p.variants = {7};
    p.valueNames = names(QStringLiteral("2=old,7=seven"));
    p.variantTexts = QStringList{QStringLiteral("kept")};
    p.copyFixedValues(&pc);
    QCOMPARE(p.variants, (QVector<quint32>{7, 2, 0, 2}));
    QCOMPARE(p.valueNames, names(QStringLiteral("0=off,2=two,7=seven")));
    QCOMPARE(p.variantTexts, QStringList{QStringLiteral("kept")});
}

void TestParamCore::imageToParamType_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("valueTarget");
    QTest::addColumn<bool>("bytesTarget");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");

    const quint32 untouched = 0xDEADBEEF;
    const QByteArray kept("K");
    const QString target = "[imageToNumericType()] Target variable is not passed";
    const int U = Vexo::UINT, I = Vexo::INT, F = Vexo::FLOAT;

    QTest::newRow("empty") << "" << U << true << true << false << untouched << kept
                           << "[imageToNumericType()] empty string to convert";
    QTest::newRow("uint hex") << "0x1F" << U << true << false << true << 31u << kept << "";
    QTest::newRow("uint octal") << "017" << U << true << false << true << 15u << kept << "";
    QTest::newRow("uint decimal") << "4294967295" << U << true << false << true << 0xFFFFFFFFu << kept << "";
    QTest::newRow("uint negative") << "-1" << U << true << false << false << 0u << kept
                                   << "[imageToNumericType()] Expected unsigned integer value but '-1' found";
    QTest::newRow("uint too large")
        << "4294967296" << U << true << false << false << 0u << kept
        << "[imageToNumericType()] Expected unsigned integer value but '4294967296' found";
    QTest::newRow("uint no target") << "5" << U << false << true << false << untouched << kept << target;
    QTest::newRow("uint no target, bad text")
        << "x" << U << false << true << false << untouched << kept << target;
    QTest::newRow("int negative hex") << "-0x10" << I << true << false << true << 0xFFFFFFF0u << kept << "";
    QTest::newRow("int min") << "-2147483648" << I << true << false << true << 0x80000000u << kept << "";
    QTest::newRow("int bad") << "12a" << I << true << false << false << untouched << kept
                             << "[imageToNumericType()] Expected integer value but '12a' found";
    QTest::newRow("int bad before target") << "x" << I << false << false << false << untouched << kept
                                           << "[imageToNumericType()] Expected integer value but 'x' found";
    QTest::newRow("int no target") << "5" << I << false << false << false << untouched << kept << target;
    QTest::newRow("float exponent") << "1e3" << F << true << false << true << bitsOf(1000.0f) << kept << "";
    QTest::newRow("float negative") << "-2.5" << F << true << false << true << bitsOf(-2.5f) << kept << "";
    QTest::newRow("float bad") << "abc" << F << true << false << false << untouched << kept
                               << "[imageToNumericType()] Expected float value but 'abc' found";
    QTest::newRow("float too large") << "1e50" << F << true << false << false << untouched << kept
                                     << "[imageToNumericType()] Expected float value but '1e50' found";
    QTest::newRow("float no target") << "1.5" << F << false << false << false << untouched << kept << target;
    QTest::newRow("asciiz") << "abc" << int(Vexo::ASCIIZ) << false << true << true << untouched
                            << QByteArray("abc") << "";
    QTest::newRow("asciiz no target")
        << "abc" << int(Vexo::ASCIIZ) << true << false << false << untouched << kept << target;
    QTest::newRow("file") << "fw.dat" << int(Vexo::FILE) << false << true << true << untouched
                          << QByteArray("fw.dat") << "";
    QTest::newRow("bytes") << "0a.0b" << int(Vexo::BYTE_ARRAY) << false << true << true << untouched
                           << QByteArray("K\x0a\x0b") << "";
    QTest::newRow("bytes odd")
        << "0a.b" << int(Vexo::BYTE_ARRAY) << false << true << false << untouched << QByteArray("K\x0a")
        << "[imageToNumericType()] Expected hex-value string of the even-value size, but found '0a.b'";
    QTest::newRow("bytes not hex")
        << "0G" << int(Vexo::BYTE_ARRAY) << false << true << false << untouched << kept
        << "[imageToNumericType()] Expected hex-value string of the even-value size, but found '0G'";
    QTest::newRow("bytes no target") << "0a" << int(Vexo::BYTE_ARRAY) << true << false << false << untouched
                                     << kept << target;
    QTest::newRow("other type") << "x" << 8 << true << true << true << untouched << kept << "";
}

void TestParamCore::imageToParamType()
{
    QFETCH(QString, text);
    QFETCH(int, type);
    QFETCH(bool, valueTarget);
    QFETCH(bool, bytesTarget);
    QFETCH(bool, ok);
    QFETCH(quint32, value);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);

    quint32 word = 0xDEADBEEF;
    QByteArray out("K");
    QCOMPARE(::imageToParamType(text, Vexo::ParamType(type), valueTarget ? &word : nullptr,
                                bytesTarget ? &out : nullptr),
             ok);
    QCOMPARE(word, value);
    QCOMPARE(out, bytes);
    if (error.isEmpty())
        QVERIFY2(m_log.lines.isEmpty(), qPrintable(m_log.lines.join('\n')));
    else
        QCOMPARE(m_log.lines, QStringList{QStringLiteral("E ") + error});

    // Without a log sink the same result, silently.
    share::pLog = nullptr;
    word = 0xDEADBEEF;
    out = "K";
    QCOMPARE(::imageToParamType(text, Vexo::ParamType(type), valueTarget ? &word : nullptr,
                                bytesTarget ? &out : nullptr),
             ok);
    share::pLog = &m_log;
}

void TestParamCore::listAlarmState_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QList<Vexo::AlarmType>>("expected");

    QTest::newRow("two levels") << "if (value) return 1; return 4;"
                                << QList<Vexo::AlarmType>{Vexo::ALERT, Vexo::WARNING};
    QTest::newRow("norm only") << "return -1;" << QList<Vexo::AlarmType>{};
    QTest::newRow("plain text search") << "return 10;" << QList<Vexo::AlarmType>{Vexo::ALERT};
    QTest::newRow("two blanks or parens") << "return  3; return(3);" << QList<Vexo::AlarmType>{};
    QTest::newRow("ascending") << "return 7; return 0;" << QList<Vexo::AlarmType>{Vexo::EMERG, Vexo::DEBUG};
}

void TestParamCore::listAlarmState()
{
    QFETCH(QString, script);
    QFETCH(QList<Vexo::AlarmType>, expected);
    ParamCore p;
    p.alarmScript = script;
    QCOMPARE(p.listAlarmState(), expected);
}

void TestParamCore::calcAlarmState_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("logged"); // part of the one warning line, empty for none

    QTest::newRow("above") << "return value > 10 ? 3 : -1;" << QVariant(11) << 3 << "";
    QTest::newRow("not above") << "return value > 10 ? 3 : -1;" << QVariant(10) << -1 << "";
    QTest::newRow("emergency itself") << "return 0;" << QVariant(1) << 0 << "";
    QTest::newRow("numeric string") << "return '5';" << QVariant(1) << 5 << "";
    QTest::newRow("fraction") << "return 2.9;" << QVariant(1) << 2 << "";
    QTest::newRow("beyond the levels") << "return 12;" << QVariant(1) << 12 << "";
    QTest::newRow("negative value") << "return value < 0 ? 4 : -1;" << QVariant(-7) << 4 << "";
    QTest::newRow("matching branch") << "if (value == 1) return 2;" << QVariant(1) << 2 << "";
    QTest::newRow("asciiz ok") << "return value == 'OK' ? -1 : 3;" << QVariant("OK") << -1 << "";
    QTest::newRow("asciiz bad") << "return value == 'OK' ? -1 : 3;" << QVariant("BAD") << 3 << "";
    QTest::newRow("recursion") << "if (value <= 0) return 0; return myFunc(value - 1) + 1;" << QVariant(3)
                               << 3 << "";

    // Broken scripts give NORM, never EMERG.
    QTest::newRow("no return for value")
        << "if (value == 1) return 2;" << QVariant(3) << -1 << "returned no number but 'undefined'";
    QTest::newRow("text") << "return 'x';" << QVariant(1) << -1 << "returned no number but 'x'";
    QTest::newRow("empty text") << "return '';" << QVariant(7) << -1 << "returned an empty string";
    QTest::newRow("blank text") << "return ' ';" << QVariant(7) << -1 << "returned no number";
    QTest::newRow("false") << "return value > 5;" << QVariant(1) << -1 << "returned no number but 'false'";
    QTest::newRow("true") << "return true;" << QVariant(1) << -1 << "returned no number but 'true'";
    QTest::newRow("null") << "return null;" << QVariant(1) << -1 << "returned no number but 'null'";
    QTest::newRow("NaN") << "return value / 'a';" << QVariant(1) << -1 << "returned no number but 'NaN'";
    QTest::newRow("infinity") << "return 1 / 0;" << QVariant(1) << -1 << "returned no number but 'Infinity'";
    QTest::newRow("array") << "return [3];" << QVariant(1) << -1 << "returned no number but '3'";
    QTest::newRow("throws error") << "throw new Error('boom');" << QVariant(1) << -1 << "threw Error: boom";
    QTest::newRow("throws number") << "throw 2;" << QVariant(1) << -1 << "threw 2";
    QTest::newRow("unknown name") << "return nosuchthing;" << QVariant(1) << -1 << "threw ReferenceError";
    QTest::newRow("syntax error") << "return (;" << QVariant(1) << -1 << "does not compile: SyntaxError";
    QTest::newRow("breaks out") << "} {" << QVariant(1) << -1 << "returned no number";
}

void TestParamCore::calcAlarmState()
{
    QFETCH(QString, script);
    QFETCH(QVariant, value);
    QFETCH(int, expected);
    QFETCH(QString, logged);

    // A fresh script text per row, so the once-per-script report shows up in every row.
    const QString unique = QStringLiteral("/* %1 */ ").arg(QLatin1String(QTest::currentDataTag())) + script;
    if (script == QLatin1String("return '';"))
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("Script for param '7' returns NULL value "
                                                       "string: ") +
                                        unique));
    const ParamCore p;
    const int level = value.typeId() == QMetaType::QString ? p.calcAlarmState(unique, value.toString())
                                                           : p.calcAlarmState(unique, value.toInt());
    QCOMPARE(level, expected);
    if (logged.isEmpty()) {
        QVERIFY2(m_log.lines.isEmpty(), qPrintable(m_log.lines.join('\n')));
    } else {
        QCOMPARE(m_log.lines.size(), 1);
        const QString line = m_log.lines.at(0);
        QVERIFY2(line.startsWith(QStringLiteral("W [ParamCore::calcAlarmState()] Alarm script ")),
                 qPrintable(line));
        QVERIFY2(line.contains(logged), qPrintable(line));
        QVERIFY2(line.contains(QStringLiteral("level NORM is taken")), qPrintable(line));
    }
}

void TestParamCore::brokenScriptReportedOnce()
{
    const ParamCore p;
    const QString script = QStringLiteral("if (value > 100) return 1;");
    for (int v = 0; v < 5; ++v)
        QCOMPARE(p.calcAlarmState(script, v), int(Vexo::NORM));
    QCOMPARE(p.calcAlarmState(script, 101), int(Vexo::ALERT));
    QCOMPARE(m_log.lines.size(), 1);
    // Another kind of failure of the same script is a line of its own.
    QCOMPARE(p.calcAlarmState(script, QStringLiteral("x")), int(Vexo::NORM));
    QCOMPARE(m_log.lines.size(), 1); // 'x' > 100 is false: same kind, no number
    const QString thrower = QStringLiteral("if (value > 1) throw 1; return 'a';");
    QCOMPARE(p.calcAlarmState(thrower, 2), int(Vexo::NORM));
    QCOMPARE(p.calcAlarmState(thrower, 0), int(Vexo::NORM));
    QCOMPARE(p.calcAlarmState(thrower, 3), int(Vexo::NORM));
    QCOMPARE(m_log.lines.size(), 3);
}

void TestParamCore::noScriptEngine()
{
    share::scriptEngine = nullptr;
    const ParamCore p;
    QCOMPARE(p.calcAlarmState(QStringLiteral("return 3;"), 1), int(Vexo::NORM));
    share::scriptEngine = m_engine;
    QCOMPARE(m_log.lines.size(), 1);
    QCOMPARE(p.calcAlarmState(QStringLiteral("return 3;"), 1), 3);
}

QTEST_GUILESS_MAIN(TestParamCore)
#include "tst_paramcore.moc"
