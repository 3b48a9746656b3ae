// The page of the interface terminal: its tables, menus, editing and writing.
#include "bcm56xifacesplugin.h"
#include "writecheck.h"
#include "utils.h"

#include "adapter.h"
#include "bcm56xifacescomboboxdelegate.h"
#include "devicedb.h"
#include "engine.h"
#include "paramcore.h"

#include <QAction>
#include <QGridLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QItemSelection>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTableWidget>

#include <memory>

namespace bcm56x_ifaces
{

using namespace bcm56x_ifaces;

namespace
{

const QColor kTitleBlue(174, 217, 249);
const QColor kTitleGrey(175, 175, 175);
const QColor kTitleText(255, 255, 255);
const int ROW_UNIT = 20;

// The value names behind the choices of the two configuration rows, in the choices' order.
const char* const kAdminValueNames[] = {"up", "down"};
const char* const kTrapValueNames[] = {"enabled", "disabled"};

QTableWidgetItem* titleItem(const QString& text, const QColor& background, bool whiteText)
{
    QTableWidgetItem* item = new QTableWidgetItem(text);
    item->setBackground(background);
    if (whiteText)
        item->setForeground(kTitleText);
    QFont font = item->font();
    font.setBold(true);
    item->setFont(font);
    return item;
}

void hideHeaders(QTableWidget* table)
{
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
}

void setVerticalPolicy(QTableWidget* table, int stretch)
{
    QSizePolicy policy = table->sizePolicy();
    policy.setVerticalPolicy(QSizePolicy::Ignored);
    policy.setVerticalStretch(stretch);
    table->setSizePolicy(policy);
}

// A title table: no selection, no editing, no focus; rows share the height.
void setUpTitleTable(QTableWidget* table, int stretch)
{
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    hideHeaders(table);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setFocusPolicy(Qt::NoFocus);
    setVerticalPolicy(table, stretch);
}

// A data table: one column per interface, columns share the width until their first value.
void setUpDataTable(QTableWidget* table, int stretch, Qt::ScrollBarPolicy scrollBar)
{
    hideHeaders(table);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setHorizontalScrollBarPolicy(scrollBar);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalPolicy(table, stretch);
}

} // namespace

void Bcm56xIfacesPlugin::createGui()
{
    QGridLayout* grid = new QGridLayout(this);
    grid->setSpacing(3);

    // Titles.
    m_pIfaceTitleTable = new QTableWidget(1, 1, this);
    m_pIfaceTitleTable->setItem(0, 0, titleItem(tr("#Iface"), kTitleBlue, false));
    setUpTitleTable(m_pIfaceTitleTable, 1);
    m_pIfaceTitleTable->setMinimumHeight(ROW_UNIT + 4);
    grid->addWidget(m_pIfaceTitleTable, 0, 0, 1, 1);

    m_pCfgTitleTable = new QTableWidget(2, 2, this);
    setUpTitleTable(m_pCfgTitleTable, 2);
    m_pCfgTitleTable->horizontalHeader()->setStretchLastSection(true);
    m_pCfgTitleTable->setContextMenuPolicy(Qt::CustomContextMenu);
    m_pCfgTitleTable->setMinimumHeight((ROW_UNIT + 2) * 2);
    const QIcon saveIcon(QStringLiteral(":/images/images/save1.png"));
    for (int i = 0; i < 2; ++i) {
        m_pCfgTitleTable->setItem(i, 0, titleItem(m_lstCfgTitles.value(i), kTitleGrey, true));
        QPushButton* button = new QPushButton(saveIcon, QString());
        button->setEnabled(false);
        button->setObjectName(QString::number(i));
        m_pCfgTitleTable->setCellWidget(i, 1, button);
        connect(button, &QPushButton::clicked, this, &Bcm56xIfacesPlugin::slotWriteParams);
        m_pSaveButtons[i] = button;
    }
    grid->addWidget(m_pCfgTitleTable, 1, 0, 1, 1);

    const int statusRows = int(m_lstStatusTitles.size());
    m_pStatusTitleTable = new QTableWidget(statusRows, 1, this);
    setUpTitleTable(m_pStatusTitleTable, 16);
    m_pStatusTitleTable->setContextMenuPolicy(Qt::CustomContextMenu);
    m_pStatusTitleTable->setMinimumHeight((ROW_UNIT * 4 + 1) * 4);
    for (int i = 0; i < statusRows; ++i)
        m_pStatusTitleTable->setItem(i, 0, titleItem(m_lstStatusTitles.at(i), kTitleGrey, true));
    grid->addWidget(m_pStatusTitleTable, 2, 0, 1, 2);

    // All three title tables take the width of the widest title.
    const int width = qMax(m_pIfaceTitleTable->columnWidth(0),
                           qMax(m_pCfgTitleTable->columnWidth(0) + m_pCfgTitleTable->columnWidth(1),
                                m_pStatusTitleTable->columnWidth(0)));
    for (QTableWidget* table : {m_pIfaceTitleTable, m_pCfgTitleTable, m_pStatusTitleTable}) {
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        table->setFixedWidth(width + 4);
    }
    m_pIfaceTitleTable->setColumnWidth(0, width);
    m_pStatusTitleTable->setColumnWidth(0, width);

    connect(m_pCfgTitleTable, &QWidget::customContextMenuRequested, this,
            &Bcm56xIfacesPlugin::slotTitleContextMenuRequested);
    connect(m_pStatusTitleTable, &QWidget::customContextMenuRequested, this,
            &Bcm56xIfacesPlugin::slotTitleContextMenuRequested);

    // Beside the status table's scroll bar.
    grid->addItem(new QSpacerItem(1, 13, QSizePolicy::Fixed, QSizePolicy::Fixed), 3, 0, 1, 1);

    // Interface numbers.
    m_pIfaceNumberTable = new QTableWidget(1, IFACE_COUNT, this);
    setUpDataTable(m_pIfaceNumberTable, 1, Qt::ScrollBarAlwaysOff);
    m_pIfaceNumberTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < IFACE_COUNT; ++c)
        m_pIfaceNumberTable->setItem(0, c, titleItem(QString::number(c + 1), kTitleBlue, false));
    grid->addWidget(m_pIfaceNumberTable, 0, 1, 1, 1);

