#include "bcm56xparamtab.h"

#include "inputcheck.h"
#include "writecheck.h"

#include "abstractlog.h"
#include "bcm56xcomboboxdelegate.h"
#include "bcm56xlineeditdelegate.h"
#include "share.h"
#include "utils.h"
#include "ui_bcm56xform.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>

namespace bcm56x
{

using namespace bcm56x;

namespace
{
const int kRowHeight = 24;
const int kEmptyStatusHeight = 26;
const int kInterfacePrefix = 10; // "Interface_"
const int kVlanHeaderPrefix = 5; // "VLAN "
const int kVlanNameLength = 32;  // the form's "(0-32 characters)"

void logWarning(const QString& text)
{
    if (share::pLog)
        share::pLog->addWarning(text);
}
} // namespace

Bcm56xParamTab::Bcm56xParamTab(const Bcm56xParamBlock* model, QWidget* parent)
    : QWidget(parent), ui(nullptr), m_pDeleteDelegate(nullptr), m_pModel(model),
      m_bParticipationChanged(false), m_bTaggingChanged(false), m_bNameChanged(false), m_uPvidMask(0),
      m_uAcceptFrameMask(0), m_uIngressFilterMask(0)
{
    initHashes();
    createForm();
    createDelegates();
}

Bcm56xParamTab::~Bcm56xParamTab()
{
    delete ui;
}

void Bcm56xParamTab::initHashes()
{
    m_participation.insert(ParticipationUndef, tr("Undef"));
    m_participation.insert(ParticipationInclude, tr("Include"));
    m_participation.insert(ParticipationExclude, tr("Exclude"));
    m_egressRule.insert(EgressUndef, tr("Undef"));
    m_egressRule.insert(EgressTagged, tr("Tagged"));
    m_egressRule.insert(EgressUntagged, tr("Untagged"));
    m_acceptFrame.insert(AcceptUndef, tr("Undef"));
    m_acceptFrame.insert(AcceptAll, tr("Admit All"));
    m_acceptFrame.insert(AcceptUntagged, tr("Admit Untagged"));
    m_acceptFrame.insert(AcceptVlanOnly, tr("Admit Vlan Only"));
    m_ingressFilter.insert(IngressUndef, tr("Undef"));
    m_ingressFilter.insert(IngressEnable, tr("Enable"));
    m_ingressFilter.insert(IngressDisable, tr("Disable"));
}

int Bcm56xParamTab::valueOf(const QMap<int, QString>& table, const QString& text)
{
    return table.key(text, 0);
}

bool Bcm56xParamTab::knownValue(const QMap<int, QString>& table, const QString& text, int* value)
{
    const int found = table.key(text, -1);
    if (found < 0)
        return false;
    *value = found;
    return true;
}

QStringList Bcm56xParamTab::choices(const QMap<int, QString>& table, const QList<int>& order)
{
    QStringList out;
    for (int value : order)
        out << table.value(value);
    return out;
}

void Bcm56xParamTab::createForm()
{
    ui = new Ui_Bcm56xForm;
    // The form lays itself out on the terminal widget; the page itself stays empty.
    ui->setupUi(parentWidget() ? parentWidget() : this);

    connect(ui->cmb_vlan_id, &QComboBox::currentIndexChanged, this,
            [this](int index) { slotPageVlanChanged(ui->cmb_vlan_id->itemText(index)); });

    QTreeWidgetItem* vlan = ui->tree_widget_features->topLevelItem(0);
    QWidget* const pages[] = {ui->page_vlan_create_delete, ui->page_vlan_config, ui->page_vlan_status,
                              ui->page_port_config, ui->page_reset_config};
    for (int i = 0; i < 5 && i < vlan->childCount(); ++i)
        m_featurePages.insert(vlan->child(i), pages[i]);
    connect(ui->tree_widget_features, &QTreeWidget::itemActivated, this, &Bcm56xParamTab::slotPageChanged);
    connect(ui->tree_widget_interfaces, &QTreeWidget::itemActivated, this, &Bcm56xParamTab::slotPageChanged);
    connect(ui->button_save_config, &QPushButton::clicked, this, &Bcm56xParamTab::slotSaveConfig);

    const auto commandRow = [this](QTableWidget* table, const QString& text, void (Bcm56xParamTab::*slot)()) {
        table->setItem(0, 1, new QTableWidgetItem);
        auto* button = new QPushButton(text);
        table->setCellWidget(0, 2, button);
        connect(button, &QPushButton::clicked, this, slot);
        table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    };
    commandRow(ui->table_vlan_create, tr("Create"), &Bcm56xParamTab::slotCreateVlan);
    commandRow(ui->table_vlan_delete, tr("Delete"), &Bcm56xParamTab::slotDeleteVlan);

    const auto barButton = [this](QTableWidget* table, const QString& text, void (Bcm56xParamTab::*slot)()) {
        auto* button = new QPushButton(text);
        button->setFocusPolicy(Qt::NoFocus);
        // A bar holds its button only: text typed beside it would stand for nothing.
        for (int c : {0, 2}) {
            if (c >= table->columnCount())
                continue;
            if (!table->item(0, c))
                table->setItem(0, c, new QTableWidgetItem);
            table->item(0, c)->setFlags(table->item(0, c)->flags() & ~Qt::ItemIsEditable);
        }
        table->setCellWidget(0, 1, button);
        connect(button, &QPushButton::clicked, this, slot);
        table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    };
    barButton(ui->table_vlan_submit, tr("Submit"), &Bcm56xParamTab::slotVlanConfigSubmit);
    barButton(ui->table_port_submit, tr("Submit"), &Bcm56xParamTab::slotPortConfigSubmit);
    barButton(ui->table_vlan_reset, tr("Reset"), &Bcm56xParamTab::slotVlanResetConfig);

    ui->table_vlan_name->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    ui->table_vlan_select_all->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (QTableWidget* table : {ui->table_vlan_port_status, ui->table_port_config}) {
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    }
    ui->table_vlan_settings->horizontalHeader()->setVisible(true);
    ui->table_vlan_settings->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui->table_vlan_settings->verticalHeader()->setVisible(true);
    ui->table_vlan_status->horizontalHeader()->setVisible(true);

    for (QLabel* label : {ui->label_ingress_rule, ui->label_ingress_filter, ui->label_accept_frames}) {
        QFont font(QStringLiteral("Libertation Sans"));
        font.setBold(true);
        label->setFont(font);
    }
    // Nothing is read yet: the ports say so rather than the form's sample values.
    showVlanPorts(VlanBlock(), true, true);
}

void Bcm56xParamTab::createDelegates()
{
    const QStringList participation = choices(m_participation, {ParticipationExclude, ParticipationInclude});
    const QStringList egress = choices(m_egressRule, {EgressTagged, EgressUntagged});
    const QStringList ingress = choices(m_ingressFilter, {IngressEnable, IngressDisable});
    const QStringList accept = choices(m_acceptFrame, {AcceptUntagged, AcceptAll, AcceptVlanOnly});

    QTableWidget* t = ui->table_vlan_name;
    auto* name = new LineEditDelegate(0, 1, 1, 1, false, t);
    t->setItemDelegate(name);
    connect(name, &LineEditDelegate::signalDelegateDataChanged, this, &Bcm56xParamTab::slotVlanNameChanged);

    t = ui->table_vlan_select_all;
    auto* allMembers = new ComboBoxDelegate(participation, 1, 0, 1, 1, t);
    auto* allTagging = new ComboBoxDelegate(egress, 1, 1, 1, 1, t);
    t->setItemDelegateForColumn(0, allMembers);
    t->setItemDelegateForColumn(1, allTagging);
    connect(allMembers, &ComboBoxDelegate::signalDelegateDataChanged, this,
            &Bcm56xParamTab::slotSelectAllDataChanged);
    connect(allTagging, &ComboBoxDelegate::signalDelegateDataChanged, this,
            &Bcm56xParamTab::slotSelectAllDataChanged);

    t = ui->table_vlan_port_status;
    auto* members = new ComboBoxDelegate(participation, 1, 1, PORT_COUNT, 1, t);
    auto* tagging = new ComboBoxDelegate(egress, 1, 2, PORT_COUNT, 1, t);
    t->setItemDelegate(members);
    t->setItemDelegateForColumn(2, tagging);
    connect(members, &ComboBoxDelegate::signalDelegateDataChanged, this,
            &Bcm56xParamTab::slotPortStatusDataChanged);
    connect(tagging, &ComboBoxDelegate::signalDelegateDataChanged, this,
            &Bcm56xParamTab::slotPortStatusDataChanged);

    t = ui->table_vlan_create;
    t->setItemDelegate(new LineEditDelegate(0, 1, 1, 1, true, t));

    t = ui->table_vlan_delete;
    m_pDeleteDelegate = new ComboBoxDelegate(QStringList(), 0, 1, 1, 1, t);
    t->setItemDelegate(m_pDeleteDelegate);

    t = ui->table_port_config;
    auto* pvid = new LineEditDelegate(1, 1, PORT_COUNT, 1, true, t);
    pvid->setRange(1, 4094, tr("PVID"));
    auto* filter = new ComboBoxDelegate(ingress, 1, 2, PORT_COUNT, 1, t);
    auto* frames = new ComboBoxDelegate(accept, 1, 3, PORT_COUNT, 1, t);
    t->setItemDelegate(pvid);
    t->setItemDelegateForColumn(2, filter);
    t->setItemDelegateForColumn(3, frames);
    connect(pvid, &LineEditDelegate::signalDelegateDataChanged, this,
            &Bcm56xParamTab::slotPortConfigDataChanged);
    connect(filter, &ComboBoxDelegate::signalDelegateDataChanged, this,
            &Bcm56xParamTab::slotPortConfigDataChanged);
    connect(frames, &ComboBoxDelegate::signalDelegateDataChanged, this,
            &Bcm56xParamTab::slotPortConfigDataChanged);
}

// --- cells

void Bcm56xParamTab::setCell(QTableWidget* table, int row, int column, const QString& text)
{
    QTableWidgetItem* item = table->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        table->setItem(row, column, item);
    }
    item->setText(text);
}

