#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QPointer>
#include <QProcess>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "param.h" // complete for the const Param* signal and slot arguments

class BoxDeviceItem;
class DeviceDb;
class Engine;
class NodeAttr;

class QFrame;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class QMenu;
class Ui_ConnectManager;

// The Network dock: the host graph as a tree of folders, device boxes and hosts, the button
// panels and context menu, connect and disconnect, auto-connect, the ping watch and the alarm
// lamps of the hosts.
class ConnectManager : public QWidget
{
    Q_OBJECT
public:
    explicit ConnectManager(QWidget* parent = nullptr);
    ~ConnectManager() override;

    void hideRightPanel(bool visible);
    // Wide enough for every shown column of the tree, so the dock's first width cuts no title.
    QSize sizeHint() const override;

    // --- tree items
    QTreeWidget* treeWidget() const;
    QTreeWidgetItem* topItem() const;
    static bool isTopItem(const QTreeWidgetItem* item);
    static bool isHostItem(const QTreeWidgetItem* item);
    static bool isBoxItem(const QTreeWidgetItem* item);
    QTreeWidgetItem* createFolderItem(const QString& alias, int key) const;
    QTreeWidgetItem* createBoxItem(const QString& alias, int key, const QString& storedFile) const;
    // Makes the host item, appends it below parent, lists it, gives it its lamp and links its engine.
    QTreeWidgetItem* appendHostItem(QTreeWidgetItem* parent, NodeAttr* node);
    // Before a tree item goes: forgets the hosts at and below it.
    void forgetHostItems(QTreeWidgetItem* item);
    // Moves a host item under another parent; the lamp widget moves with it.
    void moveHostItem(QTreeWidgetItem* host, QTreeWidgetItem* newParent);
    QList<QTreeWidgetItem*>& nodeItems() { return m_lNodeItems; }
    QFrame* alarmLamp(QTreeWidgetItem* hostItem) const;
    bool isItemConnected(QTreeWidgetItem* item) const;

    // --- tree walks
    void getAllNodeItems(QTreeWidgetItem* item, QList<QTreeWidgetItem*>& list) const;
    void getHostNameList(QTreeWidgetItem* item, QList<int>& keys) const;
    void getHostNameList(QTreeWidgetItem* item, QStringList& urls) const;

    // --- device-box files
    static QString resolveDeviceBoxFile(const QString& storedName);
    static QStringList urlFromDeviceBox(const QString& file);
    static QList<QPair<QString, QString>> hostAttFromDeviceBox(const QString& file);
    QList<BoxDeviceItem*> getAllDeviceBox() const;
    QList<BoxDeviceItem*> getAllDeviceBox(int parentKey) const;
    bool isDeviceBoxConnected(const QString& storedName) const;

    // --- supervision settings (tests shorten them)
    static void setAutoConnectIntervals(int firstMs, int laterMs);
    static void setPingProgram(const QString& program);
    static QString pingProgram();
    // A ping still running after this long is stopped and counts as no answer.
    static void setPingBound(int ms);
    static int pingBound();
    QTimer* autoConnectTimer() const { return m_pAutoConnectTimer; }
    QTimer* pingTimer() const { return m_pPingTimer; }
    int pingIndex() const { return m_iPingIndex; }
    bool isPingBusy() const { return m_bPingBusy; }
    QProcess* pingProcess() const { return m_pPingProcess; }
    const QList<const Param*> alarmList(Engine* engine) const;

    static QIcon icon(const QString& name);
    Ui_ConnectManager* ui() const { return m_pUi; }

signals:
    void deployTerminal(QList<int> nodeList);
    void deployMultiTerminal(QString name, QString sXmlFile);
    void saveConfig(int iNodeAttrKey, QString sHostTypeName);
    // What the status bar should say about a host's connection; empty when nothing is wrong.
    void connectionState(int iNodeAttrKey, QString text);

public slots:
    void connectClicked();
    void deployClicked();
    void saveConfigClicked();
    void engineConnect(int iInEngineBoxIndex);
    void engineDisconnect(int iInEngineBoxIndex);
    void engineConnectFailed(int iNodeAttrKey, QString reason);
    void autoConnectCheckerChanged(QTreeWidgetItem* item, int column);
    void engineConnect();
    void enginePing();
    void enginePingFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void paramStateChanged(const Param* param, int state, int prev_state);

    // Editing of folders, hosts and device boxes.
    void appendFolder();
    void appendNode();
    void editClicked();
    void deleteClicked();
    void appendDeviceBox();

public:
    void editFolder(QTreeWidgetItem* item);
    void editNode(QTreeWidgetItem* item);
    void editDeviceBox(QTreeWidgetItem* item);
    void mergeExistNode(QTreeWidgetItem* item);
    void autoCreateNode(QTreeWidgetItem* item);

private slots:
    void selectItemChanged(QTreeWidgetItem* curItem, QTreeWidgetItem* previous);
    void viewContextMenu(QPoint point);
    void enginePingError(QProcess::ProcessError error);
    void engineAboutToDelete(int iNodeAttrKey);
    void deviceAboutToDelete(QString sDevName);
    void deviceDbDestroyed(QObject* db);

private:
    void createGui();
    void createNodeTree();
    void appendFolderInTree(int parentKey, QTreeWidgetItem* parentItem);
    void appendNodeInTree();
    void saveTreeState();
    QTreeWidgetItem* findFolderItem(QTreeWidgetItem* item, int key);
    bool checkItemExpanded(QTreeWidgetItem* item);
    void createAutoConnectTimer();
    void startPingProces();

    QTreeWidgetItem* makeHostItem(NodeAttr* node) const;
    void installAlarmIndicator(QTreeWidgetItem* item);
    void linkEngine(QTreeWidgetItem* item, Engine* engine);
    Engine* engineOfItem(const QTreeWidgetItem* item) const;
    QTreeWidgetItem* itemOfEngine(Engine* engine) const;
    void setLampNoInfo(QFrame* lamp);
    void showAlarms(Engine* engine, QTreeWidgetItem* item);
    void setConnectButtons(bool connected);
    void advancePing();

    bool m_bTreeBuilding;
    Ui_ConnectManager* m_pUi;
    QPointer<QMenu> m_pContextMenu; // the tree's last context menu, kept until the next one
    QTimer* m_pAutoConnectTimer;
    QTimer* m_pPingTimer;
    QList<QTreeWidgetItem*> m_lNodeItems;
    QProcess* m_pPingProcess;
    QString m_sPingUrl;
    int m_iPingIndex;
    bool m_bPingBusy;
    bool m_bPingRunning;
    bool m_bPingFailReported; // a failed start is logged once until a ping runs again
    QElapsedTimer m_pingClock; // since the running ping started
    // The parameters of each connection that are in alarm, in the order they went into alarm.
    QHash<DeviceDb*, QList<const Param*>> m_alarmLists;
    // Hosts the user asked to connect, and the failure last said per host: auto-connect's
    // retries every few seconds repeat a failure only when its reason changes.
    QSet<int> m_askedToConnect;
    QHash<int, QString> m_saidFailures;
    QSet<QString> m_refusedPingUrls; // addresses that look like options, logged once
};
