#include "paramtable.h"

#include "abstractlog.h"
#include "adapter.h"
#include "adddevicedata.h"
#include "adddevicedlg.h"
#include "device.h"
#include "devicedb.h"
#include "engine.h"
#include "enginebox.h"
#include "enginebroker.h"
#include "exrowdata.h"
#include "filetransferitem.h"
#include "framebox.h"
#include "nodeattr.h"
#include "param.h"
#include "paramcore.h"
#include "qmevbuttondelegate.h"
#include "qmevcheckindicatordelegate.h"
#include "qmevclockdelegate.h"
#include "qmevlabeldelegate.h"
#include "qmevlineeditdelegate.h"
#include "qmevtableview.h"
#include "share.h"
#include "statedata.h"
#include "utils.h"
#include "writeitem.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QEvent>
#include <QHeaderView>
#include <QLCDNumber>
#include <QMenu>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QSplitter>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTime>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace
{
const int kRowHeight = 25;
const QString kDbName = QStringLiteral("dispatcher_db");

QVariant state(int flags)
{
    return StateData(QStyle::State(flags)).toVariant();
}

// Table names come from the node; they are always quoted, never spliced in bare.
QString quoted(const QString& identifier)
{
    QString s = identifier;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// Stored with six significant digits, as the settings were always written.
double sixDigits(float v)
{
    return QString::number(double(v), 'g', 6).toDouble();
}

void logError(const QString& text)
{
    if (share::pLog)
        share::pLog->addError(text);
}
} // namespace

ParamTable::ParamTable(QWidget* page) : QObject(page)
{
    if (share::isSQLightUsing) {
        // SQLite needs no credentials; none are kept here.
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        m_db.setDatabaseName(kDbName);
        m_db.setHostName(QStringLiteral("localhost"));
    }
    createTab(page);
    if (m_pEngineCombo->count() > 0)
        slotEngineChanged(0);
    if (share::engineBox) {
        connect(share::engineBox, &EngineBox::signalEngineAppended, this, &ParamTable::slotEngineAppended);
        connect(share::engineBox, &EngineBox::signalAboutToEngineDelete, this,
                &ParamTable::slotAboutToEngineDelete);
    }
}

ParamTable::~ParamTable()
{
    disconnectEngine();
    clearAllViewData();
    closeSqlDb();
}

void ParamTable::createTab(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(5);
    m_pSplitter = new QSplitter(Qt::Horizontal, page);
    layout->addWidget(m_pSplitter);

    m_pView = new QmevTableView(m_pSplitter);
    m_pView->setContextMenuPolicy(Qt::CustomContextMenu);
    QPalette pal = m_pView->palette();
    pal.setColor(QPalette::All, QPalette::Base, pal.color(QPalette::Disabled, QPalette::Button));
    m_pView->setPalette(pal);
    m_pModel = new QStandardItemModel(0, 8, m_pView);
    m_pView->setModel(m_pModel);
    m_pView->viewport()->installEventFilter(this);
    connect(m_pView->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section) {
        if (section != 4)
            fitReadColumn();
    });
    m_pView->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_pView->setSelectionMode(QAbstractItemView::NoSelection);
    m_pView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pView->setMouseTracking(true);

    m_pWriteDelegate = new QmevLineEditDelegate(m_pView);
    m_pCheckDelegate = new QmevCheckIndicatorDelegate(m_pView);
    m_pReadButtonDelegate = new QmevButtonDelegate(tr("Read"), m_pView);
    m_pWriteButtonDelegate = new QmevButtonDelegate(tr("Write"), m_pView);
    m_pView->setItemDelegateForColumn(0, m_pCheckDelegate);
    m_pView->setItemDelegateForColumn(1, new QmevLabelDelegate(m_pView));
    m_pView->setItemDelegateForColumn(2, m_pCheckDelegate);
    m_pView->setItemDelegateForColumn(3, new QmevClockDelegate(m_pView));
    m_pView->setItemDelegateForColumn(4, new QmevLineEditDelegate(m_pView));
    m_pView->setItemDelegateForColumn(5, m_pReadButtonDelegate);
    m_pView->setItemDelegateForColumn(6, m_pWriteDelegate);
    m_pView->setItemDelegateForColumn(7, m_pWriteButtonDelegate);

    auto* panel = new QWidget(m_pSplitter);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(5);
    m_pLamp = new FrameBox(20, 20, Qt::white, panel);
    m_pEngineCombo = new QComboBox(panel);
    m_pTree = new QTreeWidget(panel);
    m_pTree->setHeaderHidden(true);
    m_pTree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_pCurrentDevice = new QLCDNumber(4, panel);
    m_pDeviceCount = new QLCDNumber(4, panel);
    grid->addWidget(m_pLamp, 0, 0, Qt::AlignTop);
    grid->addWidget(m_pEngineCombo, 0, 1, Qt::AlignTop);
    grid->addWidget(m_pTree, 1, 0, 1, 2);
    auto* numbers = new QHBoxLayout;
    numbers->addWidget(m_pCurrentDevice);
    numbers->addStretch();
    numbers->addWidget(m_pDeviceCount);
    grid->addLayout(numbers, 2, 0, 1, 2);

    prepareTable();
    fillEnginesList();

    connect(m_pLamp, &FrameBox::signalDoubleClicked, this, &ParamTable::slotConnectedBoxDoubleClicked);
    connect(m_pEngineCombo, &QComboBox::currentIndexChanged, this, &ParamTable::slotEngineChanged);
    connect(m_pTree, &QTreeWidget::itemChanged, this, &ParamTable::slotTreeItemChanged);
    connect(m_pTree, &QTreeWidget::itemClicked, this, &ParamTable::slotTreeItemClicked);
    connect(m_pTree, &QTreeWidget::currentItemChanged, this, &ParamTable::slotTreeCurrentItemChanged);
    connect(m_pTree, &QTreeWidget::customContextMenuRequested, this, &ParamTable::slotTreeWidgetContextMenu);

    m_pSplitter->addWidget(panel);
    m_pSplitter->addWidget(m_pView);
    m_pSplitter->setStretchFactor(0, 2);
    m_pSplitter->setStretchFactor(1, 5);
}

