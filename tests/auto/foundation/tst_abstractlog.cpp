#include "abstractlog.h"

#include <QSignalSpy>
#include <QTest>

namespace
{

class NullLog : public AbstractLog
{
public:
    ~NullLog() override { qDeleteAll(m_vGroupList); }
    void addMessage(const QString&) override {}
    void addDebugMessage(int, const QString&) override {}
    void addWarning(const QString&) override {}
    void addError(const QString&) override {}
    void addAlarmMessage(const QString&, int) override {}
};

} // namespace

class tst_AbstractLog : public QObject
{
    Q_OBJECT
private slots:
    void groups();
    void groupDebug_data();
    void groupDebug();
    void filter_data();
    void filter();
    void filterTextSharedByModes();
};

void tst_AbstractLog::groups()
{
    NullLog log;
    QSignalSpy spy(&log, &AbstractLog::groupChanged);

    QCOMPARE(log.getGroupIndex("Engine Socket"), 0);
    QCOMPARE(log.getGroupIndex("Engine Protocol"), 1);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(log.getGroupIndex("Engine Socket"), 0);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(log.getGroupIndex("engine socket"), 2);
    QCOMPARE(spy.count(), 3);

    QCOMPARE(log.m_vGroupList.size(), 3);
    for (int i = 0; i < log.m_vGroupList.size(); ++i) {
        QCOMPARE(log.m_vGroupList.at(i)->index, i);
        QVERIFY(!log.m_vGroupList.at(i)->debug);
    }
    QCOMPARE(log.m_vGroupList.at(2)->name, QStringLiteral("engine socket"));
}

void tst_AbstractLog::groupDebug_data()
{
    QTest::addColumn<bool>("debugMode");
    QTest::addColumn<bool>("groupFlag");
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("expected");
    // two groups are registered: 0 and 1; the flag is set on group 0 only
    QTest::newRow("both on") << true << true << 0 << true;
    QTest::newRow("new group off") << true << true << 1 << false;
    QTest::newRow("mode off") << false << true << 0 << false;
    QTest::newRow("flag off") << true << false << 0 << false;
    QTest::newRow("index -1") << true << true << -1 << false;
    QTest::newRow("index count") << true << true << 2 << false;
}

void tst_AbstractLog::groupDebug()
{
    QFETCH(bool, debugMode);
    QFETCH(bool, groupFlag);
    QFETCH(int, group);
    QFETCH(bool, expected);

    NullLog log;
    QVERIFY(!log.isDebugMode());
    log.getGroupIndex("System Device");
    log.getGroupIndex("Scheduler Blocking");
    log.m_vGroupList[0]->debug = groupFlag;
    log.setDebugMode(debugMode);
    QCOMPARE(log.isDebugMode(), debugMode);
    QCOMPARE(log.isDebugMode(group), expected);
}

void tst_AbstractLog::filter_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("regExp");
    QTest::addColumn<QString>("filterText");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("passes");

    QTest::newRow("off, any") << false << false << "xyz"
                              << "abc" << true;
    QTest::newRow("off, empty") << false << true << "("
                                << "" << true;
    QTest::newRow("plain, empty filter") << true << false << ""
                                         << "abc" << true;
    QTest::newRow("regexp, empty filter") << true << true << ""
                                          << "" << true;
    QTest::newRow("plain ignores case") << true << false << "error"
                                        << "an ERROR here" << true;
    QTest::newRow("plain misses") << true << false << "error"
                                  << "all fine" << false;
    QTest::newRow("regexp is case-sensitive") << true << true << "error"
                                              << "an ERROR here" << false;
    QTest::newRow("regexp matches inside") << true << true << "Eng\\w+ S.cket"
                                           << "[x] Engine Socket up" << true;
    QTest::newRow("regexp anchored") << true << true << "^Socket"
                                     << "Engine Socket" << false;
    QTest::newRow("plain takes metacharacters literally") << true << false << "a.c"
                                                          << "abc" << false;
    QTest::newRow("invalid pattern matches nothing") << true << true << "("
                                                     << "(" << false;
}

void tst_AbstractLog::filter()
{
    QFETCH(bool, on);
    QFETCH(bool, regExp);
    QFETCH(QString, filterText);
    QFETCH(QString, text);
    QFETCH(bool, passes);

    NullLog log;
    QVERIFY(log.testFilter(text)); // filtering is off at construction
    log.setFilterString(filterText);
    log.setRegExp(regExp);
    log.setFilter(on);
    QCOMPARE(log.testFilter(text), passes);
}

void tst_AbstractLog::filterTextSharedByModes()
{
    NullLog log;
    log.setFilter(true);
    log.setFilterString("Dev.ce");
    QVERIFY(!log.testFilter("System Device"));
    log.setRegExp(true);
    QVERIFY(log.testFilter("System Device"));
    log.setFilterString("dev");
    QVERIFY(!log.testFilter("System Device"));
    log.setRegExp(false);
    QVERIFY(log.testFilter("System Device"));
    QCOMPARE(log.filterString(), QStringLiteral("dev"));
}

QTEST_GUILESS_MAIN(tst_AbstractLog)
#include "tst_abstractlog.moc"
