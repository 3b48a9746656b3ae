#include "log.h"
#include "logwindow.h"
#include "share.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>

class tst_LogWindow : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void layouts_data();
    void layouts();
    void groupListFollowsLog();
    void debugBoxDrivesLog();
    void filterControls();
    void clearEmptiesViewOnly();
    void closeDetachesAndNotifies();
    void debugSettingRoundTrip();
    void unboundWindowWritesNothing();
};

namespace
{
QSettings logSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vexo-client"),
                     QStringLiteral("vexo_log_settings"));
}

QCheckBox* boxNamed(QWidget& window, const QString& text)
{
    for (QCheckBox* box : window.findChildren<QCheckBox*>()) {
        if (box->text() == text)
            return box;
    }
    return nullptr;
}

QPushButton* buttonNamed(QWidget& window, const QString& text)
{
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}
} // namespace

void tst_LogWindow::cleanup()
{
    share::isDebugMode = false;
    QFile::remove(logSettings().fileName());
}

void tst_LogWindow::layouts_data()
{
    QTest::addColumn<bool>("debugRun");
    QTest::newRow("normal") << false;
    QTest::newRow("--debug") << true;
}

void tst_LogWindow::layouts()
{
    QFETCH(bool, debugRun);
    share::isDebugMode = debugRun;
    LogWindow window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Log Window"));
    QVERIFY(boxNamed(window, QStringLiteral("Debug group")));
    QVERIFY(buttonNamed(window, QStringLiteral("Clear")));
    QCOMPARE(window.findChildren<QLineEdit*>().size(), debugRun ? 0 : 1);
    QCOMPARE(boxNamed(window, QStringLiteral("RE")) != nullptr, !debugRun);
    QCOMPARE(boxNamed(window, QStringLiteral("Filter")) != nullptr, !debugRun);
    QCOMPARE(buttonNamed(window, QStringLiteral("View debug group")) != nullptr, !debugRun);
    QCOMPARE(window.findChild<QTabWidget*>() != nullptr, debugRun);
    QCOMPARE(window.textView()->isReadOnly(), !debugRun);
}

void tst_LogWindow::groupListFollowsLog()
{
    Log log;
    log.getGroupIndex(QStringLiteral("socket"));
    log.m_vGroupList.at(0)->debug = true;
    LogWindow window;
    window.assignLogObject(&log);
    auto* list = window.findChild<QListWidget*>();
    QVERIFY(list);
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->item(0)->text(), QStringLiteral("socket"));
    QCOMPARE(list->item(0)->checkState(), Qt::Checked);
    QVERIFY(!(list->item(0)->flags() & Qt::ItemIsSelectable));

    // A group made while the window is open appears at once, unchecked.
    log.getGroupIndex(QStringLiteral("native"));
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(1)->checkState(), Qt::Unchecked);

    // The flag follows the check state when the item is clicked, not on a change alone.
    QListWidgetItem* item = list->item(1);
    item->setCheckState(Qt::Checked);
    QVERIFY(!log.m_vGroupList.at(1)->debug);
    emit list->itemClicked(item);
    QVERIFY(log.m_vGroupList.at(1)->debug);
    item->setCheckState(Qt::Unchecked);
    emit list->itemClicked(item);
    QVERIFY(!log.m_vGroupList.at(1)->debug);
    QVERIFY(log.m_vGroupList.at(0)->debug);
}

void tst_LogWindow::debugBoxDrivesLog()
{
    Log log;
    log.setDebugMode(true);
    const int group = log.getGroupIndex(QStringLiteral("g"));
    log.m_vGroupList.at(group)->debug = true;
    LogWindow window;
    window.assignLogObject(&log);
    // Binding copies the (unchecked) box into the log.
    QVERIFY(!log.isDebugMode());
    log.addDebugMessage(group, QStringLiteral("hidden"));
    window.setDebugMode(true);
    QVERIFY(log.isDebugMode());
    log.addDebugMessage(group, QStringLiteral("shown"));
    QCOMPARE(window.textView()->document()->blockCount(), 1);
    QVERIFY(window.textView()->toPlainText().endsWith(QLatin1String("shown")));
    boxNamed(window, QStringLiteral("Debug group"))->setChecked(false);
    QVERIFY(!log.isDebugMode());
    QVERIFY(!window.getDebugMode());
}

void tst_LogWindow::filterControls()
{
    Log log;
    LogWindow window;
    window.assignLogObject(&log);
    auto* edit = window.findChild<QLineEdit*>();
    QTest::keyClicks(edit, QStringLiteral("ab"));
    QCOMPARE(log.filterString(), QStringLiteral("ab"));
    boxNamed(window, QStringLiteral("Filter"))->setChecked(true);
    boxNamed(window, QStringLiteral("RE"))->setChecked(true);
    QVERIFY(log.isFilter());
    QVERIFY(log.isRegExp());
    log.addMessage(QStringLiteral("xaby"));
    log.addMessage(QStringLiteral("xAby"));
    QCOMPARE(window.textView()->document()->blockCount(), 1);
    boxNamed(window, QStringLiteral("RE"))->setChecked(false);
    QVERIFY(!log.isRegExp());
}

void tst_LogWindow::clearEmptiesViewOnly()
{
    Log log;
    LogWindow window;
    window.assignLogObject(&log);
    log.addMessage(QStringLiteral("one"));
    log.addMessage(QStringLiteral("two"));
    buttonNamed(window, QStringLiteral("Clear"))->click();
    QVERIFY(window.textView()->toPlainText().isEmpty());
    QCOMPARE(log.textEdit(), window.textView());
    log.addMessage(QStringLiteral("three"));
    QCOMPARE(window.textView()->document()->blockCount(), 1);
}

void tst_LogWindow::closeDetachesAndNotifies()
{
    Log log;
    LogWindow window;
    window.assignLogObject(&log);
    window.show();
    QSignalSpy closed(&window, &LogWindow::signalWindowClosed);
    QVERIFY(window.close());
    QCOMPARE(closed.count(), 1);
    QCOMPARE(log.textEdit(), nullptr);
    log.addMessage(QStringLiteral("buffered"));
    QCOMPARE(log.bufferedLines().size(), 1);

    LogWindow next;
    next.assignLogObject(&log);
    QVERIFY(log.bufferedLines().isEmpty());
    QVERIFY(next.textView()->toPlainText().endsWith(QLatin1String("buffered")));
}

void tst_LogWindow::debugSettingRoundTrip()
{
    Log log;
    {
        LogWindow window;
        window.assignLogObject(&log);
        window.setDebugMode(true);
    }
    QCOMPARE(logSettings().value(QStringLiteral("LogWindow/debug")).toBool(), true);

    log.setDebugMode(false);
    LogWindow again;
    QVERIFY(again.getDebugMode());
    again.assignLogObject(&log);
    QVERIFY(log.isDebugMode());
}

void tst_LogWindow::unboundWindowWritesNothing()
{
    {
        LogWindow window;
    }
    QVERIFY(!logSettings().contains(QStringLiteral("LogWindow/debug")));
    // Without the key the box stays as built, and binding switches the log's debug mode off.
    Log log;
    log.setDebugMode(true);
    LogWindow window;
    window.assignLogObject(&log);
    QVERIFY(!log.isDebugMode());
}

int main(int argc, char** argv)
{
    // The per-user files go to a folder of this run only.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    tst_LogWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_logwindow.moc"
