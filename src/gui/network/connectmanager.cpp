#include "connectmanager.h"

#include "abstractlog.h"
#include "alarmlevels.h"
#include "boxdeviceitem.h"
#include "device.h"
#include "devicedb.h"
#include "engine.h"
#include "enginebox.h"
#include "folderitem.h"
#include "hosteditor.h"
#include "hostgraph.h"
#include "iconeventfilterdelegate.h"
#include "nodeattr.h"
#include "param.h"
#include "regularfile.h"
#include "share.h"
#include "utils.h"
#include "ui_connectmanager.h"


#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QXmlStreamReader>

Q_DECLARE_METATYPE(QTreeWidgetItem*)

namespace
{
const char* const kUserDataKey = "ConnectManager";
const int kBoxFileRole = Qt::UserRole + 3;

int g_iAutoConnectFirstMs = 800;
int g_iAutoConnectLaterMs = 3000;
QString g_sPingProgram = QStringLiteral("ping");
// "ping -W 1" ends within a second or two; a name that does not resolve may take some more.
int g_iPingBoundMs = 10000;

QSettings* openFoldState()
{
    return utils::openSettings(QStringLiteral("vexo_cm_settings"));
}

QString noInfoToolTip()
{
    return ConnectManager::tr(
        "<span style=\"white-space: nowrap;\"><b>Информация об авариях отсутствует.</b><br>Нет "
        "подключения к устройству или аварийные параметры отсутствуют.</span>");
}

void setLampColours(QFrame* lamp, const QColor& light, const QColor& base)
{
    QPalette palette = lamp->palette();
    palette.setColor(QPalette::Light, light);
    palette.setColor(QPalette::Base, base);
    lamp->setPalette(palette);
}
} // namespace

ConnectManager::ConnectManager(QWidget* parent)
    : QWidget(parent), m_bTreeBuilding(false), m_pUi(nullptr), m_pAutoConnectTimer(nullptr),
      m_pPingTimer(nullptr), m_pPingProcess(nullptr), m_iPingIndex(0), m_bPingBusy(false),
      m_bPingRunning(false), m_bPingFailReported(false)
{
    createGui();
    createNodeTree();
    connect(m_pUi->m_pTreeWidget, &QTreeWidget::itemChanged, this,
            &ConnectManager::autoConnectCheckerChanged);
    getAllNodeItems(topItem(), m_lNodeItems);
    if (share::engineBox)
        connect(share::engineBox, &EngineBox::signalAboutToEngineDelete, this,
                &ConnectManager::engineAboutToDelete);
    createAutoConnectTimer();
    if (share::isPingUsing)
        startPingProces();
}

ConnectManager::~ConnectManager()
{
    if (m_pAutoConnectTimer)
        m_pAutoConnectTimer->stop();
    m_bPingRunning = false;
    if (share::isPingUsing) {
        delete m_pPingTimer;
        m_pPingTimer = nullptr;
        if (m_pPingProcess) {
            disconnect(m_pPingProcess, nullptr, this, nullptr);
            m_pPingProcess->terminate();
            m_pPingProcess->waitForFinished(30000);
            delete m_pPingProcess;
            m_pPingProcess = nullptr;
        }
    }
    // An imported fold state stands until the next start reads it.
    if (!share::isImportSettings)
        saveTreeState();
    // Engines outlive the window: their links must not point at the items that go now.
    if (share::engineBox) {
        for (Engine* engine : share::engineBox->enginesList())
            engine->m_userData.take(QLatin1String(kUserDataKey));
    }
    delete m_pUi;
}

// --- settings

void ConnectManager::setAutoConnectIntervals(int firstMs, int laterMs)
{
    g_iAutoConnectFirstMs = firstMs;
    g_iAutoConnectLaterMs = laterMs;
}

void ConnectManager::setPingProgram(const QString& program)
{
    g_sPingProgram = program;
}

QString ConnectManager::pingProgram()
{
    return g_sPingProgram;
}

void ConnectManager::setPingBound(int ms)
{
    g_iPingBoundMs = qMax(0, ms);
}

int ConnectManager::pingBound()
{
    return g_iPingBoundMs;
}

QIcon ConnectManager::icon(const QString& name)
{
    // One shared icon per name, so that an item's icon can be told by its cache key.
    static QHash<QString, QIcon> cache;
    auto it = cache.find(name);
    if (it == cache.end())
        it = cache.insert(name, QIcon(QStringLiteral(":/images/images/") + name));
    return *it;
}

QSize ConnectManager::sizeHint() const
{
    QSize hint = QWidget::sizeHint();
    QTreeWidget* tree = treeWidget();
    if (!tree)
        return hint;
    const QHeaderView* header = tree->header();
    const QAbstractItemView* view = tree; // the tree's own width hint, through its public base
    int columns = 0;
    for (int i = 0; i < header->count(); ++i) {
        if (!header->isSectionHidden(i))
            columns += qMax(header->sectionSizeHint(i), view->sizeHintForColumn(i));
    }
    // What the panel puts around the tree stays as the layout gives it.
    const int around = hint.width() - tree->sizeHint().width();
    const int need = columns + 2 * tree->frameWidth() + tree->verticalScrollBar()->sizeHint().width() + around;
    // A very long host name does not take the window: the tree scrolls from a third of the screen.
    const int most = screen() ? screen()->availableGeometry().width() / 3 : need;
    hint.setWidth(qMax(hint.width(), qMin(need, most)));
    return hint;
}

// --- tree items

