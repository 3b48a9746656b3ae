#include "actionbox.h"
#include "alarmmonitor.h"
#include "application.h"
#include "clienttranslators.h"
#include "connectmanager.h"
#include "console.h"
#include "customizetoolbar.h"
#include "ui_connectmanager.h"
#include "editpassword.h"
#include "engine.h"
#include "enginebox.h"
#include "hostgraph.h"
#include "hosttype.h"
#include "hosttypedb.h"
#include "iterminal.h"
#include "log.h"
#include "logwindow.h"
#include "mainwindow.h"
#include "nodeattr.h"
#include "device.h"
#include "devicedb.h"
#include "param.h"
#include "saxtemplateparser.h"
#include "share.h"
#include "simprocess.h"
#include "throttleproxy.h"
#include "templatemanager.h"
#include "terminalbox.h"
#include "usercapabilities.h"
#include "utils.h"
#include "userselectdlg.h"

#include <QAction>
#include <algorithm>
#include <functional>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTcpSocket>
#include <QTextDocument>
#include <QTextBlock>
#include <QStatusBar>
#include <QLabel>
#include <QHostAddress>
#include <QTcpServer>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QWizard>
#include <QTranslator>
#include <QTreeWidget>

// The client shell put together as the program's main() does: the Russian translators, the
// kernel singletons on the build's resources and plug-ins, the host graph and the main window,
// destroyed again as main() destroys it.
class tst_ShellRun : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void toolWindowsExitCleanly_data();
    void toolWindowsExitCleanly();
    void whatHappenedIsRussian();
    void builtInPasswordKeys_data();
    void builtInPasswordKeys();
    void restartFillsTabs();
    void logDockOpensAtItsHeight();
    void brix7SaveCompletes();
    void runNodeSaveHoldsWhatTheNodeHolds_data();
    void runNodeSaveHoldsWhatTheNodeHolds();
    void savedConfigurationAppliesBack();
    void twoHostsSavedTogetherKeepTheirOwn();
    void stoppedNodeSave_data();
    void stoppedNodeSave();
    void deletedHostDuringSaveLeavesTheOther();
    void slowNodeSavesWithoutQuestion();
    void slowLinkSaveOutlastsItsWindows();
    void stuckSaveEndsAfterAWindow_data();
    void stuckSaveEndsAfterAWindow();
    void earlierSaveLoadsAndRemovesNothing();
    void exportPacksThisRunsSettings();
    void startAndQuitWarnNothing_data();
    void startAndQuitWarnNothing();
    void restartAfterSession_data();
    void restartAfterSession();
    void customizeDialogIsFreed();
    void narrowNetDockWidenedAtRestart();
    void logDockFollowsAfterRestart_data();
    void logDockFollowsAfterRestart();
    void deletedHostTakesItsConsoles();
    void connectFailureIsSaid_data();
    void connectFailureIsSaid();
    void saveBatchesWaitForNoTick();

private:
    MainWindow* startWindow();
    NodeAttr* startNode(QProcess& simulator, const QString& alias, const QStringList& extraArgs = {},
                        ThrottleProxy* proxy = nullptr);
    static QTreeWidgetItem* nodeItem(ConnectManager* manager, const QString& alias);
    static bool connectNode(MainWindow* window, NodeAttr* node);

    QStringList m_warnings;
};

namespace
{
// A simulator playing the brix7 node on a free port.
const QStringList kBrix7Args{
    QStringLiteral("--port=0"),
    QStringLiteral("--devices=" FIXTURE_DIR "/../../support/nodesim/nodes/brix7.txt")};

QSettings userFile(const char* name)
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vexo-client"),
                     QLatin1String(name));
}

QString configFolder()
{
    return QFileInfo(userFile("vexo_client").fileName()).absolutePath();
}

QAction* action(MainWindow* window, const char* name)
{
    return window->findChild<QAction*>(QLatin1String(name));
}

QDockWidget* dock(MainWindow* window, const char* name)
{
    return window->findChild<QDockWidget*>(QLatin1String(name));
}

// A modal dialog opened by `trigger` is handed to `check` and then closed.
template <typename Check> void withModal(QAction* trigger, Check check)
{
    bool seen = false;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        seen = modal;
        if (!modal)
            return;
        check(modal);
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
    });
    trigger->trigger();
    QVERIFY2(seen, "no dialog opened");
}

// An entry of one of the main window's menus, by the text the user reads.
QAction* menuEntry(MainWindow* window, int menu, const QString& text)
{
    const QList<QAction*> menus = window->menuBar()->actions();
    if (menu >= menus.size() || !menus.at(menu)->menu())
        return nullptr;
    for (QAction* entry : menus.at(menu)->menu()->actions()) {
        if (entry->text().remove(QLatin1Char('&')) == text)
            return entry;
    }
    return nullptr;
}

// Runs the event loop as main() does until the user has quit in the given way; its exit code.
int runUntilQuit(MainWindow* window, const QString& way)
{
    QTimer::singleShot(0, window, [window, way] {
        if (way == QLatin1String("File, Выход")) {
            if (QAction* quit = menuEntry(window, 0, QStringLiteral("Выход")))
                quit->trigger();
        } else if (way == QLatin1String("Ctrl+Q")) {
            // The platform's Quit sequence: Ctrl+Q under X11; the offscreen platform has none.
            auto* quit = window->findChild<QAction*>(QStringLiteral("m_pactQuit"));
            if (quit && quit->shortcut().isEmpty())
                quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
            QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
        } else {
            window->close();
        }
    });
    // Only a stop for a quit that never comes, so that the test reports it rather than hangs.
    QTimer::singleShot(60000, window, [] { QCoreApplication::exit(1); });
    return QApplication::exec();
}

// The save's own dialogs as the user meets them: the question about an incomplete configuration
// is answered with Save, and each save dialog is given a new file in `folder` and accepted, unless
// `hold` keeps it open for now.
class SaveDialogs : public QObject
{
public:
    explicit SaveDialogs(const QString& folder) : m_folder(folder)
    {
        connect(&m_poll, &QTimer::timeout, this, &SaveDialogs::poll);
        m_poll.start(20);
    }

    QStringList titles;    // of the save dialogs, in the order they opened
    QStringList questions; // title | text | the Save button's text
    QStringList files;
    int mostOpen = 0;       // save dialogs shown at once
    bool waitCursorOverDialog = false;
    std::function<bool()> hold;

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (box->objectName() != QLatin1String("incompleteConfigBox"))
                return;
            QAbstractButton* save = box->button(QMessageBox::Save);
            questions << box->windowTitle() + QLatin1Char('|') + box->text() + QLatin1Char('|') +
                             (save ? save->text() : QString());
            if (save)
                save->click();
            return;
        }
        int shown = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("saveConfigDialog") && w->isVisible())
                ++shown;
        mostOpen = qMax(mostOpen, shown);
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog || dialog->objectName() != QLatin1String("saveConfigDialog"))
            return;
        if (QApplication::overrideCursor())
            waitCursorOverDialog = true;
        if (!dialog->property("seen").toBool()) {
            dialog->setProperty("seen", true);
            titles << dialog->windowTitle();
        }
        if (hold && hold())
            return;
        if (!dialog->property("answered").toBool()) {
            dialog->setProperty("answered", true);
            files << m_folder + QStringLiteral("/save%1.xml").arg(files.size());
        }
        // Typed into the name field, as the user does.
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(files.last());
        QMetaObject::invokeMethod(dialog, "accept");
    }

    QString m_folder;
    QTimer m_poll;
};

// The collectors of the terminals' answers that are still waiting.
QList<QPointer<QObject>> collectors(MainWindow* window)
{
    QList<QPointer<QObject>> out;
    const QMap<QString, ITerminal*>& prototypes = window->terminalBox()->getPrototypeMap();
    for (ITerminal* prototype : prototypes) {
        auto* object = dynamic_cast<QObject*>(prototype);
        for (QObject* child : object ? object->findChildren<QObject*>() : QList<QObject*>())
            if (child->inherits("kit::ConfigCollector"))
                out << child;
    }
    return out;
}

// The terminals' own bounds run out now, as if they had waited their whole time.
void expire(const QList<QPointer<QObject>>& which)
{
    for (const QPointer<QObject>& c : which)
        if (c)
            for (QTimer* timer : c->findChildren<QTimer*>())
                if (timer->isActive())
                    timer->start(0);
}

// The terminals' windows of no progress are this short from now on.
void shorten(const QList<QPointer<QObject>>& which, int ms)
{
    for (const QPointer<QObject>& c : which)
        if (c)
            for (QTimer* timer : c->findChildren<QTimer*>())
                if (timer->isActive())
                    timer->setInterval(ms);
}

int countOf(const QString& text, const QString& line)
{
    return int(text.count(line));
}

bool startSimulator(QProcess& simulator, quint16* port)
{
    QString why;
    return SimProcess::launch(simulator, kBrix7Args, 30000, port, &why);
}
} // namespace

void tst_ShellRun::init()
{
    QDir(configFolder()).removeRecursively();
    share::isSingleMode = false;
    share::isImportSettings = false;
    share::isPingUsing = false;
    share::hostGraph = new HostGraph(qApp);
}

void tst_ShellRun::cleanup()
{
    // The hosts' engines go with the hosts, as at the program's end.
    for (Engine* engine : share::engineBox->enginesList())
        share::engineBox->deleteEngine(engine);
    delete share::hostGraph;
    share::hostGraph = nullptr;
}

MainWindow* tst_ShellRun::startWindow()
{
    auto* window = new MainWindow;
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) {
        delete window;
        return nullptr;
    }
    return window;
}

void tst_ShellRun::toolWindowsExitCleanly_data()
{
    QTest::addColumn<QStringList>("windows");
    QTest::addColumn<bool>("quitAction");
    const QStringList all = {"ParamTableWindow", "TemplateWindow", "TemplateCreatorWindow", "HelpWindow",
                             "LogWindow"};
    for (const bool quit : {true, false}) {
        const char* way = quit ? "File, Quit" : "close button";
        for (const QString& name : all)
            QTest::addRow("%s, %s", qPrintable(name), way) << QStringList{name} << quit;
        QTest::addRow("all, %s", way) << all << quit;
    }
}

void tst_ShellRun::toolWindowsExitCleanly()
{
    QFETCH(QStringList, windows);
    QFETCH(bool, quitAction);
    // The log window has no menu entry: it reopens from the last run's settings.
    if (windows.contains(QStringLiteral("LogWindow")))
        userFile("vexo_client").setValue(QStringLiteral("LogWindow/visible"), 1);

    // A folder with a host in the Network dock, so that its fold state has something to keep.
    const int folder = share::hostGraph->createKey();
    share::hostGraph->createFolder(folder, 0, QStringLiteral("folder"));
    share::hostGraph->createNodeAttr(-1, QStringLiteral("brix7"), QStringLiteral("vexo"),
                                     QStringLiteral("10.0.0.9"), 1, folder, QStringLiteral("node"));
    MainWindow* window = startWindow();
    QVERIFY(window);
    const QHash<QString, const char*> actions = {{"ParamTableWindow", "m_pactPrmTable"},
                                                 {"TemplateWindow", "m_pactTemplate"},
                                                 {"TemplateCreatorWindow", "m_pactTemplateCreator"},
                                                 {"HelpWindow", "m_pactHelp"}};
    for (const QString& name : windows) {
        if (actions.contains(name))
            action(window, actions.value(name))->trigger();
    }
    action(window, "m_pactLog")->trigger();
    QCOMPARE(window->mdiArea()->subWindowList().size(), windows.size());
    QVERIFY(dock(window, "logDockWidget")->isVisible());

    if (quitAction)
        action(window, "m_pactQuit")->trigger();
    else
        QVERIFY(window->close());
    delete window;

    for (const char* file :
         {"vexo_client", "vexo_menu_settings", "vexo_security", "vexo_log_settings", "vexo_cm_settings"})
        QVERIFY2(QFileInfo::exists(userFile(file).fileName()), file);
    QSettings client = userFile("vexo_client");
    for (const QString& name : windows)
        QCOMPARE(client.value(name + QStringLiteral("/visible")).toInt(), 1);
}

void tst_ShellRun::whatHappenedIsRussian()
{
    MainWindow* window = startWindow();
    QVERIFY(window);
    QMenu* help = window->menuBar()->actions().last()->menu();
    QCOMPARE(window->menuBar()->actions().last()->text(), QStringLiteral("&Справка"));
    QStringList entries;
    for (QAction* entry : help->actions())
        entries << entry->text();
    QVERIFY2(entries.contains(QStringLiteral("&Что случилось?")), qPrintable(entries.join(QLatin1Char('|'))));
    QVERIFY(!entries.contains(QStringLiteral("&What's happened?")));
    delete window;
}

void tst_ShellRun::builtInPasswordKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("translated name") << QStringLiteral("Security/Администратор");
    QTest::newRow("user key") << QStringLiteral("Security/Administrator");
}

