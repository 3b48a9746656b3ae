#include "ui_vmtform.h"

#include <QAbstractItemView>
#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStringList>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{

enum Kind {
    Title,       // one blue cell
    LabelCol,    // column 0 grey labels
    LabelCol180, // the same on a lighter grey
    LabelRow,    // row 0 blue labels
    LabelBoth,   // row 0 blue, column 0 of the other rows grey
    Sample,      // row 0 blue labels, column 0 grey, sample values in the other rows
    List,        // no items
    Buttons      // empty items
};

enum Edit { NoEdit, EditKeys, EditAnyKey };

// Containers: the ten pages by index, with 6 and 9 standing for the scrolled contents.
struct TableDesc {
    QTableWidget* Ui_VmtForm::*member;
    const char* name;
    int page;
    int rows;
    int columns;
    Kind kind;
    Edit edit;
    const char* labels; // "|" between cells
    const char* more;   // LabelBoth: the column labels; Sample: rows ";", cells "|"
};

#define T(m) &Ui_VmtForm::m, #m
const TableDesc kTables[] = {
    {T(profile_pvc_table), 0, 2, 3, Sample, NoEdit, "Name|VPI|VCI", "default|8|35"},
    {T(create_profile_pvc_table), 0, 0, 4, List, EditKeys, "", ""},
    {T(profile_pvc_create_button_table), 0, 1, 3, Buttons, NoEdit, "", ""},
    {T(profile_mac_table), 1, 2, 2, Sample, NoEdit, "Name|MAC Address", "default|11:22:33:44:58"},
    {T(create_profile_mac_table), 1, 0, 4, List, EditKeys, "", ""},
    {T(profile_mac_create_button_table), 1, 1, 3, Buttons, NoEdit, "", ""},
    {T(profile_qos_table), 2, 2, 4, Sample, NoEdit, "Name|Prio 0|Prio 1|Prio2", "default|25|25|25"},
    {T(create_profile_qos_table), 2, 0, 5, List, EditKeys, "", ""},
    {T(profile_qos_create_button_table), 2, 1, 3, Buttons, NoEdit, "", ""},
    {T(profile_vlan_table), 3, 2, 3, Sample, NoEdit, "Name|ID|Priority", "default|4095|0"},
    {T(create_profile_vlan_table), 3, 0, 4, List, EditKeys, "", ""},
    {T(profile_vlan_create_button_table), 3, 1, 3, Buttons, NoEdit, "", ""},
    {T(profile_multicast_table), 4, 3, 4, Sample, NoEdit, "Name|IP Address|Vlan|State",
     "default|224.0.0.1|no|no shutdown;broadcast|||no shutdown"},
    {T(create_profile_multicast_table), 4, 0, 5, List, EditKeys, "", ""},
    {T(profile_multicast_create_button_table), 4, 1, 3, Buttons, NoEdit, "", ""},

    {T(uplink_table_title), 5, 1, 1, Title, NoEdit, "Configure", ""},
    {T(uplink_table_discription), 5, 1, 2, LabelCol, EditKeys, "Description", ""},
    {T(uplink_table_qos), 5, 2, 2, LabelCol, EditKeys, "Port QoS|Qos Buffer", ""},
    {T(uplink_table_autoneg), 5, 1, 2, LabelCol180, EditKeys, "Autonegotiation", ""},
    {T(uplink_table_speed), 5, 2, 3, LabelRow, EditKeys, "Speed|Duplex|Flow Ctrl", ""},
    {T(uplink_table_loop), 5, 1, 2, LabelCol, EditKeys, "Loop", ""},
    {T(uplink_table_interface), 5, 1, 3, LabelCol, EditKeys, "Interface listen", ""},
    {T(uplink_table_state), 5, 1, 2, LabelCol, EditKeys, "State", ""},

    {T(context_dslam_ltable_title), 6, 1, 1, Title, NoEdit, "Configure", ""},
    {T(context_dslam_setup_table), 6, 4, 2, LabelCol, EditKeys,
     "Vlan Awereness|Stacked Awereness|AAL5 Security|ARP Flood Filter", ""},
    {T(context_dslam_setup_table_2), 6, 2, 2, LabelRow, EditKeys, "Aging Time|Supervision Thresh", ""},
    {T(context_dslam_lookup_table_title), 6, 1, 1, Title, NoEdit, "Configure lookup", ""},
    {T(context_dslam_lookup_eoa_table), 6, 3, 4, LabelBoth, EditKeys, "EoA|MAC|VLAN|PRIO",
     "Upstream|Downstream"},
    {T(context_dslam_lookup_aoe_table), 6, 2, 4, LabelBoth, EditKeys, "AoE|MAC|VLAN|Eth Type", "Downstream"},
    {T(context_dslam_lookup_aal5_table), 6, 1, 2, LabelCol, EditKeys, "AAL5", ""},
    {T(context_dslam_reassembly_table_title), 6, 1, 1, Title, NoEdit, "Configure reassembly", ""},
    {T(context_dslam_table_reassembly), 6, 2, 4, LabelRow, EditKeys, "Overall|Specific|Frame Len|Timeout",
     ""},
    {T(context_dslam_igmp_table_title), 6, 1, 1, Title, NoEdit, "Configure IGMP", ""},
    {T(context_dslam_table_igmp), 6, 2, 3, LabelRow, EditKeys, "Snooping timeout|Query timeout|Query IP", ""},
    {T(context_dslam_uplink_table_title), 6, 1, 1, Title, NoEdit, "Configure uplink", ""},
    {T(context_dslam_table_uplink), 6, 2, 4, LabelRow, EditKeys,
     "Priority|Max frame|Pause frame 0|Pause frame 1", ""},
    {T(context_dslam_table_uplink_2), 6, 3, 2, LabelCol, EditKeys,
     "Autonegotiation|Output tristate|Hot stand by", ""},
    {T(context_dslam_atm_table_title), 6, 1, 1, Title, NoEdit, "Configure ATM", ""},
    {T(context_dslam_table_atm), 6, 2, 2, LabelCol, EditKeys, "Loop|ATM", ""},

    {T(bridge_table_title), 7, 1, 1, Title, NoEdit, "Configure", ""},
    {T(dslam_bridge_table_discription), 7, 1, 2, LabelCol, EditKeys, "Description", ""},
    {T(bridge_promisc_config_table), 7, 1, 2, LabelCol, EditKeys, "Promisc", ""},
    {T(bridge_stp_table_title), 7, 1, 1, Title, NoEdit, "Configure STP", ""},
    {T(bridge_stp_config_table), 7, 2, 5, LabelRow, EditKeys,
     "State|Max Age|Hello Time|Forward Delay|Priority", ""},
    {T(create_interface_com_table), 7, 2, 2, LabelCol, NoEdit, "Name|Name", ""},
    {T(create_interface_com_button), 7, 1, 3, Buttons, NoEdit, "", ""},

    {T(atm0_table_title), 8, 1, 1, Title, NoEdit, "Configure", ""},
    {T(atm_table_discription), 8, 1, 2, LabelCol, EditKeys, "Description", ""},
    {T(atm0_table_qos), 8, 2, 2, LabelCol, EditKeys, "Port QoS|Qos Buffer", ""},
    {T(atm0_state_config_table), 8, 1, 2, LabelCol, EditAnyKey, "State", ""},
    {T(create_interface_aal5_table), 8, 1, 4, LabelRow, EditKeys, "Name|Profile PVC||", ""},
    {T(create_interface_aal5_button), 8, 1, 3, Buttons, NoEdit, "", ""},

    {T(aal5_table_title), 9, 1, 1, Title, NoEdit, "Configure aal5", ""},
    {T(aal5_description_table), 9, 1, 2, LabelCol, EditKeys, "Description", ""},
    {T(aal5_bind_interface_bind_table), 9, 1, 3, LabelCol, EditKeys, "Interface bind", ""},
    {T(aal5_config_table), 9, 2, 4, LabelRow, EditKeys, "Mode|FCS|Priority|Accounting", ""},
    {T(aal5_pvc_config_table), 9, 1, 2, LabelCol, EditKeys, "PVC", ""},
    {T(aal5_state_config_table), 9, 1, 2, LabelCol, EditKeys, "State", ""},
    {T(eoa_table_title), 9, 1, 1, Title, NoEdit, "Configure EoA", ""},
    {T(eoa_description_table), 9, 1, 2, LabelCol, EditKeys, "Description", ""},
    {T(aal5_bind_interface_config_table), 9, 1, 3, LabelCol, EditKeys, "Interface listen", ""},
    {T(aal5_vmod_config_table), 9, 1, 2, LabelCol, EditKeys, "Vmod", ""},
    {T(eoa_priority_config_table), 9, 2, 2, LabelRow, EditKeys, "Config Priority|Preserve Priority", ""},
    {T(eoa_config_table), 9, 5, 2, LabelCol, EditKeys,
     "ARP Flood Rate|Learning|Mapping|Autentification|Us filtering", ""},
    {T(eoa_state_config_table), 9, 1, 2, LabelCol, EditKeys, "State", ""},
    {T(acl_table_title), 9, 1, 1, Title, NoEdit, "Configure ACL", ""},
    {T(acl_config_table), 9, 3, 2, LabelCol, EditKeys, "ACL|VLAN|Priority", ""},
    {T(dhcp_table_title), 9, 1, 1, Title, NoEdit, "Configure DHCP", ""},
    {T(dhcp_config_table), 9, 2, 2, LabelCol, EditKeys, "DHCP Relay|MTU", ""},
    {T(pppoe_table_title), 9, 1, 1, Title, NoEdit, "Configure PPPoE", ""},
    {T(pppoe_config_table), 9, 2, 2, LabelCol, EditKeys, "PPPoE Relay|MTU", ""},
};
#undef T

