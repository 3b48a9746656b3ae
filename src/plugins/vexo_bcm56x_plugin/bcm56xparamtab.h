#pragma once

#include <functional>

#include "bcm56xparamblock.h"
#include "indexbasedbufferitem.h"
#include "namebasedbufferitem.h"

#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QWidget>

class QTableWidget;
class QTreeWidgetItem;
class Ui_Bcm56xForm;

namespace bcm56x
{

class ComboBoxDelegate;

// The switch VLAN page: shows the terminal's model and turns the user's commands into write
// requests for the terminal. It never changes the model.
class Bcm56xParamTab : public QWidget
{
    Q_OBJECT
public:
    Bcm56xParamTab(const bcm56x::Bcm56xParamBlock* model, QWidget* parent);
    ~Bcm56xParamTab() override;

    void addVlan(int vlanID);
    void deleteVlan(int vlanID);
    // Asked first by every button that writes, with the device class and parameter it writes:
    // false when the switch does not take writes now (the check says why). None: always taken.
    void setHostCheck(std::function<bool(const QString&, const QString&)> check) { m_hostCheck = std::move(check); }

    // For the tests.
    Ui_Bcm56xForm* form() const { return ui; }
    bcm56x::ComboBoxDelegate* deleteListDelegate() const { return m_pDeleteDelegate; }
    bool participationChanged() const { return m_bParticipationChanged; }
    bool taggingChanged() const { return m_bTaggingChanged; }
    bool nameChanged() const { return m_bNameChanged; }
    quint32 pvidMask() const { return m_uPvidMask; }
    quint32 acceptFrameMask() const { return m_uAcceptFrameMask; }
    quint32 ingressFilterMask() const { return m_uIngressFilterMask; }

    QString participationText(int value) const { return m_participation.value(value); }
    QString egressRuleText(int value) const { return m_egressRule.value(value); }
    QString acceptFrameText(int value) const { return m_acceptFrame.value(value); }
    QString ingressFilterText(int value) const { return m_ingressFilter.value(value); }

public slots:
    void slotUpdateVlanConfigFields(int tag, int vlanID);
    void slotUpdatePortConfigFields(int tag, int portID);
    void slotUpdateVlanNameFields(int vlanID);
    void slotClearVlan();

    void slotPageChanged(QTreeWidgetItem* item, int column);
    void slotPageVlanChanged(QString text);
    void slotVlanNameChanged(QModelIndex index);
    void slotPortStatusDataChanged(QModelIndex index);
    void slotSelectAllDataChanged(QModelIndex index);
    void slotPortConfigDataChanged(QModelIndex index);
    void slotCreateVlan();
    void slotDeleteVlan();
    void slotVlanConfigSubmit();
    void slotPortConfigSubmit();
    void slotVlanResetConfig();
    void slotSaveConfig();

signals:
    void signalWriteParamByIndex(bcm56x::IndexBasedBufferItem item);
    void signalWriteParamByName(bcm56x::NameBasedBufferItem item);
    void signalWriteParamGroupByIndex(QList<bcm56x::IndexBasedBufferItem> items);
    void signalWriteParamGroupByName(QList<bcm56x::NameBasedBufferItem> items);

private:
    void initHashes();
    void createForm();
    void createDelegates();
    bool updateInterfaceFields(const QString& text);

    int vlanPosition(int vlanID) const;
    int selectedVlanID() const;
    void showVlanPorts(const bcm56x::VlanBlock& block, bool members, bool untagged);
    // The ports in keep (their value unread) go back as the stored text has them.
    bool encodeMask(quint32 mask, quint32 keep, const QByteArray& storedText, QByteArray& octets) const;
    static void setCell(QTableWidget* table, int row, int column, const QString& text);
    static void setBold(QTableWidget* table, int row, int column, bool bold);

    static int valueOf(const QMap<int, QString>& table, const QString& text);
    // False for "Undef" and for a text that names no value.
    static bool knownValue(const QMap<int, QString>& table, const QString& text, int* value);
    static QStringList choices(const QMap<int, QString>& table, const QList<int>& order);

    Ui_Bcm56xForm* ui;
    bcm56x::ComboBoxDelegate* m_pDeleteDelegate;
    const bcm56x::Bcm56xParamBlock* m_pModel;
    QList<bcm56x::IndexBasedBufferItem> m_pendingWrites;
    bool m_bParticipationChanged;
    bool m_bTaggingChanged;
    bool m_bNameChanged;
    quint32 m_uPvidMask;
    quint32 m_uAcceptFrameMask;
    quint32 m_uIngressFilterMask;
    QMap<QTreeWidgetItem*, QWidget*> m_featurePages;
    QMap<int, QString> m_participation;
    QMap<int, QString> m_egressRule;
    QMap<int, QString> m_acceptFrame;
    QMap<int, QString> m_ingressFilter;
    bool hostTakes(const QString& device, const QString& param) const;
    std::function<bool(const QString&, const QString&)> m_hostCheck;
};

} // namespace bcm56x
