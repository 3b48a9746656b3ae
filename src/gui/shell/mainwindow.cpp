#include "mainwindow.h"

#include "abstractlog.h"
#include "terminalmessager.h"
#include "iterminal.h"
#include "console.h"
#include "actionbox.h"
#include "alarmmonitor.h"
#include "application.h"
#include "connectmanager.h"
#include "consolebox.h"
#include "customizetoolbar.h"
#include "engine.h"
#include "enginebox.h"
#include "eventmonitor.h"
#include "exportsettingsdialog.h"
#include "hostgraph.h"
#include "hosttype.h"
#include "helpwindow.h"
#include "hosttypedb.h"
#include "importsettingsdialog.h"
#include "iniitem.h"
#include "logwindow.h"
#include "nodeattr.h"
#include "param.h"
#include "paramtable.h"
#include "protocolmanager.h"
#include "regularfile.h"
#include "saxuserlistparser.h"
#include "share.h"
#include "utils.h"
#include "templatecreator.h"
#include "templatemanager.h"
#include "terminalbox.h"
#include "terminalmanager.h"
#include "usercapabilities.h"
#include "userselectdlg.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDirIterator>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLayout>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QStatusBar>
#include <QTimer>
#include <QLabel>
#include <QToolBar>
#include <QWhatsThis>

#include <utility>

namespace
{

const char kVersion[] = "1.0.5";
const char kRevision[] = "";
const int kLogDockHeight = 250;

QSettings* userSettings(const char* application)
{
    // The settings write their folder when it is missing, with the umask's modes: it is made
    // for the owner alone first.
    utils::makeOwnerOnlyFolder(QFileInfo(utils::settingsFilePath(QLatin1String(application))).absolutePath());
    return utils::openSettings(QLatin1String(application));
}

QIcon imageIcon(const char* name)
{
    return QIcon(QStringLiteral(":/images/images/") + QLatin1String(name));
}

QString withoutAmpersands(QString text)
{
    return text.remove(QLatin1Char('&'));
}

QRect availableGeometry()
{
    if (QScreen* screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry();
    return QRect();
}

void logError(const QString& text)
{
    if (share::pLog)
        share::pLog->addError(text);
}
} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainWindow"));
    if (share::isSingleMode)
        QTimer::singleShot(50, this, &MainWindow::connectToArgHost);


    m_pMdiArea = new QMdiArea(this);
    m_pMdiArea->setViewMode(QMdiArea::TabbedView);
    m_pMdiArea->setDocumentMode(true);
    setCentralWidget(m_pMdiArea);

    iniModelWindowRegistration();
    createStatusBar();

    m_pUserCapabilities = new UserCapabilities(this);
    loadUserCapabilitiesDir(share::m_sXmlUserListPath);
    connect(m_pUserCapabilities, &UserCapabilities::signalChangeCurrentUser, this, &MainWindow::updateTitle);
    connect(m_pUserCapabilities, &UserCapabilities::signalChangeCurrentUser, this,
            &MainWindow::updateSettingsRights);

    m_pTerminalBox = new TerminalBox(m_pUserCapabilities, this);
    m_pTerminalBox->loadPlugins();
    connect(m_pTerminalBox, &TerminalBox::signalOpenTerminal, this, &MainWindow::slotOpenTerminal);
    if (share::engineBox)
        connect(m_pTerminalBox, &TerminalBox::signalTerminalIsAboutToClose, share::engineBox,
                &EngineBox::slotTerminalIsAboutToClose);
    connect(m_pTerminalBox, &TerminalBox::signalDeployHost, this, &MainWindow::deployTerminal);
    // Its parent must be the MDI area, where it finds its consoles.
    m_pConsoleBox = new ConsoleBox(m_pTerminalBox, m_pMdiArea);
    // A deleted host's pages must not outlive its engine, which goes at the next turn of the loop.
    if (share::engineBox)
        connect(share::engineBox, &EngineBox::signalAboutToEngineDelete, m_pConsoleBox,
                &ConsoleBox::closeHostTerminals);

    loadIniSettings();

    createCustomMenu();
    createDockWindows();
    createCustomToolBars();

    m_pAlarmMonitor = new AlarmMonitor(this);
    if (m_pConnectManager)
        connect(m_pAlarmMonitor, &AlarmMonitor::paramStateChanged, m_pConnectManager,
                &ConnectManager::paramStateChanged);
    connect(m_pAlarmMonitor->eventMonitor(), &EventMonitor::signalOpenTerminal, this,
            &MainWindow::deployTerminals);

    m_defaultToolBarActions.clear();
    QAction* separator0 = newSeparator("separator0");
    QAction* separator1 = newSeparator("separator1");
    QAction* separator2 = newSeparator("separator2");
    if (m_pactNet)
        m_defaultToolBarActions << m_pactNet;
    m_defaultToolBarActions << m_pactLog << m_pactTerm << separator0 << m_pactPrmTable << m_pactTemplate
                            << m_pactTemplateCreator << separator1 << m_pactSecurity << separator2
                            << m_pactHelp << m_pactAboutProgramm << m_pactAboutQt;

    restoreLayout();
    if (m_bFirstSize)
        fitFirstSize();

    updateTitle();
    updateSettingsRights();
    setWindowIcon(imageIcon("myicon.png"));
}

MainWindow::~MainWindow()
{
    // The children (sub-windows, docks, registries) die after this body and after our members;
    // a signal one of them sends on the way, such as the parameter table sub-window's
    // destroyed(), must not reach this half-destroyed window.
    const QList<QObject*> descendants = findChildren<QObject*>();
    for (QObject* descendant : descendants)
        disconnect(descendant, nullptr, this, nullptr);
    qDeleteAll(m_configRequests); // their timers are children and go with the window
    m_configRequests.clear();
    qDeleteAll(m_readyConfigs);
    m_readyConfigs.clear();
    setWaitCursor(false);

    // The consoles go with this window's children, after this body.
    if (share::engineBox)
        disconnect(share::engineBox, nullptr, m_pConsoleBox, nullptr);
    // The single host's record dies with this window; its engine must not outlive it in the registry.
    if (share::isSingleMode && share::engineBox && share::engineBox->getEngine(-1)) {
        disconnect(share::engineBox->getEngine(-1), nullptr, this, nullptr);
        share::engineBox->deleteEngine(-1);
    }
    qDeleteAll(m_vIniItems);
    m_vIniItems.clear();
}

void MainWindow::iniModelWindowRegistration()
{
    m_pLogSubWindow = nullptr;
    m_pLogWindow = nullptr;
    m_pHelpSubWindow = nullptr;
    m_pHelpWindow = nullptr;
    m_pTemplateSubWindow = nullptr;
    m_pTemplateWindow = nullptr;
    m_pTemplateCreatorSubWindow = nullptr;
    m_pTemplateCreatorWindow = nullptr;
    m_pParamTableSubWindow = nullptr;
    m_pParamTableWindow = nullptr;
    addIniItem(&m_pLogSubWindow, QStringLiteral("LogWindow"));
    addIniItem(&m_pHelpSubWindow, QStringLiteral("HelpWindow"));
    addIniItem(&m_pTemplateSubWindow, QStringLiteral("TemplateWindow"));
    addIniItem(&m_pTemplateCreatorSubWindow, QStringLiteral("TemplateCreatorWindow"));
    addIniItem(&m_pParamTableSubWindow, QStringLiteral("ParamTableWindow"));
}

void MainWindow::addIniItem(QPointer<QMdiSubWindow>* slot, const QString& name)
{
    m_vIniItems.append(new IniItem(slot, name));
}

void MainWindow::createStatusBar()
{
    statusBar()->setSizeGripEnabled(false);
    m_pConnectionLabel = new QLabel(statusBar());
    m_pConnectionLabel->setObjectName(QStringLiteral("connectionState"));
    m_pConnectionLabel->hide();
    statusBar()->addPermanentWidget(m_pConnectionLabel);
}