const char* const kTreeTop[] = {"Profile", "Uplink", "Context DSLAM", "DSLAM Bridge", "ATM", "AAL5"};
const char* const kTreeProfiles[] = {"Profile PVC", "Profile MAC", "Profile Port QoS", "Profile VLAN",
                                     "Profile Multicast"};
const char* const kTreeUplinks[] = {"uplink 0", "uplink 1"};
const char* const kPageTitles[] = {
    "Profile PVC", "Profile MAC",   "Profile Port QoS", "Profile VLAN", "Profile Multicast",
    "Uplink 0",    "Context DSLAM", "DSLAM Bridge",     "ATM0",         "AAL5_0_0"};

QString tr(const char* text)
{
    return QCoreApplication::translate("VmtForm", text);
}

QTableWidgetItem* labelItem(const QColor& background, bool white)
{
    auto* item = new QTableWidgetItem;
    QFont font;
    font.setBold(true);
    font.setWeight(QFont::Bold);
    item->setFont(font);
    item->setBackground(QBrush(background, Qt::SolidPattern));
    if (white) {
        // A solid brush: a brush without a style draws no colour of its own, and the label's
        // text came out grey on grey.
        item->setForeground(QBrush(QColor(255, 255, 255), Qt::SolidPattern));
    }
    return item;
}

