#include "alarminfo.h"

#include <QFile>
#include <QHelpEngineCore>
#include <QHelpLink>
#include <QtTest>

#include <memory>

// Help texts of alarms, read from collections that the build generated with qhelpgenerator: the
// test's own (edge cases) and the sample one beside the program.
class tst_AlarmInfo : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QHelpEngineCore> fixture;
    std::unique_ptr<QHelpEngineCore> sample;

    static std::unique_ptr<QHelpEngineCore> open(const QString& file)
    {
        if (!QFile::exists(file))
            return nullptr;
        std::unique_ptr<QHelpEngineCore> engine(new QHelpEngineCore(file));
        engine->setReadOnly(true);
        if (!engine->setupData())
            return nullptr;
        return engine;
    }

    static AlarmInfo alarm(const QStringList& ids, const QString& title = QStringLiteral("Title"))
    {
        AlarmInfo info;
        const AlarmInfo::Alarms a = AlarmInfo::Alarms(3);
        info.setAlarmsInfo({{a, title}});
        info.setAlarmsIssues({{a, ids}});
        info.setCurrentAlarm(a);
        return info;
    }

    static QString page(const char* name)
    {
        QFile f(QStringLiteral(FIXTURE_DIR "/help/") + QLatin1String(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private slots:
    void initTestCase()
    {
        fixture = open(QStringLiteral(ALARMS_HELP_QHC));
        QVERIFY2(fixture, ALARMS_HELP_QHC);
        sample = open(QStringLiteral(VEXO_BIN_DIR "/doc/vexo_help_collection.qhc"));
        QVERIFY2(sample, "sample help collection missing in " VEXO_BIN_DIR "/doc");
    }

    void noAlarm()
    {
        AlarmInfo info = alarm({QStringLiteral("id.a")});
        info.setCurrentAlarm(AlarmInfo::NoAlarm);
        QCOMPARE(info.getCurrentAlarmInfo(fixture.get()), QStringLiteral("<h4>There is no alarm</h4>"));
        QCOMPARE(AlarmInfo().getCurrentAlarmInfo(nullptr), QStringLiteral("<h4>There is no alarm</h4>"));
    }

    void noInfo_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("unknown identifiers") << QStringList{"id.none", "id.other"};
        QTest::newRow("no identifiers") << QStringList{};
    }

    void noInfo()
    {
        QFETCH(QStringList, ids);
        QCOMPARE(alarm(ids).getCurrentAlarmInfo(fixture.get()),
                 QStringLiteral("<h4>No info about this alarm</h4>"));
        QCOMPARE(alarm(ids).getCurrentAlarmInfo(nullptr),
                 QStringLiteral("<h4>No info about this alarm</h4>"));
    }

    void pages_data()
    {
        const QString alpha =
            QStringLiteral("<html><head><title>Alpha</title></head><body><h4>Alpha alarm</h4>"
                           "<p>A text.</p></body></html>\n");
        const QString beta = QStringLiteral("<html><head><title>Beta</title></head><body><h4>Beta alarm</h4>"
                                            "<p>B text.</p></body></html>\n");
        const QString head = QStringLiteral("<h4>Current alarm:</h4>Title<br>");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one page") << QStringList{"id.a"} << head + alpha;
        QTest::newRow("by link title") << QStringList{"id.b", "id.none", "id.a"} << head + alpha + beta;
        QTest::newRow("equal titles all stay") << QStringList{"id.b", "id.b2"} << head + beta + beta;
        QTest::newRow("empty page left out") << QStringList{"id.empty", "id.a"} << head + alpha;
        QTest::newRow("only empty pages") << QStringList{"id.empty"} << head;
        QTest::newRow("page without blocks")
            << QStringList{"id.bare"}
            << head + QStringLiteral(
                          "<html><head><title>Bare</title></head><body><h4>Bare page</h4></body></html>\n");
    }

    void pages()
    {
        QFETCH(QStringList, ids);
        QFETCH(QString, expected);
        QCOMPARE(alarm(ids).getCurrentAlarmInfo(fixture.get()), expected);
    }

    void untitledAlarm()
    {
        AlarmInfo info = alarm({QStringLiteral("id.a")});
        info.setAlarmsInfo({});
        QVERIFY(info.getCurrentAlarmInfo(fixture.get())
                    .startsWith(QLatin1String("<h4>Current alarm:</h4><br><html>")));
    }

    // The sample collection documents the alarms of the sample classes.
    void sampleCollection()
    {
        const QString html =
            alarm({QStringLiteral("alarm.los")}, QStringLiteral("LOS")).getCurrentAlarmInfo(sample.get());
        QVERIFY2(html.startsWith(QLatin1String("<h4>Current alarm:</h4>LOS<br>")), qPrintable(html));
        QVERIFY(html.contains(QLatin1String("<h4>Loss of signal</h4>")));
        QVERIFY(!html.contains(QLatin1String("navheader")) && !html.contains(QLatin1String("navfooter")));
        QVERIFY(!html.contains(QLatin1String("Previous")));
    }

    void removeNavHeaderAndFooter_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("expected");
        QTest::newRow("both blocks") << "a<div class=\"navheader\">x</div>b<div class=\"navfooter\">y</div>c"
                                     << "abc";
        QTest::newRow("first of each only")
            << "<div class=\"navheader\">1</div><div class=\"navheader\">2</div>"
            << "<div class=\"navheader\">2</div>";
        QTest::newRow("h2 anywhere") << "<h2 id=\"sh2\">ch2</h2>"
                                     << "<h4 id=\"sh4\">ch4</h4>";
        QTest::newRow("no blocks: untouched") << "<p>text</p>"
                                              << "<p>text</p>";
        QTest::newRow("unclosed header: untouched") << "<div class=\"navheader\">x"
                                                    << "<div class=\"navheader\">x";
        QTest::newRow("class compared exactly") << "<div class='navheader'>x</div>"
                                                << "<div class='navheader'>x</div>";
        QTest::newRow("footer before header")
            << "<div class=\"navfooter\">f</div>m<div class=\"navheader\">h</div>e"
            << "me";
    }

    void removeNavHeaderAndFooter()
    {
        QFETCH(QString, html);
        QFETCH(QString, expected);
        QCOMPARE(AlarmInfo::removeNavHeaderAndFooter(html), expected);
    }

    // The same page as the test's fixture holds it, when read through the collection.
    void fileDataIsThePage()
    {
        const QList<QHelpLink> links = fixture->documentsForIdentifier(QStringLiteral("id.a"));
        QCOMPARE(links.size(), 1);
        QCOMPARE(QString::fromUtf8(fixture->fileData(links.first().url)), page("a.html"));
    }
};

QTEST_GUILESS_MAIN(tst_AlarmInfo)
#include "tst_alarminfo.moc"
