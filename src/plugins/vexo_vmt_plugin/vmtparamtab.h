#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace kit { class ComboBoxDelegate; }
class QAbstractItemModel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class QTreeWidgetItem;
class Ui_VmtForm;

namespace vmt
{

class VmtPlugin;

// The page logic of the DSLAM terminal: builds the form on the plug-in widget, shows the
// plug-in's cached values, follows the navigation tree and turns committed cell edits into
// parameter writes. Everything visible belongs to the plug-in widget.
class VmtParamTab : public QWidget
{
    Q_OBJECT
public:
    explicit VmtParamTab(QWidget* parent);
    ~VmtParamTab() override;

    void createRep(VmtPlugin* plugin);

    Ui_VmtForm* form() const { return m_pUi; }
    kit::ComboBoxDelegate* profilePvcDelegate() const { return m_profilePvcDelegate; }
    kit::ComboBoxDelegate* profileMacDelegate() const { return m_profileMacDelegate; }
    kit::ComboBoxDelegate* profileQosDelegate() const { return m_profileQosDelegate; }
    kit::ComboBoxDelegate* profileVlanDelegate() const { return m_profileVlanDelegate; }
    QPushButton* createProfilePvcButton() const { return m_pbCreateProfilePvc; }
    QPushButton* createProfileMacButton() const { return m_pbCreateProfileMac; }
    QPushButton* createProfileQosButton() const { return m_pbCreateProfileQos; }
    QPushButton* createProfileVlanButton() const { return m_pbCreateProfileVlan; }
    QPushButton* createProfileMulticastButton() const { return m_pbCreateProfileMulticast; }
    QPushButton* createInterfaceAal5Button() const { return m_pbCreateInterfaceAal5; }
    // The port of the ATM page on screen; -1 when none is.
    int shownAtmPort() const;

    // Edits and list commands need both this terminal's connection and the user's right; each
    // change of either re-evaluates the flag that the delegates and commands read.
    void setConnected(bool connected);
    bool isEditingAllowed() const { return m_iEditing != 0; }

    // Page views and value display; the plug-in calls them as values arrive.
    void resetVisibleFlag();
    void toggled_pvc_config_page();
    void toggled_mac_config_page();
    void toggled_qos_config_page();
    void toggled_vlan_config_page();
    void toggled_uplink_config_page(int uplink);
    void toggled_atm_config_page(int atmKey, bool listOnly);
    void toggled_aal5_config_page(int key);
    void toggled_bridge_config_page();
    void toggled_dslam_config_page();

    void updateContextDslamData(int tag, int value);
    void updateContextDslamData(int tag, const QString& text);
    void updateDslamBridgeData(int tag, int value);
    void updateDslamBridgeData(int tag, const QString& text);
    void updateUplinkData(int tag, int value);
    void updateUplinkData(int tag, const QString& text);
    void updateCommData(int tag, const QString& text);
    void updateAtmData(int tag, int value);
    void updateAtmData(int tag, const QString& text);
    void updateAal5Data(int tag, int value);
    void updateAal5Data(int tag, const QString& text);
    void updatePvcData(int key, int tag, int value);
    void updatePvcData(int key, const QString& text);
    void updateMacData(int key, int tag, const QString& text);
    void updateVlanData(int key, int tag, int value);
    void updateVlanData(int key, const QString& text);
    void updatePortQosData(int key, int tag, int value);
    void updatePortQosData(int key, int tag, const QString& text);
    void updateMulticastData(int key, int tag, int value);
    void updateMulticastData(int key, int tag, const QString& text);

public slots:
    void pageChanged(QTreeWidgetItem* currentItem, QTreeWidgetItem*);
    void writeParam(const QTableWidgetItem* item, QString& name);
    void createWriteQuery(QAbstractItemModel* model, int row, int column);
    void gotoAtmInterface();
    void nextIface();
    void previousIface();
    void queryDeleteInterfaceAal5();
    void quieryCreateInterfaceAal5();
    void createInterfaceAal5(int devNum);
    void deleteInterfaceAal5(int devNum);
    void gotoInterfaceAal5();
    void queryCreateProfilePvc();
    void queryDeleteProfilePvc();
    void createProfilePvc(int devNum);
    void deleteProfilePvc();
    void fillProfilePvcDelegate();
    void queryCreateProfileMac();
    void queryDeleteProfileMac();
    void queryResetProfileMac();
    void createProfileMac(int devNum);
    void deleteProfileMac();
    void fillProfileMacDelegate();
    void queryCreateProfileVlan();
    void queryDeleteProfileVlan();
    void createProfileVlan(int devNum);
    void deleteProfileVlan();
    void fillProfileVlanDelegate();
    void queryCreateProfileQos();
    void queryDeleteProfileQos();
    void createProfileQos(int devNum);
    void deleteProfileQos();
    void fillProfileQosDelegate();
    void queryCreateProfileMulticast();
    void createProfileMulticast(int devNum);
    void queryDeleteProfileMulticast();
    void deleteProfileMulticast();
    void slotSaveConfig();
    void checkForCapability();

private:
    enum ProfileKind { KindPvc, KindMac, KindQos, KindVlan, KindMulticast };