const QColor kBlue(174, 217, 249);
const QColor kGrey(170, 170, 170);
const QColor kGrey180(180, 180, 180);

void fillItems(QTableWidget* table, const TableDesc& d)
{
    switch (d.kind) {
    case Title:
        table->setItem(0, 0, labelItem(kBlue, false));
        break;
    case LabelCol:
    case LabelCol180:
        for (int r = 0; r < d.rows; ++r)
            table->setItem(r, 0, labelItem(d.kind == LabelCol ? kGrey : kGrey180, true));
        break;
    case LabelRow:
        for (int c = 0; c < d.columns; ++c)
            table->setItem(0, c, labelItem(kBlue, false));
        break;
    case LabelBoth:
    case Sample:
        for (int c = 0; c < d.columns; ++c)
            table->setItem(0, c, labelItem(kBlue, false));
        for (int r = 1; r < d.rows; ++r) {
            table->setItem(r, 0, labelItem(kGrey, true));
            if (d.kind != Sample)
                continue;
            // A further fixed row (the multicast broadcast one) has items only where it has text.
            const QStringList sample =
                QString::fromLatin1(d.more).split(QLatin1Char(';')).value(r - 1).split(QLatin1Char('|'));
            for (int c = 1; c < d.columns; ++c)
                if (r == 1 || !sample.value(c).isEmpty())
                    table->setItem(r, c, new QTableWidgetItem);
        }
        break;
    case List:
        break;
    case Buttons:
        for (int c = 0; c < d.columns; ++c)
            table->setItem(0, c, new QTableWidgetItem);
        break;
    }
}

void setText(QTableWidget* table, int row, int column, const QString& text)
{
    if (QTableWidgetItem* item = table->item(row, column))
        item->setText(text);
}