QTreeWidget* ConnectManager::treeWidget() const
{
    return m_pUi->m_pTreeWidget;
}

QTreeWidgetItem* ConnectManager::topItem() const
{
    return m_pUi->m_pTreeWidget->topLevelItem(0);
}

bool ConnectManager::isTopItem(const QTreeWidgetItem* item)
{
    return item && !item->parent();
}

bool ConnectManager::isHostItem(const QTreeWidgetItem* item)
{
    return item && item->parent() && !item->text(1).isEmpty();
}

bool ConnectManager::isBoxItem(const QTreeWidgetItem* item)
{
    return item && item->parent() && item->text(1).isEmpty() &&
           !item->data(0, kBoxFileRole).toString().isEmpty();
}

QTreeWidgetItem* ConnectManager::createFolderItem(const QString& alias, int key) const
{
    auto* item = new QTreeWidgetItem;
    item->setText(0, alias);
    item->setData(0, Qt::UserRole, key);
    item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    return item;
}

QTreeWidgetItem* ConnectManager::createBoxItem(const QString& alias, int key, const QString& storedFile) const
{
    QTreeWidgetItem* item = createFolderItem(alias, key);
    item->setIcon(0, icon(QStringLiteral("blockdevice.png")));
    item->setData(0, kBoxFileRole, storedFile);
    return item;
}

QTreeWidgetItem* ConnectManager::makeHostItem(NodeAttr* node) const
{
    auto* item = new QTreeWidgetItem;
    item->setText(0, node->alias());
    item->setText(1, node->url());
    item->setText(2, QString::number(node->port()));
    item->setText(3, node->hostTypeName());
    item->setIcon(0, icon(QStringLiteral("disconnect.png")));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    return item;
}

QTreeWidgetItem* ConnectManager::appendHostItem(QTreeWidgetItem* parent, NodeAttr* node)
{
    if (!parent || !node)
        return nullptr;
    const QSignalBlocker blocker(m_pUi->m_pTreeWidget);
    QTreeWidgetItem* item = makeHostItem(node);
    item->setData(0, Qt::UserRole, node->key());
    parent->addChild(item);
    parent->setExpanded(true);
    installAlarmIndicator(item);
    if (Engine* engine = share::engineBox ? share::engineBox->getEngineByNodeAttr(node) : nullptr) {
        item->setCheckState(0, Qt::CheckState(node->m_iAutoConnectState));
        linkEngine(item, engine);
    }
    m_lNodeItems.append(item);
    return item;
}

void ConnectManager::forgetHostItems(QTreeWidgetItem* item)
{
    QList<QTreeWidgetItem*> hosts;
    getAllNodeItems(item, hosts);
    for (QTreeWidgetItem* host : hosts) {
        m_lNodeItems.removeAll(host);
        if (Engine* engine = engineOfItem(host)) {
            if (itemOfEngine(engine) == host)
                engine->m_userData.take(QLatin1String(kUserDataKey));
            m_alarmLists.remove(engine->deviceDb());
        }
    }
    if (m_iPingIndex >= m_lNodeItems.size())
        m_iPingIndex = 0;
}

void ConnectManager::moveHostItem(QTreeWidgetItem* host, QTreeWidgetItem* newParent)
{
    QTreeWidgetItem* oldParent = host ? host->parent() : nullptr;
    if (!oldParent || !newParent)
        return;
    const QSignalBlocker blocker(m_pUi->m_pTreeWidget);
    // The view drops an item's widgets when the item leaves it.
    oldParent->removeChild(host);
    newParent->addChild(host);
    installAlarmIndicator(host);
    Engine* engine = engineOfItem(host);
    if (engine && engine->isConnected() && !m_alarmLists.value(engine->deviceDb()).isEmpty())
        showAlarms(engine, host);
}

QFrame* ConnectManager::alarmLamp(QTreeWidgetItem* hostItem) const
{
    QWidget* indicator = hostItem ? m_pUi->m_pTreeWidget->itemWidget(hostItem, 4) : nullptr;
    if (!indicator || !indicator->layout() || !indicator->layout()->itemAt(0))
        return nullptr;
    return qobject_cast<QFrame*>(indicator->layout()->itemAt(0)->widget());
}

void ConnectManager::installAlarmIndicator(QTreeWidgetItem* item)
{
    auto* indicator = new QWidget(this);
    auto* layout = new QHBoxLayout(indicator);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* lamp = new QFrame(indicator);
    lamp->setFrameShape(QFrame::Box);
    lamp->setFrameShadow(QFrame::Raised);
    lamp->setAutoFillBackground(true);
    QPalette palette = lamp->palette();
    palette.setColor(QPalette::Light, Qt::lightGray);
    lamp->setPalette(palette);
    lamp->setFixedSize(13, 13);
    lamp->setToolTip(noInfoToolTip());
    layout->addWidget(lamp, 0, Qt::AlignLeft);
    m_pUi->m_pTreeWidget->setItemWidget(item, 4, indicator);
}

void ConnectManager::linkEngine(QTreeWidgetItem* item, Engine* engine)
{
    connect(engine, SIGNAL(signalSocketConnected(int)), this, SLOT(engineConnect(int)), Qt::UniqueConnection);
    connect(engine, SIGNAL(signalSocketDisconnected(int)), this, SLOT(engineDisconnect(int)),
            Qt::UniqueConnection);
    connect(engine, &Engine::signalConnectFailed, this, &ConnectManager::engineConnectFailed,
            Qt::UniqueConnection);
    connect(engine->deviceDb(), &DeviceDb::signalAboutToDeviceDelete, this,
            &ConnectManager::deviceAboutToDelete, Qt::UniqueConnection);
    connect(engine->deviceDb(), &QObject::destroyed, this, &ConnectManager::deviceDbDestroyed,
            Qt::UniqueConnection);
    engine->setUserData(QLatin1String(kUserDataKey), QVariant::fromValue(item));
}

