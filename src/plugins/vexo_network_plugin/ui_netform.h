#pragma once

#include <QtCore/QVariant>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

// The widgets of the network page. Holds no behaviour: the page makes every connection.
class Ui_NetForm
{
public:
    QVBoxLayout* verticalLayout = nullptr;
    QGridLayout* gridLayout = nullptr;
    QTreeWidget* treeWidget = nullptr;
    QTableWidget* table_title = nullptr;
    QListWidget* listWidget = nullptr;
    QTableWidget* table_general = nullptr;
    QTableWidget* table_othe = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QWidget* page = nullptr;
    QVBoxLayout* verticalLayout_6 = nullptr;
    QTableWidget* table_eth = nullptr;
    QSpacerItem* verticalSpacer_eth = nullptr;
    QWidget* page_2 = nullptr;
    QVBoxLayout* verticalLayout_5 = nullptr;
    QTableWidget* table_bridge = nullptr;
    QSpacerItem* verticalSpacer_bridge = nullptr;
    QWidget* page_5 = nullptr;
    QVBoxLayout* verticalLayout_7 = nullptr;
    QTableWidget* table_vlan = nullptr;
    QSpacerItem* verticalSpacer_vlan = nullptr;
    QWidget* page_6 = nullptr;
    QVBoxLayout* verticalLayout_8 = nullptr;
    QTableWidget* table_o_eth = nullptr;
    QTableWidget* table_o_bridge = nullptr;
    QTableWidget* table_o_vlan = nullptr;
    QPushButton* pbNewConnection = nullptr;
    QPushButton* pbWrite = nullptr;
    QPushButton* pbApply = nullptr;
    QSpacerItem* horizontalSpacer = nullptr;
    QPushButton* pbDeleteConnection = nullptr;
    QPushButton* pbRestore = nullptr;
    QSpacerItem* verticalSpacer = nullptr;

    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

private:
    static QTableWidget* makeValueTable(QWidget* parent, const char* name, int rows);
    static void setRowTitles(QTableWidget* table, const QStringList& titles);
};

namespace Ui
{
class NetForm : public Ui_NetForm
{
};
} // namespace Ui
