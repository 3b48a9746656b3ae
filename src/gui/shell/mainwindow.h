#pragma once

#include <QByteArray>
#include <QList>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <QString>
#include <QVector>

struct IniItem;
class AlarmMonitor;
class ConnectManager;
class ConsoleBox;
class HelpWindow;
class LogWindow;
class ParamTable;
class QDockWidget;
class QMdiArea;
class QMenu;
class QRect;
class QSettings;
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

public slots:
    void deployTerminals(QList<int> nodeList);
    void deployTerminal(int iNodeAttrKey);
    void connectToArgHost();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void updateTitle();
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

    // Per-user window settings.
    void loadIniSettings();
    void restoreLayout();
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

    // Dock sizes of a state restored before the first show are lost when hidden docks are tabified
    // with shown ones; the state is applied once more when the window first shows.
    QByteArray m_pendingWindowState;

    // The settings are written once per window, whether Quit or the close button ends the run.
    bool m_bSettingsSaved = false;
};
