#include "enginebox.h"
#include "folderitem.h"
#include "hostgraph.h"
#include "log.h"
#include "logwindow.h"
#include "mainwindow.h"
#include "share.h"
#include "usercapabilities.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>

// The main window's per-user settings across window lifetimes, in a configuration folder of
// this run only.
class tst_MainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firstStart();
    void settingsRoundTrip();
    void toolBarEntries_data();
    void toolBarEntries();
    void emptyToolBarComesBack();
    void mainRectIsFitted_data();
    void mainRectIsFitted();
    void invalidRectIsLogged();
    void nothingSaved_data();
    void nothingSaved();
    void quitSavesLikeClose();
    void quitSavesOnce();
    void singleHostLayout();
    void windowSlotOpensOnce();
    void blockingMakesUserUndefined();
};

namespace
{
QSettings userFile(const char* name)
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vexo-client"),
                     QLatin1String(name));
}

QString configFolder()
{
    return QFileInfo(userFile("vexo_client").fileName()).absolutePath();
}

QStringList toolBarTexts(MainWindow& window)
{
    QStringList texts;
    for (QAction* action : window.findChild<QToolBar*>(QStringLiteral("toolBar"))->actions())
        texts << action->text().remove(QLatin1Char('&'));
    return texts;
}

QToolBar* toolBar(MainWindow& window)
{
    return window.findChild<QToolBar*>(QStringLiteral("toolBar"));
}

QDockWidget* dock(MainWindow& window, const char* name)
{
    return window.findChild<QDockWidget*>(QLatin1String(name));
}

void openLogWindow(MainWindow& window)
{
    QVERIFY(QMetaObject::invokeMethod(&window, "slotLogWindowTriggered", Q_ARG(bool, false)));
}

const QStringList kInitialToolBar = {"Network",          "Log Window",     "Terminal creator",
                                     "-- splitter --",   "Param Table",    "Template Managment",
                                     "Template Creator", "-- splitter --", "Select User Type",
                                     "-- splitter --",   "Online Help",    "About vexo_client",
                                     "About Qt"};
} // namespace

void tst_MainWindow::initTestCase()
{
    share::pLog = new Log(qApp);
    share::m_sXmlUserListPath = QStringLiteral(FIXTURE_DIR "/../../../resources/sample/xml_users");
    share::engineBox = new EngineBox(qApp);
    share::xmlHostGraphFile = QStringLiteral("host_graph.xml");
}

void tst_MainWindow::init()
{
    QDir(configFolder()).removeRecursively();
    share::isSingleMode = false;
    share::isImportSettings = false;
    share::isDebugMode = false;
}

void tst_MainWindow::cleanup()
{
    delete share::hostGraph;
    share::hostGraph = nullptr;
    share::isSingleMode = false;
    share::isImportSettings = false;
}