void ParamTable::prepareTable()
{
    m_pModel->clear();
    m_pModel->setColumnCount(8);
    m_pModel->setHorizontalHeaderLabels({QString(), tr("Name"), QString(), QString(), tr("Read Value"),
                                         QString(), tr("Write Value"), QString()});
    m_pView->setShowGrid(true);
    m_pView->setGridStyle(Qt::NoPen);
    m_pView->verticalHeader()->hide();
    // One height for every row, kept by the header instead of per section.
    m_pView->verticalHeader()->setMinimumSectionSize(kRowHeight);
    m_pView->verticalHeader()->setDefaultSectionSize(kRowHeight);
    QHeaderView* h = m_pView->horizontalHeader();
    const struct {
        int col;
        int width;
    } fixed[] = {{0, 20}, {2, 20}, {3, 30}, {5, 60}, {7, 60}};
    for (const auto& f : fixed) {
        h->setSectionResizeMode(f.col, QHeaderView::Fixed);
        m_pView->setColumnWidth(f.col, f.width);
    }
    h->setSectionResizeMode(4, QHeaderView::Stretch);
    // The interactive columns start wide enough for their translated header texts.
    m_iNameWidth = qMax(h->defaultSectionSize(), h->sectionSizeHint(1));
    m_pView->setColumnWidth(1, m_iNameWidth);
    m_pView->setColumnWidth(6, qMax(h->defaultSectionSize(), h->sectionSizeHint(6)));
    fitReadColumn();
}

void ParamTable::fitReadColumn()
{
    // The read values' column takes the room left, but never less than its header needs: then it
    // keeps that width and the table scrolls sideways.
    QHeaderView* h = m_pView->horizontalHeader();
    if (h->count() <= 4)
        return;
    const int need = qMax(h->defaultSectionSize(), h->sectionSizeHint(4));
    int others = 0;
    for (int c = 0; c < h->count(); ++c)
        if (c != 4 && !h->isSectionHidden(c))
            others += h->sectionSize(c);
    const bool room = m_pView->viewport()->width() - others >= need;
    const QHeaderView::ResizeMode mode = room ? QHeaderView::Stretch : QHeaderView::Interactive;
    if (h->sectionResizeMode(4) != mode)
        h->setSectionResizeMode(4, mode);
    if (!room && h->sectionSize(4) < need)
        h->resizeSection(4, need);
}

bool ParamTable::eventFilter(QObject* watched, QEvent* event)
{
    if (m_pView && watched == m_pView->viewport() && event->type() == QEvent::Resize)
        fitReadColumn();
    return QObject::eventFilter(watched, event);
}

QString ParamTable::buildComboBoxItemByNodeAttr(NodeAttr* node)
{
    if (!node)
        return QString();
    const QMap<QString, QString> vars = node->customVars();
    QStringList values;
    for (auto it = vars.cbegin(); it != vars.cend(); ++it)
        values << (utils::isSecretName(it.key()) ? QStringLiteral("******") : it.value());
    if (values.isEmpty())
        return QStringLiteral("%1: %2").arg(node->url(), node->hostTypeName());
    return QStringLiteral("%1: %2 (%3)")
        .arg(node->url(), node->hostTypeName(), values.join(QStringLiteral(", ")));
}

void ParamTable::fillEnginesList()
{
    m_pEngineCombo->clear();
    if (!share::engineBox)
        return;
    for (Engine* e : share::engineBox->enginesList()) {
        if (!e || !e->nodeAttr())
            continue;
        m_pEngineCombo->addItem(buildComboBoxItemByNodeAttr(e->nodeAttr()), e->nodeAttr()->key());
    }
}

void ParamTable::setLamp(const QColor& color)
{
    m_pLamp->setPalette(QPalette(color));
}

void ParamTable::disconnectEngine()
{
    if (!m_pEngine)
        return;
    disconnect(m_pEngine, nullptr, this, nullptr);
    if (DeviceDb* db = m_pEngine->deviceDb()) {
        disconnect(db, nullptr, this, nullptr);
        for (Device* d : db->deviceList())
            if (d)
                disconnect(d, nullptr, this, nullptr);
    }
    m_pEngine = nullptr;
}

