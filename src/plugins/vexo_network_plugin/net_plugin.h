#pragma once

#include "iterminal.h"
#include "netifacedata.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class EngineBroker;
class ParamCore;
class QAbstractItemModel;
class QListWidgetItem;
class QTableWidget;
class QTranslator;
class QTreeWidgetItem;
class Ui_NetForm;

namespace net
{

// Seconds between the reads of an interface's settings.
const int NETIFACE_READ_PERIOD = 30;
// Interface tags of the node's own interfaces; higher tags belong to other boards.
const int MAX_IFACE_TAG = 31;

// The terminal that shows and edits the node's network interfaces ("net_iface" devices) and
// sends the commands of the node's network service ("network" device, parameter "cmd").
class NetPlugin : public QWidget, public ITerminal
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VEXO_ITERMINAL_IID)
    Q_INTERFACES(ITerminal)
public:
    // Whether this page's value cells may open an editor: connected and allowed. Each page has
    // its own; two hosts' pages never open or close each other's editors.
    int isNetStatus = 0;
    // The item data role of an interface list entry that holds the interface's tag.
    enum { IfaceTagRole = Qt::UserRole };

    explicit NetPlugin(QWidget* parent = nullptr);
    ~NetPlugin() override;

    ITerminal* cloneTerminal(QWidget* parent) override;
    void init() override;
    void querySaveConfig(Engine* engine) override;

    // A name that can stand as one word of a network command: 1 to 15 letters, digits, '.',
    // '_' or '-'.
    static bool isInterfaceName(const QString& name);

    static QString convertIntToParamValue(int value);
    static QString convertIntToParamValueBootproto(int value);
    static QString convertIntToParamValueType(int value);
    static QString convertIntToParamValueDisabled(int value);

    // For the tests and the saved configuration.
    Ui_NetForm* form() const { return ui; }
    EngineBroker* broker() const { return m_pBroker; }
    const QList<NetIfaceData*>& netData() const { return m_lstNetData; }
    NetIfaceData* netDataAt(int ifaceIndex) const { return m_mapNetData.value(ifaceIndex); }
    NetIfaceData* getNetDataForName(const QString& name) const;
    // The record a list entry stands for, by the tag it carries.
    NetIfaceData* netDataOfItem(const QListWidgetItem* item) const;
    QStringList getNameIfacesForType(int type) const;

public slots:
    void slotDeviceAppended(QString sClassName, int iTag, int iBaseTag);
    void slotAboutToDeviceDelete(QString sDevName);
    void slotSocketConnected(int);
    void slotSocketDisconnected(int);
    void slotParamHasRead(int iParamIndex, int iDeviceIndex, int iEngineIndex, const ParamCore* pcore);
    void toggleNetworkPage(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void toggleInterfacePage(QListWidgetItem* current, QListWidgetItem* previous);
    void createWriteQuery(QAbstractItemModel* model, int row, int column);
    void newConnection();
    void deleteConnection();
    void apply();
    void write();
    void restore();
    void checkForCapability();
    // Cells open editors only while the node is connected and the user may change its settings.
    bool editingAllowed() const;
    // False, with one line, while the node is not connected.
    bool hostTakesCommands() const;

private:
    void createGui();
    void findDeviceFromDb();
    void requestNetCmdParam(const QString& devName, int index);
    void requestNetParam(const QString& devName, int index);
    void viewNetData(NetIfaceData* data);
    void viewEthData(NetIfaceData* data);
    void viewVlanData(NetIfaceData* data);
    void viewBridgeData(NetIfaceData* data);
    void viewOtherData(NetIfaceData* data);
    void viewCommonData(NetIfaceData* data);
    void updateViewData(int tag, NetIfaceData* data);
    void updateTableSize(QTableWidget* table);
    void addNetIface(const NetIfaceData* data);
    QList<NetIfaceData*> ifacesForType(int type) const;
    QListWidgetItem* listItemOf(int tag) const;
    static QListWidgetItem* newListItem(const NetIfaceData* data);
    void addListItem(const NetIfaceData* data);
    void removeListItem(int tag);
    bool renameListItem(const NetIfaceData* data);
    void clearViewFlag();
    void clearTable();
    void clearTableData(QTableWidget* table);
    void createDelegate();
    void bindCells();
    void sendCommand(const QString& command);
    int currentTypeCode() const;
    QList<QTableWidget*> valueTables() const;
    static void setCell(QTableWidget* table, int row, const QString& text);

    Ui_NetForm* ui;
    EngineBroker* m_pBroker;
    QMap<int, NetIfaceData*> m_mapNetData;
    QList<NetIfaceData*> m_lstNetData;
    QTranslator* m_pTranslator;
};

} // namespace net