void translateTable(QTableWidget* table, const TableDesc& d)
{
    const QStringList labels = QString::fromLatin1(d.labels).split(QLatin1Char('|'));
    switch (d.kind) {
    case Title:
        setText(table, 0, 0, tr(d.labels));
        break;
    case LabelCol:
    case LabelCol180:
        for (int r = 0; r < labels.size(); ++r)
            setText(table, r, 0, tr(labels.at(r).toLatin1().constData()));
        break;
    case LabelRow:
    case LabelBoth:
    case Sample: {
        for (int c = 0; c < labels.size(); ++c)
            if (!labels.at(c).isEmpty())
                setText(table, 0, c, tr(labels.at(c).toLatin1().constData()));
        if (d.kind == LabelBoth) {
            const QStringList rows = QString::fromLatin1(d.more).split(QLatin1Char('|'));
            for (int r = 0; r < rows.size(); ++r)
                setText(table, r + 1, 0, tr(rows.at(r).toLatin1().constData()));
        } else if (d.kind == Sample) {
            const QStringList rows = QString::fromLatin1(d.more).split(QLatin1Char(';'));
            for (int r = 0; r < rows.size(); ++r) {
                const QStringList cells = rows.at(r).split(QLatin1Char('|'));
                for (int c = 0; c < cells.size(); ++c)
                    if (!cells.at(c).isEmpty())
                        setText(table, r + 1, c, tr(cells.at(c).toLatin1().constData()));
            }
        }
        break;
    }
    case List:
    case Buttons:
        break;
    }
}

QToolButton* navButton(QWidget* parent, const char* name, const char* icon)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setIcon(QIcon(QLatin1String(icon)));
    return b;
}

} // namespace

void Ui_VmtForm::setupUi(QWidget* form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("VmtForm"));
    horizontalLayout = new QHBoxLayout(form);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    verticalLayout = new QVBoxLayout;
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    treeWidget = new QTreeWidget(form);
    treeWidget->setObjectName(QStringLiteral("treeWidget"));
    treeWidget->setMaximumWidth(200);
    treeWidget->setRootIsDecorated(false);
    treeWidget->setSortingEnabled(false);
    treeWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    treeWidget->setColumnCount(1);
    // Solid, or the children are drawn in the palette's black.
    const QBrush childBrush(QColor(0, 85, 255), Qt::SolidPattern);
    for (int i = 0; i < 6; ++i) {
        auto* top = new QTreeWidgetItem(treeWidget);
        int children = 0;
        if (i == 0)
            children = 5;
        else if (i == 1)
            children = 2;
        else if (i == 4)
            children = 16;
        for (int c = 0; c < children; ++c) {
            auto* child = new QTreeWidgetItem(top);
            child->setForeground(0, childBrush);
        }
    }
    verticalLayout->addWidget(treeWidget);
    pbSaveConfig = new QPushButton(form);
    pbSaveConfig->setObjectName(QStringLiteral("pbSaveConfig"));
    verticalLayout->addWidget(pbSaveConfig);
    horizontalLayout->addLayout(verticalLayout);

    stackedWidget = new QStackedWidget(form);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    horizontalLayout->addWidget(stackedWidget);

    QWidget** pages[] = {&profile_pvc_page,   &profile_mac_page,       &profile_portqos_page,
                         &profile_vlan_page,  &profile_multicast_page, &uplink_page,
                         &context_dslam_page, &dslam_bridge_page,      &interface_atm_page,
                         &interface_aal5_page};
    const char* const pageNames[] = {"profile_pvc_page",   "profile_mac_page",       "profile_portqos_page",
                                     "profile_vlan_page",  "profile_multicast_page", "uplink_page",
                                     "context_dslam_page", "dslam_bridge_page",      "interface_atm_page",
                                     "interface_aal5_page"};
    QLabel** labels[] = {&profile_pvc_label_page,
                         &profile_mac_label_page,
                         &profile_qos_label_page,
                         &profile_vlan_label_page,
                         &profile_multicast_label_page,
                         &uplink_label_page,
                         &context_dslam_label_page,
                         &bridge_label_page,
                         &atm0_label_page,
                         &aal5_label_page};
    const char* const labelNames[] = {"profile_pvc_label_page",
                                      "profile_mac_label_page",
                                      "profile_qos_label_page",
                                      "profile_vlan_label_page",
                                      "profile_multicast_label_page",
                                      "uplink_label_page",
                                      "context_dslam_label_page",
                                      "bridge_label_page",
                                      "atm0_label_page",
                                      "aal5_label_page"};
    QVBoxLayout* containerLayouts[10] = {};
    for (int p = 0; p < 10; ++p) {
        QWidget* page = new QWidget;
        page->setObjectName(QLatin1String(pageNames[p]));
        *pages[p] = page;
        auto* pageLayout = new QVBoxLayout(page);
        QWidget* container = page;
        if (p == 6 || p == 9) {
            auto* area = new QScrollArea(page);
            area->setObjectName(QLatin1String(p == 6 ? "scrollArea" : "scrollArea_2"));
            area->setWidgetResizable(true);
            auto* contents = new QWidget;
            contents->setObjectName(
                QLatin1String(p == 6 ? "scrollAreaWidgetContents" : "scrollAreaWidgetContents_2"));
            area->setWidget(contents);
            pageLayout->addWidget(area);
            (p == 6 ? scrollArea : scrollArea_2) = area;
            (p == 6 ? scrollAreaWidgetContents : scrollAreaWidgetContents_2) = contents;
            container = contents;
            containerLayouts[p] = new QVBoxLayout(contents);
        } else {
            containerLayouts[p] = pageLayout;
        }
        auto* titleRow = new QHBoxLayout;
        QLabel* label = new QLabel(container);
        label->setObjectName(QLatin1String(labelNames[p]));
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        *labels[p] = label;
        if (p == 8) {
            previousAtmToolButton =
                navButton(container, "previousAtmToolButton", ":/images/images/previous.png");
            nextAtmToolButton = navButton(container, "nextAtmToolButton", ":/images/images/next.png");
            titleRow->addWidget(previousAtmToolButton);
            titleRow->addWidget(label);
            titleRow->addWidget(nextAtmToolButton);
        } else if (p == 9) {
            previousAal5ToolButton =
                navButton(container, "previousAal5ToolButton", ":/images/images/previous.png");
            nextAal5ToolButton = navButton(container, "nextAal5ToolButton", ":/images/images/next.png");
            titleRow->addWidget(previousAal5ToolButton);
            titleRow->addWidget(label);
            titleRow->addWidget(nextAal5ToolButton);
        } else {
            titleRow->addWidget(label);
        }
        titleRow->addStretch();
        containerLayouts[p]->addLayout(titleRow);
        stackedWidget->addWidget(page);
    }

    for (const TableDesc& d : kTables) {
        QWidget* container = d.page == 6   ? scrollAreaWidgetContents
                             : d.page == 9 ? scrollAreaWidgetContents_2
                                           : *pages[d.page];
        auto* table = new QTableWidget(container);
        table->setObjectName(QLatin1String(d.name));
        table->setRowCount(d.rows);
        table->setColumnCount(d.columns);
        table->horizontalHeader()->setVisible(false);
        table->verticalHeader()->setVisible(false);
        switch (d.edit) {
        case NoEdit:
            table->setEditTriggers(QAbstractItemView::NoEditTriggers);
            break;
        case EditKeys:
            table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
            break;
        case EditAnyKey:
            table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
            break;
        }
        if (d.kind == List || d.member == &Ui_VmtForm::create_interface_aal5_table ||
            d.member == &Ui_VmtForm::create_interface_aal5_button)
            table->setSelectionMode(QAbstractItemView::NoSelection);
        fillItems(table, d);
        this->*(d.member) = table;
        containerLayouts[d.page]->addWidget(table);
    }
    for (int p = 0; p < 10; ++p)
        containerLayouts[p]->addStretch();

    retranslateUi(form);
    stackedWidget->setCurrentIndex(6);
    QMetaObject::connectSlotsByName(form);
}