void ParamTable::slotEngineChanged(int index)
{
    m_pView->clearModelData();
    if (m_pEngine) {
        disconnectEngine();
        clearAllViewData();
    }
    if (index < 0 || !share::engineBox) {
        setLamp(Qt::white);
        return;
    }
    Engine* engine = share::engineBox->getEngine(m_pEngineCombo->itemData(index, Qt::UserRole).toInt());
    if (!engine) {
        setLamp(Qt::white);
        return;
    }
    m_pEngine = engine;
    connect(engine, &Engine::signalSocketConnected, this, &ParamTable::slotEngineSocketConnected,
            Qt::UniqueConnection);
    connect(engine, &Engine::signalSocketDisconnected, this, &ParamTable::slotEngineSocketDisconnected,
            Qt::UniqueConnection);
    setLamp(engine->isConnected() ? Qt::green : Qt::red);
    DeviceDb* db = engine->deviceDb();
    if (!db)
        return;
    connect(db, &DeviceDb::signalDeviceAppended, this, &ParamTable::slotDeviceAppended, Qt::UniqueConnection);
    connect(db, &DeviceDb::signalAboutToDeviceDelete, this, &ParamTable::slotAboutToDeviceDelete,
            Qt::UniqueConnection);
    connect(db, &DeviceDb::signalNotifyFileTransfer, this, &ParamTable::slotNotifyFileTransfer,
            Qt::UniqueConnection);
    connect(db, &DeviceDb::signalFileWriteDropped, this, &ParamTable::slotFileWriteDropped,
            Qt::UniqueConnection);
    connect(db, &DeviceDb::signalError, this, &ParamTable::slotErrorByCode, Qt::UniqueConnection);
    m_pBroker = engine->createEngineBroker(this);
    prepareTable();
    workUpNewEngine(db);
}

void ParamTable::workUpNewEngine(DeviceDb* db)
{
    m_pView->setVisible(false);
    m_pDeviceCount->display(db->deviceCount());
    int handled = 0;
    const QList<Device*> devices = db->deviceList();
    for (Device* d : devices) {
        workUpNewDevice(db, d);
        m_pCurrentDevice->display(++handled);
    }
    m_pView->setVisible(true);
}

bool ParamTable::checkDeviceInTable(const QString& devName) const
{
    return m_shownDevices.contains(devName);
}

void ParamTable::workUpNewDevice(DeviceDb* db, Device* device)
{
    if (!db || !device || !m_pBroker || checkDeviceInTable(device->getName()))
        return;
    Adapter* adapter = device->createAdapter(m_pBroker);
    if (!adapter)
        return;
    m_pBroker->addAdapter(adapter);
    appendDeviceToTreeAndTable(db, device, adapter);
    connect(device, &Device::signalParamHasRead, this, &ParamTable::slotParamHasRead, Qt::UniqueConnection);
    connect(device, &Device::signalAboutToParamWrite, this, &ParamTable::slotAboutToParamWrite,
            Qt::UniqueConnection);
}

void ParamTable::appendDeviceToTreeAndTable(DeviceDb* db, Device* device, Adapter* adapter)
{
    connectToSqlDb();
    const int first = m_pModel->rowCount();
    const int count = device->paramCount();
    m_pModel->setRowCount(first + count + 1);
    const QSignalBlocker blockModel(m_pModel);
    const QSignalBlocker blockTree(m_pTree);

    const QString devName = device->getName();
    const bool service = device->className() == QLatin1String("SERVICE");
    auto* devRow = new ExRowData(adapter);
    devRow->m_pDeviceDb = db;
    devRow->m_pEngine = m_pEngine;
    devRow->m_pAdapter = adapter;
    devRow->m_pModel = m_pModel;
    devRow->m_sDevName = devName;
    devRow->m_iRow = first;
    devRow->m_bServiceDevice = service;
    readRowToSqlDb(devRow);

    auto* devItem = new QTreeWidgetItem(m_pTree, QStringList(devName));
    devItem->setCheckState(0, devRow->m_bHidden ? Qt::Unchecked : Qt::Checked);
    devRow->m_pTreeItem = devItem;
    appendDeviceToTable(device, first, devRow);
    adapter->m_pUserData = devRow;
    m_vRows.append(devRow);
    m_mapItems.insert(devItem, devRow);
    m_shownDevices.insert(devName);

    for (int i = 0; i < count; ++i) {
        Param* p = device->getParam(i);
        if (!p)
            continue;
        const int row = first + 1 + i;
        auto* r = new ExRowData(adapter);
        r->m_iAgentIndex = db->completeAgent(adapter, p->getName(), 0, r);
        r->m_pDeviceDb = db;
        r->m_pEngine = m_pEngine;
        r->m_pAdapter = adapter;
        r->m_pModel = m_pModel;
        r->m_sDevName = devName;
        r->m_sParamName = p->getName();
        r->m_bServiceDevice = service;
        r->m_iRow = row;
        r->m_pDeviceRow = devRow;
        devRow->m_vParamRows.append(r);
        readRowToSqlDb(r);
        auto* item = new QTreeWidgetItem(devItem, QStringList(p->getName()));
        item->setCheckState(0, r->m_bHidden ? Qt::Unchecked : Qt::Checked);
        r->m_pTreeItem = item;
        appendParamToTable(p, row, r);
        connect(r, &ExRowData::signalUpdate, this, &ParamTable::slotSaveRowToSqlDb);
        m_vRows.append(r);
        m_mapItems.insert(item, r);
    }
    closeSqlDb();
    if (!m_pView->isHidden()) {
        // The cells were filled silently; repaint the new rows once.
        m_pView->viewport()->update();
    }
}

