#pragma once

#include "ethifacesblock.h"
#include "iterminal.h"
#include "readqueryblock.h"

#include <QModelIndex>
#include <QPoint>
#include <QStringList>
#include <QWidget>

class ParamCore;
class QMenu;
class QPushButton;
class QTableWidget;
class QTranslator;

namespace bcm56x_ifaces
{

class Bcm56xIfacesComboBoxDelegate;

// The page of the switch's 28 Ethernet interfaces: every interface a column, every parameter a
// row; the administrative state and trap generation can be edited and written, the alias changed.
class Bcm56xIfacesPlugin : public QWidget, public ITerminal
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VEXO_ITERMINAL_IID)
    Q_INTERFACES(ITerminal)
public:
    explicit Bcm56xIfacesPlugin(QWidget* parent = nullptr);
    ~Bcm56xIfacesPlugin() override;

    ITerminal* cloneTerminal(QWidget* parent) override;
    void init() override;

    void createGui();
    void allowCreateDelegates(bool allow);
    void resizeColumn(int column, QTableWidget* table, QTableWidget* other);
    ReadQueryBlock createCfgBlock();
    ReadQueryBlock createStatusBlock();

    // The menus the context-menu slots run and then delete; built apart so that tests can reach
    // their actions. The caller owns the menu.
    QMenu* createTitleMenu(QObject* titleTable);
    QMenu* createAliasMenu(QTableWidget* table, const QPoint& point);

    const bcm56x_ifaces::EthIfacesBlock& block() const { return m_block; }
    QTableWidget* ifaceTitleTable() const { return m_pIfaceTitleTable; }
    QTableWidget* cfgTitleTable() const { return m_pCfgTitleTable; }
    QTableWidget* statusTitleTable() const { return m_pStatusTitleTable; }
    QTableWidget* ifaceNumberTable() const { return m_pIfaceNumberTable; }
    QTableWidget* cfgTable() const { return m_pCfgTable; }
    QTableWidget* statusTable() const { return m_pStatusTable; }
    Bcm56xIfacesComboBoxDelegate* adminDelegate() const { return m_pAdminDelegate; }
    Bcm56xIfacesComboBoxDelegate* trapDelegate() const { return m_pTrapDelegate; }
    QPushButton* saveButton(int row) const { return row == 0 || row == 1 ? m_pSaveButtons[row] : nullptr; }
    quint32 pendingMask(int row) const { return row == 0 || row == 1 ? m_uPendingMasks[row] : 0; }
    quint32 fixedColumnMask() const { return m_uFixedColumnMask; }
    bool cfgAutoRead() const { return m_bCfgAutoRead; }
    bool statusAutoRead() const { return m_bStatusAutoRead; }
    const QStringList& cfgTitles() const { return m_lstCfgTitles; }
    const QStringList& statusTitles() const { return m_lstStatusTitles; }

public slots:
    void slotDeviceAppended(QString sClassName, int iTag, int iBaseTag);
    void slotAboutToDeviceDelete(QString sDevName);
    void slotSocketConnected(int);
    void slotSocketDisconnected(int);
    void slotReadEthIfaceParam(int iParamIndex, int iDeviceIndex, int iEngineIndex, const ParamCore* core);
    void slotReadEthIfaceExtraParam(int iParamIndex, int iDeviceIndex, int iEngineIndex,
                                    const ParamCore* core);
    void slotItemSelectionChanged();
    void slotCfgParamDataChanged(QModelIndex index);
    void slotWriteParams();

private slots:
    void slotAliasContextMenuRequested(QPoint point);
    void slotTitleContextMenuRequested(QPoint point);
    void slotChangeAlias();
    void slotClearTableContents();
    void slotUpdateTableFields();
    void slotSetAutoReadPeriod(bool checked);

private:
    void findDevice();
    void requestEthIfaceParams(const QString& devName, int iface);
    void requestEthIfaceExtraParams(const QString& devName, int iface);
    Adapter* adapterOfValue(int iDeviceIndex, const QString& className, int* column) const;
    void releasePendingMark(int row, int column);
    void setCellText(QTableWidget* table, int row, int column, const QString& text);
    // False when the text names no value of the parameter.
    // The choice's word for a value name the node reports, so a cell shows what its list offers.
    QString shownChoice(int row, const QString& valueName) const;
    bool valueOfChoice(int row, const ParamCore* core, const QString& text, quint32* value) const;
    static void readAllParams(DeviceDb* db, Adapter* adapter);

    bcm56x_ifaces::EthIfacesBlock m_block;
    QTranslator* m_pTranslator;
    bool m_bCfgAutoRead = false;
    bool m_bStatusAutoRead = true;
    quint32 m_uPendingMasks[2] = {0, 0};
    quint32 m_uFixedColumnMask = 0;
    QStringList m_lstCfgTitles;
    QStringList m_lstStatusTitles;

    QTableWidget* m_pIfaceTitleTable = nullptr;
    QTableWidget* m_pCfgTitleTable = nullptr;
    QTableWidget* m_pStatusTitleTable = nullptr;
    QTableWidget* m_pIfaceNumberTable = nullptr;
    QTableWidget* m_pCfgTable = nullptr;
    QTableWidget* m_pStatusTable = nullptr;
    Bcm56xIfacesComboBoxDelegate* m_pAdminDelegate = nullptr;
    Bcm56xIfacesComboBoxDelegate* m_pTrapDelegate = nullptr;
    QPushButton* m_pSaveButtons[2] = {nullptr, nullptr};
};

} // namespace bcm56x_ifaces