void tst_MainWindow::firstStart()
{
    MainWindow window;
    QVERIFY(window.mdiArea()->subWindowList().isEmpty());
    QCOMPARE(window.mdiArea()->viewMode(), QMdiArea::TabbedView);
    QCOMPARE(toolBarTexts(window), kInitialToolBar);
    QCOMPARE(toolBar(window)->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QVERIFY(dock(window, "netDockWidget"));
    QVERIFY(dock(window, "logDockWidget")->isHidden());
    QVERIFY(dock(window, "termDockWidget")->isHidden());
    QCOMPARE(window.windowTitle(), QStringLiteral("--Undefined-- : vexo_client"));
    QStringList menus;
    for (QAction* menu : window.menuBar()->actions())
        menus << menu->text();
    QCOMPARE(menus, QStringList({"&File", "&Window", "&Tools", "&View", "&Security", "&Help"}));

    // Shown, the two bottom docks share one tabbed place.
    window.show();
    dock(window, "logDockWidget")->show();
    dock(window, "termDockWidget")->show();
    QCOMPARE(window.dockWidgetArea(dock(window, "logDockWidget")), Qt::BottomDockWidgetArea);
    QCOMPARE(window.tabifiedDockWidgets(dock(window, "logDockWidget")),
             QList<QDockWidget*>{dock(window, "termDockWidget")});
    QCOMPARE(window.dockWidgetArea(dock(window, "netDockWidget")), Qt::LeftDockWidgetArea);
}

void tst_MainWindow::settingsRoundTrip()
{
    {
        QSettings security = userFile("vexo_security");
        security.setValue(QStringLiteral("Security/user"), QStringLiteral("operator"));
        security.setValue(QStringLiteral("Security/engineer"), QStringLiteral("digest"));
    }
    QRect mainGeometry;
    QRect logGeometry;
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.userCapabilities()->getDefaultUser(), QStringLiteral("operator"));
        QCOMPARE(window.userCapabilities()->m_mapPasswords.value(QStringLiteral("engineer")),
                 QStringLiteral("digest"));
        window.setGeometry(QRect(40, 50, 640, 480));
        openLogWindow(window);
        dock(window, "logDockWidget")->show();
        toolBar(window)->setToolButtonStyle(Qt::ToolButtonIconOnly);
        QTest::qWait(0);
        window.resizeDocks({dock(window, "logDockWidget")}, {180}, Qt::Vertical);
        QTRY_COMPARE(dock(window, "logDockWidget")->height(), 180);
        mainGeometry = window.geometry();
        logGeometry = window.mdiArea()->subWindowList().value(0)->geometry();
        QVERIFY(window.close());
    }
    QSettings client = userFile("vexo_client");
    QCOMPARE(client.value(QStringLiteral("MainWindow/rect")).toRect(), mainGeometry);
    QCOMPARE(client.value(QStringLiteral("LogWindow/visible")).toInt(), 1);
    QCOMPARE(client.value(QStringLiteral("LogWindow/rect")).toRect(), logGeometry);
    for (const char* name : {"HelpWindow", "TemplateWindow", "TemplateCreatorWindow", "ParamTableWindow"}) {
        QCOMPARE(client.value(QStringLiteral("%1/visible").arg(QLatin1String(name))).toInt(), 0);
        QVERIFY(!client.contains(QStringLiteral("%1/rect").arg(QLatin1String(name))));
    }
    QCOMPARE(userFile("vexo_menu_settings").value(QStringLiteral("toolbar")).toStringList(), kInitialToolBar);
    QCOMPARE(userFile("vexo_security").value(QStringLiteral("Security/engineer")).toString(),
             QStringLiteral("digest"));

    MainWindow again;
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QCOMPARE(again.geometry(), mainGeometry);
    QCOMPARE(again.mdiArea()->subWindowList().size(), 1);
    QVERIFY(qobject_cast<LogWindow*>(again.mdiArea()->subWindowList().first()->widget()));
    QVERIFY(dock(again, "logDockWidget")->isVisible());
    QVERIFY(!dock(again, "termDockWidget")->isVisible());
    // The dock keeps its size, though a hidden dock shares its place.
    QTRY_COMPARE(dock(again, "logDockWidget")->height(), 180);
    QCOMPARE(toolBar(again)->toolButtonStyle(), Qt::ToolButtonIconOnly);
    QCOMPARE(toolBarTexts(again), kInitialToolBar);
    QCOMPARE(again.userCapabilities()->getDefaultUser(), QStringLiteral("operator"));
}

void tst_MainWindow::toolBarEntries_data()
{
    QTest::addColumn<QVariant>("style");
    QTest::addColumn<int>("expected");
    QTest::newRow("no style stored") << QVariant() << int(Qt::ToolButtonIconOnly);
    QTest::newRow("text beside icon") << QVariant(2) << int(Qt::ToolButtonTextBesideIcon);
    QTest::newRow("out of range") << QVariant(7) << int(Qt::ToolButtonTextUnderIcon);
}

void tst_MainWindow::toolBarEntries()
{
    QFETCH(QVariant, style);
    QFETCH(int, expected);
    {
        QSettings menu = userFile("vexo_menu_settings");
        menu.setValue(QStringLiteral("toolbar"),
                      QStringList({"About Qt", "-- splitter --", "No such action", "Quit", "Log Window"}));
        if (style.isValid())
            menu.setValue(QStringLiteral("toolbarstyle"), style);
    }
    MainWindow window;
    QCOMPARE(toolBarTexts(window), QStringList({"About Qt", "-- splitter --", "Quit", "Log Window"}));
    QVERIFY(toolBar(window)->actions().at(1)->isSeparator());
    QCOMPARE(int(toolBar(window)->toolButtonStyle()), expected);
}