void ParamTable::appendDeviceToTable(Device* device, int row, ExRowData* exData)
{
    if (exData->m_bHidden)
        m_pView->setRowHidden(row, true);
    if (!exData->m_bServiceDevice) {
        const int off = int(QStyle::State_Enabled | QStyle::State_Off);
        m_pModel->setData(m_pModel->index(row, 0), state(off), Qt::UserRole);
        m_pModel->setData(m_pModel->index(row, 2), state(off), Qt::UserRole);
        connect(m_pCheckDelegate, &QmevCheckIndicatorDelegate::checkChanged, exData,
                &ExRowData::slotDeviceEnabledToggled);
        connect(m_pCheckDelegate, &QmevCheckIndicatorDelegate::checkChanged, exData,
                &ExRowData::slotAllAutoReadToggled);
    }
    m_pModel->setData(m_pModel->index(row, 1), device->getName(), Qt::EditRole);
    m_pModel->setData(m_pModel->index(row, 1), true, Qt::UserRole);
}

void ParamTable::appendParamToTable(Param* param, int row, ExRowData* exData)
{
    if (exData->m_bHidden || (exData->m_pDeviceRow && exData->m_pDeviceRow->m_bHidden))
        m_pView->setRowHidden(row, true);
    const QString display = (!param->humanName.isEmpty() && param->humanName != param->getName())
                                ? QStringLiteral("%1 (%2)").arg(param->humanName, param->getName())
                                : param->getName();
    m_pModel->setData(m_pModel->index(row, 1), display, Qt::EditRole);
    m_pModel->setData(m_pModel->index(row, 1), false, Qt::UserRole);
    connect(m_pView, &QmevTableView::signalLinkActivated, exData, &ExRowData::slotLinkActivated);
    const bool canRead = param->access & 1;
    const bool canWrite = param->access & 2;
    const int enabled = int(QStyle::State_Enabled);
    if (canRead) {
        if (exData->hasAutoReadSwitch()) {
            m_pModel->setData(m_pModel->index(row, 2), state(enabled | QStyle::State_Off), Qt::UserRole);
            connect(m_pCheckDelegate, &QmevCheckIndicatorDelegate::checkChanged, exData,
                    &ExRowData::slotAutoReadToggled);
        }
        m_pModel->setData(m_pModel->index(row, 3), QTime(0, 0), Qt::EditRole);
        m_pModel->setData(m_pModel->index(row, 3), state(enabled), Qt::UserRole);
        m_pModel->setData(m_pModel->index(row, 4), QStringLiteral("UNDEF"), Qt::EditRole);
        m_pModel->setData(m_pModel->index(row, 4), state(enabled | QStyle::State_ReadOnly), Qt::UserRole);
        m_pModel->setData(m_pModel->index(row, 5), state(enabled | QStyle::State_Raised), Qt::UserRole);
        connect(m_pView, &QWidget::customContextMenuRequested, exData,
                &ExRowData::slotReadContextMenuRequested);
        connect(m_pReadButtonDelegate, &QmevButtonDelegate::signalButtonClicked, exData,
                &ExRowData::slotReadQuery);
    }
    if (canWrite) {
        m_pModel->setData(m_pModel->index(row, 6), state(enabled), Qt::UserRole);
        m_pModel->setData(m_pModel->index(row, 6), QApplication::palette().color(QPalette::Base),
                          Qt::BackgroundRole);
        m_pModel->setData(m_pModel->index(row, 7), state(enabled | QStyle::State_Raised), Qt::UserRole);
        connect(m_pView, &QWidget::customContextMenuRequested, exData,
                &ExRowData::slotWriteContextMenuRequested);
        connect(m_pWriteDelegate, &QmevLineEditDelegate::signalCloseWriteEditor, exData,
                &ExRowData::slotReturnPressed);
        connect(m_pWriteDelegate, &QmevLineEditDelegate::retranslateSignalTextChanged, exData,
                &ExRowData::slotWriteTextChanged);
        connect(m_pWriteButtonDelegate, &QmevButtonDelegate::signalButtonClicked, exData,
                &ExRowData::slotWriteQuery);
        exData->printDefaultValue();
    }
    const int w = m_pView->fontMetrics().horizontalAdvance(param->getName());
    if (w > m_iNameWidth) {
        m_iNameWidth = w + 8;
        m_pView->setColumnWidth(1, m_iNameWidth);
    }
}

