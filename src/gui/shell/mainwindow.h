#pragma once

#include "action.h" // moc needs the complete type for the slots taking QList<Action*>
#include "terminalmessager.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

struct IniItem;
class Action;
class AlarmMonitor;
class Console;
class ITerminal;
class ConnectManager;
class ConsoleBox;
class Engine;
class HelpWindow;
class LogWindow;
class ParamTable;
class QDockWidget;
class QMdiArea;
class QMenu;
class QRect;
class QSettings;
class QTimer;
class QLabel;
class QToolBar;
class TemplateCreator;
class TemplateManager;
class TerminalBox;
class TerminalManager;
class UserCapabilities;

// The client's only top-level window: a tabbed MDI area with the Network, Log Window and
// Terminal creator docks, the menus and the tool bar. It keeps its layout in the per-user files
// "vexo_client", "vexo_menu_settings" and "vexo_security".
class MainWindow : public QMainWindow
{
    Q_OBJECT
    friend class CustomizeToolBar;

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    UserCapabilities* userCapabilities() const { return m_pUserCapabilities; }
    QAction* securityAction() const { return m_pactSecurity; }
    QMdiArea* mdiArea() const { return m_pMdiArea; }
    AlarmMonitor* alarmMonitor() const { return m_pAlarmMonitor; }
    TerminalBox* terminalBox() const { return m_pTerminalBox; }
    ConsoleBox* consoleBox() const { return m_pConsoleBox; }
    // Where a gathered configuration is written; the default asks with the save dialog.
    void setConfigFileChooser(std::function<QString()> chooser) { m_configFileChooser = std::move(chooser); }
    // How long a save waits for progress of its terminals; longer than any terminal's own window.
    void setConfigWaitMs(int ms) { m_iConfigWaitMs = ms; }
    int configWaitMs() const { return m_iConfigWaitMs; }
    // The saves still waiting for answers.
    int openConfigRequests() const { return int(m_configRequests.size()); }

public slots:
    void deployTerminals(QList<int> nodeList);
    void deployTerminal(int iNodeAttrKey);
    void connectToArgHost();
    void slotOpenTerminal(QString sDestTerminalName, int iDestNodeAttrKey, int iSrcCode, QString sMsg);
    void delployMultiTerminal(QString name, QString sXmlFile);
    void querySaveConfig(int iNodeAttrKey, QString sHostTypeName);
    void configReady(QList<Action*> a);
    // A terminal still answering: its request's wait starts again.
    void configProgress();
    void timeoutCreateConfig();
    // What is wrong with a host's connection, held in the status bar's permanent area (status
    // tips do not wipe it) until the same host says otherwise; an empty text clears it.
    void setConnectionState(int iNodeAttrKey, const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void updateTitle();
    void updateSettingsRights();
    void slotBlocking(bool);
    void slotSecuritySelectUser(bool);
    void customizeToolBar();
    void netDockWidgetAreaCganged(bool floating);
    void netDockWidgetLocationChanged(Qt::DockWidgetArea area);
    void slotLogWindowTriggered(bool);
    void slotHelpWindowTriggered(bool);
    void slotTemplateWindowTriggered(bool);
    void slotTemplateCreatorWindowTriggered(bool);
    void slotParamTabWindowTriggered(bool);
    void slotViewHelp(QString url);
    void slotLogWindowClosed();
    void slotHelpWindowClosed();
    void slotTemplateWindowClosed();
    void slotTemplateCreatorWindowClosed();
    void test();
    void aboutVexo();
    void importSettings();
    void exportSettings();
    void slotQuit();

private:
    enum RectResult { RectRead, RectMissing, RectInvalid };

    void createCustomMenu();
    void createDockWindows();
    void createCustomToolBars();
    void createStatusBar();
    void iniModelWindowRegistration();
    void addIniItem(QPointer<QMdiSubWindow>* slot, const QString& name);
    void loadUserCapabilitiesDir(const QString& path);
    bool loadUserCapabilities(const QString& file);

    QWidget* createNetworkPanel();
    void setNetworkPanelButtons(bool visible);
    QAction* takeDockToggle(QDockWidget* dock, const char* objectName, const char* icon,
                            const QKeySequence& keys, const QString& statusTip);
    QAction* newSeparator(const char* objectName);
    QMdiSubWindow* addMdiWindow(QWidget* window, const QString& name, const char* icon);
    bool activateSubWindow(QMdiSubWindow* subWindow);
    QPair<Console*, ITerminal*> activateConsoleWindowByTerminal(const QString& name, int nodeKey);
    void showConsole(Console* console);
    QString chooseConfigFile(const QString& host);
    void setWaitCursor(bool on);
    void updateWaitCursor();

    // Per-user window settings.
    void loadIniSettings();
    void restoreLayout();
    // First start: a size that shows the whole tool bar.
    void fitFirstSize();
    void showFloatingDocks();
    void saveSettings();
    RectResult loadRect(QSettings& settings, const QString& name, QRect* rect) const;
    void loadWinGeometry(QWidget* window, QMdiSubWindow* subWindow, const QString& name);
    void saveSubWindow(QSettings& settings, QMdiSubWindow* subWindow, const QString& name);
    bool checkSubWindowVisibility(QSettings& settings, const QString& name) const;
    void autoStart(const QString& name);

    QMdiArea* m_pMdiArea = nullptr;
    ConnectManager* m_pConnectManager = nullptr;
    QDockWidget* m_pNetDock = nullptr;
    QDockWidget* m_pLogDock = nullptr;
    QDockWidget* m_pTermDock = nullptr;
    LogWindow* m_pDockLogWindow = nullptr;

    QMenu* m_pFileMenu = nullptr;
    QMenu* m_pWindowMenu = nullptr;
    QMenu* m_pToolsMenu = nullptr;
    QMenu* m_pViewMenu = nullptr;
    QMenu* m_pSecurityMenu = nullptr;
    QMenu* m_pHelpMenu = nullptr;

    QAction* n_pactImport = nullptr;
    QAction* n_pactExport = nullptr;
    QAction* m_pactQuit = nullptr;
    QAction* m_pactNet = nullptr;
    QAction* m_pactLog = nullptr;
    QAction* m_pactTerm = nullptr;
    QAction* m_pactPrmTable = nullptr;
    QAction* m_pactTemplate = nullptr;
    QAction* m_pactTemplateCreator = nullptr;
    QAction* m_pactClose = nullptr;
    QAction* m_pactCloseAll = nullptr;
    QAction* m_pactCascade = nullptr;
    QAction* m_pactCustomize = nullptr;
    QAction* m_pactSecurity = nullptr;
    QAction* m_pactBlocking = nullptr;
    QAction* m_pactHelp = nullptr;
    QAction* m_pactWhatsThis = nullptr;
    QAction* m_pactAboutProgramm = nullptr;
    QAction* m_pactAboutQt = nullptr;

    QList<QAction*> m_customActions;
    QList<QAction*> m_toolBarActions;
    QList<QAction*> m_defaultToolBarActions;
    QToolBar* m_pToolBar = nullptr;
    QLabel* m_pConnectionLabel = nullptr;
    // Host key and text, the latest last; the label shows the latest.
    QList<QPair<int, QString>> m_connectionStates;

    // The five MDI window slots: set while the window is open.
    QPointer<QMdiSubWindow> m_pLogSubWindow;
    LogWindow* m_pLogWindow = nullptr;
    QPointer<QMdiSubWindow> m_pHelpSubWindow;
    HelpWindow* m_pHelpWindow = nullptr;
    QPointer<QMdiSubWindow> m_pTemplateSubWindow;
    TemplateManager* m_pTemplateWindow = nullptr;
    QPointer<QMdiSubWindow> m_pTemplateCreatorSubWindow;
    TemplateCreator* m_pTemplateCreatorWindow = nullptr;
    QPointer<QMdiSubWindow> m_pParamTableSubWindow;
    QWidget* m_pParamTableWindow = nullptr;
    QVector<IniItem*> m_vIniItems;

    TerminalBox* m_pTerminalBox = nullptr;
    ConsoleBox* m_pConsoleBox = nullptr;
    TerminalManager* m_pTerminalManager = nullptr;
    AlarmMonitor* m_pAlarmMonitor = nullptr;
    UserCapabilities* m_pUserCapabilities = nullptr;

    // Configuration saving. Each request has a number and its own host, count, actions and
    // time-out (a window of no progress of its terminals), so that saves of two hosts run side
    // by side. Every asked messager keeps the requests it still owes an answer to, oldest first;
    // an answer names its engine, and goes to the oldest request of that engine (or the oldest
    // of all when it names none), so a late or early answer never counts toward another host's
    // or a newer request.
    struct OwnedActions : QList<Action*> {
        ~OwnedActions();
    };
    struct ConfigRequest {
        int nodeKey = 0;
        int expected = 0;
        OwnedActions actions;
        QTimer* timer = nullptr;
        QString host;      // "alias (address)", for the dialogs and the lines
        QStringList gaps;  // per answering terminal, what did not answer in time
        int values = 0;    // values of the node the answers hold
        QList<QMetaObject::Connection> engineWatch; // the host's disconnect and deletion
    };
    struct PendingAnswer {
        int request;
        Engine* engine; // compared only, never used
    };
    struct PendingAnswers {
        QPointer<QObject> messager; // a key whose messager is gone is stale
        QString name;               // the terminal's, for the time-out's log line
        QList<PendingAnswer> requests;
    };
    void giveUpConfigRequest(int request);
    void dropConfigRequest(int request);
    void endConfigRequest(int request, const QString& why);
    void presentConfigs();
    void presentConfig(ConfigRequest* pending);
    int m_iConfigRequest = 0;
    QMap<int, ConfigRequest*> m_configRequests; // the open ones, owned
    QHash<QObject*, PendingAnswers> m_pendingConfigAnswers;
    // Complete saves waiting for their turn: one save dialog at a time, oldest first.
    QList<ConfigRequest*> m_readyConfigs;
    bool m_bConfigDialogOpen = false;
    std::function<QString()> m_configFileChooser;
    int m_iConfigWaitMs = TerminalMessager::kConfigWaitBoundMs;
    bool m_bWaitCursor = false;       // this window's wait cursor is on the override stack

    // Floating docks of the restored layout, shown once the main window is up.
    QList<QPointer<QDockWidget>> m_floatingDocksToShow;
    // The log dock has had its height: from the first show in this run, or from a restored layout.
    bool m_bLogDockSized = false;
    // A restored Network dock is checked once shown: narrower than its columns need, it is widened.
    bool m_bFitNetDock = false;
    void fitNetDock();
    bool m_bFirstSize = false; // no window rect was stored: the first start

    // The settings are written once per window, whether Quit or the close button ends the run.
    bool m_bSettingsSaved = false;
    // The default user and the digests as this run read or last wrote them: a save writes only
    // what the run changed since, so another client's change in the same file is not undone.
    QString m_sStoredDefaultUser;
    QMap<QString, QString> m_storedDigests;
};