    // Configuration.
    m_pCfgTable = new QTableWidget(2, IFACE_COUNT, this);
    setUpDataTable(m_pCfgTable, 2, Qt::ScrollBarAlwaysOff);
    m_pCfgTable->setSelectionMode(QAbstractItemView::NoSelection);
    m_pCfgTable->setSelectionBehavior(QAbstractItemView::SelectColumns);
    m_pCfgTable->setContextMenuPolicy(Qt::CustomContextMenu);
    m_pCfgTable->setMouseTracking(true);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < IFACE_COUNT; ++c)
            m_pCfgTable->setItem(r, c, new QTableWidgetItem);
    m_pAdminDelegate =
        new Bcm56xIfacesComboBoxDelegate(QStringList{tr("up"), tr("down")}, m_pCfgTable, false);
    m_pTrapDelegate =
        new Bcm56xIfacesComboBoxDelegate(QStringList{tr("enabled"), tr("disabled")}, m_pCfgTable, false);
    m_pCfgTable->setItemDelegateForRow(0, m_pAdminDelegate);
    m_pCfgTable->setItemDelegateForRow(1, m_pTrapDelegate);
    connect(m_pAdminDelegate, &Bcm56xIfacesComboBoxDelegate::signalDelegateDataChanged, this,
            &Bcm56xIfacesPlugin::slotCfgParamDataChanged);
    connect(m_pTrapDelegate, &Bcm56xIfacesComboBoxDelegate::signalDelegateDataChanged, this,
            &Bcm56xIfacesPlugin::slotCfgParamDataChanged);
    grid->addWidget(m_pCfgTable, 1, 1, 1, 1);

    // Status.
    m_pStatusTable = new QTableWidget(statusRows, IFACE_COUNT, this);
    setUpDataTable(m_pStatusTable, 16, Qt::ScrollBarAlwaysOn);
    m_pStatusTable->setSelectionMode(QAbstractItemView::NoSelection);
    m_pStatusTable->setSelectionBehavior(QAbstractItemView::SelectColumns);
    m_pStatusTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pStatusTable->setFocusPolicy(Qt::NoFocus);
    m_pStatusTable->setContextMenuPolicy(Qt::CustomContextMenu);
    const QBrush statusBrush(QColor(220, 220, 220), Qt::Dense4Pattern);
    for (int r = 0; r < statusRows; ++r)
        for (int c = 0; c < IFACE_COUNT; ++c) {
            QTableWidgetItem* item = new QTableWidgetItem;
            item->setBackground(statusBrush);
            m_pStatusTable->setItem(r, c, item);
        }
    grid->addWidget(m_pStatusTable, 2, 1, 2, 1);

    connect(m_pIfaceNumberTable, &QTableWidget::itemSelectionChanged, this,
            &Bcm56xIfacesPlugin::slotItemSelectionChanged);

    // The interface columns of the three data tables scroll together.
    const QList<QTableWidget*> data{m_pIfaceNumberTable, m_pCfgTable, m_pStatusTable};
    for (QTableWidget* from : data)
        for (QTableWidget* to : data)
            if (from != to)
                connect(from->horizontalScrollBar(), &QScrollBar::valueChanged, to->horizontalScrollBar(),
                        &QScrollBar::setValue);

    connect(m_pCfgTable, &QWidget::customContextMenuRequested, this,
            &Bcm56xIfacesPlugin::slotAliasContextMenuRequested);
    connect(m_pStatusTable, &QWidget::customContextMenuRequested, this,
            &Bcm56xIfacesPlugin::slotAliasContextMenuRequested);
}

