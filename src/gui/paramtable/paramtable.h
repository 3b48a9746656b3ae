#pragma once

#include "dbentity.h"

#include <QMap>
#include <QObject>
#include <QSet>
#include <QSqlDatabase>
#include <QStringList>
#include <QVector>

class Adapter;
class Device;
class DeviceDb;
class Engine;
class EngineBroker;
class ExRowData;
class FrameBox;
class NodeAttr;
class Param;
class ParamCore;
class QComboBox;
class QLCDNumber;
class QmevButtonDelegate;
class QmevCheckIndicatorDelegate;
class QmevLineEditDelegate;
class QmevTableView;
class QSplitter;
class QSqlQuery;
class QStandardItemModel;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// The generic parameter page of one connection; builds its widgets into the page it is given
// and lives as that page's child.
class ParamTable : public QObject
{
    Q_OBJECT
public:
    explicit ParamTable(QWidget* page);
    ~ParamTable() override;

    static QString buildComboBoxItemByNodeAttr(NodeAttr* node);

    // Display-settings store ("dispatcher_db"); every operation does nothing while it is off.
    bool connectToSqlDb();
    void closeSqlDb();
    bool createDeviceTable(const QString& table);
    bool readRowToSqlDb(ExRowData* row);
    bool saveRowToSqlTable(ExRowData* row, bool tableExists, const QString& table, const QString& key);
    void saveAllToSqlDb();

    // Read access for the page's owner and its checks.
    Engine* currentEngine() const { return m_pEngine; }
    EngineBroker* broker() const { return m_pBroker; }
    QmevTableView* view() const { return m_pView; }
    QStandardItemModel* model() const { return m_pModel; }
    QTreeWidget* tree() const { return m_pTree; }
    FrameBox* lamp() const { return m_pLamp; }
    QComboBox* engineCombo() const { return m_pEngineCombo; }
    QLCDNumber* deviceCount() const { return m_pDeviceCount; }
    QLCDNumber* currentDevice() const { return m_pCurrentDevice; }
    const QVector<ExRowData*>& rows() const { return m_vRows; }
    ExRowData* rowOf(QTreeWidgetItem* item) const { return m_mapItems.value(item); }
    QmevCheckIndicatorDelegate* checkDelegate() const { return m_pCheckDelegate; }
    QmevButtonDelegate* readButtonDelegate() const { return m_pReadButtonDelegate; }
    QmevButtonDelegate* writeButtonDelegate() const { return m_pWriteButtonDelegate; }
    QmevLineEditDelegate* writeDelegate() const { return m_pWriteDelegate; }

    void createDeviceDialogWindow();

public slots:
    void slotParamHasRead(int iParamIndex, int iDeviceIndex, int iEngineIndex, const ParamCore* pcore);
    void slotAboutToParamWrite(int iParamIndex, int iDeviceIndex, int iEngineIndex, const ParamCore* pcore);

    // Device database notices carry codes; the row is found from them, never by position.
    void slotErrorByCode(int iDevCode, int iPrmCode, DbEntity::NotifyMessage msg_code);
    void slotFileWriteDropped(const QString& sFileName);
    void slotNotifyFileTransfer(const QString& sFileName, qint64 iFileSize);
    void slotEngineAppended(int iNodeAttrKey);
    void slotAboutToEngineDelete(int iNodeAttrKey);
    void slotEngineChanged(int index);
    void slotEngineSocketConnected(int iInEngineBoxIndex);
    void slotEngineSocketDisconnected(int iInEngineBoxIndex);
    void slotConnectedBoxDoubleClicked();
    void slotDeviceAppended(const QString& sClassName, int iTag, int iBaseTag);
    void slotAboutToDeviceDelete(const QString& sDevName);
    void slotSaveRowToSqlDb(ExRowData* exData);
    void slotTreeItemClicked(QTreeWidgetItem* item, int column);
    void slotTreeItemChanged(QTreeWidgetItem* item, int column);
    void slotTreeCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);

private slots:
    void slotTreeWidgetContextMenu(const QPoint& pos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The read values' column whole: stretched while there is room, else as wide as its header.
    void fitReadColumn();
    void createTab(QWidget* page);
    void prepareTable();
    void fillEnginesList();
    void workUpNewEngine(DeviceDb* db);
    void workUpNewDevice(DeviceDb* db, Device* device);
    void appendDeviceToTreeAndTable(DeviceDb* db, Device* device, Adapter* adapter);
    void appendDeviceToTable(Device* device, int row, ExRowData* exData);
    void appendParamToTable(Param* param, int row, ExRowData* exData);
    bool checkDeviceInTable(const QString& devName) const;
    void clearAllViewData();
    void disconnectEngine();
    void setLamp(const QColor& color);
    ExRowData* rowByIndexes(int iDeviceIndex, int iParamIndex) const;
    static QString rowKey(const ExRowData* row);

    Engine* m_pEngine = nullptr;
    EngineBroker* m_pBroker = nullptr;
    QmevTableView* m_pView = nullptr;
    QStandardItemModel* m_pModel = nullptr;
    QSplitter* m_pSplitter = nullptr;
    QTreeWidget* m_pTree = nullptr;
    FrameBox* m_pLamp = nullptr;
    QComboBox* m_pEngineCombo = nullptr;
    QLCDNumber* m_pDeviceCount = nullptr;
    QLCDNumber* m_pCurrentDevice = nullptr;
    QVector<ExRowData*> m_vRows;
    QMap<QTreeWidgetItem*, ExRowData*> m_mapItems;
    QSet<QString> m_shownDevices; // device names with rows, for the duplicate check
    QSqlDatabase m_db;
    QStringList m_lTables;
    QSqlQuery* m_pQuery = nullptr;
    bool m_bDbOpen = false;
    QmevLineEditDelegate* m_pWriteDelegate = nullptr;
    QmevCheckIndicatorDelegate* m_pCheckDelegate = nullptr;
    QmevButtonDelegate* m_pReadButtonDelegate = nullptr;
    QmevButtonDelegate* m_pWriteButtonDelegate = nullptr;
    int m_iNameWidth = 0;
};