void Bcm56xParamTab::setBold(QTableWidget* table, int row, int column, bool bold)
{
    QTableWidgetItem* item = table->item(row, column);
    if (!item)
        return;
    QFont font = item->font();
    if (font.bold() == bold)
        return;
    font.setBold(bold);
    item->setFont(font);
}

int Bcm56xParamTab::vlanPosition(int vlanID) const
{
    return int(m_pModel->vlans.keys().indexOf(vlanID));
}

int Bcm56xParamTab::selectedVlanID() const
{
    return ui->cmb_vlan_id->currentText().toInt();
}

// --- navigation

void Bcm56xParamTab::slotPageChanged(QTreeWidgetItem* item, int column)
{
    if (!item)
        return;
    if (sender() == ui->tree_widget_interfaces) {
        // The group items name no port: the stack stays as it is.
        if (updateInterfaceFields(item->text(column)))
            ui->stackedWidget->setCurrentWidget(ui->page_interface);
        return;
    }
    if (QWidget* page = m_featurePages.value(item))
        ui->stackedWidget->setCurrentWidget(page);
}

bool Bcm56xParamTab::updateInterfaceFields(const QString& text)
{
    bool ok = false;
    const int port = text.mid(kInterfacePrefix).toInt(&ok);
    if (!ok || port < 1 || port > PORT_COUNT)
        return false;
    setCell(ui->table_interface_title, 0, 0, text);
    QTableWidget* settings = ui->table_vlan_settings;
    for (int c = 0; c < settings->columnCount(); ++c) {
        const QTableWidgetItem* header = settings->horizontalHeaderItem(c);
        const int vlanID = header ? header->text().mid(kVlanHeaderPrefix).toInt() : 0;
        const VlanBlock block = m_pModel->vlans.value(vlanID);
        setCell(settings, 0, c, m_participation.value(block.members[port - 1]));
        setCell(settings, 1, c, m_egressRule.value(block.untagged[port - 1]));
    }
    const PortVlanTableBlock& p = m_pModel->ports[port - 1];
    ui->label_ingress_rule->setText(QString::number(p.pvid));
    ui->label_accept_frames->setText(m_acceptFrame.value(p.acceptFrame));
    ui->label_ingress_filter->setText(m_ingressFilter.value(p.ingressFilter));
    return true;
}