void tst_ShellRun::builtInPasswordKeys()
{
    QFETCH(QString, key);
    const QString digest = EditPassword::digest(QStringLiteral("secret"));
    {
        QSettings security = userFile("vexo_security");
        security.setValue(QStringLiteral("Security/user"), QStringLiteral("Администратор"));
        security.setValue(key, digest);
    }
    MainWindow* window = startWindow();
    QVERIFY(window);
    // main() asks for the password of a user that has one, whatever the command line says.
    const QString admin = Application::userKeyForType(QStringLiteral("admin"), window->userCapabilities());
    QVERIFY(!window->userCapabilities()->m_mapPasswords.value(admin).isEmpty());

    withModal(window->securityAction(), [&](QWidget* modal) {
        auto* users = modal->findChild<QComboBox*>(QStringLiteral("users"));
        auto* password = modal->findChild<QLineEdit*>(QStringLiteral("password"));
        auto* buttons = modal->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QVERIFY(users && password && buttons);
        QCOMPARE(users->currentText(), QStringLiteral("Администратор"));
        QVERIFY(!buttons->button(QDialogButtonBox::Ok)->isEnabled());
        QTest::keyClicks(password, QStringLiteral("secret"));
        QVERIFY(buttons->button(QDialogButtonBox::Ok)->isEnabled());
    });
    QVERIFY(window->close());
    delete window;

    // Written back under the user's key, once.
    QSettings security = userFile("vexo_security");
    QCOMPARE(security.value(QStringLiteral("Security/Administrator")).toString(), digest);
    QVERIFY(!security.contains(QStringLiteral("Security/Администратор")));
}

void tst_ShellRun::restartFillsTabs()
{
    {
        QScopedPointer<MainWindow> window(startWindow());
        QVERIFY(window);
        window->resize(1000, 700);
        action(window.data(), "m_pactHelp")->trigger();
        QVERIFY(QMetaObject::invokeMethod(window.data(), "slotLogWindowTriggered", Q_ARG(bool, false)));
        QVERIFY(window->close());
    }
    QScopedPointer<MainWindow> window(startWindow());
    QVERIFY(window);
    const QList<QMdiSubWindow*> pages = window->mdiArea()->subWindowList();
    QCOMPARE(pages.size(), 2);
    const QRect area = window->mdiArea()->viewport()->rect();
    // The current page, and each other one when its tab is chosen.
    QVERIFY(window->mdiArea()->activeSubWindow());
    QVERIFY(window->mdiArea()->activeSubWindow()->isMaximized());
    for (QMdiSubWindow* page : pages) {
        window->mdiArea()->setActiveSubWindow(page);
        QVERIFY2(page->isMaximized(), qPrintable(page->windowTitle()));
        QCOMPARE(page->geometry(), area);
    }
}

void tst_ShellRun::logDockOpensAtItsHeight()
{
    for (int start = 0; start < 2; ++start) {
        QScopedPointer<MainWindow> window(startWindow());
        QVERIFY(window);
        window->resize(1000, 700);
        QDockWidget* log = dock(window.data(), "logDockWidget");
        QVERIFY(log->isHidden());
        action(window.data(), "m_pactLog")->trigger();
        QTRY_VERIFY(log->isVisible());
        // The dock's content is what asked for the height.
        QTRY_COMPARE(log->widget()->height(), 250);
        action(window.data(), "m_pactLog")->trigger();
        QVERIFY(log->isHidden());
        QVERIFY(window->close());
    }
}

// A simulator on the run command's node and a host record of type brix7 for it, reached through
// the proxy when one is given; null on failure.
NodeAttr* tst_ShellRun::startNode(QProcess& simulator, const QString& alias, const QStringList& extraArgs,
                                  ThrottleProxy* proxy)
{
    quint16 port = 0;
    QString why;
    if (!SimProcess::launch(simulator, kBrix7Args + extraArgs, 30000, &port, &why))
        return nullptr;
    if (proxy && !proxy->listen(port))
        return nullptr;
    HostType* type = share::hostTypeDb->getHostType(QStringLiteral("brix7"));
    return type ? share::hostGraph->createNodeAttr(-1, QStringLiteral("brix7"), type->protocolName(),
                                                   QStringLiteral("127.0.0.1"), proxy ? proxy->port() : port,
                                                   0, alias)
                : nullptr;
}