void tst_MainWindow::emptyToolBarComesBack()
{
    {
        QSettings menu = userFile("vexo_menu_settings");
        menu.setValue(QStringLiteral("toolbar"), QStringList());
        menu.setValue(QStringLiteral("toolbarstyle"), 0);
    }
    MainWindow window;
    QCOMPARE(toolBarTexts(window), kInitialToolBar);
    QCOMPARE(toolBar(window)->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
}

void tst_MainWindow::mainRectIsFitted_data()
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QRect>("expected");
    QTest::addColumn<bool>("maximised");
    QTest::newRow("inside") << QRect(100, 100, 300, 200) << QRect(100, 100, 300, 200) << false;
    QTest::newRow("x 1") << QRect(1, 100, 300, 200) << QRect(QPoint(3, 100), QPoint(300, 299)) << false;
    QTest::newRow("y 10") << QRect(100, 10, 300, 200) << QRect(QPoint(100, 30), QPoint(399, 209)) << false;
    QTest::newRow("past the right edge")
        << QRect(available.width() - 100, 100, 300, 200)
        << QRect(QPoint(3, 100), QPoint(available.width() - 100 + 299, 299)) << false;
    QTest::newRow("wider than the screen") << QRect(0, 0, available.width() + 10, 100) << QRect() << true;
    QTest::newRow("taller than the screen") << QRect(0, 0, 100, available.height() + 1) << QRect() << true;
}

void tst_MainWindow::mainRectIsFitted()
{
    QFETCH(QRect, stored);
    QFETCH(QRect, expected);
    QFETCH(bool, maximised);
    userFile("vexo_client").setValue(QStringLiteral("MainWindow/rect"), stored);
    MainWindow window;
    QCOMPARE(window.isMaximized() || (window.windowState() & Qt::WindowMaximized), maximised);
    if (!maximised)
        QCOMPARE(window.geometry(), expected);
}

void tst_MainWindow::invalidRectIsLogged()
{
    {
        QSettings client = userFile("vexo_client");
        client.setValue(QStringLiteral("MainWindow/rect"), QStringLiteral("not a rectangle"));
        client.setValue(QStringLiteral("LogWindow/visible"), 1);
        client.setValue(QStringLiteral("LogWindow/rect"), QRect(0, 0, 0, 0));
    }
    MainWindow window;
    // The window whose rectangle was bad still opens; bound first, it got the start's lines.
    QCOMPARE(window.mdiArea()->subWindowList().size(), 1);
    auto* logWindow = qobject_cast<LogWindow*>(window.mdiArea()->subWindowList().first()->widget());
    QVERIFY(logWindow);
    const QString shown = logWindow->textView()->toPlainText();
    QVERIFY2(shown.contains(QLatin1String("Error geometry in INI-file. Section 'MainWindow'")),
             qPrintable(shown));
    QVERIFY2(shown.contains(QLatin1String("Error geometry in INI-file. Section 'LogWindow'")),
             qPrintable(shown));
    // After the start both views go on: the reopened window and the log dock.
    auto* dockLog =
        qobject_cast<LogWindow*>(window.findChild<QDockWidget*>(QStringLiteral("logDockWidget"))->widget());
    QVERIFY(dockLog);
    share::pLog->addMessage(QStringLiteral("after the start"));
    QVERIFY2(logWindow->textView()->toPlainText().endsWith(QLatin1String("after the start")),
             qPrintable(logWindow->textView()->toPlainText()));
    QVERIFY2(dockLog->textView()->toPlainText().endsWith(QLatin1String("after the start")),
             qPrintable(dockLog->textView()->toPlainText()));
}

void tst_MainWindow::nothingSaved_data()
{
    QTest::addColumn<bool>("singleMode");
    QTest::addColumn<bool>("imported");
    QTest::newRow("single-host mode") << true << false;
    QTest::newRow("after an import") << false << true;
}

