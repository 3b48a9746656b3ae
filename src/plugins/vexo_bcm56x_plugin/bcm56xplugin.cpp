#include "bcm56xplugin.h"
#include "writecheck.h"
#include "utils.h"

#include "abstractlog.h"
#include "adapter.h"
#include "agent.h"
#include "bcm56xparamtab.h"
#include "device.h"
#include "devicedb.h"
#include "engine.h"
#include "enginebox.h"
#include "enginebroker.h"
#include "nodeattr.h"
#include "paramcore.h"
#include "share.h"
#include "kitcatalogue.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QTranslator>

namespace bcm56x
{

using namespace bcm56x;

namespace
{
const int kMaskRereads = 3;

void logWarning(const QString& text)
{
    if (share::pLog)
        share::pLog->addWarning(text);
}
} // namespace

Bcm56xPlugin::Bcm56xPlugin() : QWidget(nullptr), m_pParamTab(nullptr), m_pTranslator(new QTranslator(this))
{
    qRegisterMetaType<NameBasedBufferItem>("bcm56x::NameBasedBufferItem");
    qRegisterMetaType<IndexBasedBufferItem>("bcm56x::IndexBasedBufferItem");
    qRegisterMetaType<QList<NameBasedBufferItem>>("QList<bcm56x::NameBasedBufferItem>");
    qRegisterMetaType<QList<IndexBasedBufferItem>>("QList<bcm56x::IndexBasedBufferItem>");
    m_pWidget = this;
    m_devClassesList << VLAN_STATIC_TABLE_CLASS << PORT_VLAN_TABLE_CLASS << AGENT_SYSTEM_GROUP_CLASS;
    m_sName = QStringLiteral("Switch settings");
    m_iNumPage = PAGE_NUMBER;
    if (m_pTranslator->load(QStringLiteral(":/i18n/translations/vexo_bcm56x_plugin_ru")))
        QCoreApplication::installTranslator(m_pTranslator);
    kit::installCatalogue();
}

Bcm56xPlugin::~Bcm56xPlugin() = default;

ITerminal* Bcm56xPlugin::cloneTerminal(QWidget* parent)
{
    auto* clone = new Bcm56xPlugin;
    clone->setParent(parent);
    clone->m_sAbsolutePath = m_sAbsolutePath;
    return clone;
}

void Bcm56xPlugin::init()
{
    NodeAttr* node = share::engineBox ? share::engineBox->getNodeAttr(m_iNodeAttrKey) : nullptr;
    m_block.broker = new EngineBroker(node, this);
    createGui();
    if (m_pDeviceDb) {
        connect(m_pDeviceDb.data(), &DeviceDb::signalError, this, &Bcm56xPlugin::slotError);
        connect(m_pDeviceDb.data(), &DeviceDb::signalDeviceAppended, this, &Bcm56xPlugin::slotDeviceAppended);
        connect(m_pDeviceDb.data(), &DeviceDb::signalAboutToDeviceDelete, this,
                &Bcm56xPlugin::slotAboutToDeviceDelete);
    }
    if (Engine* engine = getEngine()) {
        connect(engine, &Engine::signalSocketConnected, this, &Bcm56xPlugin::slotSocketConnected);
        connect(engine, &Engine::signalSocketDisconnected, this, &Bcm56xPlugin::slotSocketDisconnected);
    }
    findDeviceFromDb();
}

void Bcm56xPlugin::createGui()
{
    m_pParamTab = new Bcm56xParamTab(&m_block, this);
    m_pParamTab->setHostCheck([this](const QString& device, const QString& param) {
        if (kit::WriteCheck::hostTakes(getEngine(), device, param))
            return true;
        showNoConnection();
        return false;
    });
    connect(m_pParamTab, &Bcm56xParamTab::signalWriteParamByIndex, this, &Bcm56xPlugin::slotWriteParamByIndex,
            Qt::DirectConnection);
    connect(m_pParamTab, &Bcm56xParamTab::signalWriteParamByName, this, &Bcm56xPlugin::slotWriteParamByName,
            Qt::DirectConnection);
    connect(m_pParamTab, &Bcm56xParamTab::signalWriteParamGroupByIndex, this,
            &Bcm56xPlugin::slotWriteParamGroupByIndex, Qt::DirectConnection);
    connect(m_pParamTab, &Bcm56xParamTab::signalWriteParamGroupByName, this,
            &Bcm56xPlugin::slotWriteParamGroupByName, Qt::DirectConnection);
    connect(this, &Bcm56xPlugin::signalVlanDataChanged, m_pParamTab,
            &Bcm56xParamTab::slotUpdateVlanConfigFields, Qt::DirectConnection);
    connect(this, &Bcm56xPlugin::signalVlanNameChanged, m_pParamTab,
            &Bcm56xParamTab::slotUpdateVlanNameFields, Qt::DirectConnection);
    connect(this, &Bcm56xPlugin::signalPortVlanDataChanged, m_pParamTab,
            &Bcm56xParamTab::slotUpdatePortConfigFields, Qt::DirectConnection);
    connect(this, &Bcm56xPlugin::signalClearVlan, m_pParamTab, &Bcm56xParamTab::slotClearVlan,
            Qt::DirectConnection);
}

void Bcm56xPlugin::findDeviceFromDb()
{
    if (!m_pDeviceDb)
        return;
    // A copy: registering may not change the list, but a slot down the line might.
    const QList<Device*> devices = m_pDeviceDb->deviceList();
    for (Device* device : devices) {
        if (device && m_devClassesList.contains(device->className()))
            slotDeviceAppended(device->className(), device->getTag(), device->getBaseTag());
    }
}

// --- registration

void Bcm56xPlugin::slotDeviceAppended(QString sClassName, int iTag, int iBaseTag)
{
    QString name;
    DeviceDb::makeUpDeviceName(name, sClassName, iTag, iBaseTag);
    const int key = iBaseTag * 256 + iTag;
    if (sClassName == VLAN_STATIC_TABLE_CLASS)
        requestVlanStaticTableParams(name, key);
    else if (sClassName == PORT_VLAN_TABLE_CLASS)
        requestPortVlanTableParams(name, key);
    else if (sClassName == AGENT_SYSTEM_GROUP_CLASS)
        requestAgentSystemGroupParams(name, key);
}

void Bcm56xPlugin::requestVlanStaticTableParams(const QString& devName, int key)
{
    Device* device = m_pDeviceDb ? m_pDeviceDb->findDevice(devName) : nullptr;
    if (!device)
        return;
    Adapter* adapter = device->createAdapter(m_block.broker);
    m_block.broker->addAdapter(adapter);
    adapter->m_iUserIndex = key;
    // Re-announced devices must not deliver each value twice.
    connect(device, &Device::signalParamHasRead, this, &Bcm56xPlugin::slotReadVlanStaticTableParam,
            Qt::UniqueConnection);

    VlanBlock block;
    block.adapter = adapter;
    block.rowStatusAgent =
        m_pDeviceDb->completeAgent(adapter, QStringLiteral("static_row_status"), TagStaticRowStatus, nullptr);
    if (block.rowStatusAgent >= 0)
        m_pDeviceDb->readQuery(adapter, block.rowStatusAgent, 1, false);
    m_block.vlans.insert(key, block);
    if (m_pParamTab)
        m_pParamTab->addVlan(key);
}

void Bcm56xPlugin::requestPortVlanTableParams(const QString& devName, int key)
{
    Device* device = m_pDeviceDb ? m_pDeviceDb->findDevice(devName) : nullptr;
    if (!device)
        return;
    if (key < 1 || key > PORT_COUNT) {
        logWarning(tr("[Bcm56xPlugin::requestPortVlanTableParams] %1 is no port of the switch, ignored")
                       .arg(devName));
        return;
    }
    Adapter* adapter = device->createAdapter(m_block.broker);
    m_block.broker->addAdapter(adapter);
    adapter->m_iUserIndex = key;
    connect(device, &Device::signalParamHasRead, this, &Bcm56xPlugin::slotReadPortVlanTableParam,
            Qt::UniqueConnection);

    PortVlanTableBlock& port = m_block.ports[key - 1];
    port.adapter = adapter;
    port.pvidAgent = m_pDeviceDb->completeAgent(adapter, QStringLiteral("pvid"), TagPvid, nullptr);
    port.acceptFrameAgent =
        m_pDeviceDb->completeAgent(adapter, QStringLiteral("accept_frame"), TagAcceptFrame, nullptr);
    port.ingressFilterAgent =
        m_pDeviceDb->completeAgent(adapter, QStringLiteral("ingress_filter"), TagIngressFilter, nullptr);
    for (int agent : {port.pvidAgent, port.acceptFrameAgent, port.ingressFilterAgent})
        if (agent >= 0)
            m_pDeviceDb->readQuery(adapter, agent, 1, false);
}

void Bcm56xPlugin::requestAgentSystemGroupParams(const QString& devName, int)
{
    Device* device = m_pDeviceDb ? m_pDeviceDb->findDevice(devName) : nullptr;
    if (!device)
        return;
    Adapter* adapter = device->createAdapter(m_block.broker);
    m_block.broker->addAdapter(adapter);
    connect(device, &Device::signalParamHasRead, this, &Bcm56xPlugin::slotReadAgentSystemGroupParam,
            Qt::UniqueConnection);

    AgentSystemGroupBlock& agent = m_block.agent;
    agent.adapter = adapter;
    agent.saveConfigAgent =
        m_pDeviceDb->completeAgent(adapter, QStringLiteral("agentSaveConfig"), TagAgentSaveConfig, nullptr);
    agent.clearVlanAgent =
        m_pDeviceDb->completeAgent(adapter, QStringLiteral("agentClearVlan"), TagAgentClearVlan, nullptr);
}

void Bcm56xPlugin::getVlanTable(int vlanID)
{
    auto it = m_block.vlans.find(vlanID);
    if (it == m_block.vlans.end() || !it->adapter || !m_pDeviceDb)
        return;
    Adapter* adapter = it->adapter;
    it->nameAgent =
        m_pDeviceDb->completeAgent(adapter, QStringLiteral("static_name"), TagStaticName, nullptr);
    it->membersAgent = m_pDeviceDb->completeAgent(adapter, QStringLiteral("static_egress_ports"),
                                                  TagStaticEgressPorts, nullptr);
    it->untaggedAgent = m_pDeviceDb->completeAgent(adapter, QStringLiteral("static_untagged_ports"),
                                                   TagStaticUntaggedPorts, nullptr);
    for (int agent : {it->nameAgent, it->membersAgent, it->untaggedAgent})
        if (agent >= 0)
            m_pDeviceDb->readQuery(adapter, agent, 1, false);
}

// --- values

Adapter* Bcm56xPlugin::adapterAt(int deviceIndex)
{
    // Device indexes shift when devices go; the kernel confirms the adapter's index.
    return m_pDeviceDb ? m_pDeviceDb->findAdapterByReliableDeviceIndex(m_block.broker, deviceIndex) : nullptr;
}

void Bcm56xPlugin::slotReadVlanStaticTableParam(int iParamIndex, int iDeviceIndex, int,
                                                const ParamCore* pcore)
{
    Adapter* adapter = adapterAt(iDeviceIndex);
    if (!adapter || !pcore)
        return;
    const int tag = adapter->getAgentTag(iParamIndex);
    const int vlanID = adapter->m_iUserIndex;
    auto it = m_block.vlans.find(vlanID);
    if (it == m_block.vlans.end())
        return;
    switch (tag) {
    case TagStaticName: {
        const QByteArray& bytes = pcore->readBytes;
        const int zero = int(bytes.indexOf('\0'));
        it->name = utils::asciizToText(zero < 0 ? bytes : bytes.left(zero));
        emit signalVlanNameChanged(vlanID);
        break;
    }
    case TagStaticEgressPorts:
    case TagStaticUntaggedPorts:
        decodeMask(adapter, iParamIndex, vlanID, tag, pcore);
        break;
    case TagStaticRowStatus:
        if (pcore->readValue == RowActive || pcore->readValue == RowCreateAndGo) {
            getVlanTable(vlanID);
        } else if (pcore->readValue == RowDestroy) {
            const QString command = adapter->className() + QLatin1Char('-') +
                                    QStringLiteral("%1").arg(vlanID, 4, 16, QLatin1Char('0')).toUpper();
            kit::WriteCheck::told(
                m_pDeviceDb->writeQuery(SYSTEM_DEVICE_NAME, SYSTEM_DEVICE_PARAM, command, false),
                SYSTEM_DEVICE_NAME, SYSTEM_DEVICE_PARAM);
        }
        break;
    default:
        break;
    }
}

void Bcm56xPlugin::decodeMask(Adapter* adapter, int paramIndex, int vlanID, int tag, const ParamCore* pcore)
{
    const QByteArray hex = pcore->readBytes.toHex();
    const int slot = vlanID * 2 + (tag == TagStaticEgressPorts ? 0 : 1);
    if (hex.size() != PORT_MASK_OCTETS * 2) {
        // A switch that keeps answering so would be asked for ever: a few more reads, then a word.
        const int rereads = m_maskRereads.value(slot);
        if (rereads < kMaskRereads) {
            m_maskRereads.insert(slot, rereads + 1);
            m_pDeviceDb->readQuery(adapter, paramIndex, 1, false);
        } else if (rereads == kMaskRereads) {
            m_maskRereads.insert(slot, rereads + 1);
            logWarning(
                tr("VLAN %1: the port mask %2 came with %3 octets instead of %4 %5 times; not read again")
                    .arg(vlanID)
                    .arg(pcore->name)
                    .arg(pcore->readBytes.size())
                    .arg(PORT_MASK_OCTETS)
                    .arg(kMaskRereads + 1));
        }
        return;
    }
    m_maskRereads.remove(slot);
    VlanBlock& block = m_block.vlans[vlanID];
    const unsigned word = reflectUint(hex.left(8).toUInt(nullptr, 16));
    int* flags = tag == TagStaticEgressPorts ? block.members : block.untagged;
    (tag == TagStaticEgressPorts ? block.membersText : block.untaggedText) = hex;
    for (int p = 0; p < PORT_COUNT; ++p)
        flags[p] = (word >> p) & 1u ? 1 : 0;
    emit signalVlanDataChanged(tag, vlanID);
}

void Bcm56xPlugin::slotReadPortVlanTableParam(int iParamIndex, int iDeviceIndex, int, const ParamCore* pcore)
{
    Adapter* adapter = adapterAt(iDeviceIndex);
    if (!adapter || !pcore)
        return;
    const int port = adapter->m_iUserIndex;
    if (port < 1 || port > PORT_COUNT)
        return;
    PortVlanTableBlock& block = m_block.ports[port - 1];
    const int tag = adapter->getAgentTag(iParamIndex);
    const int value = int(pcore->readValue);
    switch (tag) {
    case TagAcceptFrame:
        block.acceptFrame = value;
        break;
    case TagIngressFilter:
        block.ingressFilter = value;
        break;
    case TagPvid:
        block.pvid = value;
        break;
    default:
        return;
    }
    emit signalPortVlanDataChanged(tag, port);
}

void Bcm56xPlugin::slotReadAgentSystemGroupParam(int iParamIndex, int iDeviceIndex, int, const ParamCore*)
{
    if (!m_block.agent.adapter)
        return;
    Adapter* adapter = adapterAt(iDeviceIndex);
    if (!adapter || adapter->getAgentTag(iParamIndex) != TagAgentClearVlan)
        return;
    m_block.vlans.clear();
    emit signalClearVlan();
}

void Bcm56xPlugin::slotError(int iDeviceIndex, int iParamIndex, DbEntity::NotifyMessage msg)
{
    if (msg != DbEntity::InvalidParamCode)
        return;
    Adapter* adapter = adapterAt(iDeviceIndex);
    if (!adapter || adapter->getAgentTag(iParamIndex) != TagStaticRowStatus)
        return;
    // The switch has no such row: create it.
    kit::WriteCheck::told(m_pDeviceDb->writeQuery(adapter, iParamIndex, quint32(RowCreateAndGo), false),
                          adapter, iParamIndex);
}

// --- removal and connection

void Bcm56xPlugin::slotAboutToDeviceDelete(QString sDevName)
{
    bool ok = false;
    const int key = sDevName.right(4).toInt(&ok, 16);
    if (!ok)
        return;
    if (sDevName.contains(VLAN_STATIC_TABLE_CLASS)) {
        destroyVlanBlockData(key);
    } else if (sDevName.contains(PORT_VLAN_TABLE_CLASS)) {
        if (key >= 1 && key <= PORT_COUNT)
            m_block.ports[key - 1].clear_data();
    } else if (sDevName.contains(AGENT_SYSTEM_GROUP_CLASS)) {
        m_block.agent.clear_data();
    }
}

void Bcm56xPlugin::destroyVlanBlockData(int vlanID)
{
    // The page needs the block still in the map to find its rows.
    if (m_pParamTab)
        m_pParamTab->deleteVlan(vlanID);
    m_block.vlans.remove(vlanID);
    // A VLAN made again under this ID is a new row: its masks get their re-reads anew.
    m_maskRereads.remove(vlanID * 2);
    m_maskRereads.remove(vlanID * 2 + 1);
}

void Bcm56xPlugin::slotSocketConnected(int)
{
    findDeviceFromDb();
}

void Bcm56xPlugin::slotSocketDisconnected(int)
{
    m_block.clear_data();
    m_maskRereads.clear();
    emit signalClearVlan();
}

// --- writes

bool Bcm56xPlugin::isConnected() const
{
    Engine* engine = getEngine();
    return engine && engine->isConnected();
}

void Bcm56xPlugin::showNoConnection()
{
    QMessageBox::critical(this, tr("Writing error"), tr("No connection to server"), QMessageBox::Ok);
}

namespace
{
// As the system board's page re-reads what it wrote.
const int kTextReReadMs = 2000;

// Texts travel in the node's code page, like the names the terminal reads.
bool toBytes(const QVariant& value, QByteArray& out)
{
    if (value.typeId() == QMetaType::QString) {
        out = utils::textToAsciiz(value.toString());
        return true;
    }
    if (value.typeId() == QMetaType::QByteArray) {
        out = value.toByteArray();
        return true;
    }
    return false;
}
} // namespace

void Bcm56xPlugin::slotWriteParamByName(NameBasedBufferItem item)
{
    if (!kit::WriteCheck::hostTakes(getEngine(), item.deviceName, item.paramName)) {
        showNoConnection();
        return;
    }
    if (!m_pDeviceDb)
        return;
    QByteArray bytes;
    if (item.value.typeId() == QMetaType::UInt)
        kit::WriteCheck::told(
            m_pDeviceDb->writeQuery(item.deviceName, item.paramName, quint32(item.value.toUInt()), false),
            item.deviceName, item.paramName);
    else if (toBytes(item.value, bytes))
        kit::WriteCheck::told(
            m_pDeviceDb->writeQuery(item.deviceName, item.paramName, bytes, QString(), false),
            item.deviceName, item.paramName);
}

bool Bcm56xPlugin::refusedOffline(const IndexBasedBufferItem& item)
{
    if (isConnected())
        return false;
    // The page's adapters may be gone with the connection: the refusal names what it can.
    const Agent* agent = item.adapter ? item.adapter->getAgent(item.agentIndex) : nullptr;
    kit::WriteCheck::hostTakes(getEngine(), item.adapter ? item.adapter->deviceName() : QStringLiteral("switch"),
                               agent ? agent->m_sParamName : QString::number(item.agentIndex));
    showNoConnection();
    return true;
}

void Bcm56xPlugin::slotWriteParamByIndex(IndexBasedBufferItem item)
{
    if (refusedOffline(item) || !item.adapter || !m_pDeviceDb)
        return;
    QByteArray bytes;
    if (item.value.typeId() == QMetaType::UInt)
        kit::WriteCheck::told(
            m_pDeviceDb->writeQuery(item.adapter, item.agentIndex, quint32(item.value.toUInt()), false),
            item.adapter, item.agentIndex);
    else if (toBytes(item.value, bytes) &&
             m_pDeviceDb->writeQuery(item.adapter, item.agentIndex, bytes, QString(), false) &&
             item.value.typeId() == QMetaType::QString) {
        // A text the switch may keep otherwise than sent (cut, refused): once the write is through,
        // the page asks what it holds.
        const QPointer<Adapter> adapter(item.adapter);
        const int agent = item.agentIndex;
        QTimer::singleShot(kTextReReadMs, this, [this, adapter, agent] {
            if (adapter && m_pDeviceDb)
                m_pDeviceDb->readQuery(adapter, agent, 1, false);
        });
    }
}

void Bcm56xPlugin::slotWriteParamGroupByName(QList<NameBasedBufferItem> items)
{
    if (!items.isEmpty() && !kit::WriteCheck::hostTakes(getEngine(), items.first().deviceName,
                                                        items.first().paramName)) {
        showNoConnection();
        return;
    }
    for (const NameBasedBufferItem& item : items)
        slotWriteParamByName(item);
}

void Bcm56xPlugin::slotWriteParamGroupByIndex(QList<IndexBasedBufferItem> items)
{
    if (!items.isEmpty() && refusedOffline(items.first()))
        return;
    for (const IndexBasedBufferItem& item : items)
        slotWriteParamByIndex(item);
}

} // namespace bcm56x
