#include "bcm56xifacesplugin.h"

#include "adapter.h"
#include "bcm56xifacescomboboxdelegate.h"
#include "device.h"
#include "devicedb.h"
#include "engine.h"
#include "enginebox.h"
#include "enginebroker.h"
#include "paramcore.h"
#include "share.h"

#include <QCoreApplication>
#include <QFont>
#include <QPushButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QTranslator>

namespace bcm56x_ifaces
{

using namespace bcm56x_ifaces;

namespace
{

const char* const kIfaceClass = "eth_iface_table";
const char* const kExtraClass = "eth_iface_extra_table";

// Tags of the configuration rows; every other tag is a status row.
const int TAG_ADMIN_STATUS = 0; // eth_iface_table
const int TAG_TRAP_ENABLE = 1;  // eth_iface_extra_table
const int TAG_HIGH_SPEED = 3;   // eth_iface_extra_table
const int TAG_ALIAS = 16;       // eth_iface_extra_table

} // namespace

Bcm56xIfacesPlugin::Bcm56xIfacesPlugin(QWidget* parent)
    : QWidget(parent), m_pTranslator(new QTranslator(this))
{
    m_pWidget = this;
    m_devClassesList << QString::fromLatin1(kIfaceClass) << QString::fromLatin1(kExtraClass);
    m_sName = QStringLiteral("Eth Interfaces");
    // The host orders its terminals by page; the switch VLAN terminal comes just before this one.
    m_iNumPage = 8;
    if (m_pTranslator->load(QStringLiteral(":/i18n/translations/vexo_bcm56x_ifaces_plugin_ru"), QString(),
                            QString(), QString()))
        QCoreApplication::installTranslator(m_pTranslator);
}

Bcm56xIfacesPlugin::~Bcm56xIfacesPlugin() = default;

ITerminal* Bcm56xIfacesPlugin::cloneTerminal(QWidget* parent)
{
    Bcm56xIfacesPlugin* clone = new Bcm56xIfacesPlugin(nullptr);
    clone->setParent(parent);
    return clone;
}

void Bcm56xIfacesPlugin::init()
{
    m_uFixedColumnMask = 0;
    m_bCfgAutoRead = false;
    m_bStatusAutoRead = true;
    m_uPendingMasks[0] = m_uPendingMasks[1] = 0;

    m_lstCfgTitles = QStringList{tr("Admin status"), tr("Status trap")};
    m_lstStatusTitles = QStringList{tr("Name"),
                                    tr("Oper status"),
                                    tr("MTU"),
                                    tr("High speed"),
                                    tr("In discards"),
                                    tr("In errors"),
                                    tr("Out discards"),
                                    tr("Out errors"),
                                    tr("In octets"),
                                    tr("In unicast packets"),
                                    tr("In multicasat packets"),
                                    tr("In broadcasat packets"),
                                    tr("Out octets"),
                                    tr("Out unicast packets"),
                                    tr("Out multicast packets"),
                                    tr("Out broadcast packets")};
    createGui();

    NodeAttr* node = share::engineBox ? share::engineBox->getNodeAttr(m_iNodeAttrKey) : nullptr;
    m_block.broker = new EngineBroker(node, this);

    findDevice();

    if (m_pDeviceDb) {
        connect(m_pDeviceDb.data(), &DeviceDb::signalDeviceAppended, this,
                &Bcm56xIfacesPlugin::slotDeviceAppended);
        connect(m_pDeviceDb.data(), &DeviceDb::signalAboutToDeviceDelete, this,
                &Bcm56xIfacesPlugin::slotAboutToDeviceDelete);
    }
    Engine* engine = getEngine();
    if (engine) {
        connect(engine, &Engine::signalSocketConnected, this, &Bcm56xIfacesPlugin::slotSocketConnected);
        connect(engine, &Engine::signalSocketDisconnected, this, &Bcm56xIfacesPlugin::slotSocketDisconnected);
        if (engine->isConnected())
            allowCreateDelegates(true);
    }
}

// --- devices

void Bcm56xIfacesPlugin::findDevice()
{
    if (!m_pDeviceDb)
        return;
    const QList<Device*> devices = m_pDeviceDb->deviceList();
    for (Device* device : devices)
        if (device && m_devClassesList.contains(device->className()))
            slotDeviceAppended(device->className(), device->getTag(), device->getBaseTag());
}

void Bcm56xIfacesPlugin::slotDeviceAppended(QString sClassName, int iTag, int iBaseTag)
{
    QString name;
    if (!DeviceDb::makeUpDeviceName(name, sClassName, iTag, iBaseTag))
        return;
    const int iface = iBaseTag * 256 + iTag;
    if (sClassName == QLatin1String(kIfaceClass))
        requestEthIfaceParams(name, iface);
    else if (sClassName == QLatin1String(kExtraClass))
        requestEthIfaceExtraParams(name, iface);
}

void Bcm56xIfacesPlugin::slotAboutToDeviceDelete(QString sDevName)
{
    // A write through the removed device's adapter would be dropped unsaid: the interface is
    // refused by name instead, as without a connection.
    bool ok = false;
    const int iface = sDevName.right(4).toInt(&ok, 16);
    if (!ok || iface < 1 || iface > IFACE_COUNT)
        return;
    const QString className = sDevName.left(sDevName.size() - 5);
    if (className == QLatin1String(kIfaceClass))
        m_block.ifaces[iface - 1].clearData();
    else if (className == QLatin1String(kExtraClass))
        m_block.extras[iface - 1].clearData();
}

void Bcm56xIfacesPlugin::readAllParams(DeviceDb* db, Adapter* adapter)
{
    for (int i = 0; i < adapter->agentCount(); ++i)
        db->readQuery(adapter, i, 1, false);
}

void Bcm56xIfacesPlugin::requestEthIfaceParams(const QString& devName, int iface)
{
    if (iface < 1 || iface > IFACE_COUNT || !m_pDeviceDb || !m_block.broker)
        return;
    DeviceDb* db = m_pDeviceDb.data();
    Device* device = db->findDevice(devName);
    if (!device)
        return;
    EthIfaceTable& rec = m_block.ifaces[iface - 1];
    Adapter* adapter = device->createAdapter(m_block.broker);
    rec.adapter = adapter;
    adapter->m_iUserIndex = iface;

    rec.mtu = db->completeAgent(adapter, QStringLiteral("mtu"), 2, nullptr);
    rec.admin_status = db->completeAgent(adapter, QStringLiteral("admin_status"), TAG_ADMIN_STATUS, nullptr);
    rec.oper_status = db->completeAgent(adapter, QStringLiteral("oper_status"), 1, nullptr);
    rec.in_discards = db->completeAgent(adapter, QStringLiteral("in_discards"), 4, nullptr);
    rec.in_errors = db->completeAgent(adapter, QStringLiteral("in_errors"), 5, nullptr);
    rec.out_discards = db->completeAgent(adapter, QStringLiteral("out_discards"), 6, nullptr);
    rec.out_errors = db->completeAgent(adapter, QStringLiteral("out_errors"), 7, nullptr);

    readAllParams(db, adapter);

    adapter->setAutoreadPeriod(rec.mtu, 35);
    adapter->setAutoreadPeriod(rec.oper_status, 8);
    adapter->setAutoreadPeriod(rec.in_discards, 60);
    adapter->setAutoreadPeriod(rec.in_errors, 60);
    adapter->setAutoreadPeriod(rec.out_discards, 60);
    adapter->setAutoreadPeriod(rec.out_errors, 60);

    m_block.broker->addAdapter(adapter);
    connect(device, &Device::signalParamHasRead, this, &Bcm56xIfacesPlugin::slotReadEthIfaceParam,
            Qt::UniqueConnection);
}

void Bcm56xIfacesPlugin::requestEthIfaceExtraParams(const QString& devName, int iface)
{
    if (iface < 1 || iface > IFACE_COUNT || !m_pDeviceDb || !m_block.broker)
        return;
    DeviceDb* db = m_pDeviceDb.data();
    Device* device = db->findDevice(devName);
    if (!device)
        return;
    EthIfaceExtraTable& rec = m_block.extras[iface - 1];
    Adapter* adapter = device->createAdapter(m_block.broker);
    rec.adapter = adapter;
    adapter->m_iUserIndex = iface;

    rec.name = db->completeAgent(adapter, QStringLiteral("name"), 0, nullptr);
    rec.in_octets = db->completeAgent(adapter, QStringLiteral("in_octets"), 8, nullptr);
    rec.in_ucast_pkts = db->completeAgent(adapter, QStringLiteral("in_ucast_pkts"), 9, nullptr);
    rec.in_mcast_pkts = db->completeAgent(adapter, QStringLiteral("in_mcast_pkts"), 10, nullptr);
    rec.in_bcast_pkts = db->completeAgent(adapter, QStringLiteral("in_bcast_pkts"), 11, nullptr);
    rec.out_octets = db->completeAgent(adapter, QStringLiteral("out_octets"), 12, nullptr);
    rec.out_ucast_pkts = db->completeAgent(adapter, QStringLiteral("out_ucast_pkts"), 13, nullptr);
    rec.out_mcast_pkts = db->completeAgent(adapter, QStringLiteral("out_mcast_pkts"), 14, nullptr);
    rec.out_bcast_pkts = db->completeAgent(adapter, QStringLiteral("out_bcast_pkts"), 15, nullptr);
    rec.link_up_down_trap_enable =
        db->completeAgent(adapter, QStringLiteral("link_up_down_trap_enable"), TAG_TRAP_ENABLE, nullptr);
    rec.high_speed = db->completeAgent(adapter, QStringLiteral("high_speed"), TAG_HIGH_SPEED, nullptr);
    rec.alias = db->completeAgent(adapter, QStringLiteral("alias"), TAG_ALIAS, nullptr);

    readAllParams(db, adapter);

    adapter->setAutoreadPeriod(rec.name, 35);
    for (int index : {rec.in_octets, rec.in_ucast_pkts, rec.in_mcast_pkts, rec.in_bcast_pkts, rec.out_octets,
                      rec.out_ucast_pkts, rec.out_mcast_pkts, rec.out_bcast_pkts})
        adapter->setAutoreadPeriod(index, 60);
    adapter->setAutoreadPeriod(rec.high_speed, 60);
    adapter->setAutoreadPeriod(rec.alias, 35);
    db->readQuery(adapter, rec.link_up_down_trap_enable, 1, false);

    m_block.broker->addAdapter(adapter);
    connect(device, &Device::signalParamHasRead, this, &Bcm56xIfacesPlugin::slotReadEthIfaceExtraParam,
            Qt::UniqueConnection);
}

// --- connection

void Bcm56xIfacesPlugin::slotSocketConnected(int)
{
    allowCreateDelegates(true);
    m_bCfgAutoRead = false;
    m_bStatusAutoRead = true;
}

void Bcm56xIfacesPlugin::slotSocketDisconnected(int)
{
    m_block.clearData();
    allowCreateDelegates(false);
}

// --- values

// The adapter of an arriving value and its interface column. Looked up through the device's own
// index check, so that a removal earlier in the device list cannot send a value to another column.
Adapter* Bcm56xIfacesPlugin::adapterOfValue(int iDeviceIndex, const QString& className, int* column) const
{
    if (!m_block.broker || !m_pDeviceDb)
        return nullptr;
    Adapter* adapter = m_pDeviceDb->findAdapterByReliableDeviceIndex(m_block.broker, iDeviceIndex);
    if (!adapter || adapter->className() != className)
        return nullptr;
    *column = adapter->m_iUserIndex - 1;
    if (*column < 0 || *column >= IFACE_COUNT)
        return nullptr;
    return adapter;
}

void Bcm56xIfacesPlugin::releasePendingMark(int row, int column)
{
    if (QTableWidgetItem* item = m_pCfgTable->item(row, column)) {
        QFont font = item->font();
        font.setBold(false);
        item->setFont(font);
    }
    m_uPendingMasks[row] &= ~(quint32(1) << column);
    if (m_uPendingMasks[row] == 0 && m_pSaveButtons[row])
        m_pSaveButtons[row]->setEnabled(false);
}

void Bcm56xIfacesPlugin::setCellText(QTableWidget* table, int row, int column, const QString& text)
{
    QTableWidgetItem* item = table->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        table->setItem(row, column, item);
    }
    item->setText(text);
    resizeColumn(column, table, table == m_pCfgTable ? m_pStatusTable : m_pCfgTable);
}

