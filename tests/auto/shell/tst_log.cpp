#include "log.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <memory>

class tst_Log : public QObject
{
    Q_OBJECT
private slots:
    void admission_data();
    void admission();
    void lineColours_data();
    void lineColours();
    void alarmColours_data();
    void alarmColours();
    void bufferIsBounded_data();
    void bufferIsBounded();
    void attachFlushesInOrder();
    void viewIsTrimmed();
    void oversizedViewShrinksPerLine();
    void textIsEscaped();
    void destroyedViewIsNeverWritten();
    void detachReturnsToBuffer();
};

namespace
{
int blockCount(const QTextEdit& view)
{
    return view.document()->blockCount();
}

// The caller's text as shown: the part after the timestamp's "> ".
QString shownText(const QString& plainLine)
{
    return plainLine.mid(plainLine.indexOf(QLatin1String("> ")) + 2);
}
} // namespace

// kind: 0 message, 1 debug, 2 warning, 3 error, 4 alarm
void tst_Log::admission_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("debugMode");
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("groupOn");
    QTest::addColumn<bool>("filter");
    QTest::addColumn<bool>("regExp");
    QTest::addColumn<QString>("filterText");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("admitted");

    QTest::newRow("message, no filter") << 0 << false << 0 << false << false << false << ""
                                        << "hello" << true;
    QTest::newRow("debug, mode off") << 1 << false << 0 << true << false << false << ""
                                     << "d" << false;
    QTest::newRow("debug, group off") << 1 << true << 0 << false << false << false << ""
                                      << "d" << false;
    QTest::newRow("debug, group on") << 1 << true << 0 << true << false << false << ""
                                     << "d" << true;
    QTest::newRow("debug, group == count") << 1 << true << 1 << true << false << false << ""
                                           << "d" << false;
    QTest::newRow("debug, negative group") << 1 << true << -1 << true << false << false << ""
                                           << "d" << false;
    QTest::newRow("empty filter, plain") << 3 << false << 0 << false << true << false << ""
                                         << "any" << true;
    QTest::newRow("empty filter, regexp") << 2 << false << 0 << false << true << true << ""
                                          << "any" << true;
    QTest::newRow("plain filter ignores case") << 0 << false << 0 << false << true << false << "SOCKET"
                                               << "socket error" << true;
    QTest::newRow("regexp filter keeps case") << 0 << false << 0 << false << true << true << "SOCKET"
                                              << "socket error" << false;
    QTest::newRow("regexp matches inside") << 4 << false << 0 << false << true << true << "er+o"
                                           << "socket error" << true;
    QTest::newRow("filter rejects") << 2 << false << 0 << false << true << false << "zzz"
                                    << "socket" << false;
    QTest::newRow("filter applies to debug") << 1 << true << 0 << true << true << false << "zzz"
                                             << "socket" << false;
    QTest::newRow("filter sees text, not stamp") << 0 << false << 0 << false << true << false << "Navy"
                                                 << "plain" << false;
}

void tst_Log::admission()
{
    QFETCH(int, kind);
    QFETCH(bool, debugMode);
    QFETCH(int, group);
    QFETCH(bool, groupOn);
    QFETCH(bool, filter);
    QFETCH(bool, regExp);
    QFETCH(QString, filterText);
    QFETCH(QString, text);
    QFETCH(bool, admitted);

    Log log;
    const int index = log.getGroupIndex(QStringLiteral("socket"));
    QCOMPARE(index, 0);
    log.m_vGroupList.at(0)->debug = groupOn;
    log.setDebugMode(debugMode);
    log.setFilter(filter);
    log.setRegExp(regExp);
    log.setFilterString(filterText);

    switch (kind) {
    case 0:
        log.addMessage(text);
        break;
    case 1:
        log.addDebugMessage(group, text);
        break;
    case 2:
        log.addWarning(text);
        break;
    case 3:
        log.addError(text);
        break;
    default:
        log.addAlarmMessage(text, 3);
        break;
    }
    QCOMPARE(log.bufferedLines().size(), admitted ? 1 : 0);

    // A rejected line stays rejected once the filter is off again.
    if (!admitted) {
        log.setFilter(false);
        QCOMPARE(log.bufferedLines().size(), 0);
    }
}