void MainWindow::setConnectionState(int iNodeAttrKey, const QString& text)
{
    for (int i = m_connectionStates.size() - 1; i >= 0; --i)
        if (m_connectionStates.at(i).first == iNodeAttrKey)
            m_connectionStates.removeAt(i);
    if (!text.isEmpty())
        m_connectionStates.append(qMakePair(iNodeAttrKey, text));
    if (!m_pConnectionLabel)
        return;
    m_pConnectionLabel->setText(m_connectionStates.isEmpty() ? QString() : m_connectionStates.last().second);
    m_pConnectionLabel->setVisible(!m_connectionStates.isEmpty());
}

void MainWindow::loadUserCapabilitiesDir(const QString& path)
{
    if (!QFileInfo(path).isDir()) {
        logError(tr("[loadUserCapabilitiesDir()] Directory '%1' is not exits").arg(path));
        return;
    }
    // System too: a FIFO or a device under a file's name is named in the log, not passed over.
    QDirIterator it(path, QStringList() << QStringLiteral("*.xml") << QStringLiteral("*.XML"),
                    QDir::Files | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        loadUserCapabilities(it.next());
}

bool MainWindow::loadUserCapabilities(const QString& file)
{
    if (!QFileInfo::exists(file)) {
        logError(AbstractLog::tr("File not found: %1").arg(file));
        return false;
    }
    return SaxUserListParser::parseFile(file, m_pUserCapabilities);
}

QAction* MainWindow::newSeparator(const char* objectName)
{
    auto* separator = new QAction(tr("-- splitter --"), this);
    separator->setSeparator(true);
    if (objectName)
        separator->setObjectName(QLatin1String(objectName));
    return separator;
}

void MainWindow::createCustomMenu()
{
    m_pFileMenu = new QMenu(tr("&File"), this);
    m_pWindowMenu = new QMenu(tr("&Window"), this);
    m_pToolsMenu = new QMenu(tr("&Tools"), this);
    m_pViewMenu = new QMenu(tr("&View"), this);
    m_pSecurityMenu = new QMenu(tr("&Security"), this);
    m_pHelpMenu = new QMenu(tr("&Help"), this);
    for (QMenu* menu : {m_pFileMenu, m_pWindowMenu, m_pToolsMenu, m_pViewMenu, m_pSecurityMenu, m_pHelpMenu})
        menuBar()->addMenu(menu);

    auto makeAction = [this](const QString& text, const char* objectName, const char* icon,
                             const QString& statusTip) {
        auto* action = icon ? new QAction(imageIcon(icon), text, this) : new QAction(text, this);
        if (objectName)
            action->setObjectName(QLatin1String(objectName));
        if (!statusTip.isEmpty())
            action->setStatusTip(statusTip);
        return action;
    };

    n_pactImport = makeAction(tr("Import"), "n_pactImport", "import.png", tr("Import application settings"));
    connect(n_pactImport, &QAction::triggered, this, &MainWindow::importSettings);
    n_pactExport = makeAction(tr("Export"), "n_pactExport", "export.png", tr("Export application settings"));
    connect(n_pactExport, &QAction::triggered, this, &MainWindow::exportSettings);
    m_pactQuit = makeAction(tr("&Quit"), "m_pactQuit", "exit.png", tr("Quit the application"));
    m_pactQuit->setShortcut(QKeySequence::Quit);
    connect(m_pactQuit, &QAction::triggered, this, &MainWindow::slotQuit);
    m_pFileMenu->addAction(n_pactImport);
    m_pFileMenu->addAction(n_pactExport);
    m_pFileMenu->addSeparator();
    m_pFileMenu->addAction(m_pactQuit);

    m_pactPrmTable = makeAction(tr("&Param Table"), "m_pactPrmTable", "table.png", tr("Param Table"));
    m_pactPrmTable->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(m_pactPrmTable, &QAction::triggered, this, &MainWindow::slotParamTabWindowTriggered);
    m_pactTemplate = makeAction(tr("Template &Managment"), "m_pactTemplate", "configuration_edit.png",
                                tr("Template Managment"));
    connect(m_pactTemplate, &QAction::triggered, this, &MainWindow::slotTemplateWindowTriggered);
    m_pactTemplateCreator =
        makeAction(tr("Template &Creator"), "m_pactTemplateCreator", "misc.png", tr("Template Creator"));
    connect(m_pactTemplateCreator, &QAction::triggered, this,
            &MainWindow::slotTemplateCreatorWindowTriggered);
    m_pToolsMenu->addAction(m_pactPrmTable);
    m_pToolsMenu->addAction(m_pactTemplate);
    m_pToolsMenu->addAction(m_pactTemplateCreator);

    m_pactClose = makeAction(tr("Cl&ose"), "m_pactClose", nullptr, tr("Close the active window"));
    connect(m_pactClose, &QAction::triggered, m_pMdiArea, &QMdiArea::closeActiveSubWindow);
    m_pactCloseAll = makeAction(tr("Close &All"), "m_pactCloseAll", nullptr, tr("Close all the windows"));
    connect(m_pactCloseAll, &QAction::triggered, m_pMdiArea, &QMdiArea::closeAllSubWindows);
    m_pactCascade = makeAction(tr("&Cascade"), "m_pactCascade", nullptr, tr("Cascade the windows"));
    connect(m_pactCascade, &QAction::triggered, m_pMdiArea, &QMdiArea::cascadeSubWindows);
    m_pactCustomize = makeAction(tr("&Customize toolbar..."), "m_pactCustomize", nullptr, QString());
    connect(m_pactCustomize, &QAction::triggered, this, &MainWindow::customizeToolBar);
    m_pViewMenu->addAction(m_pactClose);
    m_pViewMenu->addAction(m_pactCloseAll);
    m_pViewMenu->addSeparator();
    m_pViewMenu->addAction(m_pactCascade);
    m_pViewMenu->addSeparator();
    m_pViewMenu->addAction(m_pactCustomize);

    m_pactSecurity = makeAction(tr("Select User Type"), nullptr, "user.png", QString());
    connect(m_pactSecurity, &QAction::triggered, this, &MainWindow::slotSecuritySelectUser);
    m_pactBlocking = new QAction(QIcon(), tr("Blocking"), this);
    connect(m_pactBlocking, &QAction::triggered, this, &MainWindow::slotBlocking);
    m_pSecurityMenu->addAction(m_pactSecurity);
    m_pSecurityMenu->addAction(m_pactBlocking);

    m_pactHelp =
        makeAction(tr("Online &Help"), "m_pactHelp", "help.png", tr("Show the user's documentation"));
    m_pactHelp->setShortcut(QKeySequence::HelpContents);
    connect(m_pactHelp, &QAction::triggered, this, &MainWindow::slotHelpWindowTriggered);
    m_pactWhatsThis = QWhatsThis::createAction(this);
    m_pactWhatsThis->setIcon(imageIcon("what's_this.png"));
    m_pactAboutProgramm = makeAction(tr("&About vexo_client"), "m_pactAboutProgramm", "myicon.png",
                                     tr("Show the application's About box"));
    connect(m_pactAboutProgramm, &QAction::triggered, this, &MainWindow::aboutVexo);
    m_pactAboutQt =
        makeAction(tr("About &Qt"), "m_pactAboutQt", "qt.png", tr("Show the Qt library's About box"));
    connect(m_pactAboutQt, &QAction::triggered, qApp, &QApplication::aboutQt);
    m_pHelpMenu->addAction(m_pactHelp);
    m_pHelpMenu->addAction(m_pactWhatsThis);
    if (auto* application = qobject_cast<Application*>(qApp)) {
        if (QAction* whatHappened = application->getWhatHappenedAction())
            m_pHelpMenu->addAction(whatHappened);
    }
    m_pHelpMenu->addSeparator();
    m_pHelpMenu->addAction(m_pactAboutProgramm);
    m_pHelpMenu->addAction(m_pactAboutQt);

    m_customActions.clear();
    m_customActions << n_pactImport << n_pactExport << m_pactQuit << m_pactPrmTable << m_pactTemplate
                    << m_pactTemplateCreator << m_pactClose << m_pactCloseAll << m_pactCascade
                    << m_pactCustomize << m_pactSecurity << m_pactHelp << m_pactWhatsThis
                    << m_pactAboutProgramm << m_pactAboutQt;
}

QAction* MainWindow::takeDockToggle(QDockWidget* dock, const char* objectName, const char* icon,
                                    const QKeySequence& keys, const QString& statusTip)
{
    QAction* toggle = dock->toggleViewAction();
    toggle->setObjectName(QLatin1String(objectName));
    toggle->setIcon(imageIcon(icon));
    toggle->setShortcut(keys);
    toggle->setStatusTip(statusTip);
    m_pWindowMenu->addAction(toggle);
    m_customActions.append(toggle);
    m_toolBarActions.append(toggle);
    return toggle;
}

QWidget* MainWindow::createNetworkPanel()
{
    m_pConnectManager = new ConnectManager(this);
    m_pConnectManager->hideRightPanel(false);
    connect(m_pConnectManager, &ConnectManager::deployTerminal, this, &MainWindow::deployTerminals);
    connect(m_pConnectManager, &ConnectManager::deployMultiTerminal, this, &MainWindow::delployMultiTerminal);
    connect(m_pConnectManager, &ConnectManager::saveConfig, this, &MainWindow::querySaveConfig);
    connect(m_pConnectManager, &ConnectManager::connectionState, this, &MainWindow::setConnectionState);
    return m_pConnectManager;
}

void MainWindow::setNetworkPanelButtons(bool visible)
{
    if (m_pConnectManager)
        m_pConnectManager->hideRightPanel(visible);
}

void MainWindow::createDockWindows()
{
    if (!share::isSingleMode) {
        m_pNetDock = new QDockWidget(tr("Network"), this);
        m_pNetDock->setObjectName(QStringLiteral("netDockWidget"));
        m_pNetDock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea |
                                    Qt::BottomDockWidgetArea);
        m_pNetDock->setWidget(createNetworkPanel());
        addDockWidget(Qt::LeftDockWidgetArea, m_pNetDock);
        m_pactNet = takeDockToggle(m_pNetDock, "m_pactNet", "network_settings.png",
                                   QKeySequence(Qt::CTRL | Qt::Key_E), tr("Network manager"));
        setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
        connect(m_pNetDock, &QDockWidget::topLevelChanged, this, &MainWindow::netDockWidgetAreaCganged);
        connect(m_pNetDock, &QDockWidget::dockLocationChanged, this,
                &MainWindow::netDockWidgetLocationChanged);
    }

    m_pLogDock = new QDockWidget(tr("Log Window"), this);
    m_pLogDock->setObjectName(QStringLiteral("logDockWidget"));
    m_pLogDock->setAllowedAreas(Qt::BottomDockWidgetArea);
    m_pDockLogWindow = new LogWindow(m_pLogDock);
    m_pDockLogWindow->assignLogObject(share::pLog);
    m_pDockLogWindow->resize(m_pDockLogWindow->width(), kLogDockHeight);
    m_pLogDock->setWidget(m_pDockLogWindow);
    addDockWidget(Qt::BottomDockWidgetArea, m_pLogDock);
    m_pactLog = takeDockToggle(m_pLogDock, "m_pactLog", "easymoblog.png",
                               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L), tr("Log window"));
    m_pLogDock->close();
    // The dock layout goes by the log's size hint, a few lines; the height asked for above is
    // given when the dock first shows, unless a restored layout showed it at a size of its own.
    connect(m_pLogDock, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (!visible || m_bLogDockSized)
            return;
        m_bLogDockSized = true;
        QTimer::singleShot(0, this, [this] {
            const int frame = m_pLogDock->height() - m_pDockLogWindow->height();
            resizeDocks({m_pLogDock}, {kLogDockHeight + frame}, Qt::Vertical);
        });
    });

    m_pTermDock = new QDockWidget(tr("Terminal creator"), this);
    m_pTermDock->setObjectName(QStringLiteral("termDockWidget"));
    m_pTermDock->setAllowedAreas(Qt::BottomDockWidgetArea);
    auto* page = new QWidget(m_pTermDock);
    m_pTerminalManager = new TerminalManager(m_pMdiArea, m_pTerminalBox, m_pConsoleBox, page);
    m_pTermDock->setWidget(page);
    addDockWidget(Qt::BottomDockWidgetArea, m_pTermDock);
    m_pactTerm = takeDockToggle(m_pTermDock, "m_pactTerm", "new_tab.png",
                                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T), tr("Terminal creator"));

    m_toolBarActions.append(newSeparator("separator0"));

    m_pTermDock->close();
    tabifyDockWidget(m_pLogDock, m_pTermDock);
}