void tst_MainWindow::nothingSaved()
{
    QFETCH(bool, singleMode);
    QFETCH(bool, imported);
    share::isSingleMode = singleMode;
    share::hostGraph = new HostGraph;
    share::hostGraph->createFolder(share::hostGraph->createKey(), 0, QStringLiteral("folder"));
    {
        MainWindow window;
        share::isImportSettings = imported;
        window.show();
        QVERIFY(window.close());
    }
    QVERIFY(!QFileInfo::exists(userFile("vexo_client").fileName()));
    QVERIFY(!QFileInfo::exists(userFile("vexo_menu_settings").fileName()));
    QVERIFY(!QFileInfo::exists(userFile("vexo_security").fileName()));
    QVERIFY(!QFileInfo::exists(HostGraph::hostGraphFileName()));
}

void tst_MainWindow::quitSavesLikeClose()
{
    share::hostGraph = new HostGraph;
    share::hostGraph->createFolder(share::hostGraph->createKey(), 0, QStringLiteral("edited"));
    {
        MainWindow window;
        window.show();
        openLogWindow(window);
        QAction* quit = window.findChild<QAction*>(QStringLiteral("m_pactQuit"));
        QVERIFY(quit);
        QCOMPARE(quit->shortcut(), QKeySequence(QKeySequence::Quit));
        quit->trigger();
        QVERIFY(!window.isVisible());
    }
    QCOMPARE(userFile("vexo_client").value(QStringLiteral("LogWindow/visible")).toInt(), 1);
    QCOMPARE(userFile("vexo_menu_settings").value(QStringLiteral("toolbar")).toStringList(), kInitialToolBar);
    QVERIFY(QFileInfo::exists(userFile("vexo_security").fileName()));
    // The host graph edit of this run is in the file.
    HostGraph reread;
    QCOMPARE(reread.m_listFolderItems.size(), 1);
    QCOMPARE(reread.m_listFolderItems.first()->alias(), QStringLiteral("edited"));
}

void tst_MainWindow::quitSavesOnce()
{
    MainWindow window;
    window.show();
    window.findChild<QAction*>(QStringLiteral("m_pactQuit"))->trigger();
    const QString file = userFile("vexo_client").fileName();
    QVERIFY(QFile::remove(file));
    // Closing again (the application's own close of every window) writes nothing more.
    window.show();
    window.close();
    QVERIFY(!QFileInfo::exists(file));
}

void tst_MainWindow::singleHostLayout()
{
    share::isSingleMode = true;
    MainWindow window;
    QCOMPARE(dock(window, "netDockWidget"), nullptr);
    QCOMPARE(window.findChild<QAction*>(QStringLiteral("m_pactNet")), nullptr);
    QMenu* windowMenu = window.menuBar()->actions().at(1)->menu();
    QCOMPARE(windowMenu->actions().size(), 2);
    QStringList expected = kInitialToolBar;
    expected.removeFirst();
    QCOMPARE(toolBarTexts(window), expected);
}

void tst_MainWindow::windowSlotOpensOnce()
{
    MainWindow window;
    window.show();
    openLogWindow(window);
    openLogWindow(window);
    QCOMPARE(window.mdiArea()->subWindowList().size(), 1);
    window.mdiArea()->subWindowList().first()->close();
    QTRY_COMPARE(window.mdiArea()->subWindowList().size(), 0);
    openLogWindow(window);
    QCOMPARE(window.mdiArea()->subWindowList().size(), 1);
}

void tst_MainWindow::blockingMakesUserUndefined()
{
    MainWindow window;
    QVERIFY(window.userCapabilities()->setCurrentUser(UserCapabilities::administratorKey()));
    QCOMPARE(window.windowTitle(), QStringLiteral("Administrator : vexo_client"));
    QAction* blocking = nullptr;
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->text() == QLatin1String("Blocking"))
            blocking = action;
    }
    QVERIFY(blocking);
    QVERIFY(blocking->isEnabled());
    blocking->trigger();
    QCOMPARE(window.userCapabilities()->getCurrentUser(), UserCapabilities::undefinedUserKey());
    QCOMPARE(window.windowTitle(), QStringLiteral("--Undefined-- : vexo_client"));
}

int main(int argc, char** argv)
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    tst_MainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"
