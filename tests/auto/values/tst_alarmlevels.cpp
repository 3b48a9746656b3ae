#include "alarmlevels.h"

#include <QColor>
#include <QtTest>
#include <QTranslator>

class TestAlarmLevels : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void levels_data();
    void levels();
    void unknownHasAColourOfItsOwn();

private:
    QTranslator m_kernelRu;
};

// As the client runs: Russian, with the kernel's catalogue.
void TestAlarmLevels::initTestCase()
{
    QVERIFY(m_kernelRu.load(QStringLiteral(":/i18n/translations/vexo_kernel_ru")));
    QCoreApplication::installTranslator(&m_kernelRu);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

void TestAlarmLevels::cleanupTestCase()
{
    QCoreApplication::removeTranslator(&m_kernelRu);
    QLocale::setDefault(QLocale::c());
}

void TestAlarmLevels::levels_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("colorText");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");

    QTest::newRow("EMERG") << 0 << "EMERG"
                           << "#400000" << 64 << 0 << 0;
    QTest::newRow("ALERT") << 1 << "ALERT"
                           << "#800000" << 128 << 0 << 0;
    QTest::newRow("CRIT") << 2 << "CRIT"
                          << "#C00000" << 192 << 0 << 0;
    QTest::newRow("ERR") << 3 << "ERR"
                         << "#FF0000" << 255 << 0 << 0;
    QTest::newRow("WARNING") << 4 << "WARNING"
                             << "#FF8000" << 255 << 128 << 0;
    QTest::newRow("NOTICE") << 5 << "NOTICE"
                            << "#FFFF00" << 255 << 255 << 0;
    QTest::newRow("INFO") << 6 << "INFO"
                          << "#00FFFF" << 0 << 255 << 255;
    QTest::newRow("DEBUG") << 7 << "DEBUG"
                           << "#808080" << 128 << 128 << 128;
    QTest::newRow("NORM") << -1 << "NORM"
                          << "#000000" << 0 << 0 << 0;
    QTest::newRow("not evaluated") << -2 << "NORM"
                                   << "#000000" << 0 << 0 << 0;
    QTest::newRow("script set aside") << -3 << "НЕИЗВЕСТНО"
                                      << "#FF00FF" << 255 << 0 << 255;
    QTest::newRow("8") << 8 << "NORM"
                       << "#000000" << 0 << 0 << 0;
    QTest::newRow("script's 12") << 12 << "NORM"
                                 << "#000000" << 0 << 0 << 0;
    QTest::newRow("int min") << int(INT_MIN) << "NORM"
                             << "#000000" << 0 << 0 << 0;
}

void TestAlarmLevels::levels()
{
    QFETCH(int, level);
    QFETCH(QString, name);
    QFETCH(QString, colorText);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);

    const auto type = Vexo::AlarmType(level);
    QCOMPARE(share::alarmStateToStr(type), name);
    QCOMPARE(share::colorStrForAlarmType(type), colorText);
    const QColor color = share::colorForAlarmType(type);
    QVERIFY(color.isValid());
    QCOMPARE(color.red(), red);
    QCOMPARE(color.green(), green);
    QCOMPARE(color.blue(), blue);
    QCOMPARE(color.alpha(), 255);
    // The text colour names the same colour.
    QCOMPARE(QColor(colorText), color);
}

// No level, NORM included, shares the colour of a level that cannot be told.
void TestAlarmLevels::unknownHasAColourOfItsOwn()
{
    const QColor unknown = share::colorForAlarmType(Vexo::UNKNOWN);
    for (int level = -2; level <= 12; ++level) {
        QVERIFY2(share::colorForAlarmType(Vexo::AlarmType(level)) != unknown, qPrintable(QString::number(level)));
        QVERIFY(share::alarmStateToStr(Vexo::AlarmType(level)) != share::alarmStateToStr(Vexo::UNKNOWN));
    }
}

QTEST_GUILESS_MAIN(TestAlarmLevels)
#include "tst_alarmlevels.moc"