    void createWidget();
    void createTable();
    void createDelegate();
    void updateTableSize(QWidget* container);
    void fitColumns();
    void setRowItemsFlag(QTableWidget* table);
    void setColumnItemsFlag(QTableWidget* table);

    void fillCells(int page, void* record);
    void showNumber(int page, int tag, int value);
    void showText(int page, int tag, const QString& text);
    QTableWidget* listTable(ProfileKind kind) const;
    QPushButton* createButton(ProfileKind kind) const;
    void createProfileRow(ProfileKind kind, int devNum);
    void deleteProfileRow(ProfileKind kind);
    void rebuildProfileList(ProfileKind kind);
    // The name of a profile on screen; a changed one rebuilds the kind's list.
    void showProfileName(ProfileKind kind, int key, const QString& text);
    void showProfileCell(ProfileKind kind, int key, int tag, const QString& text);
    void refreshNameList(ProfileKind kind);
    void queryDeleteProfile(ProfileKind kind);
    int senderRow() const;
    bool writeCommand(const QString& param, const QString& text);
    // Writes a list command, or says why it was not sent.
    bool sendCommand(const QString& param, const QString& text);
    // False when a field is refused (with a message naming its label); the caller then shows its
    // dialog again with what was typed.
    bool sendCreate(const QString& param, const QStringList& fields, const QStringList& labels);
    // Logs the refusal of a command and tells the user.
    void refuseCommand(const QString& text);
    // True when edits and commands are not taken now; a missing connection is told.
    bool editingRefused();
    void updateEditing();
    // Whether item is the AAL5 group (key 0) or one of its interfaces (the key it carries): an
    // interface is known by its place, not by its name, which the box's user chose.
    bool aal5KeyOf(const QTreeWidgetItem* item, int* key) const;
    void showAal5Page(QTreeWidgetItem* currentItem, int key);
    void setProfileNames(kit::ComboBoxDelegate* member, const QStringList& names);
    void installProfileDelegate(kit::ComboBoxDelegate*& member, QTableWidget* first, int firstColumn,
                                QTableWidget* second, int secondColumn);

    Ui_VmtForm* m_pUi;
    VmtPlugin* m_pPlugin;
    kit::ComboBoxDelegate* m_profilePvcDelegate;
    kit::ComboBoxDelegate* m_profileMacDelegate;
    kit::ComboBoxDelegate* m_profileQosDelegate;
    kit::ComboBoxDelegate* m_profileVlanDelegate;
    QPushButton* m_pbCreateProfilePvc;
    QPushButton* m_pbCreateProfileMac;
    QPushButton* m_pbCreateProfileQos;
    QPushButton* m_pbCreateProfileVlan;
    QPushButton* m_pbCreateProfileMulticast;
    QPushButton* m_pbCreateInterfaceAal5;
    // The port of the last ATM page shown.
    int m_iShownAtmPort = 0;
    // The profile names last shown, by kind and key: a change lays the list out anew.
    QHash<int, QString> m_shownProfileNames[5];
    bool m_bConnected;
    bool m_bManagement;
    int m_iEditing;
    QHash<kit::ComboBoxDelegate*, kit::ComboBoxDelegate*> m_profileTwins;
};

} // namespace vmt