QTreeWidgetItem* tst_ShellRun::nodeItem(ConnectManager* manager, const QString& alias)
{
    const QList<QTreeWidgetItem*> found =
        manager->treeWidget()->findItems(alias, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.last();
}

// Connects the host through the Network dock, as the user does, until its terminals read.
bool tst_ShellRun::connectNode(MainWindow* window, NodeAttr* node)
{
    auto* manager = window->findChild<ConnectManager*>();
    QTreeWidgetItem* item = manager ? nodeItem(manager, node->alias()) : nullptr;
    if (!item)
        return false;
    manager->treeWidget()->setCurrentItem(item);
    manager->ui()->connectAction->trigger();
    Engine* engine = share::engineBox->getEngine(node->key());
    // The node's own devices, not another host's alarms, say that this one is there.
    const auto announced = [engine] {
        for (const char* name : {"board_0000", "dolk_0000", "net_iface_0326", "vmt_profile_multicast_0000"})
            if (!engine->deviceDb()->findDevice(QLatin1String(name)))
                return false;
        return true;
    };
    return engine && QTest::qWaitFor([&] { return engine->isConnected(); }, 30000) &&
           QTest::qWaitFor(announced, 30000) &&
           QTest::qWaitFor([&] { return window->alarmMonitor()->adapterCount() > 0; }, 30000);
}

namespace
{
// The device an action of a saved configuration addresses: by its tags, or by the value of the
// parameter its condition names, as the node holds it now.
QString targetOf(DeviceDb* db, const Action* a)
{
    QString name;
    if (a->condition->type == ConditionHelper::ParamValue) {
        for (const Device* d : db->deviceList()) {
            const bool onBoard = a->condition->btag.isEmpty() ||
                                 ActionBox::checkDevTagCond(d->getBaseTag(), a->condition->btag);
            const Param* p = d->m_sClassName == a->device->className && onBoard
                                 ? db->getParam(d->m_sName, a->condition->name)
                                 : nullptr;
            if (p && utils::asciizToText(p->readBytes) == a->condition->value)
                name = d->m_sName;
        }
        return name;
    }
    DeviceDb::makeUpDeviceName(name, a->device->className, a->condition->tag.toInt(), a->condition->btag.toInt());
    return name;
}

// Commands a saved configuration sends, which hold no value of their own to read back.
bool isCommand(const Action* a)
{
    static const QStringList kCommands = {QStringLiteral("cmd"),
                                          QStringLiteral("saveconf"),
                                          QStringLiteral("dslam_portqos_add"),
                                          QStringLiteral("dslam_vlan_add"),
                                          QStringLiteral("destroy_all_profile_portqos"),
                                          QStringLiteral("destroy_all_profile_vlan")};
    return kCommands.contains(a->param->name);
}

// The profiles of a kind the node holds, as "name field field ..." each, sorted.
QStringList profilesOf(DeviceDb* db, const QString& cls, const QStringList& fields)
{
    QList<Device*> devices;
    db->findDevices(cls, -1, 0, devices);
    QStringList out;
    for (const Device* d : std::as_const(devices)) {
        QStringList words{
            utils::asciizToText(db->getParam(d->m_sName, cls.mid(4) + QStringLiteral("_name"))->readBytes)};
        for (const QString& f : fields)
            words << QString::number(db->getParam(d->m_sName, f)->readValue);
        out << words.join(QLatin1Char(' '));
    }
    out.sort();
    return out;
}

// The parameters the terminals' save tables list for a node, as (device, parameter), for the
// devices the node has: the DSLAM box's seven groups, the board's NTP, trap servers and time
// zone, the system board's thirteen settings of every interface and the AU boards' interface
// states. The DSLAM box's profiles are checked apart: they are saved as list commands.
QList<QPair<QString, QString>> saveTables(DeviceDb* db)
{
    static const char* const kContext[] = {"dslam_aal5Security",
                                           "dslam_supervisionThresh",
                                           "dslam_vlanAwareness",
                                           "dslam_stackedAwareness",
                                           "dslam_agingTime",
                                           "dslam_arpFloodFilter",
                                           "dslam_pppoe_plus",
                                           "dslam_pppoe_plus_circuitid",
                                           "dslam_pppoe_plus_circuitid_format",
                                           "dslam_pppoe_plus_remoteid",
                                           "dslam_reassembly_overall",
                                           "dslam_reassembly_specific",
                                           "dslam_reassembly_frameLen",
                                           "dslam_reassembly_timeout",
                                           "dslam_lookup_aal5",
                                           "dslam_lookup_eoa_us_mac",
                                           "dslam_lookup_eoa_us_vlan",
                                           "dslam_lookup_eoa_us_prio",
                                           "dslam_lookup_eoa_ds_mac",
                                           "dslam_lookup_eoa_ds_vlan",
                                           "dslam_lookup_eoa_ds_prio",
                                           "dslam_lookup_aoe_mac",
                                           "dslam_lookup_aoe_vlan",
                                           "dslam_lookup_aoe_eth_type",
                                           "dslam_igmp_snooping_timeout",
                                           "dslam_igmp_query_timeout",
                                           "dslam_igmp_query_ip",
                                           "dslam_atm_loop",
                                           "dslam_atm_shutdown",
                                           "dslam_uplink_mode",
                                           "dslam_uplink_autonegotiation",
                                           "dslam_uplink_outputTristate",
                                           "dslam_uplink_priority",
                                           "dslam_uplink_maxFrameSize",
                                           "dslam_uplink_pauseFrameThreshold0",
                                           "dslam_uplink_pauseFrameThreshold1",
                                           "dslam_uplink_hotStandBy"};
    static const char* const kBridge[] = {"iface_dslambr_promiscuous",   "iface_dslambr_descr",
                                          "iface_dslambr_stp_enable",    "iface_dslambr_stp_maxAge",
                                          "iface_dslambr_stp_helloTime", "iface_dslambr_stp_forwardDelay",
                                          "iface_dslambr_stp_priority"};
    static const char* const kUplink[] = {
        "port_uplink_qosprofile",      "port_uplink_descr", "port_uplink_qosBuffer",
        "port_uplink_autonegotiation", "port_uplink_speed", "port_uplink_full",
        "port_uplink_flowCtrl",        "port_uplink_loop",  "port_uplink_listen-bridge",
        "port_uplink_shutdown",        "port_uplink_bind"};
    static const char* const kAtm[] = {"iface_atm_qosprofile", "iface_atm_descr", "iface_atm_qosBuffer",
                                       "iface_atm_shutdown"};
    static const char* const kAal5[] = {"iface_aal5_bind",
                                        "iface_aal5_name",
                                        "iface_aal5_descr",
                                        "iface_aal5_mode",
                                        "iface_aal5_priority",
                                        "iface_aal5_accounting",
                                        "iface_aal5_fcs",
                                        "iface_aal5_shutdown",
                                        "iface_aal5_enc_eth_vmodprofile",
                                        "iface_aal5_enc_eth_descr",
                                        "iface_aal5_enc_eth_preservePriority",
                                        "iface_aal5_enc_eth_configPriority",
                                        "iface_aal5_enc_eth_listen",
                                        "iface_aal5_enc_eth_learning",
                                        "iface_aal5_enc_eth_mapping",
                                        "iface_aal5_enc_eth_arpFloodRate",
                                        "iface_aal5_enc_eth_shutdown",
                                        "iface_aal5_enc_eth_dhcpRelay",
                                        "iface_aal5_enc_eth_dhcpRelay_mtu",
                                        "iface_aal5_enc_eth_pppoeRelay",
                                        "iface_aal5_enc_eth_pppoeRelay_mtu"};
    static const char* const kIface[] = {"name",    "ipv4address", "ipv4route", "op_bootproto", "op_requires",
                                         "op_type", "op_vid",      "op_host",   "op_disabled",  "il_address",
                                         "il_mtu",  "br_stp",      "br_setfd"};
    QList<QPair<QString, QString>> out;
    const auto add = [&](const QString& cls, int tag, int btag, const char* const* params, int count) {
        QString dev;
        DeviceDb::makeUpDeviceName(dev, cls, tag, btag);
        if (!db->findDevice(dev))
            return;
        for (int i = 0; i < count; ++i)
            out << qMakePair(dev, QLatin1String(params[i]));
    };
    add(QStringLiteral("vmt"), 0, 0, kContext, int(std::size(kContext)));
    add(QStringLiteral("vmt_iface_dslambr"), 0, 0, kBridge, int(std::size(kBridge)));
    add(QStringLiteral("vmt_port_uplink"), 0, 0, kUplink, int(std::size(kUplink)));
    for (int t = 0; t < 16; ++t)
        add(QStringLiteral("vmt_iface_atm"), t, 0, kAtm, int(std::size(kAtm)));
    for (int t = 0; t < 64; ++t)
        if ((t + 1) % 4 != 0)
            add(QStringLiteral("vmt_iface_aal5"), t, 0, kAal5, int(std::size(kAal5)));
    static const char* const kBoard[] = {"ntpserver", "snmptrapservers", "timezone"};
    add(QStringLiteral("board"), 0, 0, kBoard, int(std::size(kBoard)));
    for (int t = 0; t < 32; ++t)
        add(QStringLiteral("net_iface"), t, 0, kIface, int(std::size(kIface)));
    static const char* const kAuIface[] = {"op_disabled"};
    for (int b = 0; b < 16; ++b)
        for (int t : {33, 37, 38})
            add(QStringLiteral("net_iface"), t, b, kAuIface, 1);
    return out;
}

// Marks a parameter a saved clear command empties.
const QString kCleared = QStringLiteral("<cleared>");

// What a saved file writes to each parameter of the node, as the node names its devices now:
// (device, parameter) to the values written. A param_value condition stands for every device it
// picks; one that picks several goes to `ambiguous`.
QHash<QPair<QString, QString>, QStringList> fileTargets(DeviceDb* db, const QList<Action*>& actions,
                                                        QStringList* ambiguous)
{
    QHash<QPair<QString, QString>, QStringList> out;
    // The interface of a name on a board.
    const auto ifaceNamed = [db](const QString& name, int btag) {
        for (const Device* d : db->deviceList())
            if (d->m_sClassName == QLatin1String("net_iface") && d->getBaseTag() == btag)
                if (const Param* p = db->getParam(d->m_sName, QStringLiteral("name")))
                    if (utils::asciizToText(p->readBytes) == name)
                        return d->m_sName;
        return QString();
    };
    for (const Action* a : actions) {
        if (!a || !a->device || !a->param || !a->condition)
            continue;
        const ConditionHelper* c = a->condition;
        QStringList devices;
        if (c->type == ConditionHelper::DeviceTag) {
            for (int b : ActionBox::splitTagCond(c->btag))
                for (int t : ActionBox::splitTagCond(c->tag)) {
                    QString dev;
                    DeviceDb::makeUpDeviceName(dev, a->device->className, t, b);
                    devices << dev;
                }
        } else if (c->type == ConditionHelper::ParamValue) {
            for (const Device* d : db->deviceList()) {
                if (d->m_sClassName != a->device->className)
                    continue;
                if (!c->btag.isEmpty() && !ActionBox::checkDevTagCond(d->getBaseTag(), c->btag))
                    continue;
                const Param* p = db->getParam(d->m_sName, c->name);
                if (p && utils::asciizToText(p->readBytes) == c->value)
                    devices << d->m_sName;
            }
            if (devices.size() > 1)
                *ambiguous << QStringLiteral("%1 %2=%3 (%4)")
                                  .arg(a->param->name, c->name, c->value, devices.join(QStringLiteral(", ")));
        }
        for (const QString& dev : std::as_const(devices)) {
            const QString& v = a->param->value;
            // "@iface param" on a board's network device empties that interface's setting.
            if (a->device->className == QLatin1String("network") && a->param->name == QLatin1String("cmd") &&
                v.startsWith(QLatin1Char('@'))) {
                const QString iface =
                    ifaceNamed(v.mid(1).section(QLatin1Char(' '), 0, 0),
                               db->findDevice(dev) ? db->findDevice(dev)->getBaseTag() : -1);
                out[qMakePair(iface, v.section(QLatin1Char(' '), 1))] << kCleared;
            } else {
                out[qMakePair(dev, a->param->name)] << v;
            }
        }
    }
    return out;
}

// Queues every write and waits until the node has taken them all.
bool writeAndFlush(DeviceDb* db, const std::function<void()>& writes)
{
    writes();
    return QTest::qWaitFor(
        [&] {
            for (Device* d : db->deviceList())
                if (d->m_pWriteItems && !d->m_pWriteItems->isEmpty())
                    return false;
            return true;
        },
        60000);
}

// Reads every named parameter afresh from the node.
bool readAfresh(DeviceDb* db, const QList<QPair<QString, QString>>& params)
{
    for (const auto& p : params) {
        Param* param = db->getParam(p.first, p.second);
        if (!param)
            return false;
        param->readValid = false;
        db->readQuery(p.first, p.second, 1, true);
    }
    return QTest::qWaitFor(
        [&] {
            for (const auto& p : params)
                if (!db->getParam(p.first, p.second)->readValid)
                    return false;
            return true;
        },
        60000);
}

QString valueText(const Param* p)
{
    if (p->type == Vexo::ASCIIZ)
        return utils::asciizToText(p->readBytes);
    return QString::number(p->readValue);
}

quint32 wordOf(const QString& text)
{
    return quint32(text.toLongLong());
}
} // namespace

// The whole node's configuration as the client saved it applies back to the same node: after
// the node's values have changed, the template manager applies the file and every saved value
// reads back as saved, terminal by terminal.
void tst_ShellRun::savedConfigurationAppliesBack()
{
    QTemporaryDir work;
    const QString oldCwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));
    QVERIFY(QDir().mkpath(QStringLiteral("templates/brix7")));
    const auto restoreCwd = qScopeGuard([&] { QDir::setCurrent(oldCwd); });

    QProcess simulator;
    NodeAttr* node = startNode(simulator, QStringLiteral("node"));
    QVERIFY(node);
    const auto stopSimulator = qScopeGuard([&] { SimProcess::end(simulator); });
    QScopedPointer<MainWindow> window(startWindow());
    QVERIFY(window);
    QVERIFY(connectNode(window.data(), node));
    Engine* engine = share::engineBox->getEngine(node->key());
    DeviceDb* db = engine->deviceDb();
    // Profiles of the node's own, made by its list commands as the profile pages make them. The
    // interfaces keep the names they ship with, which the AU board's interfaces share.
    QVERIFY(writeAndFlush(db, [&] {
        db->writeQuery(QStringLiteral("vmt_0000"), QStringLiteral("dslam_portqos_add"), "+ gold 25 25 25",
                       QString(), true);
        db->writeQuery(QStringLiteral("vmt_0000"), QStringLiteral("dslam_vlan_add"), "+ video 100 0",
                       QString(), true);
    }));
    QVERIFY(QTest::qWaitFor(
        [&] {
            return db->findDevice(QStringLiteral("vmt_profile_portqos_0001")) &&
                   db->findDevice(QStringLiteral("vmt_profile_vlan_0001"));
        },
        30000));
    const QStringList qosFields = {QStringLiteral("profile_portqos_prio0"),
                                   QStringLiteral("profile_portqos_prio1"),
                                   QStringLiteral("profile_portqos_prio2")};
    const QStringList vlanFields = {QStringLiteral("profile_vlan_id"), QStringLiteral("profile_vlan_prio")};

    const QString file = work.filePath(QStringLiteral("templates/brix7/saved.xml"));
    int chosen = 0;
    window->setConfigFileChooser([&] {
        ++chosen;
        return file;
    });
    auto* manager = window->findChild<ConnectManager*>();
    manager->treeWidget()->setCurrentItem(nodeItem(manager, QStringLiteral("node")));
    manager->ui()->saveConfigAction->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(chosen == 1, 60000);
    QList<Action*> saved;
    SaxTemplateParser parser;
    QVERIFY(parser.readFile(file, saved));
    const auto freeSaved = qScopeGuard([&] { qDeleteAll(saved); });
    QVERIFY(!saved.isEmpty());
    QStringList commands;
    for (const Action* a : std::as_const(saved))
        if (a->param->name.endsWith(QLatin1String("_add")))
            commands << a->param->value;
    QCOMPARE(commands, (QStringList{QStringLiteral("+ gold 25 25 25"), QStringLiteral("+ video 100 0")}));
    // Both lists were read whole: each is cleared first, by a plain write.
    QStringList clears;
    for (const Action* a : std::as_const(saved))
        if (a->param->name.startsWith(QLatin1String("destroy_all_profile_")))
            clears << a->device->className + QLatin1Char('=') + a->param->value +
                          QString::number(a->param->execute);
    QCOMPARE(clears, (QStringList{QStringLiteral("vmt_profile_portqos=clear0"),
                                  QStringLiteral("vmt_profile_vlan=clear0")}));

    // The node changes: one value of every board's device class the file holds (the AU board's
    // interfaces among them), and the profiles.
    QSet<QString> changedClasses;
    QVERIFY(writeAndFlush(db, [&] {
        for (const Action* a : std::as_const(saved)) {
            const QString key = a->device->className + QLatin1Char('@') + a->condition->btag;
            // The parameter that picks the device stays: it is how the file finds it.
            const bool picks =
                a->condition->type == ConditionHelper::ParamValue && a->condition->name == a->param->name;
            if (isCommand(a) || picks || changedClasses.contains(key))
                continue;
            changedClasses.insert(key);
            if (a->param->type == Vexo::ASCIIZ)
                db->writeQuery(targetOf(db, a), a->param->name, QByteArray("changed"), QString(), true);
            else
                db->writeQuery(targetOf(db, a), a->param->name, wordOf(a->param->value) + 1, true);
        }
        db->writeQuery(QStringLiteral("vmt_profile_vlan_0001"), QStringLiteral("profile_vlan_id"),
                       quint32(200), true);
        db->writeQuery(QStringLiteral("vmt_profile_portqos_0001"), QStringLiteral("profile_portqos_prio1"),
                       quint32(60), true);
        // A profile the file does not hold, and a second one of a saved name.
        db->writeQuery(QStringLiteral("vmt_0000"), QStringLiteral("dslam_portqos_add"), "+ extra 1 2 3",
                       QString(), true);
        db->writeQuery(QStringLiteral("vmt_0000"), QStringLiteral("dslam_vlan_add"), "+ video 300 1",
                       QString(), true);
    }));
    QVERIFY(changedClasses.size() > 5);
    QVERIFY(QTest::qWaitFor(
        [&] {
            return db->findDevice(QStringLiteral("vmt_profile_portqos_0002")) &&
                   db->findDevice(QStringLiteral("vmt_profile_vlan_0002"));
        },
        30000));
    // The node numbers two interfaces the other way round; the AU board's eth0 has a setting the
    // file does not hold for it, which the system board's eth0 must not overwrite.
    QVERIFY(writeAndFlush(db, [&] {
        db->writeQuery(QStringLiteral("net_iface_0000"), QStringLiteral("name"), "eth1", QString(), true);
        db->writeQuery(QStringLiteral("net_iface_0001"), QStringLiteral("name"), "eth0", QString(), true);
        db->writeQuery(QStringLiteral("net_iface_0321"), QStringLiteral("il_mtu"), quint32(1234), true);
    }));
    const QList<QPair<QString, QString>> ifaceNames = {
        qMakePair(QStringLiteral("net_iface_0000"), QStringLiteral("name")),
        qMakePair(QStringLiteral("net_iface_0001"), QStringLiteral("name"))};
    QVERIFY(readAfresh(db, ifaceNames));

    // The template manager applies the file to the host.
    action(window.data(), "m_pactTemplate")->trigger();
    auto* templates = window->findChild<TemplateManager*>();
    QVERIFY(templates);
    templates->form()->templateTypeComboBox->setCurrentText(QStringLiteral("brix7"));
    templates->form()->templateNameComboBox->setCurrentText(QStringLiteral("saved"));
    QCOMPARE(templates->fileKind(), 2);
    QTreeWidget* nodes = templates->form()->nodeTree;
    QVERIFY(nodes->topLevelItemCount() > 0);
    nodes->setCurrentItem(nodes->topLevelItem(0));
    QCOMPARE(templates->form()->deviceTree->topLevelItemCount(), 1);
    templates->form()->deviceTree->topLevelItem(0)->setSelected(true);
    templates->form()->addCopyButton->click();
    QCOMPARE(templates->form()->copyDeviceTree->topLevelItemCount(), 1);
    auto* log = qobject_cast<LogWindow*>(dock(window.data(), "logDockWidget")->widget());
    templates->form()->applyButton->click();
    QTreeWidgetItem* target = templates->form()->copyDeviceTree->topLevelItem(0);
    QTRY_VERIFY_WITH_TIMEOUT(!target->data(TemplateManager::ResultColumn, Qt::UserRole).toString().isEmpty(), 60000);
    QVERIFY2(target->data(TemplateManager::ResultColumn, Qt::UserRole).toString() ==
                 QStringLiteral(":/images/images/ok.png"),
             qPrintable(log->textView()->toPlainText().right(3000)));
    QVERIFY(writeAndFlush(db, [] {}));

    // The box holds the saved profiles and no other: the node's announcements have come.
    const auto profileCount = [&](const QString& cls) {
        QList<Device*> devices;
        db->findDevices(cls, -1, 0, devices);
        return devices.size();
    };
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     return profileCount(QStringLiteral("vmt_profile_portqos")) == 2 &&
                            profileCount(QStringLiteral("vmt_profile_vlan")) == 2;
                 },
                 30000),
             qPrintable(QString::fromLatin1(simulator.readAllStandardError().right(3000) +
                                            simulator.readAllStandardOutput().right(3000)) +
                        QStringLiteral("%1 port QoS, %2 VLAN profiles")
                            .arg(profileCount(QStringLiteral("vmt_profile_portqos")))
                            .arg(profileCount(QStringLiteral("vmt_profile_vlan")))));
    QList<QPair<QString, QString>> params;
    QList<Device*> profiles;
    db->findDevices(QStringLiteral("vmt_profile_portqos"), -1, 0, profiles);
    db->findDevices(QStringLiteral("vmt_profile_vlan"), -1, 0, profiles);
    for (const Device* d : std::as_const(profiles)) {
        const bool qos = d->m_sClassName == QLatin1String("vmt_profile_portqos");
        params << qMakePair(d->m_sName, d->m_sClassName.mid(4) + QStringLiteral("_name"));
        for (const QString& field : qos ? qosFields : vlanFields)
            params << qMakePair(d->m_sName, field);
    }
    QVERIFY(readAfresh(db, params));
    QCOMPARE(profilesOf(db, QStringLiteral("vmt_profile_portqos"), qosFields),
             (QStringList{QStringLiteral("default 25 25 25"), QStringLiteral("gold 25 25 25")}));
    QCOMPARE(profilesOf(db, QStringLiteral("vmt_profile_vlan"), vlanFields),
             (QStringList{QStringLiteral("default 4095 0"), QStringLiteral("video 100 0")}));

    // Every saved value reads back as saved, listed per terminal's device class when not.
    params.clear();
    for (const Action* a : std::as_const(saved))
        if (!isCommand(a))
            params << qMakePair(targetOf(db, a), a->param->name);
    QVERIFY(readAfresh(db, params));
    QMap<QString, QStringList> differing;
    for (const Action* a : std::as_const(saved)) {
        if (isCommand(a))
            continue;
        const Param* p = db->getParam(targetOf(db, a), a->param->name);
        const bool same = p->type == Vexo::ASCIIZ ? valueText(p) == a->param->value
                                                  : p->readValue == wordOf(a->param->value);
        if (!same)
            differing[a->device->className]
                << QStringLiteral("%1.%2 saved '%3' reads '%4'")
                       .arg(targetOf(db, a), a->param->name, a->param->value, valueText(p));
    }
    QString report;
    for (auto it = differing.cbegin(); it != differing.cend(); ++it)
        report += it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral("; ")) + QLatin1Char('\n');
    QVERIFY2(differing.isEmpty(), qPrintable(report));
    // The system board's settings went to its own interfaces only.
    QVERIFY(readAfresh(db, {qMakePair(QStringLiteral("net_iface_0321"), QStringLiteral("il_mtu"))}));
    QCOMPARE(db->getParam(QStringLiteral("net_iface_0321"), QStringLiteral("il_mtu"))->readValue, 1234u);
}