ExRowData* ParamTable::rowByIndexes(int iDeviceIndex, int iParamIndex) const
{
    if (!m_pBroker)
        return nullptr;
    // Device indexes shift when a device is removed; the database re-files the adapter then.
    DeviceDb* db = m_pEngine ? m_pEngine->deviceDb() : nullptr;
    Adapter* adapter = db ? db->findAdapterByReliableDeviceIndex(m_pBroker, iDeviceIndex)
                          : m_pBroker->getAdapterInList(iDeviceIndex);
    if (!adapter)
        return nullptr;
    bool ok = false;
    auto* row = static_cast<ExRowData*>(adapter->getAgentCustomData(iParamIndex, &ok));
    return ok ? row : nullptr;
}

void ParamTable::slotParamHasRead(int iParamIndex, int iDeviceIndex, int, const ParamCore* pcore)
{
    if (ExRowData* row = rowByIndexes(iDeviceIndex, iParamIndex))
        row->print(pcore);
}

void ParamTable::slotAboutToParamWrite(int iParamIndex, int iDeviceIndex, int, const ParamCore* pcore)
{
    ExRowData* row = rowByIndexes(iDeviceIndex, iParamIndex);
    if (!row || !pcore)
        return;
    // The notice comes as the write is queued; the protocol stores the value on the parameter
    // only when it sends it. The value just queued is the device's newest item for it.
    DeviceDb* db = m_pEngine ? m_pEngine->deviceDb() : nullptr;
    Device* device = db ? db->findDevice(row->m_sDevName) : nullptr;
    const WriteItem* queued = nullptr;
    if (device && device->m_pWriteItems) {
        for (auto it = device->m_pWriteItems->crbegin(); it != device->m_pWriteItems->crend(); ++it) {
            if (*it && static_cast<const ParamCore*>((*it)->m_pParam) == pcore) {
                queued = *it;
                break;
            }
        }
    }
    if (queued) {
        if (pcore->isNumericType())
            row->printWriteValue(pcore, quint32(queued->m_ulValue));
        else
            row->printWriteValue(pcore, queued->m_baBytes, queued->m_sText);
        // A bit write travels as its base word: the bit's own row shows its bit of that word.
        if (const Param* bit = queued->m_pBitParam)
            if (ExRowData* bitRow = rowByIndexes(iDeviceIndex, bit->inDeviceIndex()))
                bitRow->printWriteValue(bit, (quint32(queued->m_ulValue) >> bit->m_iBit) & 1u);
        return;
    }
    if (!pcore->writePending)
        return;
    if (pcore->isNumericType())
        row->printWriteValue(pcore, pcore->writeValue);
    else
        row->printWriteValue(pcore, pcore->writeBytes, pcore->writeText);
}

static QString notifyText(DbEntity::NotifyMessage msg)
{
    static const char* const texts[] = {"INVALID PARAM CODE",    "DATA NOT READY",       "DEVICE TIMEOUT",
                                        "INVALID DATA",          "HANDLER NOT FOUND",    "DRIVER ERROR",
                                        "INVALID MODULE NUMBER", "INVALID DEVICE NUMBER"};
    const int i = int(msg);
    return (i >= 0 && i < 8) ? QString::fromLatin1(texts[i]) : QString();
}

void ParamTable::slotErrorByCode(int iDevCode, int iPrmCode, DbEntity::NotifyMessage msg_code)
{
    if (iPrmCode < 0 || !m_pBroker || !m_pEngine || !m_pEngine->deviceDb())
        return;
    const QString text = notifyText(msg_code);
    if (text.isEmpty())
        return;
    const QPair<Device*, Param*> dp = m_pEngine->deviceDb()->getParamByCode(iDevCode, iPrmCode);
    if (!dp.first || !dp.second)
        return;
    Adapter* adapter = m_pBroker->findAdapterByDeviceName(dp.first->getName());
    if (!adapter)
        return;
    bool ok = false;
    auto* row = static_cast<ExRowData*>(adapter->getAgentCustomData(dp.second->inDeviceIndex(), &ok));
    if (ok && row)
        row->printMessageAsReadValue(text);
}

void ParamTable::slotNotifyFileTransfer(const QString& sFileName, qint64 iFileSize)
{
    const int at = pendingFileTransfer(m_pEngine ? m_pEngine->deviceDb() : nullptr, sFileName);
    if (at < 0)
        return;
    const FileTransferItem it = m_lFileTransferItems.at(at);
    ExRowData* row = it.row;
    if (!row) {
        m_lFileTransferItems.removeAt(at);
        logError(AbstractLog::tr("[ParamTable::slotNotifyFileTransfer()] ExRowData object undefined"));
        return;
    }
    if (iFileSize == it.size) {
        row->printTransferMessage(tr("File transfering complete: %1 bytes").arg(iFileSize));
        m_lFileTransferItems.removeAt(at);
        return;
    }
    const double total = it.size ? double(it.size) : 1.0;
    const double p = std::trunc(double(iFileSize) / total * 1000.0) / 10.0;
    m_lFileTransferItems[at].started = true;
    row->printTransferMessage(tr("%1 percent complited").arg(p));
}

void ParamTable::slotFileWriteDropped(const QString& sFileName)
{
    const int at = unstartedFileTransfer(m_pEngine ? m_pEngine->deviceDb() : nullptr, sFileName);
    if (at < 0)
        return;
    // Its entry goes, so that the notice of a later file of that name finds that file's row.
    const FileTransferItem item = m_lFileTransferItems.takeAt(at);
    if (item.row)
        item.row->printTransferMessage(tr("File not sent: %1").arg(item.fileName));
}