void Bcm56xIfacesPlugin::allowCreateDelegates(bool allow)
{
    if (m_pAdminDelegate)
        m_pAdminDelegate->setAllowed(allow);
    if (m_pTrapDelegate)
        m_pTrapDelegate->setAllowed(allow);
}

void Bcm56xIfacesPlugin::resizeColumn(int column, QTableWidget* table, QTableWidget* other)
{
    if (column < 0 || column >= IFACE_COUNT || !table || !other || !m_pIfaceNumberTable)
        return;
    const quint32 bit = quint32(1) << column;
    if (!(m_uFixedColumnMask & bit)) {
        m_uFixedColumnMask |= bit;
        for (QTableWidget* t : {m_pIfaceNumberTable, m_pCfgTable, m_pStatusTable})
            t->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
    }
    other->resizeColumnToContents(column);
    const int otherWidth = other->columnWidth(column);
    table->resizeColumnToContents(column);
    const int width = qMax(otherWidth, table->columnWidth(column));
    m_pIfaceNumberTable->setColumnWidth(column, width);
    table->setColumnWidth(column, width);
    other->setColumnWidth(column, width);
}

// --- selection

void Bcm56xIfacesPlugin::slotItemSelectionChanged()
{
    const QList<QTableWidget*> targets{m_pCfgTable, m_pStatusTable};
    for (QTableWidget* t : targets) {
        t->clearSelection();
        t->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
    QItemSelectionModel* numbers = m_pIfaceNumberTable->selectionModel();
    for (QTableWidget* t : targets) {
        QItemSelection selection;
        for (int c = 0; c < IFACE_COUNT; ++c)
            if (numbers->isColumnSelected(c, QModelIndex()))
                selection.select(t->model()->index(0, c), t->model()->index(t->rowCount() - 1, c));
        t->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
        t->setSelectionMode(QAbstractItemView::NoSelection);
    }
}

// --- automatic reading, update, clearing

ReadQueryBlock Bcm56xIfacesPlugin::createCfgBlock()
{
    ReadQueryBlock result;
    result.flag = &m_bCfgAutoRead;
    for (int i = 0; i < IFACE_COUNT; ++i) {
        const EthIfaceTable& rec = m_block.ifaces[i];
        if (rec.adapter)
            result.items << ReadBufferItem(rec.adapter, rec.admin_status, 35);
        const EthIfaceExtraTable& extra = m_block.extras[i];
        if (extra.adapter)
            result.items << ReadBufferItem(extra.adapter, extra.link_up_down_trap_enable, 35);
    }
    return result;
}

ReadQueryBlock Bcm56xIfacesPlugin::createStatusBlock()
{
    ReadQueryBlock result;
    result.flag = &m_bStatusAutoRead;
    for (int i = 0; i < IFACE_COUNT; ++i) {
        const EthIfaceTable& rec = m_block.ifaces[i];
        if (rec.adapter) {
            Adapter* a = rec.adapter;
            result.items << ReadBufferItem(a, rec.mtu, 35) << ReadBufferItem(a, rec.oper_status, 8)
                         << ReadBufferItem(a, rec.in_discards, 60) << ReadBufferItem(a, rec.in_errors, 60)
                         << ReadBufferItem(a, rec.out_discards, 60) << ReadBufferItem(a, rec.out_errors, 60);
        }
        const EthIfaceExtraTable& extra = m_block.extras[i];
        if (extra.adapter) {
            Adapter* a = extra.adapter;
            result.items << ReadBufferItem(a, extra.name, 35);
            for (int index :
                 {extra.in_octets, extra.in_ucast_pkts, extra.in_mcast_pkts, extra.in_bcast_pkts,
                  extra.out_octets, extra.out_ucast_pkts, extra.out_mcast_pkts, extra.out_bcast_pkts})
                result.items << ReadBufferItem(a, index, 60);
            result.items << ReadBufferItem(a, extra.high_speed, 35) << ReadBufferItem(a, extra.alias, 35);
        }
    }
    return result;
}

QMenu* Bcm56xIfacesPlugin::createTitleMenu(QObject* titleTable)
{
    QTableWidget* target = nullptr;
    ReadQueryBlock list;
    bool checked = false;
    if (titleTable && titleTable == m_pCfgTitleTable) {
        target = m_pCfgTable;
        list = createCfgBlock();
        checked = m_bCfgAutoRead;
    } else if (titleTable && titleTable == m_pStatusTitleTable) {
        target = m_pStatusTable;
        list = createStatusBlock();
        checked = m_bStatusAutoRead;
    } else {
        return nullptr;
    }
    const bool empty = list.items.isEmpty();

    QMenu* menu = new QMenu(this);

    QAction* autoRead = menu->addAction(tr("Auto read"));
    autoRead->setCheckable(true);
    autoRead->setChecked(checked);
    autoRead->setEnabled(!empty);
    autoRead->setData(QVariant::fromValue(list));
    connect(autoRead, &QAction::triggered, this, &Bcm56xIfacesPlugin::slotSetAutoReadPeriod);

    QAction* update = menu->addAction(tr("Update"));
    update->setEnabled(!checked && !empty);
    update->setData(QVariant::fromValue(list));
    connect(update, &QAction::triggered, this, &Bcm56xIfacesPlugin::slotUpdateTableFields);

    menu->addSeparator();

    QAction* clear = menu->addAction(tr("Clear"));
    clear->setData(QVariant::fromValue<QObject*>(target));
    connect(clear, &QAction::triggered, this, &Bcm56xIfacesPlugin::slotClearTableContents);
    return menu;
}

void Bcm56xIfacesPlugin::slotTitleContextMenuRequested(QPoint point)
{
    QTableWidget* table = qobject_cast<QTableWidget*>(sender());
    // Owned here, not deleted on hide: an action may run a dialog inside exec(), after the menu
    // has hidden but before it has finished with itself.
    const std::unique_ptr<QMenu> menu(createTitleMenu(table));
    if (menu)
        menu->exec(table->viewport()->mapToGlobal(point));
}

void Bcm56xIfacesPlugin::slotSetAutoReadPeriod(bool checked)
{
    QAction* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    const ReadQueryBlock list = action->data().value<ReadQueryBlock>();
    if (list.flag)
        *list.flag = checked;
    for (const ReadBufferItem& item : list.items)
        if (item.adapter && item.agentIndex >= 0)
            item.adapter->setAutoreadPeriod(item.agentIndex, checked ? item.period : 0);
}

void Bcm56xIfacesPlugin::slotUpdateTableFields()
{
    QAction* action = qobject_cast<QAction*>(sender());
    if (!action || !m_pDeviceDb)
        return;
    const ReadQueryBlock list = action->data().value<ReadQueryBlock>();
    for (const ReadBufferItem& item : list.items) {
        if (!item.adapter)
            break;
        m_pDeviceDb->readQuery(item.adapter, item.agentIndex, 1, false);
    }
}

void Bcm56xIfacesPlugin::slotClearTableContents()
{
    QAction* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    QTableWidget* table = qobject_cast<QTableWidget*>(action->data().value<QObject*>());
    if (!table || (table != m_pCfgTable && table != m_pStatusTable))
        return;
    for (int r = 0; r < table->rowCount(); ++r)
        for (int c = 0; c < table->columnCount(); ++c)
            if (QTableWidgetItem* item = table->item(r, c))
                item->setText(QString());
}

// --- alias

QMenu* Bcm56xIfacesPlugin::createAliasMenu(QTableWidget* table, const QPoint& point)
{
    if (!table || (table != m_pCfgTable && table != m_pStatusTable))
        return nullptr;
    const QModelIndex index = table->indexAt(point);
    if (!index.isValid())
        return nullptr;
    const int column = index.column();
    if (column < 0 || column >= IFACE_COUNT || !m_block.extras[column].adapter)
        return nullptr;
    QMenu* menu = new QMenu(this);
    QAction* change = menu->addAction(tr("Change alias"));
    change->setIconVisibleInMenu(false);
    change->setData(column);
    connect(change, &QAction::triggered, this, &Bcm56xIfacesPlugin::slotChangeAlias);
    return menu;
}

void Bcm56xIfacesPlugin::slotAliasContextMenuRequested(QPoint point)
{
    QTableWidget* table = qobject_cast<QTableWidget*>(sender());
    // Owned here: "Change alias" runs its dialog inside exec(), after the menu has hidden.
    const std::unique_ptr<QMenu> menu(createAliasMenu(table, point));
    if (menu)
        menu->exec(table->viewport()->mapToGlobal(point));
}

void Bcm56xIfacesPlugin::slotChangeAlias()
{
    QAction* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    bool ok = false;
    const int column = action->data().toInt(&ok);
    if (!ok || column < 0 || column >= IFACE_COUNT)
        return;
    // A refused alias comes back in the dialog as typed, to be mended or cancelled.
    QString text = m_block.extras[column].aliasText;
    for (;;) {
        bool confirmed = false;
        text = QInputDialog::getText(this, tr("%1 interface").arg(column + 1), tr("Alias:"),
                                     QLineEdit::Normal, text, &confirmed);
        // The dialog runs its own loop: the connection may have gone meanwhile.
        const EthIfaceExtraTable& rec = m_block.extras[column];
        if (!confirmed || !m_pDeviceDb)
            return;
        if (!rec.adapter) {
            // Gone with the connection while the dialog was open: the alias is not sent.
            const QString device = QStringLiteral("eth_iface_extra_table");
            if (kit::WriteCheck::hostTakes(getEngine(), device, QStringLiteral("alias")))
                kit::WriteCheck::told(false, device, QStringLiteral("alias"));
            return;
        }
        const QString refusal = utils::asciizRefusal(text);
        if (refusal.isEmpty()) {
            kit::WriteCheck::told(m_pDeviceDb->writeQuery(rec.adapter, rec.alias, text, false), rec.adapter,
                                  rec.alias);
            return;
        }
        QMessageBox::warning(this, tr("Error"), refusal, QMessageBox::Ok);
    }
}

// --- editing and writing

void Bcm56xIfacesPlugin::slotCfgParamDataChanged(QModelIndex index)
{
    const int row = index.row();
    const int column = index.column();
    if (row < 0 || row > 1 || column < 0 || column >= IFACE_COUNT || !m_pCfgTable)
        return;
    m_uPendingMasks[row] |= quint32(1) << column;
    if (m_pSaveButtons[row] && !m_pSaveButtons[row]->isEnabled())
        m_pSaveButtons[row]->setEnabled(true);
    if (QTableWidgetItem* item = m_pCfgTable->item(row, column)) {
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
    }
}

QString Bcm56xIfacesPlugin::shownChoice(int row, const QString& valueName) const
{
    const Bcm56xIfacesComboBoxDelegate* delegate = row == 0 ? m_pAdminDelegate : m_pTrapDelegate;
    const char* const* names = row == 0 ? kAdminValueNames : kTrapValueNames;
    for (int i = 0; i < 2; ++i)
        if (delegate && valueName == QLatin1String(names[i]) && i < delegate->entries().size())
            return delegate->entries().at(i);
    return valueName;
}

// The value whose name is the cell's text. The choices are translated while the class description
// names the values in English, so a translated choice also finds the value of its English name.
bool Bcm56xIfacesPlugin::valueOfChoice(int row, const ParamCore* core, const QString& text, quint32* value) const
{
    if (!core || text.isEmpty())
        return false;
    for (auto it = core->valueNames.constBegin(); it != core->valueNames.constEnd(); ++it)
        if (it.value() == text) {
            *value = it.key();
            return true;
        }
    const Bcm56xIfacesComboBoxDelegate* delegate = row == 0 ? m_pAdminDelegate : m_pTrapDelegate;
    const int choice = delegate ? int(delegate->entries().indexOf(text)) : -1;
    if (choice < 0 || choice > 1)
        return false;
    const QString name = QLatin1String(row == 0 ? kAdminValueNames[choice] : kTrapValueNames[choice]);
    for (auto it = core->valueNames.constBegin(); it != core->valueNames.constEnd(); ++it)
        if (it.value() == name) {
            *value = it.key();
            return true;
        }
    return false;
}

void Bcm56xIfacesPlugin::slotWriteParams()
{
    bool ok = false;
    const int row = sender() ? sender()->objectName().toInt(&ok) : -1;
    if (!ok || row < 0 || row > 1 || !m_pCfgTable || m_uPendingMasks[row] == 0)
        return;
    if (!kit::WriteCheck::hostTakes(getEngine(), QLatin1String(row == 0 ? "eth_iface_table" : "eth_iface_extra_table"),
                                    QLatin1String(row == 0 ? "admin_status" : "link_up_down_trap_enable"))) {
        QString pending;
        for (int n = 1; n <= IFACE_COUNT; ++n)
            if (m_uPendingMasks[row] & (quint32(1) << (n - 1)))
                pending += QStringLiteral(" %1").arg(n);
        QMessageBox::critical(this, tr("Writing error"),
                              tr("Unable to write param by the next interfaces:") + pending + QLatin1Char('\n') +
                                  tr("Reason: no connection with the host"),
                              QMessageBox::Ok);
        return;
    }
    QString refused;
    for (int n = 1; n <= IFACE_COUNT; ++n) {
        if (!(m_uPendingMasks[row] & (quint32(1) << (n - 1))))
            continue;
        Adapter* adapter = row == 0 ? m_block.ifaces[n - 1].adapter : m_block.extras[n - 1].adapter;
        const int agent =
            row == 0 ? m_block.ifaces[n - 1].admin_status : m_block.extras[n - 1].link_up_down_trap_enable;
        if (!adapter || !m_pDeviceDb) {
            refused += QStringLiteral(" %1").arg(n);
            continue;
        }
        const QTableWidgetItem* item = m_pCfgTable->item(row, n - 1);
        quint32 value = 0;
        // A cell that names no value (blank, or a text the node never gave) is not written.
        if (!valueOfChoice(row, m_pDeviceDb->getParamCore(adapter, agent), item ? item->text() : QString(),
                           &value))
            continue;
        kit::WriteCheck::told(m_pDeviceDb->writeQuery(adapter, agent, value, true), adapter, agent);
    }
    if (refused.isEmpty())
        return;
    QString message = tr("Unable to write param by the next interfaces:") + refused + QLatin1Char('\n');
    Engine* engine = getEngine();
    if (!engine || !engine->isConnected())
        message += tr("Reason: no connection with the host");
    QMessageBox::critical(this, tr("Writing error"), message, QMessageBox::Ok);
}

} // namespace bcm56x_ifaces