void tst_ShellRun::runNodeSaveHoldsWhatTheNodeHolds_data()
{
    QTest::addColumn<QString>("twin"); // a system board interface given eth0's name before the save
    QTest::newRow("as shipped") << QString();
    QTest::newRow("two system board interfaces of one name") << QStringLiteral("net_iface_0001");
}

// The run command's node as it ships, its pages deployed, saved through the Network dock's own
// menu entry and the real dialogs: every parameter the terminals' save tables list is in the
// file with the value the node holds, each written to that one device, or it is named in the
// question before the file is written. The system board's interfaces and the AU board's share
// their names, which must cost the file nothing; two interfaces of one name on the system board
// are what the question names.
void tst_ShellRun::runNodeSaveHoldsWhatTheNodeHolds()
{
    QFETCH(QString, twin);
    QProcess simulator;
    NodeAttr* node = startNode(simulator, QStringLiteral("node"));
    QVERIFY(node);
    const auto stopSimulator = qScopeGuard([&] { SimProcess::end(simulator); });
    QScopedPointer<MainWindow> window(startWindow());
    QVERIFY(window);
    QVERIFY(connectNode(window.data(), node));
    if (!twin.isEmpty()) {
        DeviceDb* db = share::engineBox->getEngine(node->key())->deviceDb();
        QVERIFY(writeAndFlush(
            db, [&] { db->writeQuery(twin, QStringLiteral("name"), "eth0", QString(), true); }));
        QVERIFY(readAfresh(db, {qMakePair(twin, QStringLiteral("name"))}));
    }
    auto* manager = window->findChild<ConnectManager*>();
    QTreeWidgetItem* item = nodeItem(manager, QStringLiteral("node"));
    QVERIFY(item);
    manager->treeWidget()->setCurrentItem(item);
    manager->ui()->deployAction->trigger();
    QMdiSubWindow* page = nullptr;
    for (QMdiSubWindow* sub : window->mdiArea()->subWindowList())
        if (sub->windowTitle() == QLatin1String("node : 127.0.0.1"))
            page = sub;
    QVERIFY(page);
    auto* console = qobject_cast<Console*>(page->widget());
    QVERIFY(console && console->terminalsCount() > 0);

    QTemporaryDir out;
    SaveDialogs dialogs(out.path());
    // The entry of the host's context menu, as the user picks it.
    QTreeWidget* tree = manager->treeWidget();
    emit tree->customContextMenuRequested(tree->visualItemRect(item).center());
    auto* menu = tree->findChild<QMenu*>(QStringLiteral("menu"));
    QVERIFY(menu);
    QAction* entry = nullptr;
    for (QAction* a : menu->actions())
        if (a->text().remove(QLatin1Char('&')) == QStringLiteral("Сохранить конфигурацию в шаблон"))
            entry = a;
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (off)"));
    QVERIFY2(entry && entry->isEnabled(), qPrintable(texts.join(QStringLiteral(" | "))));
    menu->hide();
    entry->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(dialogs.files.size() == 1, 60000);
    const QString question = dialogs.questions.join(QLatin1Char('\n'));

    QList<Action*> saved;
    SaxTemplateParser parser;
    QVERIFY(parser.readFile(dialogs.files.first(), saved));
    const auto freeSaved = qScopeGuard([&] { qDeleteAll(saved); });
    DeviceDb* db = share::engineBox->getEngine(node->key())->deviceDb();
    const QList<QPair<QString, QString>> listed = saveTables(db);
    QVERIFY(readAfresh(db, listed));
    QStringList ambiguous;
    const QHash<QPair<QString, QString>, QStringList> written = fileTargets(db, saved, &ambiguous);
    QVERIFY2(ambiguous.isEmpty(), qPrintable(ambiguous.join(QLatin1Char('\n'))));

    QStringList lacking;
    for (const auto& dp : listed) {
        const Param* p = db->getParam(dp.first, dp.second);
        const QString value = valueText(p);
        const bool empty = p->type == Vexo::ASCIIZ ? value.isEmpty() : p->readValue == 0xFFFFFFFFu;
        const QStringList got = written.value(dp);
        const bool held = got.size() == 1 && (got.first() == value || (empty && got.first() == kCleared));
        // The MAC address is never carried over, so that another node does not get this one's.
        const bool mac = dp.second == QLatin1String("il_address") && !value.isEmpty() && got.isEmpty();
        if (held || mac || question.contains(dp.first))
            continue;
        lacking << QStringLiteral("%1.%2 = '%3', file %4")
                       .arg(dp.first, dp.second, value,
                            got.isEmpty() ? QStringLiteral("-") : got.join(QStringLiteral(" / ")));
    }
    // The box's profiles other than its own "default", each made again by its list command with
    // the node's values.
    QStringList commands;
    for (const Action* a : std::as_const(saved))
        if (a->param->name.endsWith(QLatin1String("_add")))
            commands << a->param->value;
    const QStringList qosFields = {QStringLiteral("profile_portqos_prio0"),
                                   QStringLiteral("profile_portqos_prio1"),
                                   QStringLiteral("profile_portqos_prio2")};
    const QStringList vlanFields = {QStringLiteral("profile_vlan_id"), QStringLiteral("profile_vlan_prio")};
    QStringList profiles = profilesOf(db, QStringLiteral("vmt_profile_portqos"), qosFields) +
                           profilesOf(db, QStringLiteral("vmt_profile_vlan"), vlanFields);
    QVERIFY(!profiles.isEmpty());
    for (const QString& profile : std::as_const(profiles))
        if (!profile.startsWith(QLatin1String("default ")) &&
            !commands.contains(QStringLiteral("+ ") + profile) &&
            !question.contains(profile.section(QLatin1Char(' '), 0, 0)))
            lacking << QStringLiteral("profile %1").arg(profile);
    QVERIFY2(
        lacking.isEmpty(),
        qPrintable(QStringLiteral("%1 of %2 listed parameters:\n").arg(lacking.size()).arg(listed.size()) +
                   lacking.join(QLatin1Char('\n')) + QStringLiteral("\nquestion: ") + question));
    if (!twin.isEmpty()) {
        QVERIFY2(question.contains(QStringLiteral("неполная")) &&
                     question.contains(QStringLiteral("net_iface_0000")) && question.contains(twin),
                 qPrintable(question));
        return;
    }
    // Nothing is left out, so nothing is asked; the system board's four addresses are there,
    // each on its own interface.
    QVERIFY2(question.isEmpty(), qPrintable(question));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(
            written.value(qMakePair(QStringLiteral("net_iface_000%1").arg(i), QStringLiteral("ipv4address"))),
            QStringList{QStringLiteral("192.168.1.1%1/24").arg(i)});
}

