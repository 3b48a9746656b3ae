// Navigation and page views of the DSLAM tab: which page a tree item shows, how it is filled
// from the plug-in's caches, and how single values reach their cells.

#include "vmtparamtab.h"

#include "devicedb.h"
#include "ui_vmtform.h"
#include "vmt_plugin.h"
#include "vmtcells.h"

#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QIcon>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace vmt
{

namespace
{

const int kRowHeight = 22;

// The last run of digits of a text; 0 when the text ends with a non-digit or has none.
int trailingNumber(const QString& text)
{
    static const QRegularExpression nonDigits(QStringLiteral("\\D+"));
    const QStringList pieces = text.split(nonDigits);
    return pieces.isEmpty() ? 0 : pieces.last().toInt();
}

// Only the text of the value item that the tables were built with changes; a cell without one
// stays as it is.
void setCellText(QTableWidget* table, int row, int column, const QString& text)
{
    if (QTableWidgetItem* item = table ? table->item(row, column) : nullptr)
        item->setText(text);
}

} // namespace

// --- cells by tag

void VmtParamTab::showNumber(int page, int tag, int value)
{
    int count = 0;
    const vmtcells::Cell* cells = vmtcells::cells(count);
    for (int i = 0; i < count; ++i) {
        const vmtcells::Cell& c = cells[i];
        if (c.page != page || c.tag != tag || c.format == vmtcells::Text)
            continue;
        QString text;
        if (vmtcells::formatNumber(c.format, value, text, false))
            setCellText(m_pUi->*(c.table), c.row, c.column, text);
        return;
    }
}

void VmtParamTab::showText(int page, int tag, const QString& text)
{
    int count = 0;
    const vmtcells::Cell* cells = vmtcells::cells(count);
    for (int i = 0; i < count; ++i) {
        const vmtcells::Cell& c = cells[i];
        if (c.page == page && c.tag == tag && c.format == vmtcells::Text) {
            setCellText(m_pUi->*(c.table), c.row, c.column, text);
            return;
        }
    }
}

namespace
{
template <typename Record> void fillFrom(VmtParamTab* tab, Ui_VmtForm* ui, int page, Record& record)
{
    Q_UNUSED(tab);
    int count = 0;
    const vmtcells::Cell* cells = vmtcells::cells(count);
    for (int i = 0; i < count; ++i) {
        const vmtcells::Cell& c = cells[i];
        if (c.page != page || !c.placed)
            continue;
        if (c.tag < 0) {
            // Cells of no parameter (the ACL group) have nothing to show.
            setCellText(ui->*(c.table), c.row, c.column, VmtParamTab::tr("UNDEF"));
            continue;
        }
        void* field = record.field(c.tag);
        if (!field)
            continue;
        if (record.isTextTag(c.tag)) {
            setCellText(ui->*(c.table), c.row, c.column, *static_cast<QString*>(field));
        } else {
            QString text;
            if (vmtcells::formatNumber(c.format, *static_cast<qint32*>(field), text))
                setCellText(ui->*(c.table), c.row, c.column, text);
        }
    }
}
} // namespace

void VmtParamTab::fillCells(int page, void* record)
{
    switch (page) {
    case vmtcells::UplinkPage:
        fillFrom(this, m_pUi, page, *static_cast<PortUplinkData*>(record));
        break;
    case vmtcells::ContextPage:
        fillFrom(this, m_pUi, page, *static_cast<ContextDslamData*>(record));
        break;
    case vmtcells::BridgePage:
        fillFrom(this, m_pUi, page, *static_cast<DslamBridgeData*>(record));
        break;
    case vmtcells::AtmPage:
        fillFrom(this, m_pUi, page, *static_cast<IfaceAtmData*>(record));
        break;
    case vmtcells::Aal5Page:
        fillFrom(this, m_pUi, page, *static_cast<IfaceAal5Data*>(record));
        break;
    default:
        break;
    }
}

void VmtParamTab::updateContextDslamData(int tag, int value)
{
    showNumber(vmtcells::ContextPage, tag, value);
}

void VmtParamTab::updateContextDslamData(int tag, const QString& text)
{
    if (tag == 27)
        showText(vmtcells::ContextPage, tag, text);
}

void VmtParamTab::updateDslamBridgeData(int tag, int value)
{
    showNumber(vmtcells::BridgePage, tag, value);
}

void VmtParamTab::updateDslamBridgeData(int tag, const QString& text)
{
    // The communication interface (tag 2) has no cell of its own.
    if (tag == 1)
        showText(vmtcells::BridgePage, tag, text);
}

void VmtParamTab::updateUplinkData(int tag, int value)
{
    showNumber(vmtcells::UplinkPage, tag, value);
}

void VmtParamTab::updateUplinkData(int tag, const QString& text)
{
    showText(vmtcells::UplinkPage, tag, text);
}

void VmtParamTab::updateCommData(int, const QString&)
{
    // Communication interfaces are cached, not shown.
}

void VmtParamTab::updateAtmData(int tag, int value)
{
    showNumber(vmtcells::AtmPage, tag, value);
}

void VmtParamTab::updateAtmData(int tag, const QString& text)
{
    showText(vmtcells::AtmPage, tag, text);
}

void VmtParamTab::updateAal5Data(int tag, int value)
{
    showNumber(vmtcells::Aal5Page, tag, value);
}

void VmtParamTab::updateAal5Data(int tag, const QString& text)
{
    showText(vmtcells::Aal5Page, tag, text);
}

// --- page fills

void VmtParamTab::toggled_dslam_config_page()
{
    if (m_pPlugin)
        fillCells(vmtcells::ContextPage, &m_pPlugin->contextData());
}

void VmtParamTab::toggled_bridge_config_page()
{
    if (m_pPlugin)
        fillCells(vmtcells::BridgePage, &m_pPlugin->bridgeData());
}

void VmtParamTab::toggled_uplink_config_page(int uplink)
{
    const int key = uplink == 0 ? 0 : 1;
    m_pUi->uplink_label_page->setText(key == 0 ? tr("Uplink 0") : tr("Uplink 1"));
    if (!m_pPlugin)
        return;
    auto it = m_pPlugin->uplinkMap().find(key);
    if (it != m_pPlugin->uplinkMap().end())
        fillCells(vmtcells::UplinkPage, &it->second);
}

void VmtParamTab::toggled_aal5_config_page(int key)
{
    if (!m_pPlugin)
        return;
    auto it = m_pPlugin->aal5Map().find(key);
    if (it == m_pPlugin->aal5Map().end())
        return;
    m_pUi->aal5_label_page->setText(it->second.iface_aal5_name);
    fillCells(vmtcells::Aal5Page, &it->second);
}

void VmtParamTab::toggled_atm_config_page(int atmKey, bool listOnly)
{
    if (!m_pPlugin)
        return;
    IfaceAtmData& record = m_pPlugin->atmMap()[atmKey];
    m_pUi->atm0_label_page->setText(record.atm_name);
    if (!listOnly)
        fillCells(vmtcells::AtmPage, &record);

    QTableWidget* table = m_pUi->create_interface_aal5_table;
    const int k = int(record.aal5_list.size());
    if (table->rowCount() != k + 1) {
        table->setRowCount(k + 1);
        for (int r = 0; r <= k; ++r)
            table->verticalHeader()->resizeSection(r, kRowHeight);
        table->setFixedHeight((k + 1) * kRowHeight + 4);
        if (m_pbCreateInterfaceAal5)
            m_pbCreateInterfaceAal5->setEnabled(k < 6);
    }
    for (int i = 0; i < k; ++i) {
        const IfaceAal5Data* aal5 = record.aal5_list.at(i);
        const int r = i + 1;
        if (QTableWidgetItem* name = table->item(r, 0)) {
            name->setText(aal5->iface_aal5_name);
        } else {
            name = new QTableWidgetItem(aal5->iface_aal5_name);
            name->setFlags(Qt::NoItemFlags);
            QFont font;
            font.setWeight(QFont::Bold);
            name->setFont(font);
            name->setBackground(QBrush(QColor(170, 170, 170), Qt::SolidPattern));
            name->setForeground(QBrush(QColor(255, 255, 255), Qt::SolidPattern));
            name->setData(Qt::UserRole, QStringLiteral("iface_aal5_add"));
            table->setItem(r, 0, name);
        }
        if (QTableWidgetItem* pvc = table->item(r, 1)) {
            pvc->setText(aal5->iface_aal5_pvcprofile);
        } else {
            pvc = new QTableWidgetItem(aal5->iface_aal5_pvcprofile);
            pvc->setData(Qt::UserRole, QStringLiteral("iface_aal5_pvcprofile"));
            table->setItem(r, 1, pvc);
        }
        if (!qobject_cast<QToolButton*>(table->cellWidget(r, 2))) {
            auto* go = new QToolButton;
            go->setProperty("row", r);
            go->setIcon(QIcon(QStringLiteral(":/images/images/go-home.png")));
            go->setStatusTip(tr("go to aal5 interface"));
            table->setCellWidget(r, 2, go);
            connect(go, &QToolButton::clicked, this, &VmtParamTab::gotoInterfaceAal5);
        }
        if (!qobject_cast<QToolButton*>(table->cellWidget(r, 3))) {
            auto* remove = new QToolButton;
            remove->setProperty("row", r);
            remove->setIcon(QIcon(QStringLiteral(":/images/images/trash.png")));
            remove->setStatusTip(tr("delete aal5 interfase"));
            table->setCellWidget(r, 3, remove);
            connect(remove, &QToolButton::clicked, this, &VmtParamTab::queryDeleteInterfaceAal5);
        }
    }
}

void VmtParamTab::resetVisibleFlag()
{
    if (!m_pPlugin)
        return;
    m_pPlugin->bridgeData().visible = false;
    m_pPlugin->contextData().visible = false;
    for (auto& [k, r] : m_pPlugin->atmMap())
        r.visible = false;
    for (auto& [k, r] : m_pPlugin->aal5Map())
        r.visible = false;
    for (auto& [k, r] : m_pPlugin->uplinkMap())
        r.visible = false;
    for (auto& [k, r] : m_pPlugin->pvcMap())
        r.visible = false;
    for (auto& [k, r] : m_pPlugin->macMap())
        r.visible = false;
    for (auto& [k, r] : m_pPlugin->vlanMap())
        r.visible = false;
    for (auto& [k, r] : m_pPlugin->portQosMap())
        r.visible = false;
    for (auto& [k, r] : m_pPlugin->multicastMap())
        r.visible = false;
}

namespace
{
template <typename Map> void flagAll(Map& map)
{
    for (auto& [k, r] : map)
        r.visible = true;
}
} // namespace

void VmtParamTab::pageChanged(QTreeWidgetItem* currentItem, QTreeWidgetItem*)
{
    if (!currentItem || !m_pPlugin)
        return;
    const QString t = currentItem->text(0);
    QStackedWidget* stack = m_pUi->stackedWidget;
    int aal5Key = 0;
    const bool aal5 = aal5KeyOf(currentItem, &aal5Key);
    if (aal5) {
        showAal5Page(currentItem, aal5Key);
    } else if (t == tr("Profile PVC")) {
        stack->setCurrentIndex(0);
        toggled_pvc_config_page();
        resetVisibleFlag();
        flagAll(m_pPlugin->pvcMap());
    } else if (t == tr("Profile MAC")) {
        stack->setCurrentIndex(1);
        toggled_mac_config_page();
        resetVisibleFlag();
        flagAll(m_pPlugin->macMap());
    } else if (t == tr("Profile Port QoS")) {
        stack->setCurrentIndex(2);
        toggled_qos_config_page();
        resetVisibleFlag();
        flagAll(m_pPlugin->portQosMap());
    } else if (t == tr("Profile VLAN")) {
        stack->setCurrentIndex(3);
        toggled_vlan_config_page();
        resetVisibleFlag();
        flagAll(m_pPlugin->vlanMap());
    } else if (t == tr("Profile Multicast")) {
        stack->setCurrentIndex(4);
        resetVisibleFlag();
        flagAll(m_pPlugin->multicastMap());
    } else if (t == tr("uplink 0") || t == tr("uplink 1")) {
        const int key = t == tr("uplink 0") ? 0 : 1;
        stack->setCurrentIndex(5);
        toggled_uplink_config_page(key);
        resetVisibleFlag();
        auto it = m_pPlugin->uplinkMap().find(key);
        if (it != m_pPlugin->uplinkMap().end())
            it->second.visible = true;
    } else if (t == tr("Context DSLAM")) {
        stack->setCurrentIndex(6);
        toggled_dslam_config_page();
        resetVisibleFlag();
        m_pPlugin->contextData().visible = true;
    } else if (t.contains(tr("DSLAM Bridge"))) {
        stack->setCurrentIndex(7);
        toggled_bridge_config_page();
        resetVisibleFlag();
        m_pPlugin->bridgeData().visible = true;
    } else if (t.contains(QLatin1String("ATM"))) {
        const int n = trailingNumber(t);
        m_iShownAtmPort = n;
        stack->setCurrentIndex(8);
        toggled_atm_config_page(n, false);
        resetVisibleFlag();
        m_pPlugin->atmMap()[n].visible = true;
        m_pUi->previousAtmToolButton->setEnabled(n != 0);
        m_pUi->nextAtmToolButton->setEnabled(n != 15);
    }
}

bool VmtParamTab::aal5KeyOf(const QTreeWidgetItem* item, int* key) const
{
    QTreeWidget* tree = m_pUi->treeWidget;
    if (!item || tree->topLevelItemCount() == 0)
        return false;
    const QTreeWidgetItem* group = tree->topLevelItem(tree->topLevelItemCount() - 1);
    if (item == group) {
        *key = 0;
        return true;
    }
    if (item->parent() != group)
        return false;
    const QVariant data = item->data(0, Qt::UserRole);
    bool ok = false;
    const int k = data.toInt(&ok);
    if (!data.isValid() || !ok)
        return false;
    *key = k;
    return true;
}

int VmtParamTab::shownAtmPort() const
{
    // The page on screen says which port it shows, not the records, which a reconnection
    // replaces.
    if (!m_pPlugin || m_pUi->stackedWidget->currentIndex() != 8)
        return -1;
    return m_iShownAtmPort;
}

void VmtParamTab::showAal5Page(QTreeWidgetItem* currentItem, int k)
{
    QStackedWidget* stack = m_pUi->stackedWidget;
    stack->setCurrentIndex(9);
    toggled_aal5_config_page(k);
    resetVisibleFlag();
    auto it = m_pPlugin->aal5Map().find(k);
    if (it != m_pPlugin->aal5Map().end())
        it->second.visible = true;
    QTreeWidget* tree = m_pUi->treeWidget;
    if (currentItem != tree->topLevelItem(tree->topLevelItemCount() - 1) && currentItem->parent()) {
        QTreeWidgetItem* parent = currentItem->parent();
        const int i = parent->indexOfChild(currentItem);
        const int c = parent->childCount();
        if (i == 0) {
            m_pUi->previousAal5ToolButton->setEnabled(false);
            m_pUi->nextAal5ToolButton->setEnabled(true);
        } else if (i == c - 1) {
            m_pUi->previousAal5ToolButton->setEnabled(true);
            m_pUi->nextAal5ToolButton->setEnabled(false);
        } else {
            m_pUi->previousAal5ToolButton->setEnabled(true);
            m_pUi->nextAal5ToolButton->setEnabled(true);
        }
    }
}

void VmtParamTab::nextIface()
{
    QTreeWidget* tree = m_pUi->treeWidget;
    QTreeWidgetItem* current = tree->currentItem();
    if (!current)
        return;
    QTreeWidgetItem* below = tree->itemBelow(current);
    if (below && below->childCount() == 0)
        tree->setCurrentItem(below);
}

void VmtParamTab::previousIface()
{
    QTreeWidget* tree = m_pUi->treeWidget;
    QTreeWidgetItem* current = tree->currentItem();
    if (!current)
        return;
    QTreeWidgetItem* above = tree->itemAbove(current);
    if (above && above->childCount() == 0)
        tree->setCurrentItem(above);
}

void VmtParamTab::gotoAtmInterface()
{
    if (!qobject_cast<QToolButton*>(sender()))
        return;
    QTableWidgetItem* cell = m_pUi->aal5_bind_interface_bind_table->item(0, 1);
    const int n = trailingNumber(cell ? cell->text() : QString());
    QTreeWidget* tree = m_pUi->treeWidget;
    if (tree->topLevelItemCount() < 2)
        return;
    QTreeWidgetItem* atm = tree->topLevelItem(tree->topLevelItemCount() - 2);
    const QString wanted = QStringLiteral("ATM%1").arg(n);
    for (int i = 0; i < atm->childCount(); ++i)
        if (atm->child(i)->text(0) == wanted) {
            tree->setCurrentItem(atm->child(i));
            return;
        }
}

// --- AAL5 interfaces in the tree

void VmtParamTab::createInterfaceAal5(int devNum)
{
    QTreeWidget* tree = m_pUi->treeWidget;
    if (!m_pPlugin || tree->topLevelItemCount() == 0)
        return;
    auto it = m_pPlugin->aal5Map().find(devNum);
    const QString name = it != m_pPlugin->aal5Map().end() ? it->second.iface_aal5_name : QObject::tr("UNDEF");
    QTreeWidgetItem* group = tree->topLevelItem(tree->topLevelItemCount() - 1);
    // A device subscribed again names itself again: its entry is renamed, not doubled.
    for (int i = 0; i < group->childCount(); ++i) {
        QTreeWidgetItem* child = group->child(i);
        const QVariant key = child->data(0, Qt::UserRole);
        if (key.isValid() && key.toInt() == devNum) {
            child->setText(0, name);
            return;
        }
    }
    auto* item = new QTreeWidgetItem(group);
    item->setText(0, name);
    // The colour of the form's other second-level items, set the way the form sets it.
    item->setForeground(0, QBrush(QColor(0, 85, 255), Qt::SolidPattern));
    item->setData(0, Qt::UserRole, devNum);
}

namespace
{
// The tree child of an AAL5 interface, found by the key it carries: the label is the name the
// box gave the interface, which need not be "AAL5_<key>" and may be another interface's.
QTreeWidgetItem* aal5Child(QTreeWidget* tree, int key)
{
    if (tree->topLevelItemCount() == 0)
        return nullptr;
    QTreeWidgetItem* group = tree->topLevelItem(tree->topLevelItemCount() - 1);
    for (int i = 0; i < group->childCount(); ++i) {
        const QVariant data = group->child(i)->data(0, Qt::UserRole);
        if (data.isValid() && data.toInt() == key)
            return group->child(i);
    }
    return nullptr;
}
} // namespace

void VmtParamTab::deleteInterfaceAal5(int devNum)
{
    delete aal5Child(m_pUi->treeWidget, devNum);
}

void VmtParamTab::gotoInterfaceAal5()
{
    auto* button = qobject_cast<QToolButton*>(sender());
    if (!button || !m_pPlugin)
        return;
    bool ok = false;
    const int row = button->property("row").toInt(&ok);
    QTreeWidget* tree = m_pUi->treeWidget;
    if (!ok)
        return;
    // The rows are those of the ATM page on screen, whatever the tree's current item.
    auto it = m_pPlugin->atmMap().find(shownAtmPort());
    if (it == m_pPlugin->atmMap().end() || row - 1 < 0 || row - 1 >= it->second.aal5_list.size())
        return;
    if (QTreeWidgetItem* child = aal5Child(tree, it->second.aal5_list.at(row - 1)->device_key))
        tree->setCurrentItem(child);
}

} // namespace vmt