Engine* ConnectManager::engineOfItem(const QTreeWidgetItem* item) const
{
    if (!item || !share::engineBox)
        return nullptr;
    const QVariant key = item->data(0, Qt::UserRole);
    return key.isValid() ? share::engineBox->getEngine(key.toInt()) : nullptr;
}

QTreeWidgetItem* ConnectManager::itemOfEngine(Engine* engine) const
{
    return engine ? engine->getUserData(QLatin1String(kUserDataKey)).value<QTreeWidgetItem*>() : nullptr;
}

bool ConnectManager::isItemConnected(QTreeWidgetItem* item) const
{
    QList<QTreeWidgetItem*> hosts;
    getAllNodeItems(item, hosts);
    for (QTreeWidgetItem* host : hosts) {
        Engine* engine = engineOfItem(host);
        if (engine && engine->isConnected())
            return true;
    }
    return false;
}

// --- tree walks

void ConnectManager::getAllNodeItems(QTreeWidgetItem* item, QList<QTreeWidgetItem*>& list) const
{
    if (!item)
        return;
    for (int i = 0; i < item->childCount(); ++i)
        getAllNodeItems(item->child(i), list);
    if (item->childCount() == 0 && !item->text(1).isEmpty())
        list.append(item);
}

void ConnectManager::getHostNameList(QTreeWidgetItem* item, QList<int>& keys) const
{
    QList<QTreeWidgetItem*> hosts;
    getAllNodeItems(item, hosts);
    for (QTreeWidgetItem* host : hosts)
        keys.append(host->data(0, Qt::UserRole).toInt());
}

void ConnectManager::getHostNameList(QTreeWidgetItem* item, QStringList& urls) const
{
    QList<QTreeWidgetItem*> hosts;
    getAllNodeItems(item, hosts);
    for (QTreeWidgetItem* host : hosts)
        urls.append(host->text(1));
}

// --- device-box files

QString ConnectManager::resolveDeviceBoxFile(const QString& storedName)
{
    if (QDir::isAbsolutePath(storedName) || storedName.startsWith(QLatin1String("./")))
        return storedName;
    return QStringLiteral("%1/%2").arg(share::xmlDevBoardPath, storedName);
}

QList<QPair<QString, QString>> ConnectManager::hostAttFromDeviceBox(const QString& file)
{
    QList<QPair<QString, QString>> hosts;
    QByteArray bytes;
    QString why;
    if (!RegularFile::read(file, RegularFile::kMaxDeviceBoxFile, bytes, &why)) {
        // A box whose file is gone has no slots; one that is there but unreadable is named.
        if (share::pLog && QFileInfo::exists(file))
            share::pLog->addError(QStringLiteral("[ConnectManager::] Can't read device box file '%1': %2")
                                      .arg(file, why));
        return hosts;
    }
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != QLatin1String("slot"))
            continue;
        const QXmlStreamAttributes attrs = reader.attributes();
        const QString url = attrs.value(QLatin1String("url")).toString();
        if (url.isEmpty())
            continue;
        const QPair<QString, QString> host(url, attrs.value(QLatin1String("type")).toString());
        if (!hosts.contains(host))
            hosts.append(host);
    }
    // A file that does not parse to its end counts as a file without slots.
    if (reader.hasError())
        hosts.clear();
    return hosts;
}

QStringList ConnectManager::urlFromDeviceBox(const QString& file)
{
    QStringList urls;
    for (const auto& host : hostAttFromDeviceBox(file)) {
        if (!urls.contains(host.first))
            urls.append(host.first);
    }
    return urls;
}

QList<BoxDeviceItem*> ConnectManager::getAllDeviceBox() const
{
    QList<BoxDeviceItem*> boxes;
    if (!share::hostGraph)
        return boxes;
    for (FolderItem* folder : share::hostGraph->m_listFolderItems) {
        if (auto* box = qobject_cast<BoxDeviceItem*>(folder))
            boxes.append(box);
    }
    return boxes;
}

QList<BoxDeviceItem*> ConnectManager::getAllDeviceBox(int parentKey) const
{
    QList<BoxDeviceItem*> boxes;
    for (BoxDeviceItem* box : getAllDeviceBox()) {
        if (box->parentKey() == parentKey)
            boxes.append(box);
    }
    return boxes;
}

bool ConnectManager::isDeviceBoxConnected(const QString& storedName) const
{
    if (!share::engineBox)
        return false;
    for (const QString& url : urlFromDeviceBox(resolveDeviceBoxFile(storedName))) {
        const QList<Engine*> engines = share::engineBox->getEngineList(url, 0, QMap<QString, QString>());
        if (engines.size() == 1 && engines.first()->isConnected())
            return true;
    }
    return false;
}

// --- building