void MainWindow::createCustomToolBars()
{
    QAction* separator = newSeparator("separator");
    QAction* separator1 = newSeparator("separator1");
    m_toolBarActions << m_pactPrmTable << m_pactTemplate << m_pactTemplateCreator << separator
                     << m_pactSecurity << separator1 << m_pactHelp << m_pactAboutProgramm << m_pactAboutQt;

    m_pToolBar = addToolBar(tr("tools"));
    m_pToolBar->setObjectName(QStringLiteral("toolBar"));
    m_pToolBar->setFloatable(false);
    m_pToolBar->setMovable(false);
    m_pToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_pToolBar->addActions(m_toolBarActions);
}

void MainWindow::netDockWidgetAreaCganged(bool floating)
{
    setNetworkPanelButtons(floating);
    if (floating) {
        if (auto* dock = qobject_cast<QDockWidget*>(sender()))
            dock->resize(600, 300);
    }
}

void MainWindow::netDockWidgetLocationChanged(Qt::DockWidgetArea area)
{
    if (area == Qt::BottomDockWidgetArea)
        setNetworkPanelButtons(true);
}

void MainWindow::updateTitle()
{
    const QString user = m_pUserCapabilities ? m_pUserCapabilities->getCurrentUser() : QString();
    const QString shown = user.isEmpty() ? tr("Administrator") : UserCapabilities::displayName(user);
    setWindowTitle(shown + QStringLiteral(" : ") + tr("vexo_client"));
}

namespace
{
// An import replaces the password digests and the user of the next start, and an export of them
// hands the digests out: both are the administrator's alone.
bool isAdministrator(const UserCapabilities* capabilities)
{
    return capabilities && capabilities->getCurrentUser() == UserCapabilities::administratorKey();
}
} // namespace

void MainWindow::updateSettingsRights()
{
    if (n_pactImport)
        n_pactImport->setEnabled(isAdministrator(m_pUserCapabilities));
}

void MainWindow::slotSecuritySelectUser(bool)
{
    auto* dialog = new UserSelectDlg(m_pUserCapabilities, this);
    dialog->exec();
    delete dialog;
}

void MainWindow::slotBlocking(bool)
{
    m_pUserCapabilities->setCurrentUser(UserCapabilities::undefinedUserKey());
}

void MainWindow::customizeToolBar()
{
    // One dialog per use, gone when it closes: a hidden child per opening would pile up until exit.
    CustomizeToolBar dialog(this);
    dialog.exec();
}

void MainWindow::importSettings()
{
    if (!isAdministrator(m_pUserCapabilities)) {
        logError(tr("[MainWindow::importSettings()] Settings import refused: only the administrator may "
                    "import settings"));
        return;
    }
    // The wizard sets share::isImportSettings on success, so nothing is saved over it at exit.
    ImportSettingsDialog dialog(this);
    dialog.exec();
}

