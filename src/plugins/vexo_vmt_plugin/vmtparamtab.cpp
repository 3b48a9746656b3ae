#include "vmtparamtab.h"
#include "writecheck.h"

#include "comboboxdelegate.h"
#include "devicedb.h"
#include "engine.h"
#include "lineeditdelegate.h"
#include "share.h"
#include "spinboxdelegate.h"
#include "ui_vmtform.h"
#include "usercapabilities.h"
#include "vmt_plugin.h"
#include "vmtcells.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIcon>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace vmt
{

namespace
{
const int kRowHeight = 22;
const QColor kLabelRowColour(174, 217, 249);
const QColor kLabelColumnColour(170, 170, 170);

void widths(QTableWidget* table, std::initializer_list<int> columns, int width)
{
    for (int c : columns)
        table->horizontalHeader()->resizeSection(c, width);
}

void stretch(QTableWidget* table, std::initializer_list<int> columns)
{
    for (int c : columns)
        table->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
}

QPushButton* placeCreateButton(QTableWidget* table, const QString& statusTip)
{
    auto* button = new QPushButton(VmtParamTab::tr("Create"));
    button->setStatusTip(statusTip);
    stretch(table, {0, 2});
    table->setCellWidget(0, 1, button);
    return button;
}
} // namespace

VmtParamTab::VmtParamTab(QWidget* parent)
    : QWidget(parent), m_pUi(nullptr), m_pPlugin(nullptr), m_profilePvcDelegate(nullptr),
      m_profileMacDelegate(nullptr), m_profileQosDelegate(nullptr), m_profileVlanDelegate(nullptr),
      m_pbCreateProfilePvc(nullptr), m_pbCreateProfileMac(nullptr), m_pbCreateProfileQos(nullptr),
      m_pbCreateProfileVlan(nullptr), m_pbCreateProfileMulticast(nullptr), m_pbCreateInterfaceAal5(nullptr),
      m_bConnected(false), m_bManagement(false), m_iEditing(0)
{
    createWidget();
    connect(m_pUi->treeWidget, &QTreeWidget::currentItemChanged, this, &VmtParamTab::pageChanged);
    connect(m_pbCreateProfilePvc, &QPushButton::clicked, this, &VmtParamTab::queryCreateProfilePvc);
    connect(m_pbCreateProfileMac, &QPushButton::clicked, this, &VmtParamTab::queryCreateProfileMac);
    connect(m_pbCreateProfileQos, &QPushButton::clicked, this, &VmtParamTab::queryCreateProfileQos);
    connect(m_pbCreateProfileVlan, &QPushButton::clicked, this, &VmtParamTab::queryCreateProfileVlan);
    connect(m_pbCreateProfileMulticast, &QPushButton::clicked, this,
            &VmtParamTab::queryCreateProfileMulticast);
    connect(m_pbCreateInterfaceAal5, &QPushButton::clicked, this, &VmtParamTab::quieryCreateInterfaceAal5);
    connect(m_pUi->nextAtmToolButton, &QToolButton::clicked, this, &VmtParamTab::nextIface);
    connect(m_pUi->previousAtmToolButton, &QToolButton::clicked, this, &VmtParamTab::previousIface);
    connect(m_pUi->nextAal5ToolButton, &QToolButton::clicked, this, &VmtParamTab::nextIface);
    connect(m_pUi->previousAal5ToolButton, &QToolButton::clicked, this, &VmtParamTab::previousIface);
    connect(m_pUi->pbSaveConfig, &QPushButton::clicked, this, &VmtParamTab::slotSaveConfig);
}

VmtParamTab::~VmtParamTab()
{
    delete m_pUi;
}

void VmtParamTab::createRep(VmtPlugin* plugin)
{
    if (m_pPlugin || !plugin)
        return;
    m_pPlugin = plugin;
    connect(plugin, &VmtPlugin::createInterfaceAal5, this, &VmtParamTab::createInterfaceAal5);
    connect(plugin, &VmtPlugin::deleteInterfaceAal5, this, &VmtParamTab::deleteInterfaceAal5);
    connect(plugin, &VmtPlugin::deleteProfilePvc, this, &VmtParamTab::deleteProfilePvc);
    connect(plugin, &VmtPlugin::deleteProfileMac, this, &VmtParamTab::deleteProfileMac);
    connect(plugin, &VmtPlugin::deleteProfilePortQos, this, &VmtParamTab::deleteProfileQos);
    connect(plugin, &VmtPlugin::deleteProfileVlan, this, &VmtParamTab::deleteProfileVlan);
    connect(plugin, &VmtPlugin::deleteProfileMulticast, this, &VmtParamTab::deleteProfileMulticast);
}

void VmtParamTab::createWidget()
{
    m_pUi = new Ui_VmtForm;
    m_pUi->setupUi(parentWidget());
    m_pUi->treeWidget->expandAll();
    createTable();
    createDelegate();
    fitColumns();
    if (share::isDebugMode)
        return;
    Ui_VmtForm* ui = m_pUi;
    QList<QTreeWidgetItem*> hidden =
        ui->treeWidget->findItems(tr("Profile PVC"), Qt::MatchExactly | Qt::MatchRecursive, 0);
    ui->stackedWidget->setCurrentIndex(2);
    hidden += ui->treeWidget->findItems(tr("Profile MAC"), Qt::MatchExactly | Qt::MatchRecursive, 0);
    hidden += ui->treeWidget->findItems(tr("uplink 1"), Qt::MatchExactly | Qt::MatchRecursive, 0);
    for (QTreeWidgetItem* item : hidden)
        item->setHidden(true);
    ui->create_interface_aal5_button->hide();
    ui->create_interface_aal5_table->hideColumn(3);
    ui->create_interface_aal5_table->hideColumn(1);
    // The "Profile PVC" heading spans the hidden column: it would squeeze into the button column
    // beside it, cut to "...".
    ui->create_interface_aal5_table->setSpan(0, 1, 1, 1);
    stretch(ui->create_interface_aal5_table, {0});
    ui->aal5_pvc_config_table->hide();
    ui->create_interface_com_button->hide();
    ui->create_interface_com_table->hide();
    ui->eoa_config_table->hideRow(3);
    ui->eoa_config_table->hideRow(4);
    ui->eoa_config_table->setFixedHeight(70);
    ui->acl_config_table->hide();
    ui->acl_table_title->hide();
    ui->aal5_bind_interface_config_table->hideColumn(2);
    ui->atm0_table_qos->hide();
}

void VmtParamTab::createTable()
{
    Ui_VmtForm* ui = m_pUi;

    updateTableSize(ui->profile_pvc_page);
    widths(ui->profile_pvc_table, {0}, 130);
    widths(ui->create_profile_pvc_table, {0}, 130);
    stretch(ui->create_profile_pvc_table, {2});
    widths(ui->create_profile_pvc_table, {3}, 25);
    m_pbCreateProfilePvc = placeCreateButton(ui->profile_pvc_create_button_table, tr("create pvc profile"));

    updateTableSize(ui->profile_portqos_page);
    widths(ui->profile_qos_table, {0}, 130);
    widths(ui->profile_qos_table, {1, 2, 3}, 90);
    widths(ui->create_profile_qos_table, {0}, 130);
    widths(ui->create_profile_qos_table, {1, 2}, 90);
    stretch(ui->create_profile_qos_table, {3});
    widths(ui->create_profile_qos_table, {4}, 25);
    m_pbCreateProfileQos =
        placeCreateButton(ui->profile_qos_create_button_table, tr("create port qos profile"));

    updateTableSize(ui->profile_vlan_page);
    widths(ui->profile_vlan_table, {0}, 130);
    widths(ui->create_profile_vlan_table, {0}, 130);
    stretch(ui->create_profile_vlan_table, {2});
    widths(ui->create_profile_vlan_table, {3}, 25);
    m_pbCreateProfileVlan =
        placeCreateButton(ui->profile_vlan_create_button_table, tr("create vlan profile"));

    updateTableSize(ui->profile_mac_page);
    widths(ui->profile_mac_table, {0}, 130);
    widths(ui->create_profile_mac_table, {0}, 130);
    stretch(ui->create_profile_mac_table, {1});
    widths(ui->create_profile_mac_table, {2, 3}, 25);
    m_pbCreateProfileMac = placeCreateButton(ui->profile_mac_create_button_table, tr("create mac profile"));

    updateTableSize(ui->profile_multicast_page);
    widths(ui->profile_multicast_table, {0, 2}, 130);
    widths(ui->create_profile_multicast_table, {0, 2}, 130);
    stretch(ui->create_profile_multicast_table, {3});
    widths(ui->create_profile_multicast_table, {4}, 25);
    m_pbCreateProfileMulticast =
        placeCreateButton(ui->profile_multicast_create_button_table, tr("create multicast profile"));

    updateTableSize(ui->uplink_page);
    for (QTableWidget* t : {ui->uplink_table_discription, ui->uplink_table_qos, ui->uplink_table_autoneg,
                            ui->uplink_table_loop, ui->uplink_table_state})
        widths(t, {0}, 150);
    widths(ui->uplink_table_speed, {0, 1}, 150);
    widths(ui->uplink_table_interface, {0, 1}, 150);

    updateTableSize(ui->scrollAreaWidgetContents);
    for (QTableWidget* t : {ui->context_dslam_setup_table, ui->context_dslam_lookup_aal5_table,
                            ui->context_dslam_table_uplink_2, ui->context_dslam_table_atm})
        widths(t, {0}, 150);
    widths(ui->context_dslam_setup_table_2, {0}, 150);
    ui->context_dslam_setup_table_2->horizontalHeader()->setStretchLastSection(true);
    widths(ui->context_dslam_table_igmp, {0, 1}, 150);
    widths(ui->context_dslam_table_uplink, {0, 1}, 150);
    for (QTableWidget* t : {ui->context_dslam_lookup_eoa_table, ui->context_dslam_lookup_aoe_table,
                            ui->context_dslam_table_reassembly})
        widths(t, {0, 1, 2}, 150);

    updateTableSize(ui->dslam_bridge_page);
    widths(ui->dslam_bridge_table_discription, {0}, 130);
    widths(ui->bridge_promisc_config_table, {0}, 130);
    widths(ui->bridge_stp_config_table, {0, 1, 2, 3}, 130);

    updateTableSize(ui->interface_atm_page);
    m_pbCreateInterfaceAal5 =
        placeCreateButton(ui->create_interface_aal5_button, tr("create aal5 interface"));
    for (QTableWidget* t : {ui->atm_table_discription, ui->atm0_table_qos, ui->atm0_state_config_table})
        widths(t, {0}, 150);
    widths(ui->create_interface_aal5_table, {0}, 150);

    updateTableSize(ui->scrollAreaWidgetContents_2);
    stretch(ui->create_interface_aal5_table, {1});
    widths(ui->create_interface_aal5_table, {2, 3}, 25);
    ui->create_interface_aal5_table->setSpan(0, 1, 1, 3);
    for (QTableWidget* t :
         {ui->aal5_description_table, ui->aal5_pvc_config_table, ui->aal5_state_config_table,
          ui->eoa_description_table, ui->aal5_vmod_config_table, ui->eoa_config_table,
          ui->eoa_state_config_table, ui->acl_config_table, ui->dhcp_config_table, ui->pppoe_config_table})
        widths(t, {0}, 150);
    widths(ui->aal5_bind_interface_bind_table, {0}, 150);
    stretch(ui->aal5_bind_interface_bind_table, {1});
    widths(ui->aal5_bind_interface_bind_table, {2}, 25);
    auto* home = new QToolButton;
    home->setIcon(QIcon(QStringLiteral(":/images/images/go-home.png")));
    home->setStatusTip(tr("go to atm interface"));
    ui->aal5_bind_interface_bind_table->setCellWidget(0, 2, home);
    connect(home, &QToolButton::clicked, this, &VmtParamTab::gotoAtmInterface);
    widths(ui->aal5_bind_interface_config_table, {0, 1}, 150);
    widths(ui->aal5_config_table, {0, 1, 2}, 150);
    widths(ui->eoa_priority_config_table, {0}, 150);
    stretch(ui->eoa_priority_config_table, {1});

    int count = 0;
    const vmtcells::Cell* cells = vmtcells::cells(count);
    for (int i = 0; i < count; ++i) {
        const vmtcells::Cell& c = cells[i];
        if (!c.placed)
            continue;
        QTableWidget* table = ui->*(c.table);
        if (c.row >= table->rowCount() || c.column >= table->columnCount())
            continue;
        auto* item = new QTableWidgetItem(QTableWidgetItem::Type);
        item->setData(Qt::UserRole, QString::fromLatin1(c.param));
        table->setItem(c.row, c.column, item);
    }
}

// The widths above suit the English texts; a translation's labels and the entries of a cell's
// list may be longer. A column is widened until its texts fit, never narrowed.
void VmtParamTab::fitColumns()
{
    const int margin = 14; // the cell's text margins and a little air
    for (QTableWidget* table : m_pUi->stackedWidget->findChildren<QTableWidget*>()) {
        QHeaderView* header = table->horizontalHeader();
        for (int c = 0; c < table->columnCount(); ++c) {
            if (header->sectionResizeMode(c) != QHeaderView::Interactive &&
                header->sectionResizeMode(c) != QHeaderView::Fixed)
                continue;
            int needed = 0;
            for (int r = 0; r < table->rowCount(); ++r) {
                if (table->columnSpan(r, c) > 1)
                    continue;
                QStringList texts;
                QFont font = table->font();
                if (QTableWidgetItem* item = table->item(r, c)) {
                    texts << item->text();
                    if (item->data(Qt::FontRole).isValid())
                        font = item->font().resolve(table->font());
                }
                if (auto* list = qobject_cast<kit::ComboBoxDelegate*>(
                        table->itemDelegateForIndex(table->model()->index(r, c))))
                    texts << list->valueList();
                const QFontMetrics metrics(font);
                for (const QString& text : texts)
                    needed = qMax(needed, metrics.horizontalAdvance(text) + margin);
            }
            if (needed > header->sectionSize(c))
                header->resizeSection(c, needed);
        }
    }
}

void VmtParamTab::updateTableSize(QWidget* container)
{
    for (QObject* child : container->children()) {
        auto* table = qobject_cast<QTableWidget*>(child);
        if (!table)
            continue;
        const int rows = table->rowCount();
        for (int r = 0; r < rows; ++r)
            table->verticalHeader()->resizeSection(r, kRowHeight);
        table->setFixedHeight(rows > 0 ? kRowHeight * rows + 4 : 0);
        QTableWidgetItem* first = table->item(0, 0);
        if (!first)
            continue;
        if (first->background().color() == kLabelRowColour)
            setRowItemsFlag(table);
        QTableWidgetItem* last = table->item(rows - 1, 0);
        if (last && last->background().color() == kLabelColumnColour)
            setColumnItemsFlag(table);
    }
}

void VmtParamTab::setRowItemsFlag(QTableWidget* table)
{
    for (int c = 0; c < table->columnCount(); ++c)
        if (QTableWidgetItem* item = table->item(0, c)) {
            item->setFlags(Qt::NoItemFlags);
            item->setForeground(QBrush(Qt::black, Qt::SolidPattern));
        }
}

void VmtParamTab::setColumnItemsFlag(QTableWidget* table)
{
    for (int r = 0; r < table->rowCount(); ++r)
        if (QTableWidgetItem* item = table->item(r, 0))
            item->setFlags(Qt::NoItemFlags);
}

void VmtParamTab::createDelegate()
{
    Ui_VmtForm* ui = m_pUi;
    const int* flag = &m_iEditing;
    auto wire = [this](auto* delegate) {
        connect(delegate, &std::remove_pointer_t<decltype(delegate)>::dataChanged, this,
                &VmtParamTab::createWriteQuery);
        return delegate;
    };
    auto spin = [&](int min, int max) { return wire(new kit::SpinBoxDelegate(min, max, flag, this)); };
    auto list = [&](std::initializer_list<const char*> entries) {
        QStringList values;
        for (const char* e : entries)
            values << tr(e);
        return wire(new kit::ComboBoxDelegate(values, flag, this));
    };

    // A delegate serves one table only: the views that share a delegate all receive its commits
    // and closes, and each of them but the editor's own complains on stderr.
    auto onOff = [&] { return wire(new kit::ComboBoxDelegate(flag, this)); };
    auto state = [&] { return list({"no shutdown", "shutdown"}); };
    auto listen = [&] { return list({"no listen", "listen"}); };
    auto aging = [&] { return list({"immediate", "20 sec", "5 min", "15 min", "1 hour", "4 hour", "1 day", "never"}); };
    auto atmLoop = [&] { return list({"disabled", "ingress", "egress", "transparent"}); };
    auto uplinkLoop = [&] { return list({"disabled", "ingress", "egress"}); };
    auto speed = [&] { return list({"10 mbs", "100 mbs"}); };
    auto duplex = [&] { return list({"full", "half"}); };
    auto mode = [&] { return list({"LCC", "VC_MUX"}); };
    auto prioritySource = [&] { return list({"disabled", "default", "tos", "vlan"}); };
    auto relay = [&] { return list({"disabled", "untrusted", "trusted"}); };
    auto freeText = [&] { return wire(new kit::LineEditDelegate(QString(), flag, this)); };
    // Address cells name their field, as the form's caption shows it, when they refuse a value.
    auto ipv4 = [&](const char* caption) {
        auto* d = wire(new kit::LineEditDelegate(flag, this));
        d->setFieldName(QCoreApplication::translate("VmtForm", caption));
        return d;
    };
    auto mac = [&] {
        auto* d = wire(new kit::LineEditDelegate(QStringLiteral("HH:HH:HH:HH:HH:HH;_"), flag, this));
        d->setFieldName(QCoreApplication::translate("VmtForm", "MAC Address"));
        return d;
    };
    auto buffer = [&] { return spin(0, 8191); };
    auto comBind = [&] { return wire(new kit::SpinBoxDelegate(-1, 16, tr("com"), tr("no bind"), flag, this)); };
    auto atmBind = [&] { return wire(new kit::SpinBoxDelegate(0, 15, tr("ATM"), flag, this)); };
    auto mtu = [&] { return spin(0, 2000); };
    auto timeout = [&] { return spin(0, 600); };
    auto word = [&] { return spin(0, 65535); };

    // Uplink page.
    ui->uplink_table_discription->setItemDelegateForColumn(1, freeText());
    ui->uplink_table_qos->setItemDelegateForRow(1, buffer());
    ui->uplink_table_autoneg->setItemDelegateForColumn(1, onOff());
    ui->uplink_table_speed->setItemDelegateForColumn(0, speed());
    ui->uplink_table_speed->setItemDelegateForColumn(1, duplex());
    ui->uplink_table_speed->setItemDelegateForColumn(2, onOff());
    ui->uplink_table_interface->setItemDelegateForColumn(1, comBind());
    ui->uplink_table_interface->setItemDelegateForColumn(2, listen());
    ui->uplink_table_state->setItemDelegateForColumn(1, state());
    ui->uplink_table_loop->setItemDelegateForColumn(1, uplinkLoop());

    // Context page.
    ui->context_dslam_setup_table->setItemDelegateForColumn(1, onOff());
    ui->context_dslam_setup_table_2->setItemDelegateForColumn(0, aging());
    ui->context_dslam_setup_table_2->setItemDelegateForColumn(1, buffer());
    ui->context_dslam_lookup_eoa_table->setItemDelegate(onOff());
    ui->context_dslam_lookup_aoe_table->setItemDelegateForColumn(1, onOff());
    ui->context_dslam_lookup_aoe_table->setItemDelegateForColumn(2, onOff());
    ui->context_dslam_lookup_aoe_table->setItemDelegateForColumn(3, word());
    ui->context_dslam_lookup_aal5_table->setItemDelegateForColumn(1, state());
    ui->context_dslam_table_reassembly->setItemDelegateForColumn(0, buffer());
    ui->context_dslam_table_reassembly->setItemDelegateForColumn(1, spin(0, 63));
    ui->context_dslam_table_reassembly->setItemDelegateForColumn(2, spin(0, 4095));
    ui->context_dslam_table_reassembly->setItemDelegateForColumn(3, word());
    ui->context_dslam_table_igmp->setItemDelegateForColumn(0, timeout());
    ui->context_dslam_table_igmp->setItemDelegateForColumn(1, timeout());
    ui->context_dslam_table_igmp->setItemDelegateForColumn(2, ipv4("Query IP"));
    ui->context_dslam_table_uplink->setItemDelegateForColumn(0, spin(0, 7));
    ui->context_dslam_table_uplink->setItemDelegateForColumn(1, mtu());
    ui->context_dslam_table_uplink->setItemDelegateForColumn(2, buffer());
    ui->context_dslam_table_uplink->setItemDelegateForColumn(3, buffer());
    ui->context_dslam_table_uplink_2->setItemDelegateForColumn(1, onOff());
    ui->context_dslam_table_atm->setItemDelegateForRow(0, atmLoop());
    ui->context_dslam_table_atm->setItemDelegateForRow(1, state());

    // Bridge page.
    ui->dslam_bridge_table_discription->setItemDelegateForColumn(1, freeText());
    ui->bridge_promisc_config_table->setItemDelegateForColumn(1, onOff());
    ui->bridge_stp_config_table->setItemDelegateForColumn(0, onOff());
    ui->bridge_stp_config_table->setItemDelegateForColumn(1, spin(0, 200));
    ui->bridge_stp_config_table->setItemDelegateForColumn(2, timeout());
    ui->bridge_stp_config_table->setItemDelegateForColumn(3, timeout());
    ui->bridge_stp_config_table->setItemDelegateForColumn(4, spin(0, 32762));

    // ATM page.
    ui->atm_table_discription->setItemDelegateForColumn(1, freeText());
    ui->atm0_table_qos->setItemDelegateForRow(1, buffer());
    ui->atm0_state_config_table->setItemDelegateForColumn(1, state());

    // AAL5 page.
    ui->aal5_description_table->setItemDelegateForColumn(1, freeText());
    ui->aal5_bind_interface_bind_table->setItemDelegateForColumn(1, atmBind());
    ui->aal5_config_table->setItemDelegateForColumn(0, mode());
    ui->aal5_config_table->setItemDelegateForColumn(1, onOff());
    ui->aal5_config_table->setItemDelegateForColumn(2, spin(0, 255));
    ui->aal5_config_table->setItemDelegateForColumn(3, onOff());
    ui->aal5_state_config_table->setItemDelegateForColumn(1, state());
    ui->eoa_description_table->setItemDelegateForColumn(1, freeText());
    ui->aal5_bind_interface_config_table->setItemDelegateForColumn(1, listen());
    ui->eoa_priority_config_table->setItemDelegateForColumn(0, prioritySource());
    ui->eoa_priority_config_table->setItemDelegateForColumn(1, onOff());
    ui->eoa_config_table->setItemDelegateForColumn(1, onOff());
    ui->eoa_state_config_table->setItemDelegateForColumn(1, state());
    ui->dhcp_config_table->setItemDelegateForRow(0, relay());
    ui->dhcp_config_table->setItemDelegateForRow(1, mtu());
    ui->pppoe_config_table->setItemDelegateForRow(0, relay());
    ui->pppoe_config_table->setItemDelegateForRow(1, mtu());

    // Profile list tables.
    ui->create_profile_pvc_table->setItemDelegateForColumn(1, spin(0, 63));
    ui->create_profile_pvc_table->setItemDelegateForColumn(2, spin(0, 127));
    ui->create_profile_mac_table->setItemDelegateForColumn(1, mac());
    kit::SpinBoxDelegate* priority = spin(0, 100);
    for (int c : {1, 2, 3})
        ui->create_profile_qos_table->setItemDelegateForColumn(c, priority);
    // The ranges of the VLAN profile dialog.
    ui->create_profile_vlan_table->setItemDelegateForColumn(1, spin(1, 4094));
    ui->create_profile_vlan_table->setItemDelegateForColumn(2, spin(0, 7));
    ui->create_profile_multicast_table->setItemDelegateForColumn(1, ipv4("IP Address"));
    ui->create_profile_multicast_table->setItemDelegateForColumn(3, state());

    if (!m_profileVlanDelegate)
        installProfileDelegate(m_profileVlanDelegate, ui->aal5_vmod_config_table, 1,
                               ui->create_profile_multicast_table, 2);
}

void VmtParamTab::installProfileDelegate(kit::ComboBoxDelegate*& member, QTableWidget* first, int firstColumn,
                                         QTableWidget* second, int secondColumn)
{
    member = new kit::ComboBoxDelegate(&m_iEditing, this);
    connect(member, &kit::ComboBoxDelegate::dataChanged, this, &VmtParamTab::createWriteQuery);
    if (first)
        first->setItemDelegateForColumn(firstColumn, member);
    if (second) {
        // The second table gets a twin of its own that offers the same names.
        auto* twin = new kit::ComboBoxDelegate(&m_iEditing, this);
        connect(twin, &kit::ComboBoxDelegate::dataChanged, this, &VmtParamTab::createWriteQuery);
        second->setItemDelegateForColumn(secondColumn, twin);
        m_profileTwins.insert(member, twin);
    }
}

void VmtParamTab::setProfileNames(kit::ComboBoxDelegate* member, const QStringList& names)
{
    member->setValueList(names);
    if (kit::ComboBoxDelegate* twin = m_profileTwins.value(member))
        twin->setValueList(names);
}

void VmtParamTab::checkForCapability()
{
    UserCapabilities* caps = m_pPlugin ? m_pPlugin->userCapabilities() : nullptr;
    // Without a capabilities object nobody is known to hold the right.
    m_bManagement = caps && caps->checkForCapability(QStringLiteral("dslam_management"));
    updateEditing();
}

void VmtParamTab::setConnected(bool connected)
{
    m_bConnected = connected;
    updateEditing();
}

void VmtParamTab::updateEditing()
{
    m_iEditing = m_bConnected && m_bManagement ? 1 : 0;
    isVmtStatus = m_iEditing;
}

void VmtParamTab::slotSaveConfig()
{
    Engine* engine = m_pPlugin ? m_pPlugin->getEngine() : nullptr;
    DeviceDb* db = m_pPlugin ? m_pPlugin->deviceDb() : nullptr;
    if (!db || !kit::WriteCheck::hostTakes(engine, QStringLiteral("vmt_0000"), QStringLiteral("saveconf")))
        return;
    kit::WriteCheck::told(
        db->writeQuery(QStringLiteral("vmt_0000"), QStringLiteral("saveconf"), quint32(1), false),
        QStringLiteral("vmt_0000"), QStringLiteral("saveconf"));
}

} // namespace vmt