void Bcm56xIfacesPlugin::slotReadEthIfaceParam(int iParamIndex, int iDeviceIndex, int, const ParamCore* core)
{
    int column = -1;
    Adapter* adapter = adapterOfValue(iDeviceIndex, QString::fromLatin1(kIfaceClass), &column);
    if (!adapter || !core || !m_pCfgTable)
        return;
    bool ok = false;
    const int tag = adapter->getAgentTag(iParamIndex, &ok);
    QString text;
    core->getReadValuePresentation(nullptr, &text, nullptr);
    if (!ok || tag < 0 || tag >= m_pStatusTable->rowCount())
        return;
    if (tag == TAG_ADMIN_STATUS) {
        releasePendingMark(0, column);
        setCellText(m_pCfgTable, 0, column, shownChoice(0, text));
        return;
    }
    setCellText(m_pStatusTable, tag, column, text);
}

void Bcm56xIfacesPlugin::slotReadEthIfaceExtraParam(int iParamIndex, int iDeviceIndex, int,
                                                    const ParamCore* core)
{
    int column = -1;
    Adapter* adapter = adapterOfValue(iDeviceIndex, QString::fromLatin1(kExtraClass), &column);
    if (!adapter || !core || !m_pCfgTable)
        return;
    bool ok = false;
    const int tag = adapter->getAgentTag(iParamIndex, &ok);
    QString text;
    core->getReadValuePresentation(nullptr, &text, nullptr);
    const quint32 raw = core->readValue;
    if (!ok || tag < 0)
        return;
    switch (tag) {
    case TAG_TRAP_ENABLE:
        releasePendingMark(1, column);
        setCellText(m_pCfgTable, 1, column, shownChoice(1, text));
        return;
    case TAG_HIGH_SPEED:
        if (raw == 10)
            text = QStringLiteral("10M");
        else if (raw == 100)
            text = QStringLiteral("100M");
        else if (raw == 1000)
            text = QStringLiteral("1G");
        else if (raw == 10000)
            text = QStringLiteral("10G");
        setCellText(m_pStatusTable, TAG_HIGH_SPEED, column, text);
        return;
    case TAG_ALIAS: {
        EthIfaceExtraTable& rec = m_block.extras[column];
        if (text == rec.aliasText)
            return;
        rec.aliasText = text;
        // The alias comes from the node: never let it be taken for rich text.
        const QString tip =
            Qt::mightBeRichText(text)
                ? QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped())
                : text;
        for (int row = 0; row < m_pStatusTable->rowCount(); ++row)
            if (QTableWidgetItem* item = m_pStatusTable->item(row, column))
                item->setToolTip(tip);
        for (int row = 0; row < m_pCfgTable->rowCount(); ++row)
            if (QTableWidgetItem* item = m_pCfgTable->item(row, column))
                item->setToolTip(tip);
        return;
    }
    default:
        if (tag < m_pStatusTable->rowCount())
            setCellText(m_pStatusTable, tag, column, text);
        return;
    }
}

} // namespace bcm56x_ifaces