// Two hosts with different DSLAM contents saved one right after the other, the second one slow:
// each save dialog names its host and opens only when the one before is closed, with the normal
// cursor over it while the other host is still being read; each file holds its own host's values
// and none of the other's.
void tst_ShellRun::twoHostsSavedTogetherKeepTheirOwn()
{
    QProcess simulatorA, simulatorB;
    NodeAttr* nodeA = startNode(simulatorA, QStringLiteral("nodeA"));
    NodeAttr* nodeB = startNode(simulatorB, QStringLiteral("nodeB"));
    QVERIFY(nodeA && nodeB);
    const auto stopSimulators = qScopeGuard([&] {
        SimProcess::end(simulatorA);
        SimProcess::end(simulatorB);
    });
    QScopedPointer<MainWindow> window(startWindow());
    QVERIFY(window);
    QVERIFY(connectNode(window.data(), nodeA));
    QVERIFY(connectNode(window.data(), nodeB));
    for (NodeAttr* node : {nodeA, nodeB}) {
        DeviceDb* db = share::engineBox->getEngine(node->key())->deviceDb();
        const QByteArray mark = node == nodeA ? "ofA" : "ofB";
        QVERIFY(writeAndFlush(db, [&] {
            db->writeQuery(QStringLiteral("vmt_iface_aal5_0000"), QStringLiteral("iface_aal5_name"), "aal" + mark,
                           QString(), true);
            db->writeQuery(QStringLiteral("vmt_profile_vlan_0000"), QStringLiteral("profile_vlan_name"),
                           "vlan" + mark, QString(), true);
        }));
    }
    QTemporaryDir out;
    SaveDialogs dialogs(out.path());
    // The first dialog stays open until the slow host has answered; that one is let go on when
    // the first dialog shows.
    bool resumed = false;
    dialogs.hold = [&] {
        if (!resumed) {
            resumed = true;
            SimProcess::resume(simulatorB);
        }
        return dialogs.titles.size() == 1 && window->openConfigRequests() > 0;
    };
    QVERIFY(SimProcess::pause(simulatorB));
    auto* manager = window->findChild<ConnectManager*>();
    manager->treeWidget()->setCurrentItem(nodeItem(manager, QStringLiteral("nodeB")));
    manager->ui()->saveConfigAction->trigger();
    manager->treeWidget()->setCurrentItem(nodeItem(manager, QStringLiteral("nodeA")));
    manager->ui()->saveConfigAction->trigger();
    QCOMPARE(window->openConfigRequests(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(dialogs.files.size() == 2, 60000);
    QCOMPARE(dialogs.titles, (QStringList{QStringLiteral("Сохранить файл — nodeA (127.0.0.1)"),
                                          QStringLiteral("Сохранить файл — nodeB (127.0.0.1)")}));
    QCOMPARE(dialogs.mostOpen, 1);
    QVERIFY(!dialogs.waitCursorOverDialog);
    QVERIFY2(dialogs.questions.isEmpty(), qPrintable(dialogs.questions.join(QLatin1Char('\n'))));
    QVERIFY(!QApplication::overrideCursor());
    const QStringList holders{QStringLiteral("A"), QStringLiteral("B")};
    for (int i = 0; i < 2; ++i) {
        QFile f(dialogs.files.at(i));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        const QByteArray own = "of" + holders.at(i).toLatin1();
        const QByteArray other = "of" + holders.at(1 - i).toLatin1();
        QVERIFY2(text.contains("aal" + own) && text.contains("+ vlan" + own + ' '), qPrintable(dialogs.files.at(i)));
        QVERIFY(!text.contains(other));
    }
}

void tst_ShellRun::stoppedNodeSave_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("nothing read since it connected") << QStringLiteral("never read");
    QTest::newRow("values read before it stopped") << QStringLiteral("read before");
    QTest::newRow("connection lost during the save") << QStringLiteral("disconnect");
}

// A whole-node save of a node that has stopped answering, through the Network dock and the real
// dialogs: what it lacks is asked about before the save dialog, with nothing of the node's own no
// dialog opens, and a lost connection ends the save; each is said in one line naming the host.
// A node that answers is saved without a question.
void tst_ShellRun::stoppedNodeSave()
{
    QFETCH(QString, how);
    QProcess simulator;
    NodeAttr* node = startNode(simulator, QStringLiteral("node"));
    QVERIFY(node);
    const auto stopSimulator = qScopeGuard([&] { SimProcess::end(simulator); });
    QScopedPointer<MainWindow> window(startWindow());
    QVERIFY(window);
    QVERIFY(connectNode(window.data(), node));
    auto* log = qobject_cast<LogWindow*>(dock(window.data(), "logDockWidget")->widget());
    QVERIFY(log);
    QTemporaryDir out;
    SaveDialogs dialogs(out.path());
    auto* manager = window->findChild<ConnectManager*>();
    const auto save = [&] {
        manager->treeWidget()->setCurrentItem(nodeItem(manager, QStringLiteral("node")));
        manager->ui()->saveConfigAction->trigger();
    };
    const QString title = QStringLiteral("Сохранить файл — node (127.0.0.1)");

    if (how == QLatin1String("read before")) {
        // The node answers: its file, no question.
        save();
        QTRY_VERIFY_WITH_TIMEOUT(dialogs.files.size() == 1, 60000);
        QVERIFY2(dialogs.questions.isEmpty(), qPrintable(dialogs.questions.join(QLatin1Char('\n'))));
        QCOMPARE(dialogs.titles, QStringList{title});
    }
    QVERIFY(SimProcess::pause(simulator));
    save();
    QCOMPARE(window->openConfigRequests(), 1);
    const QList<QPointer<QObject>> waiting = collectors(window.data());
    QVERIFY(!waiting.isEmpty());
    if (how == QLatin1String("disconnect")) {
        simulator.kill();
        QVERIFY(simulator.waitForFinished(10000));
        QTRY_COMPARE_WITH_TIMEOUT(window->openConfigRequests(), 0, 30000);
    }
    expire(waiting);
    QTRY_VERIFY(collectors(window.data()).isEmpty());
    QCOMPARE(window->openConfigRequests(), 0);
    const int before = how == QLatin1String("read before") ? 1 : 0;
    if (how == QLatin1String("read before"))
        QTRY_VERIFY_WITH_TIMEOUT(dialogs.files.size() == 2, 30000);
    QTest::qWait(100); // a dialog that should not come has had its chance
    const QString shown = log->textView()->toPlainText();
    if (how == QLatin1String("never read")) {
        QCOMPARE(dialogs.titles.size(), 0);
        QCOMPARE(countOf(shown, QStringLiteral("[MainWindow::configReady()] С узла node (127.0.0.1) ничего не "
                                               "прочитано; его конфигурация не сохранена")),
                 1);
    } else if (how == QLatin1String("disconnect")) {
        QCOMPARE(dialogs.titles.size(), 0);
        QCOMPARE(countOf(shown, QStringLiteral("[MainWindow::querySaveConfig()] Соединение с node (127.0.0.1) "
                                               "потеряно во время сохранения; ничего не сохранено")),
                 1);
    } else {
        QCOMPARE(dialogs.questions.size(), 1);
        const QStringList question = dialogs.questions.first().split(QLatin1Char('|'));
        QCOMPARE(question.value(0), title);
        QVERIFY2(question.value(1).startsWith(QStringLiteral("Конфигурация node (127.0.0.1) неполная: ")) &&
                     question.value(1).endsWith(QStringLiteral(". Сохранить то, что получено?")) &&
                     question.value(1).contains(QStringLiteral("не прочитано")),
                 qPrintable(question.value(1)));
        QCOMPARE(question.value(2).remove(QLatin1Char('&')), QStringLiteral("Сохранить"));
        QCOMPARE(dialogs.titles, (QStringList{title, title}));
        QFile f(dialogs.files.at(before));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().contains("<profile>"));
    }
    QVERIFY(!QApplication::overrideCursor());
}

// The honest case beside the stopped node: a node behind a slow link answers everything late,
// and its save ends with the save dialog and no question.
void tst_ShellRun::slowNodeSavesWithoutQuestion()
{
    QProcess simulator;
    quint16 port = 0;
    QVERIFY(startSimulator(simulator, &port));
    const auto stopSimulator = qScopeGuard([&] { SimProcess::end(simulator); });
    ThrottleProxy proxy;
    QVERIFY(proxy.listen(port));
    HostType* type = share::hostTypeDb->getHostType(QStringLiteral("brix7"));
    QVERIFY(type);
    NodeAttr* node = share::hostGraph->createNodeAttr(-1, QStringLiteral("brix7"), type->protocolName(),
                                                      QStringLiteral("127.0.0.1"), proxy.port(), 0,
                                                      QStringLiteral("slow"));
    QVERIFY(node);
    QScopedPointer<MainWindow> window(startWindow());
    QVERIFY(window);
    QVERIFY(connectNode(window.data(), node));
    QTemporaryDir out;
    SaveDialogs dialogs(out.path());
    // The save's answers take seconds to come, well inside the terminals' bound.
    proxy.setRate(ThrottleProxy::ToClient, 20000);
    const qint64 before = proxy.forwarded(ThrottleProxy::ToClient);
    auto* manager = window->findChild<ConnectManager*>();
    manager->treeWidget()->setCurrentItem(nodeItem(manager, QStringLiteral("slow")));
    manager->ui()->saveConfigAction->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(dialogs.files.size() == 1, 60000);
    QVERIFY(proxy.forwarded(ThrottleProxy::ToClient) - before > 20000);
    QVERIFY2(dialogs.questions.isEmpty(), qPrintable(dialogs.questions.join(QLatin1Char('\n'))));
    QCOMPARE(dialogs.titles, QStringList{QStringLiteral("Сохранить файл — slow (127.0.0.1)")});
    QFile f(dialogs.files.first());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().contains("name=\"timezone\""));
}

// A link so slow that the save's answers take several of the terminals' and the shell's windows,
// each of them short: every answer keeps coming, so the save ends with the save dialog, no
// question, and a file that holds what the same save over a fast link holds.
void tst_ShellRun::slowLinkSaveOutlastsItsWindows()
{
    ThrottleProxy proxy;
    QProcess simulator;
    NodeAttr* node = startNode(simulator, QStringLiteral("slow"), {}, &proxy);
    QVERIFY(node);
    const auto stopSimulator = qScopeGuard([&] { SimProcess::end(simulator); });
    QScopedPointer<MainWindow> window(startWindow());
    QVERIFY(window);
    QVERIFY(connectNode(window.data(), node));
    auto* log = qobject_cast<LogWindow*>(dock(window.data(), "logDockWidget")->widget());
    QTemporaryDir out;
    SaveDialogs dialogs(out.path());
    auto* manager = window->findChild<ConnectManager*>();
    const int windowMs = 1500;
    window->setConfigWaitMs(3 * windowMs);
    const auto save = [&] {
        manager->treeWidget()->setCurrentItem(nodeItem(manager, QStringLiteral("slow")));
        manager->ui()->saveConfigAction->trigger();
        shorten(collectors(window.data()), windowMs);
    };

    // The first save after connecting, as the user makes it, also learns the codes of most of
    // the parameters.
    const qint64 rate = 7000;
    proxy.setRate(ThrottleProxy::ToClient, rate);
    const qint64 before = proxy.forwarded(ThrottleProxy::ToClient);
    save();
    QTRY_COMPARE_WITH_TIMEOUT(window->openConfigRequests(), 0, 120000);
    const auto said = [&] {
        return dialogs.questions.join(QLatin1Char('\n')) + QLatin1Char('\n') +
               log->textView()->toPlainText().right(2000);
    };
    QTRY_VERIFY2_WITH_TIMEOUT(dialogs.files.size() == 1 || !dialogs.questions.isEmpty(), qPrintable(said()),
                              10000);
    QVERIFY2(dialogs.questions.isEmpty(), qPrintable(said()));
    QCOMPARE(dialogs.files.size(), 1);
    // No faster than its rate: the link carried more than three windows' worth.
    QVERIFY2(proxy.forwarded(ThrottleProxy::ToClient) - before > 3 * rate * windowMs / 1000,
             qPrintable(QString::number(proxy.forwarded(ThrottleProxy::ToClient) - before)));
    proxy.setRate(ThrottleProxy::ToClient, 0);
    save(); // over the fast link: what the file is to hold
    QTRY_VERIFY_WITH_TIMEOUT(dialogs.files.size() == 2, 60000);
    QVERIFY2(dialogs.questions.isEmpty(), qPrintable(dialogs.questions.join(QLatin1Char('\n'))));
    QFile fast(dialogs.files.at(1));
    QFile slow(dialogs.files.at(0));
    QVERIFY(fast.open(QIODevice::ReadOnly) && slow.open(QIODevice::ReadOnly));
    const QByteArray expected = fast.readAll();
    QVERIFY(expected.contains("name=\"timezone\"") && expected.contains("name=\"iface_aal5_name\""));
    QCOMPARE(slow.readAll(), expected);
}

void tst_ShellRun::stuckSaveEndsAfterAWindow_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("warning"); // the one line of the terminal that gave up
    QTest::addColumn<QString>("gap");     // what the question names; empty: nothing was read
    QTest::newRow("stopped before the save")
        << QStringLiteral("before")
        << QStringLiteral("Плата: сохранённая конфигурация отправлена без параметров, которые не ответили: "
                          "ntpserver, snmptrapservers, timezone, mac1")
        << QString();
    QTest::newRow("stopped half-way")
        << QStringLiteral("half-way")
        << QStringLiteral("Сохранение конфигурации DSLAM: нет ответа вовремя для ")
        << QStringLiteral("DSLAM: не прочитано ");
    QTest::newRow("one value refused amid chatter")
        << QStringLiteral("chatter")
        << QStringLiteral(
               "Плата: сохранённая конфигурация отправлена без параметров, которые не ответили: timezone")
        << QStringLiteral("Система: не прочитано 1 (timezone)");
}

// A node that stops answering the save, through the Network dock and the real dialogs, with short
// windows: the terminal that waits gives up one window after its last own answer, with one line,
// and the question names what it lacks (none when nothing came). Values the save did not ask for
// and repeated ones, coming all the while, keep no terminal waiting.
void tst_ShellRun::stuckSaveEndsAfterAWindow()
{
    QFETCH(QString, how);
    QFETCH(QString, warning);
    QFETCH(QString, gap);
    QProcess simulator;
    NodeAttr* node =
        startNode(simulator, QStringLiteral("node"),
                  how == QLatin1String("chatter") ? QStringList{QStringLiteral("--error-param=timezone")}
                                                  : QStringList());
    QVERIFY(node);
    const auto stopSimulator = qScopeGuard([&] {
        SimProcess::resume(simulator);
        SimProcess::end(simulator);
    });
    QScopedPointer<MainWindow> window(startWindow());
    QVERIFY(window);
    QVERIFY(connectNode(window.data(), node));
    DeviceDb* db = share::engineBox->getEngine(node->key())->deviceDb();
    auto* log = qobject_cast<LogWindow*>(dock(window.data(), "logDockWidget")->widget());
    QTemporaryDir out;
    SaveDialogs dialogs(out.path());
    auto* manager = window->findChild<ConnectManager*>();
    const int windowMs = 1000;
    window->setConfigWaitMs(3 * windowMs);

    QTimer chatter;
    int chatted = 0; // values of the board that came while the save waited
    if (how == QLatin1String("before")) {
        QVERIFY(SimProcess::pause(simulator));
    } else if (how == QLatin1String("half-way")) {
        // Stopped as the first of the DSLAM's answers comes, before it asks for the rest.
        Device* box = db->findDevice(QStringLiteral("vmt_0000"));
        QVERIFY(box);
        QObject::connect(box, &Device::signalParamHasRead, &chatter, [&](int, int, int, const ParamCore* p) {
            if (window->openConfigRequests() > 0 && p && p->name == QLatin1String("dslam_aal5Security") &&
                !chatter.property("paused").toBool())
                chatter.setProperty("paused", SimProcess::pause(simulator));
        });
    } else {
        // The board's other values and one it has already given, many times a window.
        QObject::connect(&chatter, &QTimer::timeout, [db] {
            for (const char* name : {"uptime", "datetime", "mac0", "ntpserver"})
                db->readQuery(QStringLiteral("board_0000"), QLatin1String(name), 1, true);
        });
        QObject::connect(db->findDevice(QStringLiteral("board_0000")), &Device::signalParamHasRead, &chatter,
                         [&] { chatted += window->openConfigRequests(); });
        chatter.start(50);
    }
    manager->treeWidget()->setCurrentItem(nodeItem(manager, QStringLiteral("node")));
    manager->ui()->saveConfigAction->trigger();
    shorten(collectors(window.data()), windowMs);
    QTRY_COMPARE_WITH_TIMEOUT(window->openConfigRequests(), 0, 60000);
    if (!gap.isEmpty())
        QTRY_VERIFY_WITH_TIMEOUT(dialogs.files.size() == 1, 30000);
    QTest::qWait(100); // a dialog that should not come has had its chance
    if (how == QLatin1String("half-way"))
        QVERIFY(chatter.property("paused").toBool());
    if (how == QLatin1String("chatter"))
        QVERIFY2(chatted > 8, qPrintable(QString::number(chatted)));
    const QString shown = log->textView()->toPlainText();
    QCOMPARE(countOf(shown, warning), 1);
    QCOMPARE(countOf(shown, QStringLiteral("[MainWindow::timeoutCreateConfig()]")), 0);
    if (gap.isEmpty()) {
        QCOMPARE(dialogs.titles.size(), 0);
        QCOMPARE(
            countOf(shown, QStringLiteral("[MainWindow::configReady()] С узла node (127.0.0.1) ничего не "
                                          "прочитано; его конфигурация не сохранена")),
            1);
        return;
    }
    QCOMPARE(dialogs.questions.size(), 1);
    const QString question = dialogs.questions.first().section(QLatin1Char('|'), 1, 1);
    QVERIFY2(question.startsWith(QStringLiteral("Конфигурация node (127.0.0.1) неполная: ")) &&
                 question.contains(gap),
             qPrintable(question));
    QFile f(dialogs.files.first());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().contains("<profile>"));
}