void ConnectManager::createGui()
{
    m_pUi = new Ui_ConnectManager;
    m_pUi->setupUi(this);
    QTreeWidget* tree = m_pUi->m_pTreeWidget;
    tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tree->header()->setSectionsMovable(false);

    auto* top = new QTreeWidgetItem(tree);
    top->setIcon(0, icon(QStringLiteral("network.png")));
    top->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    tree->expandAll();
    tree->setCurrentItem(top);
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    tree->setItemDelegate(new IconEventFilterDelegate(this));

    connect(tree, &QWidget::customContextMenuRequested, this, &ConnectManager::viewContextMenu);
    connect(tree, &QTreeWidget::currentItemChanged, this, &ConnectManager::selectItemChanged);

    for (QAbstractButton* add :
         {static_cast<QAbstractButton*>(m_pUi->m_pbAdd), static_cast<QAbstractButton*>(m_pUi->m_tbAdd)}) {
        auto* menu = new QMenu(add);
        menu->addAction(m_pUi->addFolderAction);
        menu->addAction(m_pUi->addDeviceBoxAction);
        menu->addAction(m_pUi->newNodeAction);
        if (auto* push = qobject_cast<QPushButton*>(add))
            push->setMenu(menu);
        else
            static_cast<QToolButton*>(add)->setMenu(menu);
    }

    connect(m_pUi->m_tbDelete, &QAbstractButton::clicked, this, &ConnectManager::deleteClicked);
    connect(m_pUi->m_tbEdit, &QAbstractButton::clicked, this, &ConnectManager::editClicked);
    connect(m_pUi->m_tbDeploy, &QAbstractButton::clicked, this, &ConnectManager::deployClicked);
    connect(m_pUi->m_tbConnect, &QAbstractButton::clicked, this, &ConnectManager::connectClicked);
    connect(m_pUi->m_pbDelete, &QAbstractButton::clicked, this, &ConnectManager::deleteClicked);
    connect(m_pUi->m_pbEdit, &QAbstractButton::clicked, this, &ConnectManager::editClicked);
    connect(m_pUi->m_pbDeploy, &QAbstractButton::clicked, this, &ConnectManager::deployClicked);
    connect(m_pUi->m_pbConnect, &QAbstractButton::clicked, this, &ConnectManager::connectClicked);

    connect(m_pUi->connectAction, &QAction::triggered, this, &ConnectManager::connectClicked);
    connect(m_pUi->deployAction, &QAction::triggered, this, &ConnectManager::deployClicked);
    connect(m_pUi->editAction, &QAction::triggered, this, &ConnectManager::editClicked);
    connect(m_pUi->deleteAction, &QAction::triggered, this, &ConnectManager::deleteClicked);
    connect(m_pUi->saveConfigAction, &QAction::triggered, this, &ConnectManager::saveConfigClicked);
    connect(m_pUi->addFolderAction, &QAction::triggered, this, &ConnectManager::appendFolder);
    connect(m_pUi->newNodeAction, &QAction::triggered, this, &ConnectManager::appendNode);
    connect(m_pUi->addDeviceBoxAction, &QAction::triggered, this, &ConnectManager::appendDeviceBox);

    selectItemChanged(top, nullptr);
}

void ConnectManager::createNodeTree()
{
    m_bTreeBuilding = true;
    appendFolderInTree(0, topItem());
    appendNodeInTree();
    m_bTreeBuilding = false;
}

void ConnectManager::appendFolderInTree(int parentKey, QTreeWidgetItem* parentItem)
{
    if (!share::hostGraph)
        return;
    for (FolderItem* folder : share::hostGraph->m_listFolderItems) {
        if (folder->parentKey() != parentKey)
            continue;
        // A folder that names itself as its parent would recurse for ever.
        if (folder->key() == parentKey)
            continue;
        QTreeWidgetItem* item = createFolderItem(folder->alias(), folder->key());
        parentItem->addChild(item);
        parentItem->setExpanded(true);
        appendFolderInTree(folder->key(), item);
        if (auto* box = qobject_cast<BoxDeviceItem*>(folder)) {
            item->setIcon(0, icon(QStringLiteral("blockdevice.png")));
            item->setData(0, kBoxFileRole, box->configFile);
        }
    }
}

void ConnectManager::appendNodeInTree()
{
    if (!share::hostGraph)
        return;
    for (NodeAttr* node : share::hostGraph->m_listNodeAttrs) {
        QTreeWidgetItem* parent =
            node->parentKey() == 0 ? topItem() : findFolderItem(topItem(), node->parentKey());
        if (!parent || isHostItem(parent))
            continue;
        QTreeWidgetItem* item = makeHostItem(node);
        parent->addChild(item);
        if (m_bTreeBuilding && checkItemExpanded(parent))
            parent->setExpanded(true);
        item->setData(0, Qt::UserRole, node->key());
        installAlarmIndicator(item);
        if (Engine* engine = share::engineBox ? share::engineBox->getEngine(node->key()) : nullptr) {
            item->setCheckState(0, Qt::CheckState(node->m_iAutoConnectState));
            linkEngine(item, engine);
        }
    }
}

QTreeWidgetItem* ConnectManager::findFolderItem(QTreeWidgetItem* item, int key)
{
    if (!item)
        return nullptr;
    const QVariant data = item->data(0, Qt::UserRole);
    if (data.isValid() && data.toInt() == key)
        return item;
    for (int i = 0; i < item->childCount(); ++i) {
        if (QTreeWidgetItem* found = findFolderItem(item->child(i), key))
            return found;
    }
    return nullptr;
}

bool ConnectManager::checkItemExpanded(QTreeWidgetItem* item)
{
    QScopedPointer<QSettings> settings(openFoldState());
    return settings->value(QStringLiteral("folder_expand_state/%1").arg(item->text(0)), true).toBool();
}

