#include "net_plugin.h"

#include "abstractlog.h"
#include "adapter.h"
#include "comboboxdelegate.h"
#include "device.h"
#include "devicedb.h"
#include "engine.h"
#include "enginebox.h"
#include "enginebroker.h"
#include "lineeditdelegate.h"
#include "nodeattr.h"
#include "paramcore.h"
#include "saveconfig.h"
#include "share.h"
#include "spinboxdelegate.h"
#include "terminalmessager.h"
#include "texteditdelegate.h"
#include "ui_netform.h"
#include "usercapabilities.h"
#include "utils.h"
#include "kitcatalogue.h"

#include <QApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QTranslator>
#include <QtDebug>

#ifdef __FILE_NAME__
#define NET_SOURCE_FILE __FILE_NAME__
#else
#define NET_SOURCE_FILE __FILE__
#endif

namespace net
{

namespace
{

const char* const kIfaceParams[] = {"name",    "ipv4address", "ipv4route", "op_bootproto", "op_requires",
                                    "op_type", "op_vid",      "op_host",   "op_disabled",  "il_address",
                                    "il_mtu",  "br_stp",      "br_setfd"};
const int kIfaceParamCount = int(sizeof(kIfaceParams) / sizeof(kIfaceParams[0]));

// Tags whose field is a number (INT parameter); the others are texts (ASCIIZ).
bool isNumberTag(int tag)
{
    return tag == 3 || tag == 5 || tag == 6 || tag == 8 || tag == 10 || tag == 11 || tag == 12;
}

qint32* numberField(NetIfaceData* d, int tag)
{
    switch (tag) {
    case 3:
        return &d->op_bootproto;
    case 5:
        return &d->op_type;
    case 6:
        return &d->op_vid;
    case 8:
        return &d->op_disabled;
    case 10:
        return &d->il_mtu;
    case 11:
        return &d->br_stp;
    case 12:
        return &d->br_setfd;
    default:
        return nullptr;
    }
}

QString* textField(NetIfaceData* d, int tag)
{
    switch (tag) {
    case 0:
        return &d->name;
    case 1:
        return &d->ipv4address;
    case 2:
        return &d->ipv4route;
    case 4:
        return &d->op_requires;
    case 7:
        return &d->op_host;
    case 9:
        return &d->il_address;
    default:
        return nullptr;
    }
}

void* fieldAddress(NetIfaceData* d, int tag)
{
    if (isNumberTag(tag))
        return numberField(d, tag);
    return textField(d, tag);
}

void logWarning(const QString& text)
{
    if (share::pLog)
        share::pLog->addWarning(text);
    else
        qWarning().noquote() << text;
}

} // namespace

NetPlugin::NetPlugin(QWidget* parent)
    : QWidget(parent), ui(nullptr), m_pBroker(nullptr), m_pTranslator(new QTranslator(this))
{
    if (m_pTranslator->load(QStringLiteral(":/i18n/translations/vexo_net_plugin_ru")))
        QCoreApplication::installTranslator(m_pTranslator);
    kit::installCatalogue();
    m_devClassesList << QStringLiteral("network") << QStringLiteral("net_iface");
    m_sName = tr("Сеть");
    m_iNumPage = 6;
    m_pWidget = this;
}

NetPlugin::~NetPlugin()
{
    delete ui;
    ui = nullptr;
    qDeleteAll(m_lstNetData);
    m_lstNetData.clear();
    m_mapNetData.clear();
}

ITerminal* NetPlugin::cloneTerminal(QWidget* parent)
{
    NetPlugin* clone = new NetPlugin(nullptr);
    clone->setParent(parent);
    clone->m_sAbsolutePath = m_sAbsolutePath;
    return clone;
}

void NetPlugin::init()
{
    NodeAttr* node = share::engineBox ? share::engineBox->getNodeAttr(m_iNodeAttrKey) : nullptr;
    m_pBroker = new EngineBroker(node, this);
    createGui();
    findDeviceFromDb();
    Engine* engine = getEngine();
    isNetStatus = engine && engine->isConnected() ? 1 : 0;
    if (m_pDeviceDb) {
        connect(m_pDeviceDb.data(), &DeviceDb::signalDeviceAppended, this, &NetPlugin::slotDeviceAppended);
        connect(m_pDeviceDb.data(), &DeviceDb::signalAboutToDeviceDelete, this,
                &NetPlugin::slotAboutToDeviceDelete);
    }
    if (engine) {
        connect(engine, &Engine::signalSocketConnected, this, &NetPlugin::slotSocketConnected);
        connect(engine, &Engine::signalSocketDisconnected, this, &NetPlugin::slotSocketDisconnected);
    }
    checkForCapability();
    if (m_pUserCapabilities)
        connect(m_pUserCapabilities, &UserCapabilities::signalChangeCurrentUser, this,
                &NetPlugin::checkForCapability);
}

void NetPlugin::querySaveConfig(Engine* engine)
{
    SaveConfig* save = new SaveConfig(engine, this);
    save->requestSave();
}

// --- page building

void NetPlugin::createGui()
{
    ui = new Ui_NetForm;
    ui->setupUi(this);

    ui->treeWidget->header()->setSectionsMovable(false);
    ui->treeWidget->setCurrentItem(ui->treeWidget->topLevelItem(0));

    ui->table_general->verticalHeader()->resizeSection(1, 66);
    ui->table_general->setFixedHeight(114);

    connect(ui->treeWidget, &QTreeWidget::currentItemChanged, this, &NetPlugin::toggleNetworkPage);
    connect(ui->listWidget, &QListWidget::currentItemChanged, this, &NetPlugin::toggleInterfacePage);
    connect(ui->pbNewConnection, &QPushButton::clicked, this, &NetPlugin::newConnection);
    connect(ui->pbDeleteConnection, &QPushButton::clicked, this, &NetPlugin::deleteConnection);
    connect(ui->pbRestore, &QPushButton::clicked, this, &NetPlugin::restore);
    connect(ui->pbApply, &QPushButton::clicked, this, &NetPlugin::apply);
    connect(ui->pbWrite, &QPushButton::clicked, this, &NetPlugin::write);

    for (QTableWidget* table : valueTables())
        updateTableSize(table);

    createDelegate();
    bindCells();
}

QList<QTableWidget*> NetPlugin::valueTables() const
{
    return {ui->table_bridge,   ui->table_eth,   ui->table_general, ui->table_othe,
            ui->table_o_bridge, ui->table_o_eth, ui->table_o_vlan,  ui->table_vlan};
}

void NetPlugin::updateTableSize(QTableWidget* table)
{
    for (int r = 0; r < table->rowCount(); ++r)
        if (QTableWidgetItem* title = table->item(r, 0))
            title->setFlags(Qt::NoItemFlags);
}

// --- devices

void NetPlugin::findDeviceFromDb()
{
    if (!m_pDeviceDb)
        return;
    // A copy: registering parameters may populate devices but never changes the list, still the
    // walk must not depend on that.
    const QList<Device*> devices = m_pDeviceDb->deviceList();
    for (Device* device : devices) {
        if (!device)
            continue;
        const QString& cls = device->className();
        if (cls == QLatin1String("network") || cls == QLatin1String("net_iface"))
            slotDeviceAppended(cls, device->getTag(), device->getBaseTag());
    }
}

void NetPlugin::slotDeviceAppended(QString sClassName, int iTag, int iBaseTag)
{
    if (iTag < 0 || iTag > net::MAX_IFACE_TAG || iBaseTag != 0)
        return;
    QString name;
    DeviceDb::makeUpDeviceName(name, sClassName, iTag, 0);
    if (sClassName == QLatin1String("network")) {
        requestNetCmdParam(name, iTag);
    } else if (sClassName == QLatin1String("net_iface")) {
        NetIfaceData* data = new NetIfaceData;
        data->iface_index = iTag;
        // A record already filed under this tag stands for the same device: it goes, so that no
        // stale record of a vanished device stays listed.
        if (NetIfaceData* old = m_mapNetData.take(iTag)) {
            m_lstNetData.removeAll(old);
            delete old;
            removeListItem(iTag);
        }
        m_lstNetData.append(data);
        m_mapNetData.insert(iTag, data);
        requestNetParam(name, iTag);
    }
}

void NetPlugin::requestNetCmdParam(const QString& devName, int index)
{
    Device* device = m_pDeviceDb ? m_pDeviceDb->findDevice(devName) : nullptr;
    if (!device) {
        qWarning().noquote()
            << tr("WARNING failure in [NetPlugin::requestNetCmdParam] : Can't find %1 in DeviceDb  ")
                   .arg(devName)
            << NET_SOURCE_FILE << __LINE__;
        return;
    }
    Adapter* adapter = device->createAdapter(m_pBroker);
    adapter->m_iUserIndex = index;
    const int paramIndex = m_pDeviceDb->completeAgent(adapter, QStringLiteral("cmd"), -1, nullptr);
    m_pDeviceDb->readQuery(adapter, paramIndex, 1, false);
    m_pBroker->addAdapter(adapter);
}

void NetPlugin::requestNetParam(const QString& devName, int index)
{
    Device* device = m_pDeviceDb ? m_pDeviceDb->findDevice(devName) : nullptr;
    if (!device) {
        qWarning().noquote()
            << tr("WARNING failure in [NetPlugin::requestNetParam] : Can't find %1 in DeviceDb  ")
                   .arg(devName)
            << NET_SOURCE_FILE << __LINE__;
        return;
    }
    NetIfaceData* data = m_mapNetData.value(index);
    Adapter* adapter = device->createAdapter(m_pBroker);
    adapter->m_iUserIndex = index;
    for (int tag = 0; tag < kIfaceParamCount; ++tag) {
        const int paramIndex = m_pDeviceDb->completeAgent(adapter, QLatin1String(kIfaceParams[tag]), tag,
                                                          data ? fieldAddress(data, tag) : nullptr);
        m_pDeviceDb->readQuery(adapter, paramIndex, 1, false);
        adapter->setAutoreadPeriod(paramIndex, net::NETIFACE_READ_PERIOD);
    }
    m_pBroker->addAdapter(adapter);
    connect(device, &Device::signalParamHasRead, this, &NetPlugin::slotParamHasRead, Qt::UniqueConnection);
}

void NetPlugin::slotParamHasRead(int iParamIndex, int iDeviceIndex, int iEngineIndex, const ParamCore* pcore)
{
    Q_UNUSED(iEngineIndex);
    if (!pcore || !m_pDeviceDb)
        return;
    Adapter* adapter = m_pDeviceDb->findAdapterByReliableDeviceIndex(m_pBroker, iDeviceIndex);
    if (!adapter)
        return;
    bool ok = false;
    const int tag = adapter->getAgentTag(iParamIndex, &ok);
    if (!ok || tag < 0 || tag >= kIfaceParamCount)
        return;
    NetIfaceData* data = m_mapNetData.value(adapter->m_iUserIndex);
    if (!data)
        return;
    // The field is taken from the record filed now, by the tag, and never through the agent's
    // stored address: that address may belong to a record of a device that has since gone.
    if (pcore->type == Vexo::INT) {
        qint32* field = numberField(data, tag);
        if (!field) {
            logWarning(tr("[NetPlugin::slotParamHasRead] '%1' of %2 is a number, a text was expected; "
                          "the value is dropped")
                           .arg(pcore->name, adapter->m_sDeviceName));
            return;
        }
        const qint32 value = qint32(pcore->readValue);
        if (tag == 5 && data->op_type == -2 && value != data->op_type && data->isNameKnown()) {
            data->op_type = value;
            addNetIface(data);
        }
        if (*field != value) {
            *field = value;
            if (data->is_viewed)
                updateViewData(tag, data);
        }
    } else if (pcore->type == Vexo::ASCIIZ) {
        QString* field = textField(data, tag);
        if (!field) {
            logWarning(tr("[NetPlugin::slotParamHasRead] '%1' of %2 is a text, a number was expected; "
                          "the value is dropped")
                           .arg(pcore->name, adapter->m_sDeviceName));
            return;
        }
        const QString text = utils::asciizToText(pcore->readBytes);
        if (tag == 0 && data->name != text && data->op_type != -2) {
            data->name = text;
            if (!data->isNameKnown())
                removeListItem(data->iface_index);
            else if (!renameListItem(data))
                addNetIface(data);
        }
        if (*field != text) {
            *field = text;
            if (data->is_viewed)
                updateViewData(tag, data);
        }
    }
}

// Entries are matched to records by the tag they carry, never by their text: two interfaces
// may report the same name.
QListWidgetItem* NetPlugin::listItemOf(int tag) const
{
    if (!ui)
        return nullptr;
    for (int r = 0; r < ui->listWidget->count(); ++r) {
        QListWidgetItem* item = ui->listWidget->item(r);
        bool ok = false;
        const int itemTag = item->data(IfaceTagRole).toInt(&ok);
        if (ok && itemTag == tag)
            return item;
    }
    return nullptr;
}

NetIfaceData* NetPlugin::netDataOfItem(const QListWidgetItem* item) const
{
    if (!item)
        return nullptr;
    bool ok = false;
    const int tag = item->data(IfaceTagRole).toInt(&ok);
    return ok ? m_mapNetData.value(tag) : nullptr;
}

QListWidgetItem* NetPlugin::newListItem(const NetIfaceData* data)
{
    QListWidgetItem* item = new QListWidgetItem(data->name);
    item->setData(IfaceTagRole, data->iface_index);
    return item;
}

void NetPlugin::removeListItem(int tag)
{
    // Taken out of the list before deletion, so that the change of current item sees live items.
    while (QListWidgetItem* item = listItemOf(tag))
        delete ui->listWidget->takeItem(ui->listWidget->row(item));
}

bool NetPlugin::renameListItem(const NetIfaceData* data)
{
    QListWidgetItem* item = listItemOf(data->iface_index);
    if (item)
        item->setText(data->name);
    return item != nullptr;
}

void NetPlugin::slotAboutToDeviceDelete(QString sDevName)
{
    if (!sDevName.contains(QLatin1String("net")))
        return;
    bool ok = false;
    const int index = sDevName.right(4).toInt(&ok, 16);
    if (!ok || sDevName.contains(QLatin1String("network")))
        return;
    if (!sDevName.contains(QLatin1String("net_iface")))
        return;
    if (NetIfaceData* data = m_mapNetData.take(index)) {
        m_lstNetData.removeAll(data);
        delete data;
        removeListItem(index);
    }
    if (ui && ui->listWidget->count() == 0) {
        clearTable();
        clearViewFlag();
    }
}

void NetPlugin::slotSocketConnected(int)
{
    findDeviceFromDb();
}

void NetPlugin::slotSocketDisconnected(int)
{
    // An editor still open commits nothing now.
    isNetStatus = 0;
    if (ui) {
        clearTable();
        ui->listWidget->clear();
    }
    qDeleteAll(m_lstNetData);
    m_lstNetData.clear();
    m_mapNetData.clear();
    if (m_pBroker) {
        // Every adapter this page made, also those a newer one replaced in the broker.
        qDeleteAll(m_pBroker->findChildren<Adapter*>(QString(), Qt::FindDirectChildrenOnly));
        m_pBroker->m_listAdapters.clear();
        m_pBroker->m_mapAdapters.clear();
    }
}

// --- type pages and the interface list

int NetPlugin::currentTypeCode() const
{
    QTreeWidgetItem* item = ui ? ui->treeWidget->currentItem() : nullptr;
    if (!item)
        return -1;
    const QString text = item->text(0);
    if (text == tr("Ethernet"))
        return 0;
    if (text == tr("Bridge"))
        return 1;
    if (text == tr("Vlan"))
        return 2;
    if (text == tr("Other"))
        return 3;
    return -1;
}

void NetPlugin::addNetIface(const NetIfaceData* data)
{
    if (!ui || data->op_type < 0)
        return;
    const int page = currentTypeCode();
    const int type = data->op_type >= 3 ? 3 : data->op_type;
    if (page >= 0 && page == type)
        addListItem(data);
}

void NetPlugin::addListItem(const NetIfaceData* data)
{
    // An interface has one entry at most.
    if (renameListItem(data))
        return;
    ui->listWidget->addItem(newListItem(data));
    if (!ui->listWidget->currentItem())
        ui->listWidget->setCurrentRow(0);
}

void NetPlugin::toggleNetworkPage(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    Q_UNUSED(current);
    Q_UNUSED(previous);
    const int code = currentTypeCode();
    if (code >= 0) {
        clearTable();
        ui->stackedWidget->setCurrentIndex(code);
        clearViewFlag();
        ui->listWidget->clear();
        for (const NetIfaceData* d : ifacesForType(code))
            ui->listWidget->addItem(newListItem(d));
    }
    ui->listWidget->setCurrentRow(0);
    checkForCapability();
}

QList<NetIfaceData*> NetPlugin::ifacesForType(int type) const
{
    // An interface is listed once both its type and its name are read.
    QList<NetIfaceData*> found;
    for (NetIfaceData* d : m_lstNetData) {
        if (d->op_type == -2 || !d->isNameKnown())
            continue;
        if (type < 3 ? d->op_type == type : d->op_type >= 3)
            found << d;
    }
    return found;
}

QStringList NetPlugin::getNameIfacesForType(int type) const
{
    QStringList names;
    for (const NetIfaceData* d : ifacesForType(type))
        names << d->name;
    return names;
}

NetIfaceData* NetPlugin::getNetDataForName(const QString& name) const
{
    for (int i = m_lstNetData.size() - 1; i >= 0; --i)
        if (m_lstNetData.at(i)->name == name)
            return m_lstNetData.at(i);
    return nullptr;
}

void NetPlugin::toggleInterfacePage(QListWidgetItem* current, QListWidgetItem* previous)
{
    Q_UNUSED(previous);
    if (!current) {
        // Nothing chosen: no record may go on filling the cells.
        isNetStatus = 0;
        clearViewFlag();
        clearTable();
        return;
    }
    isNetStatus = editingAllowed() ? 1 : 0;
    // Exactly the shown record is marked, the one the entry's tag names.
    NetIfaceData* shown = netDataOfItem(current);
    for (NetIfaceData* d : qAsConst(m_lstNetData))
        if (d != shown)
            d->is_viewed = false;
    if (shown) {
        viewNetData(shown);
        shown->is_viewed = true;
    }
    checkForCapability();
}

void NetPlugin::clearViewFlag()
{
    for (NetIfaceData* d : qAsConst(m_lstNetData))
        d->is_viewed = false;
}

void NetPlugin::clearTable()
{
    for (QTableWidget* table : valueTables())
        clearTableData(table);
}

void NetPlugin::clearTableData(QTableWidget* table)
{
    for (int r = 0; r < table->rowCount(); ++r)
        setCell(table, r, QString());
}

void NetPlugin::setCell(QTableWidget* table, int row, const QString& text)
{
    if (QTableWidgetItem* item = table->item(row, 1))
        item->setText(text);
    else
        table->setItem(row, 1, new QTableWidgetItem(text));
}

// --- showing a record

void NetPlugin::viewNetData(NetIfaceData* data)
{
    switch (data->op_type) {
    case 0:
        viewEthData(data);
        break;
    case 1:
        viewBridgeData(data);
        break;
    case 2:
        viewVlanData(data);
        break;
    default:
        viewOtherData(data);
        break;
    }
}

void NetPlugin::viewCommonData(NetIfaceData* data)
{
    setCell(ui->table_general, 0, data->ipv4address);
    setCell(ui->table_general, 1, data->ipv4route);
    setCell(ui->table_general, 2, convertIntToParamValueBootproto(data->op_bootproto));
    setCell(ui->table_othe, 0, data->op_requires);
    setCell(ui->table_othe, 1, convertIntToParamValueDisabled(data->op_disabled));
}

void NetPlugin::viewEthData(NetIfaceData* data)
{
    viewCommonData(data);
    setCell(ui->table_eth, 0, data->il_address);
    setCell(ui->table_eth, 1, convertIntToParamValue(data->il_mtu));
}

void NetPlugin::viewBridgeData(NetIfaceData* data)
{
    viewCommonData(data);
    setCell(ui->table_bridge, 0, data->op_host);
    setCell(ui->table_bridge, 1, convertIntToParamValue(data->br_stp));
    setCell(ui->table_bridge, 2, convertIntToParamValue(data->br_setfd));
}

void NetPlugin::viewVlanData(NetIfaceData* data)
{
    viewCommonData(data);
    setCell(ui->table_vlan, 0, convertIntToParamValue(data->op_vid));
    setCell(ui->table_vlan, 1, data->op_host);
}

void NetPlugin::viewOtherData(NetIfaceData* data)
{
    viewCommonData(data);
    setCell(ui->table_o_eth, 0, data->il_address);
    setCell(ui->table_o_eth, 1, convertIntToParamValue(data->il_mtu));
    setCell(ui->table_o_vlan, 0, convertIntToParamValue(data->op_vid));
    setCell(ui->table_o_vlan, 1, convertIntToParamValueType(data->op_type));
    setCell(ui->table_o_bridge, 0, data->op_host);
    setCell(ui->table_o_bridge, 1, convertIntToParamValue(data->br_stp));
    setCell(ui->table_o_bridge, 2, convertIntToParamValue(data->br_setfd));
}

void NetPlugin::updateViewData(int tag, NetIfaceData* data)
{
    if (!ui)
        return;
    const bool other = data->op_type >= 3;
    switch (tag) {
    case 1:
        setCell(ui->table_general, 0, data->ipv4address);
        break;
    case 2:
        setCell(ui->table_general, 1, data->ipv4route);
        break;
    case 3:
        setCell(ui->table_general, 2, convertIntToParamValueBootproto(data->op_bootproto));
        break;
    case 4:
        setCell(ui->table_othe, 0, data->op_requires);
        break;
    case 5:
        if (other)
            setCell(ui->table_o_vlan, 1, convertIntToParamValueType(data->op_type));
        break;
    case 6:
        setCell(other ? ui->table_o_vlan : ui->table_vlan, 0, convertIntToParamValue(data->op_vid));
        break;
    case 7:
        if (data->op_type == 2)
            setCell(ui->table_vlan, 1, data->op_host);
        else if (data->op_type == 1)
            setCell(ui->table_bridge, 0, data->op_host);
        else
            setCell(ui->table_o_bridge, 0, data->op_host);
        break;
    case 8:
        setCell(ui->table_othe, 1, convertIntToParamValueDisabled(data->op_disabled));
        break;
    case 9:
        setCell(other ? ui->table_o_eth : ui->table_eth, 0, data->il_address);
        break;
    case 10:
        setCell(other ? ui->table_o_eth : ui->table_eth, 1, convertIntToParamValue(data->il_mtu));
        break;
    case 11:
        setCell(other ? ui->table_o_bridge : ui->table_bridge, 1, convertIntToParamValue(data->br_stp));
        break;
    case 12:
        setCell(other ? ui->table_o_bridge : ui->table_bridge, 2, convertIntToParamValue(data->br_setfd));
        break;
    default:
        break;
    }
}

// --- rights

bool NetPlugin::editingAllowed() const
{
    Engine* engine = getEngine();
    return engine && engine->isConnected() && m_pUserCapabilities &&
           m_pUserCapabilities->checkForCapability(QStringLiteral("etcnet_management"));
}

void NetPlugin::checkForCapability()
{
    const bool allowed =
        m_pUserCapabilities && m_pUserCapabilities->checkForCapability(QStringLiteral("etcnet_management"));
    isNetStatus = editingAllowed() ? 1 : 0;
    if (!ui)
        return;
    ui->pbNewConnection->setEnabled(allowed);
    ui->pbDeleteConnection->setEnabled(allowed);
    ui->pbRestore->setEnabled(allowed);
    ui->pbApply->setEnabled(allowed);
    ui->pbWrite->setEnabled(allowed);
}

} // namespace net