void Ui_VmtForm::retranslateUi(QWidget* form)
{
    form->setWindowTitle(tr("DSLAM"));
    treeWidget->headerItem()->setText(0, tr("Fenmark"));
    for (int i = 0; i < treeWidget->topLevelItemCount() && i < 6; ++i)
        treeWidget->topLevelItem(i)->setText(0, tr(kTreeTop[i]));
    QTreeWidgetItem* profiles = treeWidget->topLevelItem(0);
    for (int c = 0; c < profiles->childCount() && c < 5; ++c)
        profiles->child(c)->setText(0, tr(kTreeProfiles[c]));
    QTreeWidgetItem* uplinks = treeWidget->topLevelItem(1);
    for (int c = 0; c < uplinks->childCount() && c < 2; ++c)
        uplinks->child(c)->setText(0, tr(kTreeUplinks[c]));
    QTreeWidgetItem* atm = treeWidget->topLevelItem(4);
    for (int c = 0; c < atm->childCount() && c < 16; ++c)
        atm->child(c)->setText(0, QStringLiteral("ATM%1").arg(c));
    pbSaveConfig->setText(tr("Save config"));
    QLabel* labels[] = {profile_pvc_label_page,
                        profile_mac_label_page,
                        profile_qos_label_page,
                        profile_vlan_label_page,
                        profile_multicast_label_page,
                        uplink_label_page,
                        context_dslam_label_page,
                        bridge_label_page,
                        atm0_label_page,
                        aal5_label_page};
    for (int p = 0; p < 10; ++p)
        labels[p]->setText(tr(kPageTitles[p]));
    for (const TableDesc& d : kTables)
        translateTable(this->*(d.member), d);
}
