#pragma once

// The switch VLAN page's widget tree, written in code in the shape a form generator gives:
// pointers only, setupUi builds, retranslateUi sets the texts in the context "Bcm56xForm".

class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpacerItem;
class QStackedWidget;
class QTableWidget;
class QTreeWidget;
class QVBoxLayout;
class QWidget;

class Ui_Bcm56xForm
{
public:
    QGridLayout* gridLayout;
    QTreeWidget* tree_widget_features;
    QTreeWidget* tree_widget_interfaces;
    QStackedWidget* stackedWidget;
    // page 0
    QWidget* page_interface;
    QVBoxLayout* verticalLayout_3;
    QTableWidget* table_interface_title;
    QFrame* frame_2;
    QGridLayout* gridLayout_3;
    QLabel* label_6;
    QLabel* label_ingress_filter;
    QLabel* label_2;
    QLabel* label_5;
    QLabel* label_accept_frames;
    QTableWidget* table_vlan_settings;
    QLabel* label_ingress_rule;
    QLabel* label_4;
    QSpacerItem* verticalSpacer;
    // page 1
    QWidget* page_vlan_status;
    QVBoxLayout* verticalLayout_4;
    QTableWidget* tableWidget_3;
    QFrame* frame_3;
    QVBoxLayout* verticalLayout_10;
    QTableWidget* table_vlan_status;
    QSpacerItem* verticalSpacer_2;
    // page 2
    QWidget* page_vlan_create_delete;
    QVBoxLayout* verticalLayout;
    QTableWidget* tableWidget_2;
    QFrame* frame_4;
    QVBoxLayout* verticalLayout_11;
    QTableWidget* table_vlan_create;
    QTableWidget* table_vlan_delete;
    QSpacerItem* verticalSpacer_3;
    // page 3
    QWidget* page_vlan_config;
    QVBoxLayout* verticalLayout_12;
    QTableWidget* tableWidget;
    QFrame* frame_5;
    QGridLayout* gridLayout_2;
    QLabel* label;
    QSpacerItem* horizontalSpacer;
    QComboBox* cmb_vlan_id;
    QScrollArea* scrollArea_VLAN_config;
    QWidget* scrollAreaWidgetContents;
    QVBoxLayout* verticalLayout_2;
    QTableWidget* table_vlan_name;
    QTableWidget* table_vlan_select_all;
    QTableWidget* table_vlan_port_status;
    QTableWidget* table_vlan_submit;
    // page 4
    QWidget* page_port_config;
    QVBoxLayout* verticalLayout_5;
    QTableWidget* tableWidget_4;
    QFrame* frame_6;
    QVBoxLayout* verticalLayout_13;
    QScrollArea* scrollArea;
    QWidget* scrollAreaWidgetContents_2;
    QVBoxLayout* verticalLayout_6;
    QTableWidget* table_port_config;
    QTableWidget* table_port_submit;
    // page 5
    QWidget* page_reset_config;
    QVBoxLayout* verticalLayout_7;
    QTableWidget* tableWidget_5;
    QFrame* frame;
    QVBoxLayout* verticalLayout_8;
    QLabel* label_3;
    QTableWidget* table_vlan_reset;
    QSpacerItem* verticalSpacer_4;
    // page 6
    QWidget* page;
    QVBoxLayout* verticalLayout_9;
    QTableWidget* tableWidget_6;
    QFrame* frame_1;

    QPushButton* button_save_config;

    void setupUi(QWidget* Bcm56xForm);
    void retranslateUi(QWidget* Bcm56xForm);
};

namespace Ui
{
class Bcm56xForm : public Ui_Bcm56xForm
{
};
} // namespace Ui