void ParamTable::slotEngineAppended(int iNodeAttrKey)
{
    if (!share::engineBox)
        return;
    NodeAttr* node = share::engineBox->getNodeAttr(iNodeAttrKey);
    // Appending to an empty combo makes the item current, which builds the table for it.
    m_pEngineCombo->addItem(buildComboBoxItemByNodeAttr(node), iNodeAttrKey);
}

void ParamTable::slotAboutToEngineDelete(int iNodeAttrKey)
{
    // By key: the item text may no longer match a node edited since it was listed.
    const int index = m_pEngineCombo->findData(iNodeAttrKey, Qt::UserRole);
    const bool current = m_pEngine && m_pEngine->nodeAttr() && m_pEngine->nodeAttr()->key() == iNodeAttrKey;
    if (index >= 0) {
        if (index == m_pEngineCombo->currentIndex()) {
            m_pEngineCombo->removeItem(index);
        } else {
            const QSignalBlocker block(m_pEngineCombo);
            m_pEngineCombo->removeItem(index);
        }
    }
    // The engine goes away at the next turn of the loop; never keep it.
    if (current && m_pEngine && m_pEngine->nodeAttr() && m_pEngine->nodeAttr()->key() == iNodeAttrKey) {
        const QSignalBlocker block(m_pEngineCombo);
        disconnectEngine();
        clearAllViewData();
        slotEngineChanged(m_pEngineCombo->currentIndex());
    }
}

void ParamTable::slotEngineSocketConnected(int)
{
    setLamp(Qt::green);
    if (!m_pEngine || !m_pEngine->deviceDb())
        return;
    DeviceDb* db = m_pEngine->deviceDb();
    const QList<Device*> devices = db->deviceList();
    for (Device* d : devices)
        workUpNewDevice(db, d);
}

void ParamTable::slotEngineSocketDisconnected(int)
{
    setLamp(Qt::red);
    // The reset ended every upload of this host and dropped those still queued: their rows say so,
    // and a later notice of the same name belongs to a new write.
    const DeviceDb* db = m_pEngine ? m_pEngine->deviceDb() : nullptr;
    for (int i = 0; i < m_lFileTransferItems.size();) {
        const FileTransferItem item = m_lFileTransferItems.at(i);
        if (item.host != db) {
            ++i;
            continue;
        }
        m_lFileTransferItems.removeAt(i);
        if (item.row)
            item.row->printTransferMessage(tr("File transfer not completed: %1").arg(item.fileName));
    }
}

void ParamTable::slotConnectedBoxDoubleClicked()
{
    if (!m_pEngine)
        return;
    if (m_pEngine->isConnected())
        m_pEngine->disconnectFromHost();
    else
        m_pEngine->connectToHost();
}

void ParamTable::slotDeviceAppended(const QString& sClassName, int iTag, int iBaseTag)
{
    if (!m_pEngine || !m_pEngine->deviceDb())
        return;
    DeviceDb* db = m_pEngine->deviceDb();
    QString name;
    DeviceDb::makeUpDeviceName(name, sClassName, iTag, iBaseTag);
    Device* device = db->findDevice(name);
    if (!device)
        return;
    m_pDeviceCount->display(db->deviceCount());
    m_pCurrentDevice->display(db->deviceCount());
    workUpNewDevice(db, device);
}

void ParamTable::slotAboutToDeviceDelete(const QString& sDevName)
{
    if (!m_pBroker)
        return;
    Adapter* adapter = m_pBroker->takeAdapterByDeviceName(sDevName);
    if (!adapter)
        return;
    auto* devRow = static_cast<ExRowData*>(adapter->m_pUserData);
    if (!devRow) {
        adapter->deleteLater();
        return;
    }
    if (m_pEngine && m_pEngine->deviceDb())
        if (Device* d = m_pEngine->deviceDb()->findDevice(sDevName))
            disconnect(d, nullptr, this, nullptr);
    {
        const QSignalBlocker block(m_pTree);
        delete devRow->m_pTreeItem;
    }
    const int first = devRow->m_iRow;
    const int count = qMin(adapter->agentCount() + 1, m_vRows.size() - first);
    m_pModel->removeRows(first, count);
    for (int i = 0; i < count; ++i) {
        ExRowData* r = m_vRows.at(first + i);
        m_mapItems.remove(r->m_pTreeItem);
    }
    m_vRows.remove(first, count);
    for (int i = first; i < m_vRows.size(); ++i)
        m_vRows[i]->m_iRow = i;
    m_shownDevices.remove(sDevName);
    delete adapter; // its row controllers go with it
}

void ParamTable::slotTreeItemClicked(QTreeWidgetItem* item, int)
{
    ExRowData* r = m_mapItems.value(item);
    if (r)
        m_pView->scrollTo(m_pModel->index(r->m_iRow, 0), QAbstractItemView::PositionAtTop);
}

void ParamTable::slotTreeCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem*)
{
    if (!current)
        return;
    QTreeWidgetItem* top = current->parent() ? current->parent() : current;
    m_pCurrentDevice->display(1 + m_pTree->indexOfTopLevelItem(top));
}

