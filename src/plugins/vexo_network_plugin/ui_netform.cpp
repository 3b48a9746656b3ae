#include "ui_netform.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QBrush>
#include <QtGui/QFont>
#include <QtGui/QIcon>
#include <QtWidgets/QHeaderView>

namespace
{

const QColor kTitleBlue(174, 217, 249);
const QColor kItemBlue(0, 0, 127);
const QColor kRowTitleGrey(170, 170, 170);

QString tr(const char* text)
{
    return QCoreApplication::translate("NetForm", text);
}

} // namespace

QTableWidget* Ui_NetForm::makeValueTable(QWidget* parent, const char* name, int rows)
{
    QTableWidget* table = new QTableWidget(parent);
    table->setObjectName(QString::fromLatin1(name));
    table->setColumnCount(2);
    table->setRowCount(rows);
    for (int c = 0; c < 2; ++c)
        table->setHorizontalHeaderItem(c, new QTableWidgetItem(QStringLiteral("New Column")));
    QFont bold;
    bold.setBold(true);
    for (int r = 0; r < rows; ++r) {
        table->setVerticalHeaderItem(r, new QTableWidgetItem(QStringLiteral("New Row")));
        QTableWidgetItem* title = new QTableWidgetItem;
        title->setFont(bold);
        title->setForeground(QBrush(Qt::white));
        title->setBackground(QBrush(kRowTitleGrey));
        table->setItem(r, 0, title);
        table->setItem(r, 1, new QTableWidgetItem);
    }
    table->horizontalHeader()->setVisible(false);
    table->verticalHeader()->setVisible(false);
    table->verticalHeader()->setDefaultSectionSize(22);
    table->horizontalHeader()->setDefaultSectionSize(160);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setColumnWidth(0, 160);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setTabKeyNavigation(false);
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    return table;
}

void Ui_NetForm::setRowTitles(QTableWidget* table, const QStringList& titles)
{
    for (int r = 0; r < titles.size() && r < table->rowCount(); ++r)
        if (QTableWidgetItem* item = table->item(r, 0))
            item->setText(titles.at(r));
}