void tst_Log::lineColours_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("body");
    QTest::newRow("message") << 0 << "> text";
    QTest::newRow("debug") << 1 << "> <font color='#0000AA'>text</font>";
    QTest::newRow("warning") << 2 << "> <font color='#00AA00'>text</font>";
    QTest::newRow("error") << 3 << "> <font color='#AA0000'>text</font>";
}

void tst_Log::lineColours()
{
    QFETCH(int, kind);
    QFETCH(QString, body);
    Log log;
    log.getGroupIndex(QStringLiteral("g"));
    log.m_vGroupList.at(0)->debug = true;
    log.setDebugMode(true);
    const QString text = QStringLiteral("text");
    if (kind == 0)
        log.addMessage(text);
    else if (kind == 1)
        log.addDebugMessage(0, text);
    else if (kind == 2)
        log.addWarning(text);
    else
        log.addError(text);

    QCOMPARE(log.bufferedLines().size(), 1);
    const QString line = log.bufferedLines().first();
    QVERIFY2(line.startsWith(QLatin1String("<i><font color='Navy'>")), qPrintable(line));
    QVERIFY2(line.endsWith(QLatin1String("</font></i>") + body), qPrintable(line));
}

void tst_Log::alarmColours_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("colour");
    QTest::newRow("EMERG") << 0 << "#400000";
    QTest::newRow("ALERT") << 1 << "#800000";
    QTest::newRow("CRIT") << 2 << "#C00000";
    QTest::newRow("ERR") << 3 << "#FF0000";
    QTest::newRow("WARNING") << 4 << "#FF8000";
    QTest::newRow("NOTICE") << 5 << "#FFFF00";
    QTest::newRow("INFO") << 6 << "#00FFFF";
    QTest::newRow("DEBUG") << 7 << "#808080";
    QTest::newRow("NORM") << -1 << "#00FF00";
    QTest::newRow("not evaluated") << -2 << "#00FF00";
    QTest::newRow("script set aside: never the green of NORM") << -3 << "#FF00FF";
    QTest::newRow("8") << 8 << "#00FF00";
    QTest::newRow("100") << 100 << "#00FF00";
}

void tst_Log::alarmColours()
{
    QFETCH(int, level);
    QFETCH(QString, colour);
    Log log;
    log.addAlarmMessage(QStringLiteral("alarm"), level);
    QCOMPARE(log.bufferedLines().size(), 1);
    QVERIFY2(
        log.bufferedLines().first().endsWith(QStringLiteral("> <font color='%1'>alarm</font>").arg(colour)),
        qPrintable(log.bufferedLines().first()));
}

void tst_Log::bufferIsBounded_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("kept");
    QTest::addColumn<int>("firstKept");
    QTest::newRow("600") << 600 << 600 << 0;
    QTest::newRow("601") << 601 << 401 << 200;
    QTest::newRow("1500") << 1500 << 500 << 1000;
}

void tst_Log::bufferIsBounded()
{
    QFETCH(int, lines);
    QFETCH(int, kept);
    QFETCH(int, firstKept);
    Log log;
    for (int i = 0; i < lines; ++i)
        log.addMessage(QString::number(i));
    QCOMPARE(log.bufferedLines().size(), kept);
    QVERIFY(log.bufferedLines().first().endsWith(QStringLiteral("> %1").arg(firstKept)));
    QVERIFY(log.bufferedLines().last().endsWith(QStringLiteral("> %1").arg(lines - 1)));
}

void tst_Log::attachFlushesInOrder()
{
    Log log;
    for (int i = 0; i < 450; ++i)
        log.addWarning(QString::number(i));
    QTextEdit view;
    log.setTextEdit(&view);
    QVERIFY(log.bufferedLines().isEmpty());
    QCOMPARE(blockCount(view), 450);
    QTextBlock block = view.document()->begin();
    for (int i = 0; i < 450; ++i, block = block.next())
        QCOMPARE(shownText(block.text()), QString::number(i));
}