void ParamTable::slotTreeItemChanged(QTreeWidgetItem* item, int)
{
    ExRowData* r = m_mapItems.value(item);
    if (!r)
        return;
    if (r->isDeviceRow()) {
        r->m_bHidden = item->checkState(0) == Qt::Unchecked;
        m_pView->setRowHidden(r->m_iRow, r->m_bHidden);
        for (int i = r->m_iRow + 1; i < m_vRows.size() && !m_vRows.at(i)->isDeviceRow(); ++i) {
            ExRowData* p = m_vRows.at(i);
            const bool hide =
                r->m_bHidden || (p->m_pTreeItem && p->m_pTreeItem->checkState(0) == Qt::Unchecked);
            m_pView->setRowHidden(i, hide);
        }
    } else {
        r->m_bHidden = item->checkState(0) == Qt::Unchecked;
        m_pView->setRowHidden(r->m_iRow, r->m_bHidden);
    }
    slotSaveRowToSqlDb(r);
}

void ParamTable::slotTreeWidgetContextMenu(const QPoint& pos)
{
    if (!m_pEngine || !m_pEngine->deviceDb())
        return;
    ExRowData* r = m_mapItems.value(m_pTree->itemAt(pos));
    const bool offerDelete =
        r && r->m_sParamName.isEmpty() && !r->m_sDevName.contains(QLatin1String("SERVICE"));
    // The row may go while the menu runs (the device or the engine goes): only its name is kept.
    const QString name = offerDelete ? r->m_sDevName : QString();
    std::unique_ptr<QMenu> menu(new QMenu(QStringLiteral("menu")));
    QAction* del = offerDelete ? menu->addAction(tr("Delete device")) : nullptr;
    QAction* create = menu->addAction(tr("Create device"));
    QAction* chosen = menu->exec(QCursor::pos());
    if (chosen && chosen == del) {
        disconnect(m_pTree, &QTreeWidget::itemChanged, this, &ParamTable::slotTreeItemChanged);
        disconnect(m_pTree, &QTreeWidget::itemClicked, this, &ParamTable::slotTreeItemClicked);
        if (QMessageBox::question(nullptr, tr("Delete Device"),
                                  tr("Are you sure to delete device: %1?").arg(name),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes &&
            m_pEngine && m_pEngine->deviceDb())
            m_pEngine->deviceDb()->removeDevice(name);
        connect(m_pTree, &QTreeWidget::itemChanged, this, &ParamTable::slotTreeItemChanged);
        connect(m_pTree, &QTreeWidget::itemClicked, this, &ParamTable::slotTreeItemClicked);
    } else if (chosen && chosen == create) {
        createDeviceDialogWindow();
    }
}

void ParamTable::createDeviceDialogWindow()
{
    if (!m_pEngine || !m_pEngine->deviceDb())
        return;
    AddDeviceData data;
    data.pDeviceDb = m_pEngine->deviceDb();
    std::unique_ptr<AddDeviceDlg> dlg(new AddDeviceDlg);
    dlg->setData(&data);
    if (dlg->exec() == QDialog::Accepted && m_pEngine && m_pEngine->deviceDb())
        m_pEngine->deviceDb()->addDevice(data.sClassName, data.iTag, data.iBaseTag, -1, Vexo::ProtocolType(1),
                                         QString());
}

void ParamTable::clearAllViewData()
{
    delete m_pBroker; // adapters and their row controllers go with it
    m_pBroker = nullptr;
    m_pModel->removeRows(0, m_pModel->rowCount());
    {
        const QSignalBlocker block(m_pTree);
        m_pTree->clear();
    }
    m_vRows.clear();
    m_mapItems.clear();
    m_shownDevices.clear();
    // Rows of this page took their pending transfers with them (~ExRowData).
}

// ---- display-settings store ----

QString ParamTable::rowKey(const ExRowData* row)
{
    return row->m_pDeviceRow ? row->m_sParamName : QStringLiteral("__%1").arg(row->m_sDevName);
}

bool ParamTable::connectToSqlDb()
{
    if (!share::isSQLightUsing || !m_db.isValid())
        return false;
    delete m_pQuery;
    m_pQuery = nullptr;
    m_bDbOpen = m_db.open();
    if (!m_bDbOpen) {
        logError(
            AbstractLog::tr("[ParamAdapter::save...ToSQL()] Can't open QSQLITE Database 'dispatcher_db': %1")
                .arg(m_db.lastError().text()));
        m_lTables.clear();
        return false;
    }
    m_pQuery = new QSqlQuery(m_db);
    m_lTables = m_db.tables(QSql::Tables);
    return true;
}

void ParamTable::closeSqlDb()
{
    if (!share::isSQLightUsing)
        return;
    delete m_pQuery;
    m_pQuery = nullptr;
    if (m_bDbOpen) {
        m_db.close();
        m_bDbOpen = false;
    }
    m_lTables.clear();
}

bool ParamTable::createDeviceTable(const QString& table)
{
    if (!m_pQuery)
        return false;
    const QString sql = QStringLiteral("create table %1 (prm_name varchar(20) primary key not null,radix  "
                                       "integer,func   integer,scale  numeric,offset numeric,period "
                                       "integer,hidden integer);")
                            .arg(quoted(table));
    if (!m_pQuery->exec(sql)) {
        logError(AbstractLog::tr("[ParamAdapter::...SQL()] Can't create table %1 in QSQLITE Database "
                                 "'dispatcher_db': %2")
                     .arg(table, m_pQuery->lastError().text()));
        return false;
    }
    return true;
}

bool ParamTable::readRowToSqlDb(ExRowData* row)
{
    if (!row || !connectToSqlDb())
        return false;
    if (!m_lTables.contains(row->m_sDevName))
        return false;
    m_pQuery->prepare(
        QStringLiteral("select radix, func, scale, offset, period, hidden FROM %1 WHERE prm_name=?;")
            .arg(quoted(row->m_sDevName)));
    m_pQuery->addBindValue(rowKey(row));
    if (m_pQuery->exec() && m_pQuery->next()) {
        const QSqlRecord rec = m_pQuery->record();
        bool ok = false;
        if (row->m_pDeviceRow) {
            const int radix = rec.value(0).toInt(&ok);
            if (ok && (radix == 2 || radix == 8 || radix == 10 || radix == 16))
                row->m_passportData.radix = radix;
            const int func = rec.value(1).toInt(&ok);
            if (ok)
                row->m_passportData.scaled = func == 1;
            const double scale = rec.value(2).toDouble(&ok);
            if (ok && scale >= 1e-07)
                row->m_passportData.scale = float(scale);
            const double offset = rec.value(3).toDouble(&ok);
            if (ok)
                row->m_passportData.offset = float(offset);
            const int period = rec.value(4).toInt(&ok);
            if (ok && period > 0)
                row->m_passportData.iPeriod = period;
        }
        const int hidden = rec.value(5).toInt(&ok);
        if (ok)
            row->m_bHidden = hidden == 1;
    }
    closeSqlDb();
    return true;
}

bool ParamTable::saveRowToSqlTable(ExRowData* row, bool tableExists, const QString& table, const QString& key)
{
    if (!row || !m_pQuery)
        return false;
    const PassportData& d = row->m_passportData;
    auto bindValues = [&]() {
        m_pQuery->addBindValue(d.radix);
        m_pQuery->addBindValue(d.scaled ? 1 : 0);
        m_pQuery->addBindValue(sixDigits(d.scale));
        m_pQuery->addBindValue(sixDigits(d.offset));
        m_pQuery->addBindValue(d.iPeriod);
        m_pQuery->addBindValue(row->m_bHidden ? 1 : 0);
    };
    if (tableExists) {
        m_pQuery->prepare(QStringLiteral("select * from %1 where prm_name=?;").arg(quoted(table)));
        m_pQuery->addBindValue(key);
        if (!m_pQuery->exec()) {
            logError(AbstractLog::tr("[ParamAdapter::...SQL()] Can't select table %1 in QSQLITE Database "
                                     "'dispatcher_db': %2")
                         .arg(table, m_pQuery->lastError().text()));
            return false;
        }
        if (m_pQuery->next()) {
            m_pQuery->finish();
            m_pQuery->prepare(QStringLiteral("update %1 set radix=?, func=?, scale=?, offset=?, period=?, "
                                             "hidden=? where prm_name=?")
                                  .arg(quoted(table)));
            bindValues();
            m_pQuery->addBindValue(key);
            if (!m_pQuery->exec()) {
                logError(AbstractLog::tr("[ParamAdapter::...SQL()] Can't update table %1 in QSQLITE Database "
                                         "'dispatcher_db': %2")
                             .arg(table, m_pQuery->lastError().text()));
                return false;
            }
            return true;
        }
        m_pQuery->finish();
    }
    m_pQuery->prepare(QStringLiteral("insert into %1 (prm_name, radix, func, scale, offset, period, "
                                     "hidden)values (?, ?, ?, ?, ?, ?, ?);")
                          .arg(quoted(table)));
    m_pQuery->addBindValue(key);
    bindValues();
    if (!m_pQuery->exec()) {
        logError(AbstractLog::tr("[ParamAdapter::...SQL()] Can't insert into table %1 in QSQLITE Database "
                                 "'dispatcher_db': %2")
                     .arg(table, m_pQuery->lastError().text()));
        return false;
    }
    return true;
}

void ParamTable::slotSaveRowToSqlDb(ExRowData* exData)
{
    if (!exData || !connectToSqlDb())
        return;
    const QString table = exData->m_sDevName;
    const bool exists = m_lTables.contains(table);
    if (exists || createDeviceTable(table)) {
        saveRowToSqlTable(exData, exists, table, rowKey(exData));
        closeSqlDb();
    }
}

void ParamTable::saveAllToSqlDb()
{
    if (!connectToSqlDb())
        return;
    bool exists = false;
    for (ExRowData* r : std::as_const(m_vRows)) {
        if (r->isDeviceRow()) {
            exists = m_lTables.contains(r->m_sDevName);
            if (!exists && !createDeviceTable(r->m_sDevName))
                break;
        }
        saveRowToSqlTable(r, exists, r->m_sDevName, rowKey(r));
    }
    closeSqlDb();
}