void ConnectManager::saveTreeState()
{
    if (!m_pUi)
        return;
    QScopedPointer<QSettings> settings(openFoldState());
    for (QTreeWidgetItemIterator it(m_pUi->m_pTreeWidget); *it; ++it) {
        QTreeWidgetItem* item = *it;
        if (item->childCount() > 0 && !item->text(0).isEmpty())
            settings->setValue(QStringLiteral("folder_expand_state/%1").arg(item->text(0)),
                               item->isExpanded());
    }
}

void ConnectManager::hideRightPanel(bool visible)
{
    for (QWidget* w : {static_cast<QWidget*>(m_pUi->m_pbAdd), static_cast<QWidget*>(m_pUi->m_pbDelete),
                       static_cast<QWidget*>(m_pUi->m_pbEdit), static_cast<QWidget*>(m_pUi->m_pbDeploy),
                       static_cast<QWidget*>(m_pUi->m_pbConnect)})
        w->setVisible(visible);
    m_pUi->m_pTreeWidget->header()->setSectionHidden(2, !visible);
    m_pUi->m_pTreeWidget->header()->setSectionHidden(3, !visible);
}

// --- panels and menu

void ConnectManager::setConnectButtons(bool connected)
{
    const QIcon connectIcon =
        icon(connected ? QStringLiteral("disconnected.png") : QStringLiteral("connected.png"));
    m_pUi->m_pbConnect->setIcon(connectIcon);
    m_pUi->m_tbConnect->setIcon(connectIcon);
    m_pUi->m_pbConnect->setText(connected ? tr("Disconnect") : tr("Connect"));
    for (QWidget* w : {static_cast<QWidget*>(m_pUi->m_pbEdit), static_cast<QWidget*>(m_pUi->m_pbDelete),
                       static_cast<QWidget*>(m_pUi->m_tbEdit), static_cast<QWidget*>(m_pUi->m_tbDelete)})
        w->setEnabled(!connected);
}

void ConnectManager::selectItemChanged(QTreeWidgetItem* curItem, QTreeWidgetItem*)
{
    if (!curItem)
        return;
    setConnectButtons(isItemConnected(curItem));

    auto enable = [](std::initializer_list<QWidget*> widgets, bool on) {
        for (QWidget* w : widgets)
            w->setEnabled(on);
    };
    const bool top = isTopItem(curItem);
    const bool host = !top && isHostItem(curItem);
    const bool box = !top && !host && isBoxItem(curItem);
    enable({m_pUi->m_pbAdd, m_pUi->m_tbAdd}, !host);
    enable({m_pUi->m_pbDeploy, m_pUi->m_tbDeploy}, !top);
    if (top)
        enable({m_pUi->m_pbEdit, m_pUi->m_tbEdit, m_pUi->m_pbDelete, m_pUi->m_tbDelete}, false);
    if (!host) {
        m_pUi->addFolderAction->setEnabled(!box);
        m_pUi->addDeviceBoxAction->setEnabled(!box);
    }
}

void ConnectManager::viewContextMenu(QPoint point)
{
    QTreeWidgetItem* item = m_pUi->m_pTreeWidget->itemAt(point);
    if (!item)
        return;
    // Not deleted when it hides: an entry's dialog runs its own event loop after the menu has
    // hidden but before the menu is done with the click; the previous menu goes here instead.
    delete m_pContextMenu;
    auto* menu = new QMenu(QStringLiteral("menu"), m_pUi->m_pTreeWidget);
    menu->setObjectName(QStringLiteral("menu"));
    m_pContextMenu = menu;
    Ui_ConnectManager* ui = m_pUi;
    const QList<QAction*> entries = {ui->connectAction,      ui->deployAction, nullptr,
                                     ui->deleteAction,       ui->editAction,   nullptr,
                                     ui->saveConfigAction,   nullptr,          ui->addFolderAction,
                                     ui->addDeviceBoxAction, ui->newNodeAction};
    for (QAction* action : entries) {
        if (!action) {
            menu->addSeparator();
            continue;
        }
        action->setEnabled(true);
        menu->addAction(action);
    }

    const bool top = isTopItem(item);
    const bool host = !top && isHostItem(item);
    const bool box = !top && !host && isBoxItem(item);
    const bool connected =
        box ? isDeviceBoxConnected(item->data(0, kBoxFileRole).toString()) : isItemConnected(item);

    ui->connectAction->setText(connected ? tr("Disconnect") : tr("Connect"));
    ui->connectAction->setIcon(
        icon(connected ? QStringLiteral("disconnected.png") : QStringLiteral("connected.png")));
    if (connected) {
        ui->deleteAction->setEnabled(false);
        ui->editAction->setEnabled(false);
    }
    if (top) {
        for (QAction* a : {ui->deployAction, ui->deleteAction, ui->editAction, ui->saveConfigAction})
            a->setEnabled(false);
    } else if (host) {
        for (QAction* a : {ui->addFolderAction, ui->newNodeAction, ui->addDeviceBoxAction})
            a->setEnabled(false);
        if (!connected)
            ui->saveConfigAction->setEnabled(false);
    } else if (box) {
        for (QAction* a : {ui->addFolderAction, ui->addDeviceBoxAction, ui->saveConfigAction})
            a->setEnabled(false);
    } else {
        ui->saveConfigAction->setEnabled(false);
    }
    menu->popup(QCursor::pos());
}

// --- connection supervision