// A host deleted while its save waits, with another host's save waiting too: the deleted host's
// terminals still answer about it, so the other host's file gets its own answers, all of them.
void tst_ShellRun::deletedHostDuringSaveLeavesTheOther()
{
    QProcess simulatorA, simulatorB;
    NodeAttr* nodeA = startNode(simulatorA, QStringLiteral("nodeA"));
    NodeAttr* nodeB = startNode(simulatorB, QStringLiteral("nodeB"));
    QVERIFY(nodeA && nodeB);
    const auto stopSimulators = qScopeGuard([&] {
        SimProcess::end(simulatorA);
        SimProcess::end(simulatorB);
    });
    QScopedPointer<MainWindow> window(startWindow());
    QVERIFY(window);
    QVERIFY(connectNode(window.data(), nodeA));
    QVERIFY(connectNode(window.data(), nodeB));
    DeviceDb* dbB = share::engineBox->getEngine(nodeB->key())->deviceDb();
    QVERIFY(writeAndFlush(dbB, [&] {
        dbB->writeQuery(QStringLiteral("vmt_profile_vlan_0000"), QStringLiteral("profile_vlan_name"), "vlanofB",
                        QString(), true);
    }));
    QTemporaryDir out;
    SaveDialogs dialogs(out.path());
    auto* manager = window->findChild<ConnectManager*>();
    auto* log = qobject_cast<LogWindow*>(dock(window.data(), "logDockWidget")->widget());

    QVERIFY(SimProcess::pause(simulatorA));
    QVERIFY(SimProcess::pause(simulatorB));
    manager->treeWidget()->setCurrentItem(nodeItem(manager, QStringLiteral("nodeB")));
    manager->ui()->saveConfigAction->trigger();
    const QList<QPointer<QObject>> ofB = collectors(window.data());
    manager->treeWidget()->setCurrentItem(nodeItem(manager, QStringLiteral("nodeA")));
    manager->ui()->saveConfigAction->trigger();
    QList<QPointer<QObject>> ofA = collectors(window.data());
    for (const QPointer<QObject>& c : ofB)
        ofA.removeAll(c);
    QVERIFY(!ofA.isEmpty());
    QCOMPARE(window->openConfigRequests(), 2);

    // The user disconnects host A and deletes it.
    QPointer<Engine> engineA = share::engineBox->getEngine(nodeA->key());
    manager->treeWidget()->setCurrentItem(nodeItem(manager, QStringLiteral("nodeA")));
    manager->ui()->connectAction->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!engineA || !engineA->isConnected(), 30000);
    QCOMPARE(window->openConfigRequests(), 1);
    QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->button(QMessageBox::Ok)->click();
    });
    manager->ui()->deleteAction->trigger();
    QTRY_VERIFY(!engineA);
    // A's terminals give up and answer about the host that is gone.
    expire(ofA);
    QTRY_VERIFY(std::none_of(ofA.cbegin(), ofA.cend(), [](const QPointer<QObject>& c) { return !c.isNull(); }));
    QCOMPARE(window->openConfigRequests(), 1);
    QCOMPARE(dialogs.titles.size(), 0);

    QVERIFY(SimProcess::resume(simulatorB));
    QTRY_VERIFY_WITH_TIMEOUT(dialogs.files.size() == 1, 60000);
    QCOMPARE(dialogs.titles, QStringList{QStringLiteral("Сохранить файл — nodeB (127.0.0.1)")});
    QVERIFY2(dialogs.questions.isEmpty(), qPrintable(dialogs.questions.join(QLatin1Char('\n'))));
    QFile f(dialogs.files.first());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // Every terminal's part of B: the DSLAM's profile, the board's, the network's.
    QVERIFY(text.contains("+ vlanofB "));
    QVERIFY(text.contains("name=\"timezone\""));
    QVERIFY(text.contains("class=\"net_iface\""));
    const QString shown = log->textView()->toPlainText();
    QCOMPARE(countOf(shown, QStringLiteral("[MainWindow::querySaveConfig()] Соединение с nodeA (127.0.0.1) "
                                           "потеряно во время сохранения; ничего не сохранено")),
             1);
}

// A whole-node save as earlier builds wrote it (profiles and interfaces cleared and made again)
// still loads, lists and shows in the template manager; applying it is refused as a whole, so it
// neither clears the node's lists nor writes half of its values.
void tst_ShellRun::earlierSaveLoadsAndRemovesNothing()
{
    QTemporaryDir work;
    const QString oldCwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));
    const auto restoreCwd = qScopeGuard([&] { QDir::setCurrent(oldCwd); });
    QVERIFY(QDir().mkpath(QStringLiteral("templates/earlier")));
    {
        QFile f(QStringLiteral("templates/earlier/brix7.xml"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\" encoding=\"CP1251\"?>\n<profile>\n"
                " <action><device class=\"vmt_profile_vlan\"/><condition type=\"device_tag\" btag=\"0\" tag=\"0\"/>"
                "<param name=\"destroy_all_profile_vlan\" type=\"ASCIIZ\" value=\"clear\" execute=\"destroy\"/></action>\n"
                " <action><device class=\"vmt_profile_vlan\"/><condition type=\"device_tag\" btag=\"0\" tag=\"0\"/>"
                "<param name=\"create_profile_vlan\" type=\"ASCIIZ\" value=\"+ video 100 0\" execute=\"create\"/></action>\n"
                " <action><device class=\"net_iface\"/><condition type=\"device_tag\" btag=\"0\" tag=\"0\"/>"
                "<param name=\"destroy_all\" type=\"ASCIIZ\" value=\"clear\" execute=\"destroy\"/></action>\n"
                " <action><device class=\"net_iface\"/><condition type=\"device_tag\" btag=\"0\" tag=\"0\"/>"
                "<param name=\"create\" type=\"ASCIIZ\" value=\"+eth0\" execute=\"create\"/></action>\n"
                " <action><device class=\"board\"/><condition type=\"device_tag\" btag=\"0\" tag=\"0\"/>"
                "<param name=\"timezone\" type=\"INT\" value=\"4\"/></action>\n"
                "</profile>\n");
    }
    QProcess simulator;
    NodeAttr* node = startNode(simulator, QStringLiteral("node"));
    QVERIFY(node);
    const auto stopSimulator = qScopeGuard([&] { SimProcess::end(simulator); });
    QScopedPointer<MainWindow> window(startWindow());
    QVERIFY(window);
    QVERIFY(connectNode(window.data(), node));
    DeviceDb* db = share::engineBox->getEngine(node->key())->deviceDb();
    QVERIFY(readAfresh(db, {qMakePair(QStringLiteral("board_0000"), QStringLiteral("timezone"))}));
    const quint32 timezone = db->getParam(QStringLiteral("board_0000"), QStringLiteral("timezone"))->readValue;
    QVERIFY(timezone != 4);
    const int devices = db->deviceCount();

    action(window.data(), "m_pactTemplate")->trigger();
    auto* templates = window->findChild<TemplateManager*>();
    QVERIFY(templates);
    templates->form()->templateTypeComboBox->setCurrentText(QStringLiteral("earlier"));
    QCOMPARE(templates->form()->templateNameComboBox->currentText(), QStringLiteral("brix7"));
    QCOMPARE(templates->fileKind(), 2);
    QList<Action*> earlier = templates->readTemplate(QStringLiteral("templates/earlier/brix7.xml"));
    const int earlierCount = int(earlier.size());
    qDeleteAll(earlier);
    QCOMPARE(earlierCount, 5);
    templates->form()->nodeTree->setCurrentItem(templates->form()->nodeTree->topLevelItem(0));
    templates->form()->deviceTree->topLevelItem(0)->setSelected(true);
    templates->form()->addCopyButton->click();
    templates->form()->applyButton->click();
    QTreeWidgetItem* target = templates->form()->copyDeviceTree->topLevelItem(0);
    QTRY_VERIFY_WITH_TIMEOUT(!target->data(TemplateManager::ResultColumn, Qt::UserRole).toString().isEmpty(), 60000);
    QCOMPARE(target->data(TemplateManager::ResultColumn, Qt::UserRole).toString(),
             QStringLiteral(":/images/images/false.png"));
    QVERIFY(readAfresh(db, {qMakePair(QStringLiteral("board_0000"), QStringLiteral("timezone"))}));
    QCOMPARE(db->getParam(QStringLiteral("board_0000"), QStringLiteral("timezone"))->readValue, timezone);
    QCOMPARE(db->deviceCount(), devices);
}