void MainWindow::exportSettings()
{
    ExportSettingsDialog dialog(this);
    dialog.setSecurityAllowed(isAdministrator(m_pUserCapabilities));
    // As at exit: nothing is written over an import, nor by a single-host run.
    dialog.setSettingsWriter([this] {
        if (!share::isImportSettings && !share::isSingleMode)
            saveSettings();
    });
    dialog.exec();
}

void MainWindow::aboutVexo()
{
    QMessageBox::about(this, tr("About vexo_client"),
                       tr("<h3>vexo_client</h3><p>Version %1-r%2<br>Configuration and monitoring client for "
                          "access node boards.</p><p>Copyright &copy; the vexo-client developers.</p>")
                           .arg(QLatin1String(kVersion), QLatin1String(kRevision)));
}

void MainWindow::slotQuit()
{
    // Quit keeps what closing the window keeps: the close handler runs (and saves) first.
    close();
    QCoreApplication::quit();
}

bool MainWindow::activateSubWindow(QMdiSubWindow* subWindow)
{
    if (!subWindow)
        return false;
    m_pMdiArea->setActiveSubWindow(subWindow);
    return true;
}

QMdiSubWindow* MainWindow::addMdiWindow(QWidget* window, const QString& name, const char* icon)
{
    QMdiSubWindow* subWindow = m_pMdiArea->addSubWindow(window);
    loadWinGeometry(window, subWindow, name);
    subWindow->setWindowIcon(imageIcon(icon));
    subWindow->show();
    // A tab's page fills it; the area maximises only the sub-window it activates, and nothing is
    // activated while the main window is still being built.
    if (m_pMdiArea->viewMode() == QMdiArea::TabbedView)
        subWindow->showMaximized();
    return subWindow;
}

void MainWindow::slotLogWindowTriggered(bool)
{
    if (activateSubWindow(m_pLogSubWindow))
        return;
    m_pLogWindow = new LogWindow(this);
    m_pLogWindow->assignLogObject(share::pLog);
    connect(m_pLogWindow, &LogWindow::signalWindowClosed, this, &MainWindow::slotLogWindowClosed);
    m_pLogSubWindow = addMdiWindow(m_pLogWindow, QStringLiteral("LogWindow"), "easymoblog.png");
    // Like the other tool windows: a closed one is freed, not left hidden for each opening.
    m_pLogSubWindow->setAttribute(Qt::WA_DeleteOnClose);
}

void MainWindow::slotHelpWindowTriggered(bool)
{
    if (activateSubWindow(m_pHelpSubWindow))
        return;
    m_pHelpWindow = new HelpWindow(this);
    connect(m_pHelpWindow, &HelpWindow::signalWindowClosed, this, &MainWindow::slotHelpWindowClosed);
    m_pHelpSubWindow = addMdiWindow(m_pHelpWindow, QStringLiteral("HelpWindow"), "help.png");
    m_pHelpSubWindow->setAttribute(Qt::WA_DeleteOnClose);
}

void MainWindow::slotTemplateWindowTriggered(bool)
{
    if (activateSubWindow(m_pTemplateSubWindow))
        return;
    m_pTemplateWindow = new TemplateManager(this);
    connect(m_pTemplateWindow, &TemplateManager::signalWindowClosed, this,
            &MainWindow::slotTemplateWindowClosed);
    connect(m_pTemplateWindow, &TemplateManager::viewHelp, this, &MainWindow::slotViewHelp);
    if (m_pTemplateCreatorWindow)
        connect(m_pTemplateCreatorWindow, &TemplateCreator::templateCreated, m_pTemplateWindow,
                &TemplateManager::updateTemplateList);
    m_pTemplateSubWindow =
        addMdiWindow(m_pTemplateWindow, QStringLiteral("TemplateWindow"), "configuration_edit.png");
    m_pTemplateSubWindow->setAttribute(Qt::WA_DeleteOnClose);
}

void MainWindow::slotTemplateCreatorWindowTriggered(bool)
{
    if (activateSubWindow(m_pTemplateCreatorSubWindow))
        return;
    m_pTemplateCreatorWindow = new TemplateCreator(m_pMdiArea);
    connect(m_pTemplateCreatorWindow, &TemplateCreator::signalWindowClosed, this,
            &MainWindow::slotTemplateCreatorWindowClosed);
    connect(m_pTemplateCreatorWindow, &TemplateCreator::viewHelp, this, &MainWindow::slotViewHelp);
    if (m_pTemplateWindow)
        connect(m_pTemplateCreatorWindow, &TemplateCreator::templateCreated, m_pTemplateWindow,
                &TemplateManager::updateTemplateList);
    m_pTemplateCreatorSubWindow =
        addMdiWindow(m_pTemplateCreatorWindow, QStringLiteral("TemplateCreatorWindow"), "misc.png");
    m_pTemplateCreatorSubWindow->setAttribute(Qt::WA_DeleteOnClose);
}

void MainWindow::slotParamTabWindowTriggered(bool)
{
    if (activateSubWindow(m_pParamTableSubWindow))
        return;
    // ParamTable builds its widgets into the page and dies with it.
    auto* page = new QWidget;
    page->setWindowTitle(tr("Param Table"));
    new ParamTable(page);
    m_pParamTableWindow = page;
    m_pParamTableSubWindow = addMdiWindow(page, QStringLiteral("ParamTableWindow"), "table.png");
    m_pParamTableSubWindow->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_pParamTableSubWindow, &QObject::destroyed, this, &MainWindow::test);
}

void MainWindow::slotViewHelp(QString url)
{
    slotHelpWindowTriggered(false);
    if (m_pHelpWindow)
        m_pHelpWindow->setSource(url);
}

void MainWindow::slotLogWindowClosed()
{
    m_pLogSubWindow = nullptr;
    m_pLogWindow = nullptr;
}

void MainWindow::slotHelpWindowClosed()
{
    m_pHelpSubWindow = nullptr;
    m_pHelpWindow = nullptr;
}

void MainWindow::slotTemplateWindowClosed()
{
    m_pTemplateSubWindow = nullptr;
    m_pTemplateWindow = nullptr;
}

void MainWindow::slotTemplateCreatorWindowClosed()
{
    m_pTemplateCreatorSubWindow = nullptr;
    m_pTemplateCreatorWindow = nullptr;
}

void MainWindow::test()
{
    m_pParamTableSubWindow = nullptr;
    m_pParamTableWindow = nullptr;
}

void MainWindow::deployTerminals(QList<int> nodeList)
{
    for (int key : qAsConst(nodeList))
        deployTerminal(key);
}

void MainWindow::deployTerminal(int iNodeAttrKey)
{
    if (!share::engineBox)
        return;
    Engine* engine = share::engineBox->getEngine(iNodeAttrKey);
    if (!engine || !engine->nodeAttr())
        return;
    NodeAttr* node = engine->nodeAttr();
    if (node->hostTypeName() == NULL_HOST_TYPE)
        return;
    HostType* type = share::hostTypeDb ? share::hostTypeDb->findHostType(node->hostTypeName()) : nullptr;
    if (!type) {
        if (share::pLog)
            share::pLog->addError(tr("Can't find HostType object by host type name '%1' for the engine '%2'")
                                      .arg(node->hostTypeName(), node->url()));
        return;
    }
    const QString title =
        (share::isSingleMode ? share::hostName : node->alias()) + QStringLiteral(" : ") + node->url();
    if (m_pConsoleBox->findConsole(title))
        return;

    Console* console = nullptr;
    // Within one page number the map yields the newest prototype first.
    const QMultiMap<int, ITerminal*>& pages = m_pTerminalBox->getPageMap();
    for (auto it = pages.cbegin(); it != pages.cend(); ++it) {
        ITerminal* prototype = it.value();
        if (prototype->m_iMultiNode != 0 || !type->checkCompatibilityList(&prototype->getDevClassesList()))
            continue;
        if (!console) {
            console = m_pConsoleBox->createConsole(title);
            if (!console)
                return;
        }
        ITerminal* terminal = m_pTerminalBox->cloneTerminal(prototype->getName(), console);
        if (!terminal)
            continue;
        terminal->assignEngine(engine);
        console->appendTerminal(terminal);
    }
    if (console)
        showConsole(console);
}

