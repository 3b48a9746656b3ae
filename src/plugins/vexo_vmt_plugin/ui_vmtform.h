#pragma once

// The DSLAM box form, built in code: navigation tree and "Save config" on the left, a stack of
// ten pages of small label/value tables on the right. A plain structure of widget pointers;
// deleting it deletes no widget.

class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTableWidget;
class QToolButton;
class QTreeWidget;
class QVBoxLayout;
class QWidget;

class Ui_VmtForm
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QHBoxLayout* horizontalLayout = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QTreeWidget* treeWidget = nullptr;
    QPushButton* pbSaveConfig = nullptr;
    QStackedWidget* stackedWidget = nullptr;

    QWidget* profile_pvc_page = nullptr;
    QWidget* profile_mac_page = nullptr;
    QWidget* profile_portqos_page = nullptr;
    QWidget* profile_vlan_page = nullptr;
    QWidget* profile_multicast_page = nullptr;
    QWidget* uplink_page = nullptr;
    QWidget* context_dslam_page = nullptr;
    QWidget* dslam_bridge_page = nullptr;
    QWidget* interface_atm_page = nullptr;
    QWidget* interface_aal5_page = nullptr;
    QScrollArea* scrollArea = nullptr;
    QScrollArea* scrollArea_2 = nullptr;
    QWidget* scrollAreaWidgetContents = nullptr;
    QWidget* scrollAreaWidgetContents_2 = nullptr;

    QLabel* profile_pvc_label_page = nullptr;
    QLabel* profile_mac_label_page = nullptr;
    QLabel* profile_qos_label_page = nullptr;
    QLabel* profile_vlan_label_page = nullptr;
    QLabel* profile_multicast_label_page = nullptr;
    QLabel* uplink_label_page = nullptr;
    QLabel* context_dslam_label_page = nullptr;
    QLabel* bridge_label_page = nullptr;
    QLabel* atm0_label_page = nullptr;
    QLabel* aal5_label_page = nullptr;

    QToolButton* previousAtmToolButton = nullptr;
    QToolButton* nextAtmToolButton = nullptr;
    QToolButton* previousAal5ToolButton = nullptr;
    QToolButton* nextAal5ToolButton = nullptr;

    // Profile pages.
    QTableWidget* profile_pvc_table = nullptr;
    QTableWidget* create_profile_pvc_table = nullptr;
    QTableWidget* profile_pvc_create_button_table = nullptr;
    QTableWidget* profile_mac_table = nullptr;
    QTableWidget* create_profile_mac_table = nullptr;
    QTableWidget* profile_mac_create_button_table = nullptr;
    QTableWidget* profile_qos_table = nullptr;
    QTableWidget* create_profile_qos_table = nullptr;
    QTableWidget* profile_qos_create_button_table = nullptr;
    QTableWidget* profile_vlan_table = nullptr;
    QTableWidget* create_profile_vlan_table = nullptr;
    QTableWidget* profile_vlan_create_button_table = nullptr;
    QTableWidget* profile_multicast_table = nullptr;
    QTableWidget* create_profile_multicast_table = nullptr;
    QTableWidget* profile_multicast_create_button_table = nullptr;

    // Uplink page.
    QTableWidget* uplink_table_title = nullptr;
    QTableWidget* uplink_table_discription = nullptr;
    QTableWidget* uplink_table_qos = nullptr;
    QTableWidget* uplink_table_autoneg = nullptr;
    QTableWidget* uplink_table_speed = nullptr;
    QTableWidget* uplink_table_loop = nullptr;
    QTableWidget* uplink_table_interface = nullptr;
    QTableWidget* uplink_table_state = nullptr;

    // Context page.
    QTableWidget* context_dslam_ltable_title = nullptr;
    QTableWidget* context_dslam_setup_table = nullptr;
    QTableWidget* context_dslam_setup_table_2 = nullptr;
    QTableWidget* context_dslam_lookup_table_title = nullptr;
    QTableWidget* context_dslam_lookup_eoa_table = nullptr;
    QTableWidget* context_dslam_lookup_aoe_table = nullptr;
    QTableWidget* context_dslam_lookup_aal5_table = nullptr;
    QTableWidget* context_dslam_reassembly_table_title = nullptr;
    QTableWidget* context_dslam_table_reassembly = nullptr;
    QTableWidget* context_dslam_igmp_table_title = nullptr;
    QTableWidget* context_dslam_table_igmp = nullptr;
    QTableWidget* context_dslam_uplink_table_title = nullptr;
    QTableWidget* context_dslam_table_uplink = nullptr;
    QTableWidget* context_dslam_table_uplink_2 = nullptr;
    QTableWidget* context_dslam_atm_table_title = nullptr;
    QTableWidget* context_dslam_table_atm = nullptr;

    // Bridge page.
    QTableWidget* bridge_table_title = nullptr;
    QTableWidget* dslam_bridge_table_discription = nullptr;
    QTableWidget* bridge_promisc_config_table = nullptr;
    QTableWidget* bridge_stp_table_title = nullptr;
    QTableWidget* bridge_stp_config_table = nullptr;
    QTableWidget* create_interface_com_table = nullptr;
    QTableWidget* create_interface_com_button = nullptr;

    // ATM page.
    QTableWidget* atm0_table_title = nullptr;
    QTableWidget* atm_table_discription = nullptr;
    QTableWidget* atm0_table_qos = nullptr;
    QTableWidget* atm0_state_config_table = nullptr;
    QTableWidget* create_interface_aal5_table = nullptr;
    QTableWidget* create_interface_aal5_button = nullptr;

    // AAL5 page.
    QTableWidget* aal5_table_title = nullptr;
    QTableWidget* aal5_description_table = nullptr;
    QTableWidget* aal5_bind_interface_bind_table = nullptr;
    QTableWidget* aal5_config_table = nullptr;
    QTableWidget* aal5_pvc_config_table = nullptr;
    QTableWidget* aal5_state_config_table = nullptr;
    QTableWidget* eoa_table_title = nullptr;
    QTableWidget* eoa_description_table = nullptr;
    QTableWidget* aal5_bind_interface_config_table = nullptr;
    QTableWidget* aal5_vmod_config_table = nullptr;
    QTableWidget* eoa_priority_config_table = nullptr;
    QTableWidget* eoa_config_table = nullptr;
    QTableWidget* eoa_state_config_table = nullptr;
    QTableWidget* acl_table_title = nullptr;
    QTableWidget* acl_config_table = nullptr;
    QTableWidget* dhcp_table_title = nullptr;
    QTableWidget* dhcp_config_table = nullptr;
    QTableWidget* pppoe_table_title = nullptr;
    QTableWidget* pppoe_config_table = nullptr;
};

namespace Ui
{
class VmtForm : public Ui_VmtForm
{
};
} // namespace Ui