void ConnectManager::connectClicked()
{
    QTreeWidgetItem* item = m_pUi->m_pTreeWidget->currentItem();
    if (!item || !share::engineBox)
        return;
    const QString storedFile = item->data(0, kBoxFileRole).toString();
    if (storedFile.isEmpty() || isHostItem(item)) {
        QList<QTreeWidgetItem*> hosts;
        getAllNodeItems(item, hosts);
        const bool connected = isItemConnected(item);
        for (QTreeWidgetItem* host : hosts) {
            Engine* engine = engineOfItem(host);
            if (!engine)
                break;
            if (connected) {
                engine->disconnectFromHost();
            } else {
                m_askedToConnect.insert(host->data(0, Qt::UserRole).toInt());
                engine->connectToHost();
            }
        }
        return;
    }
    const QStringList urls = urlFromDeviceBox(resolveDeviceBoxFile(storedFile));
    const bool connected = isDeviceBoxConnected(storedFile);
    for (const QString& url : urls) {
        const QList<Engine*> engines = share::engineBox->getEngineList(url, 0, QMap<QString, QString>());
        if (engines.size() != 1)
            continue;
        if (connected) {
            engines.first()->disconnectFromHost();
        } else {
            if (engines.first()->nodeAttr())
                m_askedToConnect.insert(engines.first()->nodeAttr()->key());
            engines.first()->connectToHost();
        }
    }
}

void ConnectManager::deployClicked()
{
    QTreeWidgetItem* item = m_pUi->m_pTreeWidget->currentItem();
    if (!item)
        return;
    const QString storedFile = item->data(0, kBoxFileRole).toString();
    if (storedFile.isEmpty() || isHostItem(item)) {
        QList<int> keys;
        getHostNameList(item, keys);
        emit deployTerminal(keys);
    } else {
        emit deployMultiTerminal(item->text(0), storedFile);
    }
}

void ConnectManager::saveConfigClicked()
{
    QTreeWidgetItem* item = m_pUi->m_pTreeWidget->currentItem();
    Engine* engine = isHostItem(item) ? engineOfItem(item) : nullptr;
    if (!engine || !engine->isConnected() || !engine->nodeAttr())
        return;
    emit saveConfig(item->data(0, Qt::UserRole).toInt(), engine->nodeAttr()->hostTypeName());
}

void ConnectManager::engineConnect(int)
{
    QTreeWidgetItem* item = itemOfEngine(qobject_cast<Engine*>(sender()));
    if (!item)
        return;
    item->setIcon(0, icon(QStringLiteral("connect.png")));
    setConnectButtons(true);
    if (Engine* engine = qobject_cast<Engine*>(sender()); engine && engine->nodeAttr()) {
        const int key = engine->nodeAttr()->key();
        m_askedToConnect.remove(key);
        m_saidFailures.remove(key);
        emit connectionState(key, QString());
    }
}

void ConnectManager::engineConnectFailed(int iNodeAttrKey, QString reason)
{
    auto* engine = qobject_cast<Engine*>(sender());
    NodeAttr* node = engine ? engine->nodeAttr() : nullptr;
    if (!node || !itemOfEngine(engine))
        return;
    const bool asked = m_askedToConnect.remove(iNodeAttrKey);
    if (!asked && m_saidFailures.value(iNodeAttrKey) == reason)
        return;
    m_saidFailures.insert(iNodeAttrKey, reason);
    const QString text =
        tr("Can't connect to %1 (%2:%3): %4").arg(node->alias(), node->url()).arg(node->port()).arg(reason);
    if (share::pLog)
        share::pLog->addError(text);
    emit connectionState(iNodeAttrKey, text);
}

void ConnectManager::engineDisconnect(int)
{
    auto* engine = qobject_cast<Engine*>(sender());
    QTreeWidgetItem* item = itemOfEngine(engine);
    if (!item)
        return;
    m_alarmLists.remove(engine->deviceDb());
    if (QFrame* lamp = alarmLamp(item))
        setLampNoInfo(lamp);
    item->setIcon(0, icon(QStringLiteral("disconnect.png")));
    // Other hosts under the current item may still be connected.
    selectItemChanged(m_pUi->m_pTreeWidget->currentItem(), nullptr);
}

void ConnectManager::setLampNoInfo(QFrame* lamp)
{
    setLampColours(lamp, Qt::gray, Qt::white);
    lamp->setToolTip(noInfoToolTip());
    lamp->repaint();
}

void ConnectManager::autoConnectCheckerChanged(QTreeWidgetItem* item, int)
{
    if (!item || !(item->flags() & Qt::ItemIsUserCheckable) || !share::engineBox)
        return;
    NodeAttr* node = share::engineBox->getNodeAttr(item->data(0, Qt::UserRole).toInt());
    if (!node)
        return;
    const int state = int(item->checkState(0));
    if (state != node->m_iAutoConnectState) {
        node->m_iAutoConnectState = state;
        if (share::hostGraph)
            share::hostGraph->setGraphChangedFlag(true);
    }
}

void ConnectManager::createAutoConnectTimer()
{
    m_pAutoConnectTimer = new QTimer(this);
    connect(m_pAutoConnectTimer, &QTimer::timeout, this, qOverload<>(&ConnectManager::engineConnect));
    m_pAutoConnectTimer->start(g_iAutoConnectFirstMs);
}