// --- VLAN lists

void Bcm56xParamTab::addVlan(int vlanID)
{
    const int pos = vlanPosition(vlanID);
    if (pos < 0)
        return;
    const QString id = QString::number(vlanID);
    if (ui->cmb_vlan_id->findText(id, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        ui->cmb_vlan_id->insertItem(pos, id);

    // Announced again (a replaced block): its row and column are there already.
    QTableWidget* status = ui->table_vlan_status;
    const QTableWidgetItem* listed = pos < status->rowCount() ? status->item(pos, 0) : nullptr;
    if (!listed || listed->text() != id) {
        status->insertRow(pos);
        for (int c = 0; c < status->columnCount(); ++c)
            status->setItem(pos, c, new QTableWidgetItem);
        QTableWidgetItem* cell = status->item(pos, 0);
        cell->setText(id);
        cell->setBackground(QColor(175, 175, 175));
        cell->setForeground(Qt::white);
        QFont font = cell->font();
        font.setBold(true);
        cell->setFont(font);
        status->setMinimumHeight(status->minimumHeight() + kRowHeight);
        status->setMaximumHeight(status->maximumHeight() + kRowHeight);

        QTableWidget* settings = ui->table_vlan_settings;
        settings->insertColumn(pos);
        for (int r = 0; r < settings->rowCount(); ++r)
            settings->setItem(r, pos, new QTableWidgetItem);
        settings->setHorizontalHeaderItem(pos, new QTableWidgetItem(QStringLiteral("VLAN ") + id));
    }

    QStringList ids;
    for (int key : m_pModel->vlans.keys())
        ids << QString::number(key);
    m_pDeleteDelegate->setNewItemList(ids);
}

void Bcm56xParamTab::deleteVlan(int vlanID)
{
    const int pos = vlanPosition(vlanID);
    if (pos < 0)
        return;
    const QString id = QString::number(vlanID);
    // By text: the start item "1" can make combo positions differ from the map's.
    const int item = ui->cmb_vlan_id->findText(id, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (item >= 0)
        ui->cmb_vlan_id->removeItem(item);
    QTableWidget* status = ui->table_vlan_status;
    if (pos < status->rowCount()) {
        status->removeRow(pos);
        status->setMinimumHeight(status->minimumHeight() - kRowHeight);
        status->setMaximumHeight(status->maximumHeight() - kRowHeight);
    }
    if (pos < ui->table_vlan_settings->columnCount())
        ui->table_vlan_settings->removeColumn(pos);
    m_pDeleteDelegate->removeTextEntry(id);
}

void Bcm56xParamTab::slotClearVlan()
{
    QTableWidget* status = ui->table_vlan_status;
    status->setRowCount(0);
    status->setMinimumHeight(kEmptyStatusHeight);
    status->setMaximumHeight(kEmptyStatusHeight);
    ui->table_vlan_settings->setColumnCount(0);
    ui->cmb_vlan_id->clear();
    m_pDeleteDelegate->clearItemList();
}

// --- filling from the model

void Bcm56xParamTab::showVlanPorts(const VlanBlock& block, bool members, bool untagged)
{
    QTableWidget* t = ui->table_vlan_port_status;
    for (int p = 1; p <= PORT_COUNT; ++p) {
        if (members) {
            setCell(t, p, 1, m_participation.value(block.members[p - 1]));
            setBold(t, p, 1, false);
        }
        if (untagged) {
            setCell(t, p, 2, m_egressRule.value(block.untagged[p - 1]));
            setBold(t, p, 2, false);
        }
    }
}

void Bcm56xParamTab::slotPageVlanChanged(QString text)
{
    const VlanBlock block = m_pModel->vlans.value(text.toInt());
    setCell(ui->table_vlan_name, 0, 1, block.name);
    setBold(ui->table_vlan_name, 0, 1, false);
    showVlanPorts(block, true, true);
    m_bParticipationChanged = false;
    m_bTaggingChanged = false;
    m_bNameChanged = false;
}

void Bcm56xParamTab::slotUpdateVlanConfigFields(int tag, int vlanID)
{
    if (vlanID != selectedVlanID())
        return;
    const VlanBlock block = m_pModel->vlans.value(vlanID);
    if (tag == TagStaticEgressPorts)
        showVlanPorts(block, true, true);
    else if (tag == TagStaticUntaggedPorts)
        showVlanPorts(block, false, true);
}

void Bcm56xParamTab::slotUpdateVlanNameFields(int vlanID)
{
    const QString name = m_pModel->vlans.value(vlanID).name;
    const int pos = vlanPosition(vlanID);
    if (pos >= 0 && pos < ui->table_vlan_status->rowCount())
        setCell(ui->table_vlan_status, pos, 1, name);
    if (vlanID == selectedVlanID()) {
        setCell(ui->table_vlan_name, 0, 1, name);
        setBold(ui->table_vlan_name, 0, 1, false);
    }
}

void Bcm56xParamTab::slotUpdatePortConfigFields(int tag, int portID)
{
    if (portID < 1 || portID > PORT_COUNT)
        return;
    const PortVlanTableBlock& p = m_pModel->ports[portID - 1];
    QTableWidget* t = ui->table_port_config;
    switch (tag) {
    case TagAcceptFrame:
        setCell(t, portID, 3, m_acceptFrame.value(p.acceptFrame));
        setBold(t, portID, 3, false);
        break;
    case TagIngressFilter:
        setCell(t, portID, 2, m_ingressFilter.value(p.ingressFilter));
        setBold(t, portID, 2, false);
        break;
    case TagPvid:
        setCell(t, portID, 1, QString::number(p.pvid));
        // The switch's value is shown, so the edit is confirmed like the other two.
        setBold(t, portID, 1, false);
        break;
    default:
        break;
    }
}

// --- edit tracking

void Bcm56xParamTab::slotVlanNameChanged(QModelIndex index)
{
    setBold(ui->table_vlan_name, index.row(), index.column(), true);
    m_bNameChanged = true;
}

void Bcm56xParamTab::slotPortStatusDataChanged(QModelIndex index)
{
    if (index.column() == 1)
        m_bParticipationChanged = true;
    else if (index.column() == 2)
        m_bTaggingChanged = true;
    setBold(ui->table_vlan_port_status, index.row(), index.column(), true);
}

void Bcm56xParamTab::slotSelectAllDataChanged(QModelIndex index)
{
    const QString text = index.data(Qt::DisplayRole).toString();
    const int column = index.column() + 1;
    for (int p = 1; p <= PORT_COUNT; ++p) {
        setCell(ui->table_vlan_port_status, p, column, text);
        setBold(ui->table_vlan_port_status, p, column, true);
    }
    if (index.column() == 0)
        m_bParticipationChanged = true;
    else if (index.column() == 1)
        m_bTaggingChanged = true;
}

void Bcm56xParamTab::slotPortConfigDataChanged(QModelIndex index)
{
    const int p = index.row();
    if (p < 1 || p > PORT_COUNT)
        return;
    if (!m_pModel->ports[p - 1].adapter) {
        // No port to write to (the connection went while the editor was open): the cell shows
        // what the page knows of the port, not the edit.
        static const int tags[] = {0, TagPvid, TagIngressFilter, TagAcceptFrame};
        if (index.column() >= 1 && index.column() <= 3) {
            kit::WriteCheck::editRefused();
            slotUpdatePortConfigFields(tags[index.column()], p);
            if (index.column() == 1 && m_pModel->ports[p - 1].pvid < 0)
                setCell(ui->table_port_config, p, 1, tr("Undef"));
        }
        return;
    }
    const quint32 bit = 1u << (p - 1);
    switch (index.column()) {
    case 1:
        m_uPvidMask |= bit;
        break;
    case 2:
        m_uIngressFilterMask |= bit;
        break;
    case 3:
        m_uAcceptFrameMask |= bit;
        break;
    default:
        return;
    }
    setBold(ui->table_port_config, p, index.column(), true);
}

// --- commands

bool Bcm56xParamTab::hostTakes(const QString& device, const QString& param) const
{
    return !m_hostCheck || m_hostCheck(device, param);
}

void Bcm56xParamTab::slotCreateVlan()
{
    if (!hostTakes(SYSTEM_DEVICE_NAME, SYSTEM_DEVICE_PARAM))
        return;
    const QTableWidgetItem* cell = ui->table_vlan_create->item(0, 1);
    bool ok = false;
    const int id = cell ? cell->text().toInt(&ok) : 0;
    if (!ok) {
        QMessageBox::critical(this, tr("Creating VLAN"), tr("Incorrect VLAN ID"), QMessageBox::Ok);
        return;
    }
    if (id < MIN_VLAN_ID || id > MAX_VLAN_ID) {
        QMessageBox::critical(this, tr("Creating VLAN"),
                              tr("VLAN ID must be between 2 and %1").arg(MAX_VLAN_ID), QMessageBox::Ok);
        return;
    }
    if (ui->cmb_vlan_id->findText(QString::number(id), Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) {
        QMessageBox::critical(this, tr("Creating VLAN"), tr("This VLAN already exist"), QMessageBox::Ok);
        return;
    }
    NameBasedBufferItem item;
    item.deviceName = SYSTEM_DEVICE_NAME;
    item.paramName = SYSTEM_DEVICE_PARAM;
    // The kernel adds an SNMP row device whose tag word and interface text are the ID.
    item.value = QVariant(QStringLiteral("snmp:") + VLAN_STATIC_TABLE_CLASS + QLatin1Char('+') +
                          QStringLiteral("%1").arg(id, 4, 16, QLatin1Char('0')).toUpper() + QLatin1Char(',') +
                          QString::number(id));
    emit signalWriteParamByName(item);
}

void Bcm56xParamTab::slotDeleteVlan()
{
    if (!hostTakes(VLAN_STATIC_TABLE_CLASS, QStringLiteral("static_row_status")))
        return;
    const QTableWidgetItem* cell = ui->table_vlan_delete->item(0, 1);
    bool ok = false;
    const int id = cell ? cell->text().toInt(&ok) : 0;
    if (!ok)
        return;
    const VlanBlock block = m_pModel->vlans.value(id);
    emit signalWriteParamByIndex(IndexBasedBufferItem(block.adapter, block.rowStatusAgent, uint(RowDestroy)));
}

bool Bcm56xParamTab::encodeMask(quint32 mask, quint32 keep, const QByteArray& storedText,
                                QByteArray& octets) const
{
    // Ports beyond 28 go back as read, so without a read mask there is nothing to splice into.
    if (storedText.size() != PORT_MASK_OCTETS * 2)
        return false;
    bool ok = false;
    const quint32 read = reflectUint(storedText.left(8).toUInt(&ok, 16));
    if (!ok)
        return false;
    mask = (mask & ~keep) | (read & keep);
    const QByteArray word = QByteArray::number(reflectUint(mask), 16).rightJustified(8, '0').toLower();
    QByteArray text = storedText;
    text.replace(0, 7, word.left(7));
    octets = QByteArray::fromHex(text);
    return true;
}

void Bcm56xParamTab::slotVlanConfigSubmit()
{
    if (!hostTakes(VLAN_STATIC_TABLE_CLASS, QStringLiteral("static_egress_ports")))
        return;
    const int id = selectedVlanID();
    if (!m_pModel->vlans.contains(id))
        return;
    const VlanBlock block = m_pModel->vlans.value(id);
    if (!block.adapter)
        return;
    QTableWidget* t = ui->table_vlan_port_status;
    bool membersPending = false;
    bool untaggedPending = false;
    QStringList unreadRefusals;
    bool nameRefused = false;
    if (m_bParticipationChanged) {
        // A port whose participation is unread keeps what the switch has.
        quint32 mask = 0;
        quint32 keep = 0;
        for (int p = 1; p <= PORT_COUNT; ++p) {
            int value = 0;
            if (!knownValue(m_participation, t->item(p, 1) ? t->item(p, 1)->text() : QString(), &value))
                keep |= 1u << (p - 1);
            else if (value != 0)
                mask |= 1u << (p - 1);
        }
        QByteArray octets;
        if (encodeMask(mask, keep, block.membersText, octets)) {
            m_pendingWrites.append(IndexBasedBufferItem(block.adapter, block.membersAgent, octets));
            membersPending = true;
        } else {
            logWarning(
                tr("[Bcm56xParamTab::slotVlanConfigSubmit] VLAN %1: members not read yet, not sent").arg(id));
            unreadRefusals << tr("the member ports");
        }
    }
    if (m_bTaggingChanged) {
        quint32 mask = 0;
        quint32 keep = 0;
        for (int p = 1; p <= PORT_COUNT; ++p) {
            int value = 0;
            if (!knownValue(m_egressRule, t->item(p, 2) ? t->item(p, 2)->text() : QString(), &value))
                keep |= 1u << (p - 1);
            else if (value != 0)
                mask |= 1u << (p - 1);
        }
        QByteArray octets;
        if (encodeMask(mask, keep, block.untaggedText, octets)) {
            m_pendingWrites.append(IndexBasedBufferItem(block.adapter, block.untaggedAgent, octets));
            untaggedPending = true;
        } else {
            logWarning(
                tr("[Bcm56xParamTab::slotVlanConfigSubmit] VLAN %1: untagged ports not read yet, not sent")
                    .arg(id));
            unreadRefusals << tr("the untagged ports");
        }
    }
    if (m_bNameChanged) {
        if (id == 1) {
            QMessageBox::warning(this, tr("Wrong name"), tr("You can't change name of the 1 vlan"),
                                 QMessageBox::Ok);
        } else {
            // The form offers 0-32 characters of the node's code page; anything else is refused
            // and stays marked for another try.
            const QTableWidgetItem* cell = ui->table_vlan_name->item(0, 1);
            const QString name = cell ? cell->text() : QString();
            const QString refusal = utils::asciizRefusal(name, kVlanNameLength);
            if (!refusal.isEmpty()) {
                QMessageBox::warning(this, tr("Wrong name"), refusal, QMessageBox::Ok);
                nameRefused = true;
            } else {
                m_pendingWrites.append(IndexBasedBufferItem(block.adapter, block.nameAgent, name));
            }
        }
    }
    if (!unreadRefusals.isEmpty())
        QMessageBox::warning(this, tr("VLAN not changed"),
                             tr("VLAN %1: %2 are not read from the switch yet, so the change was not sent. "
                                "It stays marked; submit again once the table shows the ports.")
                                 .arg(id)
                                 .arg(unreadRefusals.join(tr(" and "))),
                             QMessageBox::Ok);
    if (m_pendingWrites.isEmpty())
        return;
    emit signalWriteParamGroupByIndex(m_pendingWrites);
    m_pendingWrites.clear();
    // A part that could not go out stays marked for the next submit.
    m_bParticipationChanged = m_bParticipationChanged && !membersPending;
    m_bTaggingChanged = m_bTaggingChanged && !untaggedPending;
    m_bNameChanged = nameRefused;
}

void Bcm56xParamTab::slotPortConfigSubmit()
{
    if (!hostTakes(PORT_VLAN_TABLE_CLASS, QStringLiteral("pvid")))
        return;
    QTableWidget* t = ui->table_port_config;
    for (int p = 1; p <= PORT_COUNT; ++p) {
        const PortVlanTableBlock& port = m_pModel->ports[p - 1];
        const quint32 bit = 1u << (p - 1);
        // A cell whose value goes out loses its mark; one that cannot go out keeps it.
        if (m_uPvidMask & bit) {
            qint64 pvid = 0;
            if (t->item(p, 1) && kit::InputCheck::parseInteger(t->item(p, 1)->text(), 1, 4094, &pvid)) {
                m_pendingWrites.append(IndexBasedBufferItem(port.adapter, port.pvidAgent, uint(pvid)));
                m_uPvidMask &= ~bit;
                setBold(t, p, 1, false);
            }
        }
        // An unread ("Undef") or unknown setting is not a value the switch could take.
        int value = 0;
        if ((m_uIngressFilterMask & bit) &&
            knownValue(m_ingressFilter, t->item(p, 2) ? t->item(p, 2)->text() : QString(), &value)) {
            m_pendingWrites.append(IndexBasedBufferItem(port.adapter, port.ingressFilterAgent, uint(value)));
            m_uIngressFilterMask &= ~bit;
            setBold(t, p, 2, false);
        }
        if ((m_uAcceptFrameMask & bit) &&
            knownValue(m_acceptFrame, t->item(p, 3) ? t->item(p, 3)->text() : QString(), &value)) {
            m_pendingWrites.append(IndexBasedBufferItem(port.adapter, port.acceptFrameAgent, uint(value)));
            m_uAcceptFrameMask &= ~bit;
            setBold(t, p, 3, false);
        }
    }
    if (m_pendingWrites.isEmpty())
        return;
    emit signalWriteParamGroupByIndex(m_pendingWrites);
    m_pendingWrites.clear();
}

void Bcm56xParamTab::slotVlanResetConfig()
{
    if (!hostTakes(AGENT_SYSTEM_GROUP_CLASS, QStringLiteral("clear_vlan")))
        return;
    if (QMessageBox::question(this, tr("Reset VLAN Configuration"),
                              tr("Are You sure want to reset VLAN configuration?"),
                              QMessageBox::Yes | QMessageBox::No) == QMessageBox::No)
        return;
    const AgentSystemGroupBlock& agent = m_pModel->agent;
    emit signalWriteParamByIndex(IndexBasedBufferItem(agent.adapter, agent.clearVlanAgent, 1u));
}

void Bcm56xParamTab::slotSaveConfig()
{
    if (!hostTakes(AGENT_SYSTEM_GROUP_CLASS, QStringLiteral("save_config")))
        return;
    if (QMessageBox::question(this, tr("Save configuration"),
                              tr("Startup configuration will be overwritten by current configuration?"),
                              QMessageBox::Yes | QMessageBox::No) == QMessageBox::No)
        return;
    const AgentSystemGroupBlock& agent = m_pModel->agent;
    emit signalWriteParamByIndex(IndexBasedBufferItem(agent.adapter, agent.saveConfigAgent, 1u));
}

} // namespace bcm56x