void Ui_NetForm::setupUi(QWidget* form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("NetForm"));
    form->resize(649, 473);

    verticalLayout = new QVBoxLayout(form);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setHorizontalSpacing(5);

    treeWidget = new QTreeWidget(form);
    treeWidget->setObjectName(QStringLiteral("treeWidget"));
    treeWidget->setFixedWidth(150);
    treeWidget->setRootIsDecorated(false);
    treeWidget->setAnimated(true);
    {
        QTreeWidgetItem* header = treeWidget->headerItem();
        QFont font;
        font.setPointSize(10);
        font.setBold(true);
        header->setTextAlignment(0, Qt::AlignCenter);
        header->setFont(0, font);
        header->setForeground(0, QBrush(Qt::black));
        header->setBackground(0, QBrush(kTitleBlue));
        for (int i = 0; i < 4; ++i) {
            QTreeWidgetItem* item = new QTreeWidgetItem(treeWidget);
            QFont itemFont;
            itemFont.setBold(true);
            if (i == 0) {
                itemFont.setPointSize(10);
                itemFont.setUnderline(true);
            }
            item->setFont(0, itemFont);
            item->setForeground(0, QBrush(kItemBlue));
        }
    }
    gridLayout->addWidget(treeWidget, 0, 0, 4, 1);

    table_title = new QTableWidget(form);
    table_title->setObjectName(QStringLiteral("table_title"));
    table_title->setColumnCount(1);
    table_title->setRowCount(1);
    table_title->setHorizontalHeaderItem(0, new QTableWidgetItem(QStringLiteral("New Column")));
    table_title->setVerticalHeaderItem(0, new QTableWidgetItem(QStringLiteral("New Row")));
    {
        QTableWidgetItem* cell = new QTableWidgetItem;
        QFont bold;
        bold.setBold(true);
        cell->setFont(bold);
        cell->setBackground(QBrush(kTitleBlue));
        table_title->setItem(0, 0, cell);
    }
    table_title->setMaximumHeight(25);
    table_title->horizontalHeader()->setVisible(false);
    table_title->horizontalHeader()->setStretchLastSection(true);
    table_title->verticalHeader()->setVisible(false);
    table_title->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_title->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_title->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_title->setSelectionMode(QAbstractItemView::NoSelection);
    gridLayout->addWidget(table_title, 0, 1, 1, 4);

    listWidget = new QListWidget(form);
    listWidget->setObjectName(QStringLiteral("listWidget"));
    listWidget->setFixedWidth(180);
    gridLayout->addWidget(listWidget, 1, 1, 3, 1);

    table_general = makeValueTable(form, "table_general", 3);
    table_general->setFixedHeight(70);
    gridLayout->addWidget(table_general, 1, 2, 1, 3);

    table_othe = makeValueTable(form, "table_othe", 2);
    table_othe->setFixedHeight(48);
    gridLayout->addWidget(table_othe, 2, 2, 1, 3);

    stackedWidget = new QStackedWidget(form);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));

    page = new QWidget();
    page->setObjectName(QStringLiteral("page"));
    verticalLayout_6 = new QVBoxLayout(page);
    verticalLayout_6->setObjectName(QStringLiteral("verticalLayout_6"));
    verticalLayout_6->setContentsMargins(0, 0, 0, 0);
    table_eth = makeValueTable(page, "table_eth", 2);
    table_eth->setMaximumHeight(48);
    verticalLayout_6->addWidget(table_eth);
    verticalSpacer_eth = new QSpacerItem(20, 5, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout_6->addItem(verticalSpacer_eth);
    stackedWidget->addWidget(page);

    page_2 = new QWidget();
    page_2->setObjectName(QStringLiteral("page_2"));
    verticalLayout_5 = new QVBoxLayout(page_2);
    verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));
    verticalLayout_5->setContentsMargins(0, 0, 0, 0);
    table_bridge = makeValueTable(page_2, "table_bridge", 3);
    table_bridge->setMaximumHeight(70);
    verticalLayout_5->addWidget(table_bridge);
    verticalSpacer_bridge = new QSpacerItem(20, 5, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout_5->addItem(verticalSpacer_bridge);
    stackedWidget->addWidget(page_2);

    page_5 = new QWidget();
    page_5->setObjectName(QStringLiteral("page_5"));
    verticalLayout_7 = new QVBoxLayout(page_5);
    verticalLayout_7->setObjectName(QStringLiteral("verticalLayout_7"));
    verticalLayout_7->setContentsMargins(0, 0, 0, 0);
    table_vlan = makeValueTable(page_5, "table_vlan", 2);
    table_vlan->setMaximumHeight(48);
    verticalLayout_7->addWidget(table_vlan);
    verticalSpacer_vlan = new QSpacerItem(20, 5, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout_7->addItem(verticalSpacer_vlan);
    stackedWidget->addWidget(page_5);

    page_6 = new QWidget();
    page_6->setObjectName(QStringLiteral("page_6"));
    verticalLayout_8 = new QVBoxLayout(page_6);
    verticalLayout_8->setObjectName(QStringLiteral("verticalLayout_8"));
    verticalLayout_8->setContentsMargins(0, 0, 0, 0);
    table_o_eth = makeValueTable(page_6, "table_o_eth", 2);
    table_o_eth->setMaximumHeight(48);
    verticalLayout_8->addWidget(table_o_eth);
    table_o_bridge = makeValueTable(page_6, "table_o_bridge", 3);
    table_o_bridge->setMaximumHeight(70);
    verticalLayout_8->addWidget(table_o_bridge);
    table_o_vlan = makeValueTable(page_6, "table_o_vlan", 2);
    table_o_vlan->setMaximumHeight(48);
    verticalLayout_8->addWidget(table_o_vlan);
    stackedWidget->addWidget(page_6);

    gridLayout->addWidget(stackedWidget, 3, 2, 1, 3);

    pbNewConnection = new QPushButton(form);
    pbNewConnection->setObjectName(QStringLiteral("pbNewConnection"));
    pbNewConnection->setIcon(QIcon(QStringLiteral(":/images/images/add.png")));
    gridLayout->addWidget(pbNewConnection, 4, 0, 1, 1);

    pbWrite = new QPushButton(form);
    pbWrite->setObjectName(QStringLiteral("pbWrite"));
    pbWrite->setMinimumWidth(180);
    pbWrite->setIcon(QIcon(QStringLiteral(":/images/images/apply_48x48_green.png")));
    gridLayout->addWidget(pbWrite, 4, 1, 1, 1);

    pbApply = new QPushButton(form);
    pbApply->setObjectName(QStringLiteral("pbApply"));
    pbApply->setMinimumWidth(180);
    pbApply->setIcon(QIcon(QStringLiteral(":/images/images/network_settings.png")));
    gridLayout->addWidget(pbApply, 4, 2, 1, 1);

    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    gridLayout->addItem(horizontalSpacer, 4, 3, 1, 1);

    pbDeleteConnection = new QPushButton(form);
    pbDeleteConnection->setObjectName(QStringLiteral("pbDeleteConnection"));
    pbDeleteConnection->setIcon(QIcon(QStringLiteral(":/images/images/remove.png")));
    gridLayout->addWidget(pbDeleteConnection, 5, 0, 1, 1);

    pbRestore = new QPushButton(form);
    pbRestore->setObjectName(QStringLiteral("pbRestore"));
    pbRestore->setIcon(QIcon(QStringLiteral(":/images/images/reset_blue.png")));
    gridLayout->addWidget(pbRestore, 5, 4, 1, 1);

    verticalLayout->addLayout(gridLayout);
    verticalSpacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout->addItem(verticalSpacer);

    retranslateUi(form);
    stackedWidget->setCurrentIndex(0);
}

void Ui_NetForm::retranslateUi(QWidget* form)
{
    form->setWindowTitle(tr("Form"));
    treeWidget->headerItem()->setText(0, tr("NETWORK"));
    static const char* const kTypes[] = {"Ethernet", "Bridge", "Vlan", "Other"};
    for (int i = 0; i < 4 && i < treeWidget->topLevelItemCount(); ++i)
        treeWidget->topLevelItem(i)->setText(0, tr(kTypes[i]));
    if (QTableWidgetItem* cell = table_title->item(0, 0))
        cell->setText(tr("Interfaces"));

    setRowTitles(table_general, {tr("ipv4address"), tr("ipv4route"), tr("bootproto")});
    setRowTitles(table_othe, {tr("requires"), tr("disabled")});
    setRowTitles(table_eth, {tr("mac address"), tr("mtu")});
    setRowTitles(table_bridge, {tr("host"), tr("spanning tree protocol"), tr("bridge forward delay")});
    setRowTitles(table_vlan, {tr("vlan id"), tr("host")});
    setRowTitles(table_o_eth, {tr("mac address"), tr("mtu")});
    setRowTitles(table_o_bridge, {tr("host"), tr("spanning tree protocol"), tr("bridge forward delay")});
    setRowTitles(table_o_vlan, {tr("vlan id"), tr("type")});

    pbNewConnection->setText(tr("New connection"));
    pbWrite->setText(tr("Write"));
    pbApply->setText(tr("Apply"));
    pbDeleteConnection->setText(tr("Delete connection"));
    pbRestore->setText(tr("Restore"));
}