// The settings export through the File menu packs what this run has set, not the files of the
// last exit, into an archive only its owner can read.
void tst_ShellRun::exportPacksThisRunsSettings()
{
    QScopedPointer<MainWindow> window(startWindow());
    QVERIFY(window);
    auto* toolBar = window->findChild<QToolBar*>();
    QVERIFY(toolBar);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QTemporaryDir out;
    const QString archive = out.filePath(QStringLiteral("settings.zip"));
    withModal(action(window.data(), "n_pactExport"), [&](QWidget* modal) {
        auto* wizard = qobject_cast<QWizard*>(modal);
        QVERIFY(wizard);
        wizard->findChild<QCheckBox*>(QStringLiteral("cbMenu"))->setChecked(true);
        wizard->next();
        wizard->findChild<QLineEdit*>(QStringLiteral("lineEdit"))->setText(archive);
        wizard->next();
    });
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, QStringLiteral("vexo_menu_settings.ini")});
    QVERIFY(unzip.waitForFinished(60000));
    const QByteArray packed = unzip.readAllStandardOutput();
    QVERIFY2(packed.contains("toolbarstyle=" + QByteArray::number(int(Qt::ToolButtonTextOnly))), packed.constData());
    QCOMPARE(QFileInfo(archive).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void tst_ShellRun::brix7SaveCompletes()
{
    QProcess simulator;
    quint16 port = 0;
    QString why;
    QVERIFY2(SimProcess::launch(simulator, kBrix7Args, 30000, &port, &why), qPrintable(why));

    HostType* type = share::hostTypeDb->getHostType(QStringLiteral("brix7"));
    QVERIFY(type);
    NodeAttr* node = share::hostGraph->createNodeAttr(-1, QStringLiteral("brix7"), type->protocolName(),
                                                      QStringLiteral("127.0.0.1"), port, 0,
                                                      QStringLiteral("node"));
    QVERIFY(node);
    MainWindow* window = startWindow();
    QVERIFY(window);
    QTemporaryDir out_dir;
    const QString file = out_dir.filePath(QStringLiteral("brix7.xml"));
    int chosen = 0;
    window->setConfigFileChooser([&] {
        ++chosen;
        return file;
    });

    auto* manager = window->findChild<ConnectManager*>();
    QVERIFY(manager);
    QTreeWidgetItem* item = nullptr;
    for (QTreeWidgetItem* found : manager->treeWidget()->findItems(QStringLiteral("node"),
                                                                    Qt::MatchExactly | Qt::MatchRecursive))
        item = found;
    QVERIFY(item);
    manager->treeWidget()->setCurrentItem(item);
    manager->ui()->connectAction->trigger();
    Engine* engine = share::engineBox->getEngine(node->key());
    QVERIFY(engine);
    QTRY_VERIFY_WITH_TIMEOUT(engine->isConnected(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(window->alarmMonitor()->adapterCount() > 0, 30000);

    auto* log = qobject_cast<LogWindow*>(dock(window, "logDockWidget")->widget());
    QVERIFY(log);
    manager->ui()->saveConfigAction->trigger();
    // Every shipped terminal answers the run command's node, so the save ends with its file; the
    // terminal the node type lists but the client does not ship is named at once.
    const QString timedOut = QStringLiteral("[MainWindow::timeoutCreateConfig()]");
    QTRY_VERIFY_WITH_TIMEOUT(chosen == 1 || log->textView()->toPlainText().contains(timedOut), 60000);
    const QString shown = log->textView()->toPlainText();
    QVERIFY2(shown.contains(QStringLiteral("[MainWindow::querySaveConfig()] Терминалы не установлены и не "
                                           "опрошены: SHDSL")),
             qPrintable(shown));
    QVERIFY2(chosen == 1, qPrintable(shown.mid(shown.indexOf(timedOut)).section(QLatin1Char('\n'), 0, 0)));
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.readAll().contains("<profile>"));
    QVERIFY(!QApplication::overrideCursor());

    delete window;
    simulator.kill();
    simulator.waitForFinished(10000);
}

namespace
{
QStringList* g_warnings = nullptr;
QtMessageHandler g_previousHandler = nullptr;

void recordWarning(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (g_warnings && type != QtDebugMsg && type != QtInfoMsg)
        g_warnings->append(text);
    g_previousHandler(type, context, text);
}
} // namespace

void tst_ShellRun::startAndQuitWarnNothing_data()
{
    QTest::addColumn<bool>("withHelp");
    QTest::newRow("help collection shipped") << true;
    QTest::newRow("no help folder") << false;
}

void tst_ShellRun::startAndQuitWarnNothing()
{
    QFETCH(bool, withHelp);
    QTemporaryDir resources;
    const QString doc = resources.filePath(QStringLiteral("doc"));
    if (withHelp) {
        QVERIFY(QDir().mkpath(doc));
        for (const char* name : {"vexo_help_collection.qhc", "vexo-client-doc.qch"})
            QVERIFY(QFile::copy(QStringLiteral(VEXO_BIN_DIR "/doc/") + QLatin1String(name),
                                doc + QLatin1Char('/') + QLatin1String(name)));
    }
    const QString shippedDoc = share::docPath;
    share::docPath = doc;
    auto* app = static_cast<Application*>(qApp);

    QStringList warnings;
    g_warnings = &warnings;
    g_previousHandler = qInstallMessageHandler(recordWarning);
    // A start: the help engine, the window with the help page open; a quit: the window goes, and
    // the engine with it (the next start's set-up deletes the last one first).
    app->initHelpSubsystem();
    MainWindow* window = startWindow();
    if (window) {
        if (withHelp)
            action(window, "m_pactHelp")->trigger();
        QVERIFY(window->close());
        delete window;
    }
    share::docPath = shippedDoc;
    app->initHelpSubsystem();
    qInstallMessageHandler(g_previousHandler);
    g_warnings = nullptr;

    QVERIFY(window);
    // The offscreen platform's own notice is not ours.
    warnings.removeAll(QStringLiteral("This plugin does not support propagateSizeHints()"));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

void tst_ShellRun::restartAfterSession_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("firstQuit");
    QTest::addColumn<QString>("secondQuit");
    QTest::newRow("maximised") << "maximised" << "File, Выход" << "Ctrl+Q";
    QTest::newRow("maximised, parameter table open") << "table" << "Ctrl+Q" << "close button";
    QTest::newRow("floating Network dock") << "floating" << "close button" << "File, Выход";
    QTest::newRow("docks hidden") << "hidden" << "File, Выход" << "close button";
    QTest::newRow("layout of an older build") << "older" << QString() << "Ctrl+Q";
}

void tst_ShellRun::restartAfterSession()
{
    QFETCH(QString, layout);
    QFETCH(QString, firstQuit);
    QFETCH(QString, secondQuit);
    // Normal mode with a host in the host graph, which the next start reads back.
    QVERIFY(share::hostGraph->createNodeAttr(-1, QStringLiteral("brix7"), QStringLiteral("vexo"),
                                             QStringLiteral("10.0.0.9"), 1, 0, QStringLiteral("node")));

    if (layout == QLatin1String("older")) {
        // Another set of docks, a tool bar of its own and a maximised window.
        QMainWindow older;
        older.setObjectName(QStringLiteral("MainWindow"));
        for (const char* name : {"netDockWidget", "logDockWidget", "oldDockWidget"}) {
            auto* dock = new QDockWidget(QLatin1String(name), &older);
            dock->setObjectName(QLatin1String(name));
            older.addDockWidget(Qt::RightDockWidgetArea, dock);
        }
        older.addToolBar(QStringLiteral("tools"))->setObjectName(QStringLiteral("toolBar"));
        older.addToolBar(QStringLiteral("old"))->setObjectName(QStringLiteral("oldToolBar"));
        older.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&older));
        QSettings menu = userFile("vexo_menu_settings");
        menu.setValue(QStringLiteral("geometry"), older.saveGeometry());
        menu.setValue(QStringLiteral("windowState"), older.saveState(0));
        menu.setValue(QStringLiteral("toolbar"), QStringList{QStringLiteral("Сеть"), QStringLiteral("Выход")});
        userFile("vexo_client").setValue(QStringLiteral("MainWindow/rect"), QRect(0, 0, 100000, 100000));
    } else {
        QScopedPointer<MainWindow> first(startWindow());
        MainWindow* window = first.data();
        QVERIFY(window);
        QDockWidget* net = dock(window, "netDockWidget");
        if (layout == QLatin1String("floating")) {
            net->setFloating(true);
            net->move(window->geometry().topLeft() + QPoint(40, 40));
            QVERIFY(net->isVisible());
        } else if (layout == QLatin1String("hidden")) {
            net->close();
        } else {
            window->showMaximized();
            if (layout == QLatin1String("table"))
                menuEntry(window, 2, QStringLiteral("Таблица параметров"))->trigger();
        }
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(runUntilQuit(window, firstQuit), 0);
        first.reset();
        // A new process: a new host graph from the file the last one left.
        for (Engine* engine : share::engineBox->enginesList())
            share::engineBox->deleteEngine(engine);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete share::hostGraph;
        share::hostGraph = new HostGraph(qApp);
        QCOMPARE(share::hostGraph->m_listNodeAttrs.size(), 1);
    }

    QScopedPointer<MainWindow> second(startWindow());
    MainWindow* window = second.data();
    QVERIFY(window);
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QDockWidget* net = dock(window, "netDockWidget");
    QAction* netToggle = menuEntry(window, 1, QStringLiteral("Сеть"));
    QVERIFY(netToggle);
    if (layout == QLatin1String("maximised") || layout == QLatin1String("table") ||
        layout == QLatin1String("older"))
        QVERIFY(window->isMaximized());
    if (layout == QLatin1String("table"))
        QCOMPARE(window->mdiArea()->subWindowList().size(), 0); // the table never reopens
    if (layout == QLatin1String("floating")) {
        QTRY_VERIFY(net->isVisible());
        QVERIFY(net->isFloating());
        QVERIFY(netToggle->isChecked());
    }
    if (layout == QLatin1String("hidden")) {
        QVERIFY(net->isHidden());
        QVERIFY(!netToggle->isChecked());
    }
    QCOMPARE(runUntilQuit(window, secondQuit), 0);
}

// A Network dock left narrower than its columns need (a first start with an empty host graph,
// hosts added in that run) is widened to what they need at the next start. A wider one stays.
void tst_ShellRun::narrowNetDockWidenedAtRestart()
{
    int wideWidth = 0;
    for (const bool wide : {false, true}) {
        {
            QScopedPointer<MainWindow> first(startWindow());
            QVERIFY(first);
            first->resize(1000, 700);
            QDockWidget* net = dock(first.data(), "netDockWidget");
            first->resizeDocks({net}, {wide ? 600 : 80}, Qt::Horizontal);
            QVERIFY(share::hostGraph->createNodeAttr(-1, QStringLiteral("brix7"), QStringLiteral("vexo"),
                                                     QStringLiteral("10.0.0.9"), 1, 0,
                                                     QStringLiteral("Главный узел доступа")));
            auto* manager = first->findChild<ConnectManager*>();
            // The fault as the user met it: the columns need more than the dock gives.
            QTRY_VERIFY(wide ? net->width() > manager->sizeHint().width()
                             : manager->width() < manager->sizeHint().width());
            wideWidth = net->width();
            QApplication::setActiveWindow(first.data());
            QCOMPARE(runUntilQuit(first.data(), QStringLiteral("close button")), 0);
        }
        for (Engine* engine : share::engineBox->enginesList())
            share::engineBox->deleteEngine(engine);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete share::hostGraph;
        share::hostGraph = new HostGraph(qApp);

        QScopedPointer<MainWindow> second(startWindow());
        QVERIFY(second);
        QDockWidget* net = dock(second.data(), "netDockWidget");
        auto* manager = second->findChild<ConnectManager*>();
        QVERIFY(manager);
        if (wide) {
            QTRY_COMPARE(net->width(), wideWidth);
        } else {
            // What the panel's columns need, up to the third of the screen from which its tree scrolls.
            QTRY_VERIFY2(manager->width() >= manager->sizeHint().width(),
                         qPrintable(QStringLiteral("%1 < %2").arg(manager->width()).arg(manager->sizeHint().width())));
        }
        QCOMPARE(runUntilQuit(second.data(), QStringLiteral("close button")), 0);
        second.reset();
        for (Engine* engine : share::engineBox->enginesList())
            share::engineBox->deleteEngine(engine);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete share::hostGraph;
        QDir(configFolder()).removeRecursively();
        share::hostGraph = new HostGraph(qApp);
    }
}

void tst_ShellRun::logDockFollowsAfterRestart_data()
{
    QTest::addColumn<bool>("docked"); // docked when the last run ended; else opened after lines came
    QTest::newRow("docked at restart") << true;
    QTest::newRow("opened after lines came") << false;
}

// The message window after a restart: each new line is in sight at once, without scrolling, and
// "Очистить" clears what is shown.
void tst_ShellRun::logDockFollowsAfterRestart()
{
    QFETCH(bool, docked);
    QProcess simulator;
    NodeAttr* node = startNode(simulator, QStringLiteral("brix7"));
    QVERIFY(node);
    {
        QScopedPointer<MainWindow> first(startWindow());
        QVERIFY(first);
        first->resize(1000, 700);
        if (docked) {
            action(first.data(), "m_pactLog")->trigger();
            QTRY_VERIFY(dock(first.data(), "logDockWidget")->isVisible());
        }
        QApplication::setActiveWindow(first.data());
        QCOMPARE(runUntilQuit(first.data(), QStringLiteral("close button")), 0);
    }
    // A new process: the host graph from the file the last one left, lines before the window.
    for (Engine* engine : share::engineBox->enginesList())
        share::engineBox->deleteEngine(engine);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete share::hostGraph;
    share::hostGraph = new HostGraph(qApp);
    for (int i = 0; i < 80; ++i)
        share::pLog->addMessage(QStringLiteral("line before the window %1").arg(i));
    QScopedPointer<MainWindow> second(startWindow());
    QVERIFY(second);
    QDockWidget* log = dock(second.data(), "logDockWidget");
    auto* window = qobject_cast<LogWindow*>(log->widget());
    QVERIFY(window);
    QTextEdit* view = window->textView();
    // The last line is inside the view, the view at its end.
    const auto lastLineSeen = [view](const QString& text) {
        if (!view->isVisible() || !view->toPlainText().endsWith(text))
            return false;
        QTextCursor end(view->document());
        end.movePosition(QTextCursor::End);
        // Lines do not wrap: its height is what counts.
        const QRect line = view->cursorRect(end);
        return line.top() >= 0 && line.bottom() <= view->viewport()->height() &&
               view->verticalScrollBar()->value() == view->verticalScrollBar()->maximum();
    };
    if (docked) {
        QTRY_VERIFY(log->isVisible());
    } else {
        QVERIFY(log->isHidden());
        for (int i = 0; i < 40; ++i)
            share::pLog->addMessage(QStringLiteral("line while hidden %1").arg(i));
        action(second.data(), "m_pactLog")->trigger();
        QTRY_VERIFY(lastLineSeen(QStringLiteral("line while hidden 39")));
    }
    // Connected through the Network dock; its lines come. The host's pages opened, the link
    // closed from the dock, the DSLAM page's save refuses with its line.
    const int before = view->document()->blockCount();
    NodeAttr* host = share::hostGraph->m_listNodeAttrs.first();
    QVERIFY(connectNode(second.data(), host));
    QTRY_VERIFY(view->document()->blockCount() > before);
    auto* manager = second->findChild<ConnectManager*>();
    manager->ui()->deployAction->trigger();
    Console* console = nullptr;
    for (QMdiSubWindow* sub : second->mdiArea()->subWindowList())
        if (auto* c = qobject_cast<Console*>(sub->widget()))
            console = c;
    QVERIFY(console);
    QPushButton* save = nullptr;
    QTabWidget* pages = console->tabWidget();
    for (int i = 0; i < pages->count() && !save; ++i)
        if ((save = pages->widget(i)->findChild<QPushButton*>(QStringLiteral("pbSaveConfig")))) {
            QTabBar* tabs = pages->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
        }
    QVERIFY2(save, "no DSLAM page among the host's pages");
    QTRY_VERIFY(save->isVisible());
    Engine* engine = share::engineBox->getEngine(host->key());
    manager->treeWidget()->setCurrentItem(nodeItem(manager, host->alias()));
    manager->ui()->connectAction->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!engine->isConnected(), 30000);
    QTest::qWait(50); // the lines of the closing are in
    const QString refusal =
        QStringLiteral("Запись vmt_0000.saveconf отклонена: нет соединения с узлом; ничего не отправлено");
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY2(lastLineSeen(refusal), qPrintable(QStringLiteral("%1/%2 %3")
                                                       .arg(view->verticalScrollBar()->value())
                                                       .arg(view->verticalScrollBar()->maximum())
                                                       .arg(view->toPlainText().right(300))));

    // Scrolled up by the user, the view stays where it is; "Очистить" empties it.
    view->verticalScrollBar()->setValue(0);
    share::pLog->addWarning(QStringLiteral("a line below"));
    QCOMPARE(view->verticalScrollBar()->value(), 0);
    QPushButton* clear = nullptr;
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Очистить") && b->isVisible())
            clear = b;
    QVERIFY(clear);
    QTest::mouseClick(clear, Qt::LeftButton);
    QVERIFY(view->toPlainText().isEmpty());
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY(lastLineSeen(refusal));
    QCOMPARE(view->document()->blockCount(), 1);
    QCOMPARE(runUntilQuit(second.data(), QStringLiteral("close button")), 0);
    SimProcess::end(simulator, 10000);
}