void tst_Log::viewIsTrimmed()
{
    Log log;
    QTextEdit view;
    log.setTextEdit(&view);
    for (int i = 0; i < 600; ++i)
        log.addMessage(QString::number(i));
    QCOMPARE(blockCount(view), 600);
    log.addMessage(QStringLiteral("600"));
    QCOMPARE(blockCount(view), 501);
    QCOMPARE(shownText(view.document()->begin().text()), QStringLiteral("100"));
    QCOMPARE(shownText(view.document()->lastBlock().text()), QStringLiteral("600"));
}

void tst_Log::oversizedViewShrinksPerLine()
{
    // Three buffers of 450 lines make a view of 1,350 paragraphs; each new line trims 100 once.
    Log log;
    QTextEdit view;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 450; ++i)
            log.addMessage(QStringLiteral("x"));
        log.setTextEdit(&view);
        log.setTextEdit(nullptr);
    }
    QCOMPARE(blockCount(view), 1350);
    log.setTextEdit(&view);
    QCOMPARE(blockCount(view), 1350);
    log.addMessage(QStringLiteral("y"));
    QCOMPARE(blockCount(view), 1251);
    for (int i = 0; i < 8; ++i)
        log.addMessage(QStringLiteral("y"));
    QCOMPARE(blockCount(view), 559);
    log.addMessage(QStringLiteral("y"));
    QCOMPARE(blockCount(view), 560);
}

void tst_Log::textIsEscaped()
{
    Log log;
    QTextEdit view;
    log.setTextEdit(&view);
    const QString fromNode = QStringLiteral("<b>bold</b> & <a href='x'>link</a> %1 %2");
    log.addError(fromNode);
    log.addAlarmMessage(fromNode, 2);
    QCOMPARE(blockCount(view), 2);
    // Shown literally, placeholders included, and nothing of it became markup.
    QCOMPARE(shownText(view.document()->begin().text()), fromNode);
    QCOMPARE(shownText(view.document()->lastBlock().text()), fromNode);
    QVERIFY(!view.toHtml().contains(QLatin1String("<b>")));
    QVERIFY(!view.toHtml().contains(QLatin1String("<a ")));
}

void tst_Log::destroyedViewIsNeverWritten()
{
    Log log;
    auto view = std::make_unique<QTextEdit>();
    log.setTextEdit(view.get());
    log.addMessage(QStringLiteral("shown"));
    view.reset();
    QCOMPARE(log.textEdit(), nullptr);
    log.addMessage(QStringLiteral("after"));
    log.checkLimit();
    log.sync();
    QCOMPARE(log.bufferedLines().size(), 1);
    QVERIFY(log.bufferedLines().first().endsWith(QLatin1String("> after")));

    QTextEdit next;
    log.setTextEdit(&next);
    QCOMPARE(blockCount(next), 1);
    QCOMPARE(shownText(next.document()->begin().text()), QStringLiteral("after"));
}

void tst_Log::detachReturnsToBuffer()
{
    Log log;
    QTextEdit first;
    QTextEdit second;
    log.setTextEdit(&first);
    log.addMessage(QStringLiteral("one"));
    // Every attached view is fed: the second one from its attaching on, the first one still.
    log.setTextEdit(&second);
    log.addMessage(QStringLiteral("two"));
    QCOMPARE(blockCount(first), 2);
    QCOMPARE(shownText(first.document()->lastBlock().text()), QStringLiteral("two"));
    QCOMPARE(blockCount(second), 1);
    QCOMPARE(shownText(second.document()->begin().text()), QStringLiteral("two"));
    // One view closes, the other goes on.
    log.removeTextEdit(&second);
    QCOMPARE(log.textEdit(), &first);
    log.addMessage(QStringLiteral("three"));
    QCOMPARE(blockCount(first), 3);
    QCOMPARE(blockCount(second), 1);
    log.removeTextEdit(&first);
    log.addMessage(QStringLiteral("four"));
    QCOMPARE(log.bufferedLines().size(), 1);
    QCOMPARE(blockCount(first), 3);
    log.setTextEdit(&second);
    log.setTextEdit(nullptr);
    log.addMessage(QStringLiteral("five"));
    QCOMPARE(log.bufferedLines().size(), 1);
    QCOMPARE(blockCount(second), 2);
}

QTEST_MAIN(tst_Log)
#include "tst_log.moc"