void MainWindow::showConsole(Console* console)
{
    QMdiSubWindow* sub = m_pMdiArea->addSubWindow(console);
    sub->setWindowTitle(console->name());
    console->show();
}

QPair<Console*, ITerminal*> MainWindow::activateConsoleWindowByTerminal(const QString& name, int nodeKey)
{
    Console* last = nullptr;
    const QList<QMdiSubWindow*> windows = m_pMdiArea->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow* sub : windows) {
        auto* console = qobject_cast<Console*>(sub->widget());
        last = console;
        if (!console)
            continue;
        const QList<ITerminal*> terminals = console->getTerminalList();
        for (ITerminal* terminal : terminals) {
            Engine* engine = terminal->getEngine();
            if (terminal->getName() != name || !engine || !engine->nodeAttr() ||
                engine->nodeAttr()->key() != nodeKey)
                continue;
            if (sub->isMinimized())
                sub->showNormal();
            else
                m_pMdiArea->setActiveSubWindow(sub);
            console->activateTerminal(name, nodeKey);
            return qMakePair(console, terminal);
        }
    }
    return qMakePair(last, static_cast<ITerminal*>(nullptr));
}

void MainWindow::slotOpenTerminal(QString sDestTerminalName, int iDestNodeAttrKey, int iSrcCode, QString sMsg)
{
    QPair<Console*, ITerminal*> found = activateConsoleWindowByTerminal(sDestTerminalName, iDestNodeAttrKey);
    if (found.second) {
        found.second->message(iSrcCode, 0, sMsg);
        return;
    }
    Console* console = found.first;
    if (!console) {
        console = m_pConsoleBox->createConsole();
        if (console) {
            QMdiSubWindow* sub = m_pMdiArea->addSubWindow(console);
            sub->setWindowTitle(console->name());
        }
    }
    if (!console) {
        if (share::pLog)
            share::pLog->addMessage(AbstractLog::tr("[MainWindow::slotOpenTerminal()] Can't create console"));
        return;
    }
    if (ITerminal* terminal = m_pTerminalBox->createTerminal(sDestTerminalName, iDestNodeAttrKey, console)) {
        console->show();
        terminal->message(iSrcCode, 0, sMsg);
        console->activateTerminal(sDestTerminalName, iDestNodeAttrKey);
    } else if (console->terminalsCount() == 0) {
        m_pConsoleBox->closeConsole(console->name());
    }
}

void MainWindow::delployMultiTerminal(QString name, QString sXmlFile)
{
    const QString terminalName = tr("TUVO");
    if (m_pConsoleBox->findTerminal(terminalName, -1, sXmlFile)) {
        if (share::pLog)
            share::pLog->addMessage(
                AbstractLog::tr("[ConnectManager::slotCreateClicked()] Terminal '%1'already exists")
                    .arg(terminalName));
        return;
    }
    Console* console = m_pConsoleBox->getConsole(QString(), name);
    if (!console) {
        if (share::pLog)
            share::pLog->addMessage(
                AbstractLog::tr("[ConnectManager::slotCreateClicked()] Can't create console '%1'").arg(name));
        return;
    }
    ITerminal* terminal = m_pTerminalBox->createMultiTerminal(terminalName, console, sXmlFile);
    if (terminal || console->terminalsCount() > 0) {
        showConsole(console);
    } else {
        // Never a sub-window, so closeConsole would not find it.
        m_pConsoleBox->closeConsole(console->name());
        console->deleteLater();
    }
}

void MainWindow::querySaveConfig(int iNodeAttrKey, QString sHostTypeName)
{
    QStringList names;
    if (sHostTypeName == QLatin1String("brix7"))
        names = QStringList{QStringLiteral("SHDSL"), QStringLiteral("СОРН"),    QStringLiteral("ЗОР АУ"),
                            QStringLiteral("Сеть"),  QStringLiteral("Система"), QStringLiteral("DSLAM")};
    else if (sHostTypeName == QLatin1String("tdmip"))
        names = QStringList{QStringLiteral("TDMIP")};

    if (names.isEmpty()) {
        // Nothing would ever answer: said at once instead of a wait cursor that ends in silence.
        if (share::pLog)
            share::pLog->addError(tr("[MainWindow::querySaveConfig()] No terminal saves the configuration of "
                                     "hosts of type '%1'; nothing saved")
                                      .arg(sHostTypeName));
        return;
    }

    // The terminals are asked about this host only: without its connection nothing is asked,
    // rather than letting them answer about no host or another one.
    Engine* engine = share::engineBox ? share::engineBox->getEngine(iNodeAttrKey) : nullptr;
    if (!engine) {
        if (share::pLog)
            share::pLog->addWarning(
                tr("[MainWindow::querySaveConfig()] No connection for the node %1; nothing saved").arg(iNodeAttrKey));
        return;
    }

    // Only the terminals that can answer are counted: a listed terminal that is not installed
    // would keep the count above zero for ever.
    QList<ITerminal*> asked;
    QStringList missing = names;
    const QMap<QString, ITerminal*>& prototypes = m_pTerminalBox->getPrototypeMap();
    for (auto it = prototypes.cbegin(); it != prototypes.cend(); ++it) {
        if (!names.contains(it.key()) || !it.value()->m_pMessager)
            continue;
        asked.append(it.value());
        missing.removeAll(it.key());
    }
    if (!missing.isEmpty() && share::pLog)
        share::pLog->addWarning(tr("[MainWindow::querySaveConfig()] Terminals not installed, not asked: %1")
                                    .arg(missing.join(QStringLiteral(", "))));
    if (asked.isEmpty()) {
        if (share::pLog)
            share::pLog->addError(
                tr("[MainWindow::querySaveConfig()] No terminal to ask for the configuration of the node %1; "
                   "nothing saved")
                    .arg(iNodeAttrKey));
        return;
    }

    // A new save of the same host replaces its open one; saves of other hosts go on.
    QList<int> replaced;
    for (auto it = m_configRequests.cbegin(); it != m_configRequests.cend(); ++it)
        if (it.value()->nodeKey == iNodeAttrKey)
            replaced.append(it.key());
    for (int old : std::as_const(replaced))
        dropConfigRequest(old);

    const int request = ++m_iConfigRequest;
    auto* pending = new ConfigRequest;
    pending->nodeKey = iNodeAttrKey;
    pending->expected = int(asked.size());
    if (NodeAttr* node = engine->nodeAttr())
        pending->host = QStringLiteral("%1 (%2)").arg(share::isSingleMode ? share::hostName : node->alias(),
                                                       node->url());
    else
        pending->host = QString::number(iNodeAttrKey);
    pending->timer = new QTimer(this);
    pending->timer->setSingleShot(true);
    connect(pending->timer, &QTimer::timeout, this, [this, request] { giveUpConfigRequest(request); });
    // Values held from before a disconnect, or none at all once the host is gone, are not the
    // node's configuration: the save ends there.
    const QString host = pending->host;
    pending->engineWatch << connect(engine, &Engine::signalSocketDisconnected, this, [this, request, host] {
        endConfigRequest(request, tr("[MainWindow::querySaveConfig()] The connection to %1 was lost during the "
                                     "save; nothing saved")
                                      .arg(host));
    });
    pending->engineWatch << connect(engine, &QObject::destroyed, this, [this, request, host] {
        endConfigRequest(request,
                         tr("[MainWindow::querySaveConfig()] %1 was removed during the save; nothing saved").arg(host));
    });
    m_configRequests.insert(request, pending);

    // Set before asking: a terminal may answer during its call, and the answer that completes the
    // request restores it.
    updateWaitCursor();
    pending->timer->start(m_iConfigWaitMs);
    for (ITerminal* prototype : std::as_const(asked)) {
        TerminalMessager* messager = prototype->m_pMessager;
        PendingAnswers& owed = m_pendingConfigAnswers[messager];
        if (owed.messager != messager) {
            owed.messager = messager;
            owed.requests.clear();
        }
        owed.name = prototype->getName();
        owed.requests.append({request, engine});
        connect(messager, &TerminalMessager::signalConfigReady, this, &MainWindow::configReady,
                Qt::UniqueConnection);
        connect(messager, &TerminalMessager::signalConfigProgress, this, &MainWindow::configProgress,
                Qt::UniqueConnection);
    }
    for (ITerminal* prototype : std::as_const(asked))
        prototype->querySaveConfig(engine);
}