void ConnectManager::engineConnect()
{
    for (QTreeWidgetItem* item : m_lNodeItems) {
        if (item->checkState(0) != Qt::Checked)
            continue;
        // A host without an engine cannot be connected; it must not hold up the hosts after it.
        Engine* engine = engineOfItem(item);
        if (!engine)
            continue;
        if (!engine->isConnected())
            engine->connectToHost();
    }
    if (m_pAutoConnectTimer)
        m_pAutoConnectTimer->setInterval(g_iAutoConnectLaterMs);
}

void ConnectManager::startPingProces()
{
    m_pPingTimer = new QTimer(this);
    connect(m_pPingTimer, &QTimer::timeout, this, &ConnectManager::enginePing);
    m_pPingTimer->start(100);
    m_iPingIndex = 0;
    m_bPingBusy = false;
    m_pPingProcess = new QProcess(this);
    connect(m_pPingProcess, &QProcess::finished, this, &ConnectManager::enginePingFinished);
    connect(m_pPingProcess, &QProcess::errorOccurred, this, &ConnectManager::enginePingError);
    m_bPingRunning = false;
    enginePing();
}

void ConnectManager::enginePing()
{
    if (!share::isPingUsing || !m_pPingProcess)
        return;
    if (m_bPingBusy) {
        // A ping that never ends would stop the watch of every host: past its bound it is
        // stopped, and its end counts as no answer.
        if (m_bPingRunning && m_pingClock.isValid() && m_pPingProcess->state() != QProcess::NotRunning &&
            m_pingClock.elapsed() >= g_iPingBoundMs) {
            if (share::pLog)
                share::pLog->addError(
                    AbstractLog::tr("[ConnectManager::enginePing()] The ping of %1 did not end in %2 ms; it is stopped")
                        .arg(m_sPingUrl)
                        .arg(g_iPingBoundMs));
            m_pingClock.invalidate();
            m_pPingProcess->kill();
        }
        return;
    }
    m_bPingBusy = true;
    if (m_lNodeItems.isEmpty()) {
        m_bPingBusy = false;
        return;
    }
    if (m_iPingIndex >= m_lNodeItems.size())
        m_iPingIndex = 0;
    m_sPingUrl = m_lNodeItems.at(m_iPingIndex)->text(1);
    if (m_sPingUrl.startsWith(QLatin1Char('-'))) {
        // It would reach the ping program as an option, not as an address.
        if (!m_refusedPingUrls.contains(m_sPingUrl) && share::pLog)
            share::pLog->addWarning(
                AbstractLog::tr("[ConnectManager::enginePing()] Address '%1' is not pinged").arg(m_sPingUrl));
        m_refusedPingUrls.insert(m_sPingUrl);
        advancePing();
        m_bPingBusy = false;
        return;
    }
    m_bPingRunning = true;
    m_pingClock.start();
    // An argument list: the address never passes through a shell.
    m_pPingProcess->start(
        g_sPingProgram,
        {QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-W"), QStringLiteral("1"), m_sPingUrl},
        QIODevice::ReadWrite);
}

void ConnectManager::advancePing()
{
    ++m_iPingIndex;
    if (m_iPingIndex >= m_lNodeItems.size()) {
        m_iPingIndex = 0;
        const int interval = m_lNodeItems.isEmpty() ? 100 : 1000 / int(m_lNodeItems.size());
        if (m_pPingTimer)
            m_pPingTimer->setInterval(qMax(interval, 100));
    }
}

void ConnectManager::enginePingFinished(int exitCode, QProcess::ExitStatus status)
{
    if (!m_bPingRunning)
        return;
    if (m_lNodeItems.isEmpty() || m_iPingIndex >= m_lNodeItems.size()) {
        m_bPingBusy = false;
        return;
    }
    QTreeWidgetItem* item = m_lNodeItems.at(m_iPingIndex);
    if (item->text(1) != m_sPingUrl) {
        m_bPingBusy = false;
        return;
    }
    m_bPingFailReported = false;
    const QByteArray output = m_pPingProcess->readAllStandardOutput();
    // A ping stopped at its bound is no answer, whatever it printed.
    const bool answered = status == QProcess::NormalExit && exitCode == 0 && !output.isEmpty();
    if (Engine* engine = engineOfItem(item)) {
        if (engine->isConnected()) {
            if (answered)
                item->setIcon(0, icon(QStringLiteral("connect.png")));
            else if (share::pLog)
                share::pLog->addError(AbstractLog::tr("No ping answer from %1 (icmp)").arg(item->text(1)));
        } else {
            item->setIcon(0,
                          icon(answered ? QStringLiteral("disconnect.png") : QStringLiteral("offline.png")));
        }
    }
    advancePing();
    m_bPingBusy = false;
}

void ConnectManager::enginePingError(QProcess::ProcessError error)
{
    // A program that cannot be started never reports finished; without this the watch would stop.
    if (error != QProcess::FailedToStart || !m_bPingBusy)
        return;
    if (!m_bPingFailReported && share::pLog)
        share::pLog->addError(
            AbstractLog::tr("[ConnectManager::enginePing()] Can't start the ping program '%1': %2")
                .arg(g_sPingProgram, m_pPingProcess->errorString()));
    m_bPingFailReported = true;
    advancePing();
    m_bPingBusy = false;
}

// --- alarms

const QList<const Param*> ConnectManager::alarmList(Engine* engine) const
{
    return engine ? m_alarmLists.value(engine->deviceDb()) : QList<const Param*>();
}

void ConnectManager::paramStateChanged(const Param* param, int state, int)
{
    if (!param)
        return;
    auto* device = qobject_cast<Device*>(param->parent());
    auto* db = device ? qobject_cast<DeviceDb*>(device->parent()) : nullptr;
    auto* engine = db ? qobject_cast<Engine*>(db->parent()) : nullptr;
    QTreeWidgetItem* item = itemOfEngine(engine);
    if (!item)
        return;
    QList<const Param*>& list = m_alarmLists[db];
    if (state == -1)
        list.removeAll(param);
    else if (!list.contains(param))
        list.append(param);
    showAlarms(engine, item);
}

void ConnectManager::showAlarms(Engine* engine, QTreeWidgetItem* item)
{
    QFrame* lamp = alarmLamp(item);
    if (!lamp)
        return;
    const QList<const Param*> list = m_alarmLists.value(engine->deviceDb());
    if (list.isEmpty()) {
        setLampColours(lamp, Qt::green, Qt::green);
        lamp->setToolTip(tr("<span style=\"white-space: nowrap;\"><b>Список аварий пуст.</b></span>"));
        lamp->repaint();
        return;
    }
    QString text = tr("<span style=\"white-space: nowrap;\"><b>Список текущих аварий:</b><br></span>");
    // The most severe level among EMERG..DEBUG; a lamp with unknown levels only shows unknown,
    // one with known alarms shows those.
    int level = Vexo::DEBUG;
    bool known = false;
    bool unknown = false;
    for (const Param* param : list) {
        const int l = param->alarmState;
        if (l == Vexo::UNKNOWN) {
            unknown = true;
        } else if (l >= Vexo::EMERG) {
            known = true;
            if (l < level)
                level = l;
        }
        auto* device = qobject_cast<Device*>(param->parent());
        // Names come from the node and the class files: escaped, the tool tip is rich text.
        text += QStringLiteral(
                    "<span style=\"white-space: nowrap;\">%1 : %2 : <font style=\"color:%3;\">%4</font>"
                    "</span><br>")
                    .arg(device ? device->getName().toHtmlEscaped() : QString(),
                         param->humanName.toHtmlEscaped(), share::colorStrForAlarmType(Vexo::AlarmType(l)),
                         share::alarmStateToStr(Vexo::AlarmType(l)));
    }
    text.chop(4);
    if (unknown && !known)
        level = Vexo::UNKNOWN;
    setLampColours(lamp, Qt::red, share::colorForAlarmType(Vexo::AlarmType(level)));
    lamp->setToolTip(text);
    lamp->repaint();
}

void ConnectManager::deviceAboutToDelete(QString sDevName)
{
    // The parameters of a device that goes must not stay listed (they are deleted with it).
    auto* db = qobject_cast<DeviceDb*>(sender());
    auto it = db ? m_alarmLists.find(db) : m_alarmLists.end();
    if (it == m_alarmLists.end())
        return;
    Device* device = db->findDevice(sDevName);
    const qsizetype before = it->size();
    it->erase(std::remove_if(it->begin(), it->end(),
                             [device](const Param* p) { return !device || p->parent() == device; }),
              it->end());
    if (it->size() == before)
        return;
    auto* engine = qobject_cast<Engine*>(db->parent());
    if (QTreeWidgetItem* item = itemOfEngine(engine))
        showAlarms(engine, item);
}

void ConnectManager::deviceDbDestroyed(QObject* db)
{
    // Only the address is used: a later database at the same place must start with no alarms.
    // The object is no DeviceDb any more (destroyed() comes from ~QObject), so no cast may look at
    // it; QObject is the class's only base, at the same address.
    m_alarmLists.remove(reinterpret_cast<DeviceDb*>(db));
}

void ConnectManager::engineAboutToDelete(int iNodeAttrKey)
{
    m_askedToConnect.remove(iNodeAttrKey);
    m_saidFailures.remove(iNodeAttrKey);
    emit connectionState(iNodeAttrKey, QString());
    Engine* engine = share::engineBox ? share::engineBox->getEngine(iNodeAttrKey) : nullptr;
    if (!engine)
        return;
    engine->m_userData.take(QLatin1String(kUserDataKey));
    m_alarmLists.remove(engine->deviceDb());
}

// --- editing, done by the host editor

void ConnectManager::appendFolder()
{
    HostEditor::appendFolder(this);
}

void ConnectManager::appendNode()
{
    HostEditor::appendNode(this);
}

void ConnectManager::editClicked()
{
    HostEditor::editClicked(this);
}

void ConnectManager::deleteClicked()
{
    // A connected host is never deleted, whatever state the buttons were left in.
    QTreeWidgetItem* item = m_pUi->m_pTreeWidget->currentItem();
    if (!item || isTopItem(item) || isItemConnected(item))
        return;
    if (isBoxItem(item) && isDeviceBoxConnected(item->data(0, kBoxFileRole).toString()))
        return;
    HostEditor::deleteClicked(this);
}

void ConnectManager::appendDeviceBox()
{
    HostEditor::appendDeviceBox(this);
}

void ConnectManager::editFolder(QTreeWidgetItem* item)
{
    HostEditor::editFolder(this, item);
}

void ConnectManager::editNode(QTreeWidgetItem* item)
{
    HostEditor::editNode(this, item);
}

void ConnectManager::editDeviceBox(QTreeWidgetItem* item)
{
    HostEditor::editDeviceBox(this, item);
}

void ConnectManager::mergeExistNode(QTreeWidgetItem* item)
{
    HostEditor::mergeExistNode(this, item);
}

void ConnectManager::autoCreateNode(QTreeWidgetItem* item)
{
    HostEditor::autoCreateNode(this, item);
}