void tst_ShellRun::customizeDialogIsFreed()
{
    QScopedPointer<MainWindow> window(startWindow());
    QVERIFY(window);
    QAction* customize = menuEntry(window.data(), 3, QStringLiteral("Настроить панель инструментов..."));
    QVERIFY(customize);
    for (int opening = 0; opening < 2; ++opening) {
        withModal(customize, [](QWidget* modal) { QVERIFY(qobject_cast<CustomizeToolBar*>(modal)); });
        QVERIFY(window->findChildren<CustomizeToolBar*>().isEmpty());
    }
}

void tst_ShellRun::deletedHostTakesItsConsoles()
{
    QProcess simulator;
    quint16 port = 0;
    QVERIFY(startSimulator(simulator, &port));
    HostType* type = share::hostTypeDb->getHostType(QStringLiteral("brix7"));
    QVERIFY(type);
    NodeAttr* node = share::hostGraph->createNodeAttr(-1, QStringLiteral("brix7"), type->protocolName(),
                                                      QStringLiteral("127.0.0.1"), port, 0,
                                                      QStringLiteral("Главный узел"));
    QVERIFY(node);
    // A second host keeps a console of its own, which stays.
    QVERIFY(share::hostGraph->createNodeAttr(-1, QStringLiteral("brix7"), type->protocolName(),
                                             QStringLiteral("10.0.0.9"), 1, 0, QStringLiteral("other")));
    QScopedPointer<MainWindow> window(startWindow());
    QVERIFY(window);
    auto* manager = window->findChild<ConnectManager*>();
    QVERIFY(manager);
    auto select = [manager](const QString& alias) {
        const QList<QTreeWidgetItem*> found =
            manager->treeWidget()->findItems(alias, Qt::MatchExactly | Qt::MatchRecursive);
        if (!found.isEmpty())
            manager->treeWidget()->setCurrentItem(found.first());
        return !found.isEmpty();
    };

    QVERIFY(select(QStringLiteral("other")));
    manager->ui()->deployAction->trigger();
    QVERIFY(select(QStringLiteral("Главный узел")));
    manager->ui()->connectAction->trigger();
    Engine* engine = share::engineBox->getEngine(node->key());
    QVERIFY(engine);
    QTRY_VERIFY_WITH_TIMEOUT(engine->isConnected(), 30000);
    manager->ui()->deployAction->trigger();
    const QString title = QStringLiteral("Главный узел : 127.0.0.1");
    QMdiSubWindow* page = nullptr;
    for (QMdiSubWindow* sub : window->mdiArea()->subWindowList())
        if (sub->windowTitle() == title)
            page = sub;
    QVERIFY(page);
    QPointer<Console> console = qobject_cast<Console*>(page->widget());
    QVERIFY(console && console->terminalsCount() > 0);
    QList<QPointer<QWidget>> terminals;
    for (ITerminal* terminal : console->getTerminalList())
        terminals << terminal->asQWidget();
    // The terminals read from the node for a while.
    QTRY_VERIFY_WITH_TIMEOUT(window->alarmMonitor()->adapterCount() > 0, 30000);

    manager->ui()->connectAction->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!engine->isConnected(), 30000);
    QPointer<Engine> gone(engine);
    bool asked = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        asked = box;
        if (box)
            box->button(QMessageBox::Ok)->click();
    });
    manager->ui()->deleteAction->trigger();
    QVERIFY(asked);
    for (const QPointer<QWidget>& terminal : terminals)
        QVERIFY(!terminal);
    QTRY_VERIFY(!gone);
    QVERIFY(!console);
    // The other host's page is all there is; the user clicks around where the pages were.
    const QList<QMdiSubWindow*> left = window->mdiArea()->subWindowList();
    QCOMPARE(left.size(), 1);
    QCOMPARE(left.first()->windowTitle(), QStringLiteral("other : 10.0.0.9"));
    for (QTabBar* tabs : window->mdiArea()->findChildren<QTabBar*>())
        for (int i = 0; i < tabs->count(); ++i)
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
    QTest::mouseClick(window->mdiArea()->viewport(), Qt::LeftButton);
    QTest::qWait(0);
    QVERIFY(window->close());
    window.reset();
    simulator.kill();
    simulator.waitForFinished(10000);
}

namespace
{
// The lines of the log view that hold `text`, each with whether it is shown in the error colour.
QList<bool> linesWith(QTextEdit* view, const QString& text)
{
    QList<bool> lines;
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        if (!block.text().contains(text))
            continue;
        bool red = false;
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains(text))
                red = it.fragment().charFormat().foreground().color() == QColor(0xAA, 0, 0);
        lines << red;
    }
    return lines;
}

// What the client's own socket says, in the installed language, when it cannot reach url:port.
QString socketReason(const QString& url, quint16 port)
{
    QTcpSocket probe;
    probe.connectToHost(url, port);
    return probe.waitForConnected(30000) ? QString() : probe.errorString();
}

quint16 portNobodyListensOn()
{
    QTcpServer server;
    return server.listen(QHostAddress::LocalHost) ? server.serverPort() : 0;
}
} // namespace

void tst_ShellRun::connectFailureIsSaid_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("node not listening") << QStringLiteral("127.0.0.1");
    QTest::newRow("unknown host") << QStringLiteral("nohost.invalid");
}

// "Подключить" on a host that cannot be reached: the status bar says so, and one red line naming
// the host and the reason; auto-connect's retries repeat neither, the user's next click does, and
// the word goes when the host connects.
void tst_ShellRun::connectFailureIsSaid()
{
    QFETCH(QString, url);
    const quint16 port = portNobodyListensOn();
    QVERIFY(port);
    const QString reason = socketReason(url, port);
    QVERIFY(!reason.isEmpty());
    HostType* type = share::hostTypeDb->getHostType(QStringLiteral("brix7"));
    QVERIFY(type);
    NodeAttr* node =
        share::hostGraph->createNodeAttr(-1, QStringLiteral("brix7"), type->protocolName(), url, port, 0,
                                         QStringLiteral("node"));
    QVERIFY(node);
    QScopedPointer<MainWindow> window(startWindow());
    QVERIFY(window);
    auto* manager = window->findChild<ConnectManager*>();
    QVERIFY(manager);
    auto* log = qobject_cast<LogWindow*>(dock(window.data(), "logDockWidget")->widget());
    QVERIFY(log);
    auto* state = window->statusBar()->findChild<QLabel*>(QStringLiteral("connectionState"));
    QVERIFY(state);
    Engine* engine = share::engineBox->getEngine(node->key());
    QVERIFY(engine);
    QSignalSpy failed(engine, &Engine::signalConnectFailed);

    manager->treeWidget()->setCurrentItem(nodeItem(manager, QStringLiteral("node")));
    QCOMPARE(manager->ui()->connectAction->text(), QStringLiteral("Подключить"));
    manager->ui()->connectAction->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 30000);
    const QString said = QStringLiteral("Не удалось подключиться к node (%1:%2): %3").arg(url).arg(port).arg(reason);
    QVERIFY(state->isVisible());
    QCOMPARE(state->text(), said);
    QCOMPARE(linesWith(log->textView(), said), QList<bool>{true});

    // Auto-connect tries the checked host again and again: the same failure is not said again.
    nodeItem(manager, QStringLiteral("node"))->setCheckState(0, Qt::Checked);
    QMetaObject::invokeMethod(manager, qOverload<>(&ConnectManager::engineConnect));
    QTRY_VERIFY_WITH_TIMEOUT(failed.size() >= 2, 30000);
    nodeItem(manager, QStringLiteral("node"))->setCheckState(0, Qt::Unchecked);
    QTRY_VERIFY(!engine->socket() || engine->socket()->state() == QAbstractSocket::UnconnectedState);
    QCOMPARE(linesWith(log->textView(), said).size(), 1);
    // The user asks again: told again.
    const int before = int(failed.size());
    manager->ui()->connectAction->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(failed.size() > before, 30000);
    QCOMPARE(linesWith(log->textView(), said), (QList<bool>{true, true}));
    QCOMPARE(state->text(), said);

    if (url == QLatin1String("127.0.0.1")) {
        // The node comes up on that port: the next click connects, and the word goes.
        QProcess simulator;
        QString why;
        quint16 listening = 0;
        QVERIFY2(SimProcess::launch(simulator, QStringList{QStringLiteral("--port=%1").arg(port), kBrix7Args.last()},
                                    30000, &listening, &why),
                 qPrintable(why));
        const auto stopSimulator = qScopeGuard([&] { SimProcess::end(simulator); });
        manager->ui()->connectAction->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(engine->isConnected(), 30000);
        QVERIFY2(state->isHidden() && state->text().isEmpty(), qPrintable(state->text()));
        engine->disconnectFromHost();
        QTRY_VERIFY_WITH_TIMEOUT(!engine->isConnected(), 30000);
    }
}

// A save's reads go out in batches as they are asked, each batch as soon as the last has left
// the socket: neither a tick nor the node's answer paces them. With the engine's tick stopped
// after a first save (which learnt the codes), the next save of the whole node still completes,
// and holds what the first one held.
void tst_ShellRun::saveBatchesWaitForNoTick()
{
    QProcess simulator;
    NodeAttr* node = startNode(simulator, QStringLiteral("node"));
    QVERIFY(node);
    const auto stopSimulator = qScopeGuard([&] { SimProcess::end(simulator); });
    QScopedPointer<MainWindow> window(startWindow());
    QVERIFY(window);
    QVERIFY(connectNode(window.data(), node));
    QTemporaryDir out;
    SaveDialogs dialogs(out.path());
    auto* manager = window->findChild<ConnectManager*>();
    const auto save = [&] {
        manager->treeWidget()->setCurrentItem(nodeItem(manager, QStringLiteral("node")));
        manager->ui()->saveConfigAction->trigger();
    };
    save();
    QTRY_VERIFY_WITH_TIMEOUT(dialogs.files.size() == 1, 60000);
    Engine* engine = share::engineBox->getEngine(node->key());
    QVERIFY(engine);
    engine->setTickInterval(0);
    const auto restartTick = qScopeGuard([&] { engine->setTickInterval(50); });
    save();
    QTRY_VERIFY_WITH_TIMEOUT(dialogs.files.size() == 2 || !dialogs.questions.isEmpty(), 60000);
    QVERIFY2(dialogs.questions.isEmpty(), qPrintable(dialogs.questions.join(QLatin1Char('\n'))));
    QFile first(dialogs.files.at(0));
    QFile second(dialogs.files.at(1));
    QVERIFY(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
    const QByteArray expected = first.readAll();
    QVERIFY(expected.contains("name=\"timezone\"") && expected.contains("name=\"iface_aal5_name\""));
    QCOMPARE(second.readAll(), expected);
}

int main(int argc, char** argv)
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    Application app(argc, argv);
    ClientTranslators translators(&app);
    share::resourcesPath = QStringLiteral(VEXO_BIN_DIR);
    share::pluginsPath = QStringLiteral(VEXO_BIN_DIR);
    share::applicationPath = QStringLiteral(VEXO_BIN_DIR);
    share::global_init();
    app.initHelpSubsystem();
    app.createKernelSingletons();
    tst_ShellRun test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shellrun.moc"