void MainWindow::configReady(QList<Action*> a)
{
    auto* messager = qobject_cast<TerminalMessager*>(sender());
    if (!messager)
        return;
    auto owed = m_pendingConfigAnswers.find(messager);
    if (owed == m_pendingConfigAnswers.end() || owed->messager != messager || owed->requests.isEmpty()) {
        // Nobody asked this terminal: not an answer to any request.
        qDeleteAll(a);
        return;
    }
    // The answer belongs to the oldest request of the engine it is about.
    Engine* about = messager->answeringEngine();
    int index = 0;
    if (about) {
        index = -1;
        for (int i = 0; i < owed->requests.size() && index < 0; ++i)
            if (owed->requests.at(i).engine == about)
                index = i;
        if (index < 0) {
            qDeleteAll(a);
            return;
        }
    }
    const QString terminal = owed->name;
    const int request = owed->requests.takeAt(index).request;
    // The connection stays: an answer that comes when nobody asks must still reach us, or the
    // actions the terminal handed over would be lost with nobody to free them.
    if (owed->requests.isEmpty())
        m_pendingConfigAnswers.erase(owed);
    ConfigRequest* pending = m_configRequests.value(request, nullptr);
    if (!pending) {
        // The answer to a request given up or replaced: it opens nothing.
        qDeleteAll(a);
        return;
    }

    --pending->expected;
    pending->actions.append(a);
    pending->values += messager->answeringValues();
    const QStringList& missing = messager->answeringMissing();
    if (!missing.isEmpty()) {
        const int shown = 3;
        QString items = QStringList(missing.mid(0, shown)).join(QStringLiteral(", "));
        if (missing.size() > shown)
            items += QStringLiteral(", …");
        pending->gaps << tr("%1: %2 not read (%3)").arg(terminal).arg(missing.size()).arg(items);
    }
    if (pending->expected != 0)
        return;
    // Taken out before the dialog, whose event loop may bring other answers.
    m_configRequests.remove(request);
    delete pending->timer;
    pending->timer = nullptr;
    for (const QMetaObject::Connection& c : std::as_const(pending->engineWatch))
        disconnect(c);
    m_readyConfigs.append(pending);
    presentConfigs();
}

void MainWindow::configProgress()
{
    auto* messager = qobject_cast<TerminalMessager*>(sender());
    if (!messager)
        return;
    const auto owed = m_pendingConfigAnswers.constFind(messager);
    if (owed == m_pendingConfigAnswers.cend() || owed->messager != messager || owed->requests.isEmpty())
        return;
    // Progress about an engine counts for that host's open request only (a host has one at a
    // time); one that names no engine, for the oldest, as its answer would.
    Engine* about = messager->answeringEngine();
    for (const PendingAnswer& answer : owed->requests) {
        if (about && answer.engine != about)
            continue;
        if (ConfigRequest* pending = m_configRequests.value(answer.request, nullptr))
            if (pending->timer)
                pending->timer->start();
        if (!about)
            break;
    }
}

void MainWindow::presentConfigs()
{
    // One dialog at a time: a save that completes while another's dialog is open waits for it.
    if (m_bConfigDialogOpen)
        return;
    m_bConfigDialogOpen = true;
    while (!m_readyConfigs.isEmpty()) {
        ConfigRequest* pending = m_readyConfigs.takeFirst();
        // The normal cursor over the dialogs, whatever is still being gathered.
        updateWaitCursor();
        presentConfig(pending);
        delete pending;
    }
    m_bConfigDialogOpen = false;
    updateWaitCursor();
}

void MainWindow::presentConfig(ConfigRequest* pending)
{
    if (pending->values == 0) {
        // Nothing of the node's own: no file to offer.
        if (share::pLog)
            share::pLog->addError(
                tr("[MainWindow::configReady()] Nothing was read from %1; its configuration is not saved")
                    .arg(pending->host));
        return;
    }
    if (!pending->gaps.isEmpty()) {
        QMessageBox box(QMessageBox::Warning, tr("Save File — %1").arg(pending->host),
                        tr("The configuration of %1 is incomplete: %2. Save what was received?")
                            .arg(pending->host, pending->gaps.join(QStringLiteral("; "))),
                        QMessageBox::Save | QMessageBox::Cancel, this);
        box.setObjectName(QStringLiteral("incompleteConfigBox"));
        box.setDefaultButton(QMessageBox::Cancel);
        if (box.exec() != QMessageBox::Save) {
            if (share::pLog)
                share::pLog->addMessage(
                    tr("[MainWindow::configReady()] The incomplete configuration of %1 is not saved")
                        .arg(pending->host));
            return;
        }
    }
    // A file that cannot be written asks again: what the node gave is not lost to a wrong name.
    // Only a cancelled dialog ends the save unwritten.
    for (;;) {
        const QString file = chooseConfigFile(pending->host);
        if (file.isEmpty())
            return;
        QString why;
        if (!SaveTarget::check(file, &why)) {
            if (share::pLog)
                share::pLog->addError(
                    tr("[MainWindow::configReady()] The configuration is not written to '%1': %2")
                        .arg(file, why));
        } else if (ActionBox::createTemplate(file, pending->actions)) {
            return;
        } else if (share::pLog) {
            share::pLog->addError(
                tr("[MainWindow::configReady()] Can't write the configuration to '%1'").arg(file));
        }
        // Said where the user looks, before the dialog comes again.
        QString text = tr("The configuration of %1 is not written to %2.").arg(pending->host, file);
        if (!why.isEmpty())
            text += QLatin1Char('\n') + why;
        QMessageBox box(QMessageBox::Warning, tr("Save File — %1").arg(pending->host), text, QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("configNotWrittenBox"));
        box.exec();
    }
}

QString MainWindow::chooseConfigFile(const QString& host)
{
    if (m_configFileChooser)
        return m_configFileChooser();
    // Titled with its host: two saves' dialogs are told apart.
    QFileDialog dialog(this, tr("Save File — %1").arg(host), QStringLiteral("."), tr("Templates (*.xml )"));
    dialog.setObjectName(QStringLiteral("saveConfigDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

MainWindow::OwnedActions::~OwnedActions()
{
    qDeleteAll(*this);
}

void MainWindow::setWaitCursor(bool on)
{
    // One override per window, so that restoring never pops a cursor somebody else set.
    if (on == m_bWaitCursor)
        return;
    m_bWaitCursor = on;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void MainWindow::updateWaitCursor()
{
    setWaitCursor(!m_configRequests.isEmpty() && !m_bConfigDialogOpen);
}

void MainWindow::dropConfigRequest(int request)
{
    ConfigRequest* pending = m_configRequests.take(request);
    if (pending) {
        for (const QMetaObject::Connection& c : std::as_const(pending->engineWatch))
            disconnect(c);
        delete pending->timer;
        delete pending;
    }
    updateWaitCursor();
}

void MainWindow::endConfigRequest(int request, const QString& why)
{
    if (!m_configRequests.contains(request))
        return;
    dropConfigRequest(request);
    if (share::pLog)
        share::pLog->addError(why);
}

void MainWindow::giveUpConfigRequest(int request)
{
    if (!m_configRequests.contains(request))
        return;
    // Every terminal keeps a shorter window of its own, and its progress starts this one again,
    // so whoever is still owing has really not answered; what came is dropped, and a later
    // answer opens nothing.
    QStringList silent;
    for (auto it = m_pendingConfigAnswers.cbegin(); it != m_pendingConfigAnswers.cend(); ++it) {
        if (!it->messager)
            continue;
        for (const PendingAnswer& owed : it->requests)
            if (owed.request == request && !silent.contains(it->name))
                silent.append(it->name);
    }
    silent.sort();
    dropConfigRequest(request);
    if (share::pLog)
        share::pLog->addError(tr("[MainWindow::timeoutCreateConfig()] No configuration answer in time from: %1")
                                  .arg(silent.join(QStringLiteral(", "))));
}

void MainWindow::timeoutCreateConfig()
{
    // Every open save has run out of time.
    const QList<int> open = m_configRequests.keys();
    for (int request : open)
        giveUpConfigRequest(request);
    updateWaitCursor();
}

void MainWindow::connectToArgHost()
{
    if (!share::hostTypeDb || !share::engineBox)
        return;
    HostType* type = share::hostTypeDb->getHostType(share::hostType);
    if (!type)
        return;
    const QString protocol = type->protocolName();
    if (share::hostPort == -1 && share::protocolManager)
        share::hostPort = quint16(share::protocolManager->getDefaultProtocolPort(protocol));

    auto* node = new NodeAttr(-1, -2, QStringLiteral("alias"), share::hostType, share::hostUrl, protocol,
                              quint16(share::hostPort), this);
    node->m_iAutoConnectState = Qt::Unchecked;
    if (Engine* engine = share::engineBox->createEngine(node)) {
        // Single-host mode connects once and never again: a lost connection is said where the
        // user looks, as the frozen values alone would not say it.
        const int key = node->key();
        connect(engine, &Engine::signalSocketDisconnected, this, [this, key] {
            setConnectionState(
                key, tr("The connection to %1 is lost; single-host mode does not connect again").arg(share::hostUrl));
        });
        connect(engine, &Engine::signalConnectFailed, this, [this, key](int, const QString& reason) {
            const QString text = tr("Can't connect to %1:%2: %3; single-host mode does not connect again")
                                     .arg(share::hostUrl)
                                     .arg(share::hostPort)
                                     .arg(reason);
            setConnectionState(key, text);
            if (share::pLog)
                share::pLog->addError(text);
        });
        connect(engine, &Engine::signalSocketConnected, this, [this, key] { setConnectionState(key, QString()); });
        engine->connectToHost();
        deployTerminal(node->key());
    }
}

// --- Per-user window settings -------------------------------------------------------------------

MainWindow::RectResult MainWindow::loadRect(QSettings& settings, const QString& name, QRect* rect) const
{
    const QString key = QStringLiteral("%1/rect").arg(name);
    if (!settings.contains(key))
        return RectMissing;
    const QVariant value = settings.value(key);
    if (value.typeId() != QMetaType::QRect || !value.toRect().isValid())
        return RectInvalid;
    *rect = value.toRect();
    return RectRead;
}

bool MainWindow::checkSubWindowVisibility(QSettings& settings, const QString& name) const
{
    const QString key = QStringLiteral("%1/visible").arg(name);
    return settings.contains(key) && settings.value(key).toBool();
}

void MainWindow::loadIniSettings()
{
    {
        QScopedPointer<QSettings> security(userSettings("vexo_security"));
        QString user = security->value(QStringLiteral("Security/user")).toString();
        for (const QString& builtIn : {UserCapabilities::administratorKey(), UserCapabilities::undefinedUserKey()}) {
            if (user == UserCapabilities::displayName(builtIn))
                user = builtIn;
        }
        m_pUserCapabilities->setDefaultUser(user);
        for (auto it = m_pUserCapabilities->m_mapPasswords.begin();
             it != m_pUserCapabilities->m_mapPasswords.end(); ++it) {
            const QString ownKey = QStringLiteral("Security/%1").arg(it.key());
            QString key = ownKey;
            // Files of earlier clients keep a built-in user's digest under its translated name.
            const QString translatedKey = QStringLiteral("Security/%1").arg(UserCapabilities::displayName(it.key()));
            if (!security->contains(key) && security->contains(translatedKey) &&
                !m_pUserCapabilities->m_mapPasswords.contains(UserCapabilities::displayName(it.key())))
                key = translatedKey;
            it.value() = security->value(key).toString();
            // Read under the translated name, it is written again under the key at the next save.
            if (key == ownKey)
                m_storedDigests.insert(it.key(), it.value());
        }
        m_sStoredDefaultUser = m_pUserCapabilities->getDefaultUser();
    }

    QScopedPointer<QSettings> client(userSettings("vexo_client"));
    QRect rect;
    const QString mainName = QStringLiteral("MainWindow");
    const RectResult result = loadRect(*client, mainName, &rect);
    m_bFirstSize = result != RectRead;
    if (result == RectInvalid)
        logError(AbstractLog::tr("Error geometry in INI-file. Section '%1'").arg(mainName));
    if (result == RectRead) {
        const QRect available = availableGeometry();
        if (rect.width() > available.width() || rect.height() > available.height()) {
            setWindowState(windowState() | Qt::WindowMaximized);
        } else {
            if (rect.left() + rect.width() > available.width())
                rect.setLeft(0);
            if (rect.left() <= 2)
                rect.setLeft(3);
            if (rect.top() + rect.height() > available.height())
                rect.setTop(0);
            if (rect.top() <= 29)
                rect.setTop(30);
            setGeometry(rect);
        }
    }

    for (const IniItem* item : qAsConst(m_vIniItems)) {
        if (checkSubWindowVisibility(*client, item->name))
            autoStart(item->name);
    }
}

void MainWindow::autoStart(const QString& name)
{
    if (name == QLatin1String("LogWindow"))
        slotLogWindowTriggered(false);
    else if (name == QLatin1String("HelpWindow"))
        slotHelpWindowTriggered(false);
    else if (name == QLatin1String("TemplateWindow") && share::isDebugMode)
        slotTemplateWindowTriggered(false);
    else if (name == QLatin1String("TemplateCreatorWindow") && share::isDebugMode)
        slotTemplateCreatorWindowTriggered(false);
}

void MainWindow::loadWinGeometry(QWidget* window, QMdiSubWindow* subWindow, const QString& name)
{
    Q_UNUSED(window);
    QScopedPointer<QSettings> client(userSettings("vexo_client"));
    QRect rect;
    const RectResult result = loadRect(*client, name, &rect);
    if (result == RectInvalid)
        logError(AbstractLog::tr("Error geometry in INI-file. Section '%1'").arg(name));
    if (result != RectRead || !subWindow)
        return;
    const QRect available = availableGeometry();
    if (rect.left() > available.width() - 60)
        rect.moveLeft(available.width() - 60);
    if (rect.left() < 0)
        rect.moveLeft(0);
    if (rect.top() > available.height() - 60)
        rect.moveTop(available.height() - 60);
    if (rect.top() < 0)
        rect.moveTop(0);
    subWindow->setGeometry(rect);
}

void MainWindow::fitFirstSize()
{
    // The window system's first size is two thirds of the screen; it grows to show every entry
    // of the tool bar, as far as the screen reaches.
    const QRect available = availableGeometry();
    if (available.isEmpty() || !m_pToolBar)
        return;
    QSize size = isVisible() || testAttribute(Qt::WA_Resized)
                     ? this->size()
                     : QSize(available.width() * 2 / 3, available.height() * 2 / 3);
    const int frame = 2 * style()->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, m_pToolBar);
    const int need = m_pToolBar->sizeHint().width() + frame;
    size.setWidth(qMin(available.width(), qMax(size.width(), need)));
    resize(size);
}

void MainWindow::restoreLayout()
{
    QScopedPointer<QSettings> menu(userSettings("vexo_menu_settings"));
    restoreGeometry(menu->value(QStringLiteral("geometry")).toByteArray());
    // The dock sizes of the state are fitted to the layout's rectangle: give it the window's
    // restored size first, which a hidden window's layout does not have yet.
    if (!isVisible() && layout())
        layout()->setGeometry(QRect(QPoint(0, 0), size()));
    // Once only: a second restore frees the layout items that a maximised window's pending
    // layout still points to.
    if (restoreState(menu->value(QStringLiteral("windowState")).toByteArray(), 0)) {
        m_bFitNetDock = m_pNetDock != nullptr;
        // A floating dock shown before its main window is mapped ends up unmapped or behind it;
        // it is shown again once the main window is up.
        for (QDockWidget* dock : findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (dock->isFloating() && !dock->isHidden() && !isVisible()) {
                dock->hide();
                m_floatingDocksToShow.append(dock);
            }
        }
    }
    if (!m_pLogDock->isHidden())
        m_bLogDockSized = true;

    const QStringList entries = menu->value(QStringLiteral("toolbar")).toStringList();
    if (entries.isEmpty())
        return;
    const QString splitter = tr("-- splitter --");
    QList<QAction*> actions;
    for (const QString& entry : entries) {
        if (entry == splitter)
            actions.append(newSeparator(nullptr));
        for (QAction* action : qAsConst(m_customActions)) {
            if (withoutAmpersands(action->text()) == entry)
                actions.append(action);
        }
    }
    m_toolBarActions = actions;
    m_pToolBar->clear();
    m_pToolBar->addActions(m_toolBarActions);

    const int style = menu->value(QStringLiteral("toolbarstyle")).toInt();
    if (style >= Qt::ToolButtonIconOnly && style <= Qt::ToolButtonTextUnderIcon)
        m_pToolBar->setToolButtonStyle(Qt::ToolButtonStyle(style));
}

void MainWindow::saveSubWindow(QSettings& settings, QMdiSubWindow* subWindow, const QString& name)
{
    if (subWindow) {
        settings.setValue(QStringLiteral("%1/visible").arg(name), 1);
        settings.setValue(QStringLiteral("%1/rect").arg(name), subWindow->geometry());
    } else {
        settings.setValue(QStringLiteral("%1/visible").arg(name), 0);
    }
}

void MainWindow::saveSettings()
{
    if (share::hostGraph)
        share::hostGraph->checkSave();
    // A settings file that cannot be written is said: the export would pack the old one.
    const auto written = [](QSettings& settings) {
        settings.sync();
        if (settings.status() != QSettings::NoError && share::pLog)
            share::pLog->addError(
                tr("[MainWindow::saveSettings()] Can't write the settings file %1").arg(settings.fileName()));
    };

    {
        QScopedPointer<QSettings> client(userSettings("vexo_client"));
        client->clear();
        client->setValue(QStringLiteral("%1/rect").arg(QStringLiteral("MainWindow")), geometry());
        for (const IniItem* item : qAsConst(m_vIniItems))
            saveSubWindow(*client, *item->slot, item->name);
        written(*client);
    }
    {
        // Docks still waiting for the first show count as shown.
        showFloatingDocks();
        QScopedPointer<QSettings> menu(userSettings("vexo_menu_settings"));
        menu->setValue(QStringLiteral("geometry"), saveGeometry());
        menu->setValue(QStringLiteral("windowState"), saveState(0));
        QStringList texts;
        for (const QAction* action : qAsConst(m_toolBarActions))
            texts.append(withoutAmpersands(action->text()));
        menu->setValue(QStringLiteral("toolbar"), texts);
        menu->setValue(QStringLiteral("toolbarstyle"), int(m_pToolBar->toolButtonStyle()));
        written(*menu);
    }
    {
        QScopedPointer<QSettings> security(userSettings("vexo_security"));
        // Password digests are for the owner only: restricted before the settings write it and
        // again after they replaced it.
        if (security->format() == QSettings::IniFormat)
            utils::makeOwnerOnly(security->fileName());
        // The settings object reads the file again when it writes it: keys this run left alone
        // keep what another client may have written there meanwhile.
        const QString defaultUser = m_pUserCapabilities->getDefaultUser();
        if (defaultUser != m_sStoredDefaultUser)
            security->setValue(QStringLiteral("Security/user"), defaultUser);
        for (auto it = m_pUserCapabilities->m_mapPasswords.cbegin();
             it != m_pUserCapabilities->m_mapPasswords.cend(); ++it) {
            const auto stored = m_storedDigests.constFind(it.key());
            if (stored != m_storedDigests.cend() && stored.value() == it.value())
                continue;
            const QString key = QStringLiteral("Security/%1").arg(it.key());
            security->setValue(key, it.value());
            // Read once under the translated name, the digest now lives under the user's key.
            const QString translatedKey = QStringLiteral("Security/%1").arg(UserCapabilities::displayName(it.key()));
            if (translatedKey != key &&
                !m_pUserCapabilities->m_mapPasswords.contains(UserCapabilities::displayName(it.key())))
                security->remove(translatedKey);
        }
        written(*security);
        if (security->format() == QSettings::IniFormat)
            utils::makeOwnerOnly(security->fileName());
        if (security->status() == QSettings::NoError) {
            m_sStoredDefaultUser = defaultUser;
            m_storedDigests = m_pUserCapabilities->m_mapPasswords;
        }
    }
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_bFitNetDock)
        QTimer::singleShot(0, this, &MainWindow::fitNetDock);
    if (m_floatingDocksToShow.isEmpty())
        return;
    // After this show has reached the window system.
    QTimer::singleShot(0, this, &MainWindow::showFloatingDocks);
}

void MainWindow::fitNetDock()
{
    if (!m_bFitNetDock)
        return;
    m_bFitNetDock = false;
    // A layout saved while the host tree was empty, or by a build with other columns, keeps a
    // width that cuts them; the user's wider choice stays.
    if (!m_pNetDock || !m_pConnectManager || m_pNetDock->isHidden() || m_pNetDock->isFloating())
        return;
    const Qt::DockWidgetArea area = dockWidgetArea(m_pNetDock);
    if (area != Qt::LeftDockWidgetArea && area != Qt::RightDockWidgetArea)
        return;
    const int around = m_pNetDock->width() - m_pConnectManager->width();
    const int need = m_pConnectManager->sizeHint().width() + around;
    if (m_pNetDock->width() < need)
        resizeDocks({m_pNetDock}, {need}, Qt::Horizontal);
}

void MainWindow::showFloatingDocks()
{
    const QList<QPointer<QDockWidget>> docks = std::exchange(m_floatingDocksToShow, {});
    for (QDockWidget* dock : docks) {
        if (!dock)
            continue;
        dock->show();
        dock->raise();
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!m_bSettingsSaved) {
        m_bSettingsSaved = true;
        // After an import the imported files must take effect at the next start; a single-host
        // run has no settings of its own to keep.
        if (!share::isImportSettings && !share::isSingleMode)
            saveSettings();
    }
    // A floating dock is a window of its own: it goes from the screen with the main window.
    for (QDockWidget* dock : findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (dock->isFloating())
            dock->hide();
    }
    event->accept();
}
