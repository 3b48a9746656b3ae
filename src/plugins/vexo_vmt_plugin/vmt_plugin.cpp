#include "vmt_plugin.h"
#include "utils.h"

#include "abstractlog.h"
#include "adapter.h"
#include "device.h"
#include "devicedb.h"
#include "engine.h"
#include "enginebox.h"
#include "enginebroker.h"
#include "paramcore.h"
#include "profilenames.h"
#include "saveconfig.h"
#include "share.h"
#include "usercapabilities.h"
#include "vmtparamtab.h"
#include "kitcatalogue.h"

#include <QCoreApplication>
#include <QTranslator>
#include <QtDebug>

#include <string>

#ifdef __FILE_NAME__
#define VMT_SOURCE_FILE __FILE_NAME__
#else
#define VMT_SOURCE_FILE __FILE__
#endif

namespace vmt
{

int isVmtStatus = 0;

struct VmtPlugin::ParamDesc {
    int tag;
    const char* name;
    bool read;
};

namespace
{
// The box's ATM ports, 0 to 15.
constexpr int kAtmPorts = 16;

const int kContextPeriod = 14;
const int kBridgePeriod = 15;
const int kUplinkPeriod = 16;
const int kCommPeriod = 17;
const int kAtmPeriod = 18;
const int kAal5Period = 19;
const int kProfilePeriod = 20;

QString undefText()
{
    return QCoreApplication::translate("QObject", "UNDEF");
}

// A node text up to its first zero byte, in the node's code page.
QString textUpToZero(const QByteArray& bytes)
{
    return utils::asciizToText(bytes);
}

bool isNumber(const ParamCore* pcore, bool intToo)
{
    return pcore->type == Vexo::UINT || (intToo && pcore->type == Vexo::INT);
}

// Stores a number into the record's field of that tag; false when the tag holds a text.
template <typename Record> bool storeNumber(Record& record, int tag, qint32 value, qint32* previous = nullptr)
{
    if (record.isTextTag(tag))
        return false;
    auto* field = static_cast<qint32*>(record.field(tag));
    if (!field)
        return false;
    if (previous)
        *previous = *field;
    *field = value;
    return true;
}

// The text field of that tag, or null when the tag holds a number.
template <typename Record> QString* textField(Record& record, int tag)
{
    if (!record.isTextTag(tag))
        return nullptr;
    return static_cast<QString*>(record.field(tag));
}

// Stores an arriving number or text in the record and hands it to show() while the record's page
// is on screen; a value of the other kind than its field is dropped.
template <typename Record, typename Show>
void intakeValue(Record& record, int tag, const ParamCore* pcore, bool intToo, Show show)
{
    if (isNumber(pcore, intToo)) {
        const qint32 value = qint32(pcore->readValue);
        if (storeNumber(record, tag, value) && record.visible)
            show(int(value));
    } else if (pcore->type == Vexo::ASCIIZ) {
        if (QString* field = textField(record, tag)) {
            *field = textUpToZero(pcore->readBytes);
            if (record.visible)
                show(*field);
        }
    }
}

// The record text rule: where creates holds, the first text of a field still unread creates the
// record's row on the tab.
template <typename Record, typename Create>
bool storeProfileText(Record& record, int tag, const QString& text, bool creates, Create create)
{
    QString* field = textField(record, tag);
    if (!field)
        return false;
    if (creates && *field == undefText()) {
        *field = text;
        create();
    }
    *field = text;
    return true;
}

template <typename Map> auto* recordAt(Map& map, int key)
{
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

} // namespace

VmtPlugin::VmtPlugin()
    : QWidget(nullptr), ITerminal(), m_pParamTab(nullptr), m_pBroker(nullptr), m_pTranslator(nullptr)
{
    m_pWidget = this;
    m_devClassesList << QStringLiteral("vmt") << QStringLiteral("vmt_iface_dslambr")
                     << QStringLiteral("vmt_iface_comm") << QStringLiteral("vmt_port_uplink")
                     << QStringLiteral("vmt_iface_atm") << QStringLiteral("vmt_iface_aal5")
                     << QStringLiteral("vmt_profile_pvc") << QStringLiteral("vmt_profile_mac")
                     << QStringLiteral("vmt_profile_vlan") << QStringLiteral("vmt_profile_multicast")
                     << QStringLiteral("vmt_profile_portqos");
    m_sName = QStringLiteral("DSLAM");
    m_iNumPage = 4;
    m_pTranslator = new QTranslator(this);
    (void)m_pTranslator->load(QStringLiteral(":/i18n/translations/vexo_vmt_plugin_ru"));
    QCoreApplication::installTranslator(m_pTranslator);
    kit::installCatalogue();
    // The records' start texts in the translation just installed.
    m_contextData.clear_data();
    m_bridgeData.clear_data();
}

VmtPlugin::~VmtPlugin()
{
    // The ATM lists point into m_aal5Map; they go first.
    m_atmMap.clear();
    m_aal5Map.clear();
}

ITerminal* VmtPlugin::cloneTerminal(QWidget* parent)
{
    auto* clone = new VmtPlugin;
    clone->setParent(parent);
    return clone;
}

void VmtPlugin::init()
{
    NodeAttr* node = share::engineBox ? share::engineBox->getNodeAttr(m_iNodeAttrKey) : nullptr;
    m_pBroker = new EngineBroker(node, this);
    createGui();
    m_pParamTab->checkForCapability();
    if (m_pUserCapabilities)
        connect(m_pUserCapabilities, &UserCapabilities::signalChangeCurrentUser, m_pParamTab,
                &VmtParamTab::checkForCapability);
    findDeviceFromDb();
    Engine* engine = getEngine();
    m_pParamTab->setConnected(engine && engine->isConnected());
    if (m_pDeviceDb) {
        connect(m_pDeviceDb.data(), &DeviceDb::signalDeviceAppended, this, &VmtPlugin::slotDeviceAppended);
        connect(m_pDeviceDb.data(), &DeviceDb::signalAboutToDeviceDelete, this,
                &VmtPlugin::slotAboutToDeviceDelete);
    }
    if (engine) {
        connect(engine, &Engine::signalSocketConnected, this, &VmtPlugin::slotSocketConnected);
        connect(engine, &Engine::signalSocketDisconnected, this, &VmtPlugin::slotSocketDisconnected);
    }
}

bool VmtPlugin::isCommandWord(const QString& text)
{
    if (text.isEmpty() || !utils::asciizRefusal(text).isEmpty())
        return false;
    for (const QChar ch : text)
        if (ch.isSpace() || ch.category() == QChar::Other_Control)
            return false;
    return true;
}

void VmtPlugin::querySaveConfig(Engine* engine)
{
    auto* save = new SaveConfig(engine, this);
    save->requestSave();
}

void VmtPlugin::createGui()
{
    m_pParamTab = new VmtParamTab(this);
    m_pParamTab->createRep(this);
}

void VmtPlugin::findDeviceFromDb()
{
    if (!m_pDeviceDb)
        return;
    // A copy: subscribing populates devices, and the walk must not depend on the list staying put.
    const QList<Device*> devices = m_pDeviceDb->deviceList();
    for (Device* device : devices)
        if (device && m_devClassesList.contains(device->className()))
            slotDeviceAppended(device->className(), device->getTag(), device->getBaseTag());
}

void VmtPlugin::slotDeviceAppended(QString sClassName, int iTag, int iBaseTag)
{
    if (!sClassName.startsWith(QLatin1String("vmt")))
        return;
    QString devName;
    if (!DeviceDb::makeUpDeviceName(devName, sClassName, iTag, iBaseTag))
        return;
    const int key = iBaseTag * 256 + iTag;
    const bool debug = share::isDebugMode;
    if (sClassName == QLatin1String("vmt"))
        requestContextDslamParam(devName, key);
    else if (sClassName == QLatin1String("vmt_iface_dslambr")) {
        if (debug || iTag != 1)
            requestIfaceDslamBridgeParam(devName, key);
    } else if (sClassName == QLatin1String("vmt_port_uplink")) {
        if (debug || iTag != 1)
            requestPortUplinkParam(devName, key);
    } else if (sClassName == QLatin1String("vmt_iface_atm"))
        requestIfaceAtmParam(devName, key);
    else if (sClassName == QLatin1String("vmt_iface_aal5")) {
        if (debug || ((iTag + 1) & 3) != 0)
            requestIfaceAal5Param(devName, key);
    } else if (sClassName == QLatin1String("vmt_iface_comm")) {
        if (debug)
            requestIfaceCommunicationParam(devName, key);
    } else if (sClassName == QLatin1String("vmt_profile_pvc")) {
        if (debug)
            requestProfilePvcParam(devName, key);
    } else if (sClassName == QLatin1String("vmt_profile_mac")) {
        if (debug)
            requestProfileMacParam(devName, key);
    } else if (sClassName == QLatin1String("vmt_profile_vlan"))
        requestProfileVlanParam(devName, key);
    else if (sClassName == QLatin1String("vmt_profile_multicast"))
        requestProfileMulticastParam(devName, key);
    else if (sClassName == QLatin1String("vmt_profile_portqos"))
        requestProfilePortQosParam(devName, key);
}

QList<int> VmtPlugin::detachAal5(int key)
{
    QList<int> ports;
    for (auto& [port, atm] : m_atmMap) {
        for (int i = 0; i < atm.aal5_list.size(); ++i) {
            if (atm.aal5_list.at(i)->device_key == key) {
                atm.aal5_list.removeAt(i);
                ports << port;
                break;
            }
        }
    }
    return ports;
}

void VmtPlugin::slotAboutToDeviceDelete(QString sDevName)
{
    if (!sDevName.contains(QLatin1String("vmt")))
        return;
    bool ok = false;
    int key = sDevName.right(4).toInt(&ok, 16);
    if (!ok)
        key = 0;
    if (sDevName.contains(QLatin1String("vmt_iface_aal5"))) {
        // Out of every port's list, not only the one its bind names: a bind that came as an
        // unsigned number is stored without a move, and a pointer left behind would dangle.
        const QList<int> ports = detachAal5(key);
        if (m_pParamTab)
            for (int port : ports)
                if (IfaceAtmData* atm = recordAt(m_atmMap, port); atm && atm->visible)
                    m_pParamTab->toggled_atm_config_page(port, true);
        emit deleteInterfaceAal5(key);
        m_aal5Map.erase(key);
    } else if (sDevName.contains(QLatin1String("vmt_profile_pvc"))) {
        m_pvcMap.erase(key);
        emit deleteProfilePvc();
    } else if (sDevName.contains(QLatin1String("vmt_profile_mac"))) {
        m_macMap.erase(key);
        emit deleteProfileMac();
    } else if (sDevName.contains(QLatin1String("vmt_profile_portqos"))) {
        m_portQosMap.erase(key);
        emit deleteProfilePortQos();
    } else if (sDevName.contains(QLatin1String("vmt_profile_vlan"))) {
        m_vlanMap.erase(key);
        emit deleteProfileVlan();
    } else if (sDevName.contains(QLatin1String("vmt_profile_multicast"))) {
        m_multicastMap.erase(key);
        emit deleteProfileMulticast();
    }
}

void VmtPlugin::slotSocketConnected(int)
{
    if (m_pParamTab)
        m_pParamTab->setConnected(true);
}

void VmtPlugin::slotSocketDisconnected(int)
{
    if (m_pParamTab)
        m_pParamTab->setConnected(false);
    if (!m_pBroker)
        return;
    // Every adapter this terminal made, also one a later subscription of the same device
    // replaced in the broker's containers.
    qDeleteAll(m_pBroker->findChildren<Adapter*>(QString(), Qt::FindDirectChildrenOnly));
    m_pBroker->m_listAdapters.clear();
    m_pBroker->m_mapAdapters.clear();
}

// --- subscription

template <typename Record>
bool VmtPlugin::subscribe(const char* operation, const QString& deviceName, int key, Record* record,
                          const ParamDesc* params, int count, int period,
                          void (VmtPlugin::*slot)(int, int, int, const ParamCore*))
{
    Device* device = m_pDeviceDb ? m_pDeviceDb->findDevice(deviceName) : nullptr;
    if (!device) {
        const std::string text =
            std::string("WARNING failure in [VmtPlugin::") + operation + "] : Can't find %1 in DeviceDb  ";
        qWarning().noquote() << tr(text.c_str()).arg(deviceName) << VMT_SOURCE_FILE << __LINE__;
        return false;
    }
    Adapter* adapter = device->createAdapter(m_pBroker);
    adapter->m_iUserIndex = key;
    for (int i = 0; i < count; ++i) {
        const ParamDesc& p = params[i];
        const int index = m_pDeviceDb->completeAgent(adapter, QLatin1String(p.name), p.tag,
                                                     record ? record->field(p.tag) : nullptr);
        if (p.read) {
            m_pDeviceDb->readQuery(adapter, index, 1, false);
            adapter->setAutoreadPeriod(index, period);
        }
    }
    m_pBroker->addAdapter(adapter);
    connect(device, &Device::signalParamHasRead, this, slot, Qt::UniqueConnection);
    return true;
}

void VmtPlugin::requestContextDslamParam(const QString& deviceName, int key)
{
    static const ParamDesc params[] = {
        {0, "dslam_aal5Security", true},
        {1, "dslam_supervisionThresh", true},
        {3, "dslam_vlanAwareness", true},
        {4, "dslam_stackedAwareness", true},
        {5, "dslam_agingTime", true},
        {6, "dslam_arpFloodFilter", true},
        {7, "dslam_pppoe_plus", true},
        {8, "dslam_pppoe_plus_circuitid", true},
        {9, "dslam_pppoe_plus_circuitid_format", true},
        {10, "dslam_pppoe_plus_remoteid", true},
        {11, "dslam_reassembly_overall", true},
        {12, "dslam_reassembly_specific", true},
        {13, "dslam_reassembly_frameLen", true},
        {14, "dslam_reassembly_timeout", true},
        {15, "dslam_lookup_aal5", true},
        {16, "dslam_lookup_eoa_us_mac", true},
        {17, "dslam_lookup_eoa_us_vlan", true},
        {18, "dslam_lookup_eoa_us_prio", true},
        {19, "dslam_lookup_eoa_ds_mac", true},
        {20, "dslam_lookup_eoa_ds_vlan", true},
        {21, "dslam_lookup_eoa_ds_prio", true},
        {22, "dslam_lookup_aoe_mac", true},
        {23, "dslam_lookup_aoe_vlan", true},
        {24, "dslam_lookup_aoe_eth_type", true},
        {25, "dslam_igmp_snooping_timeout", true},
        {26, "dslam_igmp_query_timeout", true},
        {27, "dslam_igmp_query_ip", true},
        {28, "dslam_atm_loop", true},
        {29, "dslam_atm_shutdown", true},
        {30, "dslam_uplink_mode", true},
        {31, "dslam_uplink_autonegotiation", true},
        {32, "dslam_uplink_outputTristate", true},
        {33, "dslam_uplink_priority", true},
        {34, "dslam_uplink_maxFrameSize", true},
        {35, "dslam_uplink_pauseFrameThreshold0", true},
        {36, "dslam_uplink_pauseFrameThreshold1", true},
        {37, "dslam_uplink_hotStandBy", true},
        {38, "dslam_aal5_add", false},
        {44, "dslam_pvc_add", false},
        {39, "dslam_mac_add", false},
        {40, "dslam_vlan_add", false},
        {42, "dslam_portqos_add", false},
        {41, "dslam_multicast_add", false},
        {43, "dslam_comm_add", false},
    };
    subscribe("requestContextDslamParam", deviceName, key, &m_contextData, params, int(std::size(params)),
              kContextPeriod, &VmtPlugin::slotReadContextDslamParam);
}

void VmtPlugin::requestIfaceDslamBridgeParam(const QString& deviceName, int key)
{
    static const ParamDesc params[] = {
        {0, "iface_dslambr_promiscuous", true},
        {1, "iface_dslambr_descr", true},
        {2, "iface_dslambr_comm", true},
        {3, "iface_dslambr_stp_enable", true},
        {4, "iface_dslambr_stp_maxAge", true},
        {5, "iface_dslambr_stp_helloTime", true},
        {6, "iface_dslambr_stp_forwardDelay", true},
        {7, "iface_dslambr_stp_priority", true},
    };
    subscribe("requestIfaceDslamBridgeParam", deviceName, key, &m_bridgeData, params, int(std::size(params)),
              kBridgePeriod, &VmtPlugin::slotReadDslamBridgeParam);
}

void VmtPlugin::requestPortUplinkParam(const QString& deviceName, int key)
{
    static const ParamDesc params[] = {
        {0, "port_uplink_qosprofile", true},    {8, "port_uplink_descr", true},
        {1, "port_uplink_qosBuffer", true},     {2, "port_uplink_autonegotiation", true},
        {3, "port_uplink_speed", true},         {4, "port_uplink_full", true},
        {5, "port_uplink_flowCtrl", true},      {6, "port_uplink_loop", true},
        {7, "port_uplink_listen-bridge", true}, {10, "port_uplink_shutdown", true},
        {9, "port_uplink_bind", true},
    };
    if (!m_pDeviceDb || !m_pDeviceDb->findDevice(deviceName)) {
        subscribe<PortUplinkData>("requestPortUplinkParam", deviceName, key, nullptr, params, 0, 0, nullptr);
        return;
    }
    PortUplinkData& record = m_uplinkMap[key];
    record = PortUplinkData();
    record.device_key = key;
    subscribe("requestPortUplinkParam", deviceName, key, &record, params, int(std::size(params)),
              kUplinkPeriod, &VmtPlugin::slotReadUplinkParam);
}

void VmtPlugin::requestIfaceCommunicationParam(const QString& deviceName, int key)
{
    static const ParamDesc params[] = {{0, "iface_comm_name", true}};
    if (!m_pDeviceDb || !m_pDeviceDb->findDevice(deviceName)) {
        subscribe<IfaceComData>("requestIfaceCommunicationParam", deviceName, key, nullptr, params, 0, 0,
                                nullptr);
        return;
    }
    IfaceComData& record = m_commMap[key];
    record = IfaceComData();
    subscribe("requestIfaceCommunicationParam", deviceName, key, &record, params, 1, kCommPeriod,
              &VmtPlugin::slotReadCommParam);
}

void VmtPlugin::requestIfaceAtmParam(const QString& deviceName, int key)
{
    static const ParamDesc params[] = {
        {0, "iface_atm_qosprofile", true},
        {1, "iface_atm_descr", true},
        {2, "iface_atm_qosBuffer", true},
        {3, "iface_atm_shutdown", true},
    };
    if (!m_pDeviceDb || !m_pDeviceDb->findDevice(deviceName)) {
        subscribe<IfaceAtmData>("requestIfaceAtmParam", deviceName, key, nullptr, params, 0, 0, nullptr);
        return;
    }
    IfaceAtmData& record = m_atmMap[key];
    // The port's interfaces stay bound to it, and a port on screen stays there: the fresh record
    // takes both over and the page shows it again.
    const QList<IfaceAal5Data*> bound = record.aal5_list;
    const bool shown = record.visible;
    record = IfaceAtmData();
    record.atm_name = tr("ATM%1").arg(key);
    record.device_key = key;
    record.aal5_list = bound;
    record.visible = shown;
    subscribe("requestIfaceAtmParam", deviceName, key, &record, params, int(std::size(params)), kAtmPeriod,
              &VmtPlugin::slotReadAtmParam);
    if (m_pParamTab && m_pParamTab->shownAtmPort() == key)
        m_pParamTab->toggled_atm_config_page(key, false);
}

void VmtPlugin::requestIfaceAal5Param(const QString& deviceName, int key)
{
    static const ParamDesc params[] = {
        {4, "iface_aal5_bind", true},
        {2, "iface_aal5_name", true},
        {1, "iface_aal5_descr", true},
        {0, "iface_aal5_mode", true},
        {3, "iface_aal5_pvcprofile", true},
        {5, "iface_aal5_priority", true},
        {6, "iface_aal5_accounting", true},
        {7, "iface_aal5_fcs", true},
        {8, "iface_aal5_shutdown", true},
        {9, "iface_aal5_enc_eth_vmodprofile", true},
        {10, "iface_aal5_enc_eth_descr", true},
        {11, "iface_aal5_enc_eth_preservePriority", true},
        {12, "iface_aal5_enc_eth_configPriority", true},
        {13, "iface_aal5_enc_eth_listen", true},
        {14, "iface_aal5_enc_eth_learning", true},
        {15, "iface_aal5_enc_eth_mapping", true},
        {16, "iface_aal5_enc_eth_arpFloodRate", true},
        {17, "iface_aal5_enc_eth_shutdown", true},
        {18, "iface_aal5_enc_eth_dhcpRelay", true},
        {19, "iface_aal5_enc_eth_dhcpRelay_mtu", true},
        {20, "iface_aal5_enc_eth_pppoeRelay", true},
        {21, "iface_aal5_enc_eth_pppoeRelay_mtu", true},
    };
    if (!m_pDeviceDb || !m_pDeviceDb->findDevice(deviceName)) {
        subscribe<IfaceAal5Data>("requestIfaceAal5Param", deviceName, key, nullptr, params, 0, 0, nullptr);
        return;
    }
    // The fresh record starts unbound: it leaves any port's list now, or the next bind would
    // list it a second time.
    const QList<int> ports = detachAal5(key);
    IfaceAal5Data& record = m_aal5Map[key];
    record = IfaceAal5Data();
    record.device_key = key;
    if (m_pParamTab)
        for (int port : ports)
            if (IfaceAtmData* atm = recordAt(m_atmMap, port); atm && atm->visible)
                m_pParamTab->toggled_atm_config_page(port, true);
    subscribe("requestIfaceAal5Param", deviceName, key, &record, params, int(std::size(params)), kAal5Period,
              &VmtPlugin::slotReadAal5Param);
}

namespace
{
template <typename Record> Record& freshRecord(std::map<int, Record>& map, int key)
{
    Record& record = map[key];
    record = Record();
    record.device_key = key;
    return record;
}
} // namespace

#define VMT_PROFILE_SUBSCRIBE(Operation, Type, Map, Slot)                                                    \
    if (!m_pDeviceDb || !m_pDeviceDb->findDevice(deviceName)) {                                              \
        subscribe<Type>(#Operation, deviceName, key, nullptr, params, 0, 0, nullptr);                        \
        return;                                                                                              \
    }                                                                                                        \
    subscribe(#Operation, deviceName, key, &freshRecord(Map, key), params, int(std::size(params)),           \
              kProfilePeriod, &VmtPlugin::Slot)

void VmtPlugin::requestProfilePvcParam(const QString& deviceName, int key)
{
    static const ParamDesc params[] = {
        {1, "profile_pvc_name", true}, {2, "profile_pvc_vpi", true}, {3, "profile_pvc_vci", true}};
    VMT_PROFILE_SUBSCRIBE(requestProfilePvcParam, ProfilePvc, m_pvcMap, slotReadPvcParam);
}

void VmtPlugin::requestProfileMacParam(const QString& deviceName, int key)
{
    static const ParamDesc params[] = {
        {4, "profile_mac_name", true}, {5, "profile_mac_addr", true}, {6, "profile_mac_reset", true}};
    VMT_PROFILE_SUBSCRIBE(requestProfileMacParam, ProfileMac, m_macMap, slotReadMacParam);
}

void VmtPlugin::requestProfileVlanParam(const QString& deviceName, int key)
{
    static const ParamDesc params[] = {
        {7, "profile_vlan_name", true}, {9, "profile_vlan_prio", true}, {8, "profile_vlan_id", true}};
    VMT_PROFILE_SUBSCRIBE(requestProfileVlanParam, ProfileVlan, m_vlanMap, slotReadVlanParam);
}

void VmtPlugin::requestProfilePortQosParam(const QString& deviceName, int key)
{
    static const ParamDesc params[] = {{15, "profile_portqos_name", true},
                                       {16, "profile_portqos_prio0", true},
                                       {17, "profile_portqos_prio1", true},
                                       {18, "profile_portqos_prio2", true}};
    VMT_PROFILE_SUBSCRIBE(requestProfilePortQosParam, ProfilePortQos, m_portQosMap, slotReadPortQosParam);
}

void VmtPlugin::requestProfileMulticastParam(const QString& deviceName, int key)
{
    static const ParamDesc params[] = {{10, "profile_multicast_name", true},
                                       {12, "profile_multicast_ip", true},
                                       {11, "profile_multicast_type", true},
                                       {14, "profile_multicast_shutdown", true},
                                       {13, "profile_multicast_vlanprofile", true}};
    VMT_PROFILE_SUBSCRIBE(requestProfileMulticastParam, ProfileMulticast, m_multicastMap,
                          slotReadMulticastParam);
}

#undef VMT_PROFILE_SUBSCRIBE

// --- intake

VmtPlugin::Intake VmtPlugin::findIntake(int iParamIndex, int iDeviceIndex) const
{
    Intake in;
    if (!m_pDeviceDb || !m_pBroker)
        return in;
    Adapter* adapter = m_pDeviceDb->findAdapterByReliableDeviceIndex(m_pBroker, iDeviceIndex);
    if (!adapter)
        return in;
    in.tag = adapter->getAgentTag(iParamIndex, nullptr);
    if (in.tag < 0)
        return in;
    in.key = adapter->m_iUserIndex;
    in.ok = true;
    return in;
}

// The record is looked up by the adapter's key and the field by the tag: the agent's stored
// address is not trusted, a record may have been replaced or erased since.

void VmtPlugin::slotReadContextDslamParam(int iParamIndex, int iDeviceIndex, int, const ParamCore* pcore)
{
    const Intake in = findIntake(iParamIndex, iDeviceIndex);
    if (!in.ok || !pcore)
        return;
    intakeValue(m_contextData, in.tag, pcore, true, [&](const auto& v) {
        if (m_pParamTab)
            m_pParamTab->updateContextDslamData(in.tag, v);
    });
}

void VmtPlugin::slotReadDslamBridgeParam(int iParamIndex, int iDeviceIndex, int, const ParamCore* pcore)
{
    const Intake in = findIntake(iParamIndex, iDeviceIndex);
    if (!in.ok || !pcore)
        return;
    intakeValue(m_bridgeData, in.tag, pcore, false, [&](const auto& v) {
        if (m_pParamTab)
            m_pParamTab->updateDslamBridgeData(in.tag, v);
    });
}

void VmtPlugin::slotReadUplinkParam(int iParamIndex, int iDeviceIndex, int, const ParamCore* pcore)
{
    const Intake in = findIntake(iParamIndex, iDeviceIndex);
    PortUplinkData* record = in.ok && pcore ? recordAt(m_uplinkMap, in.key) : nullptr;
    if (!record)
        return;
    intakeValue(*record, in.tag, pcore, true, [&](const auto& v) {
        if (m_pParamTab)
            m_pParamTab->updateUplinkData(in.tag, v);
    });
}

void VmtPlugin::slotReadCommParam(int iParamIndex, int iDeviceIndex, int, const ParamCore* pcore)
{
    const Intake in = findIntake(iParamIndex, iDeviceIndex);
    IfaceComData* record = in.ok && pcore ? recordAt(m_commMap, in.key) : nullptr;
    if (!record)
        return;
    if (QString* field = textField(*record, in.tag)) {
        *field = textUpToZero(pcore->readBytes);
        if (m_bridgeData.visible && m_pParamTab)
            m_pParamTab->updateCommData(in.tag, *field);
    }
}

void VmtPlugin::slotReadAtmParam(int iParamIndex, int iDeviceIndex, int, const ParamCore* pcore)
{
    const Intake in = findIntake(iParamIndex, iDeviceIndex);
    IfaceAtmData* record = in.ok && pcore ? recordAt(m_atmMap, in.key) : nullptr;
    if (!record)
        return;
    intakeValue(*record, in.tag, pcore, false, [&](const auto& v) {
        if (m_pParamTab)
            m_pParamTab->updateAtmData(in.tag, v);
    });
}

void VmtPlugin::slotReadAal5Param(int iParamIndex, int iDeviceIndex, int, const ParamCore* pcore)
{
    const Intake in = findIntake(iParamIndex, iDeviceIndex);
    IfaceAal5Data* record = in.ok && pcore ? recordAt(m_aal5Map, in.key) : nullptr;
    if (!record)
        return;
    const int key = in.key;
    if (isNumber(pcore, true)) {
        const qint32 value = qint32(pcore->readValue);
        qint32 previous = 0;
        if (!storeNumber(*record, in.tag, value, &previous))
            return;
        if (record->visible && m_pParamTab)
            m_pParamTab->updateAal5Data(in.tag, int(value));
        if (pcore->type != Vexo::INT || in.tag != 4 || value == previous)
            return;
        // From every list it is in (normally the previous port's only) to the new port's.
        const QList<int> left = detachAal5(key);
        if (value != -1 && (value < 0 || value >= kAtmPorts)) {
            // No such port: the interface is listed on none.
            if (share::pLog)
                share::pLog->addWarning(
                    tr("[VmtPlugin::slotReadAal5Param] AAL5 interface %1 is bound to port %2, which "
                       "does not exist; it is listed on no port")
                        .arg(key)
                        .arg(value));
        } else if (value != -1) {
            IfaceAtmData& atm = m_atmMap[value];
            atm.aal5_list.append(record);
        }
        if (!m_pParamTab)
            return;
        for (int port : left)
            if (IfaceAtmData* atm = recordAt(m_atmMap, port); atm && atm->visible)
                m_pParamTab->toggled_atm_config_page(port, true);
        if (IfaceAtmData* atm = recordAt(m_atmMap, value); atm && atm->visible && !left.contains(value))
            m_pParamTab->toggled_atm_config_page(value, true);
    } else if (pcore->type == Vexo::ASCIIZ) {
        const QString text = textUpToZero(pcore->readBytes);
        if (!storeProfileText(*record, in.tag, text, in.tag == 2, [&] {
                if (m_pParamTab)
                    m_pParamTab->createInterfaceAal5(key);
            }))
            return;
        if (record->visible) {
            if (m_pParamTab)
                m_pParamTab->updateAal5Data(in.tag, text);
        } else if (in.tag == 2 || in.tag == 3) {
            const int bind = record->iface_aal5_bind;
            if (IfaceAtmData* atm = recordAt(m_atmMap, bind); atm && atm->visible && m_pParamTab)
                m_pParamTab->toggled_atm_config_page(bind, true);
        }
    }
}

namespace
{

// Stores an arriving number or text in a profile and shows it on the tab (when there is one) while
// the profile is on screen; a text under the creating rule first makes the profile's row. True
// when a text was stored.
template <typename Record, typename Create, typename ShowNumber, typename ShowText>
bool intakeProfileValue(Record& record, int tag, const ParamCore* pcore, bool creates, VmtParamTab* tab,
                        Create create, ShowNumber showNumber, ShowText showText)
{
    if (isNumber(pcore, false)) {
        const qint32 value = qint32(pcore->readValue);
        if (storeNumber(record, tag, value) && record.visible && tab)
            showNumber(*tab, int(value));
        return false;
    }
    if (pcore->type != Vexo::ASCIIZ)
        return false;
    const QString text = textUpToZero(pcore->readBytes);
    const QString before = nameOf(record);
    if (!storeProfileText(record, tag, text, creates, [&] {
            if (tab)
                create(*tab);
        }))
        return false;
    // A name that changes may move rows between the lists: the tab hears of it on screen or not.
    const bool renamed = before != undefText() && nameOf(record) != before;
    if ((record.visible || renamed) && tab)
        showText(*tab, text);
    return true;
}
} // namespace

void VmtPlugin::slotReadPvcParam(int iParamIndex, int iDeviceIndex, int, const ParamCore* pcore)
{
    const Intake in = findIntake(iParamIndex, iDeviceIndex);
    ProfilePvc* record = in.ok && pcore ? recordAt(m_pvcMap, in.key) : nullptr;
    if (!record)
        return;
    const int key = in.key;
    intakeProfileValue(
        *record, in.tag, pcore, true, m_pParamTab, [&](VmtParamTab& tab) { tab.createProfilePvc(key); },
        [&](VmtParamTab& tab, int value) { tab.updatePvcData(key, in.tag, value); },
        [&](VmtParamTab& tab, const QString& text) { tab.updatePvcData(key, text); });
}

void VmtPlugin::slotReadMacParam(int iParamIndex, int iDeviceIndex, int, const ParamCore* pcore)
{
    const Intake in = findIntake(iParamIndex, iDeviceIndex);
    ProfileMac* record = in.ok && pcore ? recordAt(m_macMap, in.key) : nullptr;
    if (!record || pcore->type == Vexo::UINT)
        return;
    const int key = in.key;
    const QString text = textUpToZero(pcore->readBytes);
    const QString before = record->profile_mac_name;
    if (!storeProfileText(*record, in.tag, text, true, [&] {
            if (m_pParamTab)
                m_pParamTab->createProfileMac(key);
        }))
        return;
    const bool renamed = before != undefText() && record->profile_mac_name != before;
    if ((record->visible || renamed) && m_pParamTab)
        m_pParamTab->updateMacData(key, in.tag, text);
}

void VmtPlugin::slotReadVlanParam(int iParamIndex, int iDeviceIndex, int, const ParamCore* pcore)
{
    const Intake in = findIntake(iParamIndex, iDeviceIndex);
    ProfileVlan* record = in.ok && pcore ? recordAt(m_vlanMap, in.key) : nullptr;
    if (!record)
        return;
    const int key = in.key;
    const bool textStored = intakeProfileValue(
        *record, in.tag, pcore, true, m_pParamTab, [&](VmtParamTab& tab) { tab.createProfileVlan(key); },
        [&](VmtParamTab& tab, int value) { tab.updateVlanData(key, in.tag, value); },
        [&](VmtParamTab& tab, const QString& text) { tab.updateVlanData(key, text); });
    if (textStored && m_pParamTab)
        m_pParamTab->fillProfileVlanDelegate();
}

void VmtPlugin::slotReadPortQosParam(int iParamIndex, int iDeviceIndex, int, const ParamCore* pcore)
{
    const Intake in = findIntake(iParamIndex, iDeviceIndex);
    ProfilePortQos* record = in.ok && pcore ? recordAt(m_portQosMap, in.key) : nullptr;
    if (!record)
        return;
    const int key = in.key;
    const bool textStored = intakeProfileValue(
        *record, in.tag, pcore, true, m_pParamTab, [&](VmtParamTab& tab) { tab.createProfileQos(key); },
        [&](VmtParamTab& tab, int value) { tab.updatePortQosData(key, in.tag, value); },
        [&](VmtParamTab& tab, const QString& text) { tab.updatePortQosData(key, in.tag, text); });
    if (textStored && m_pParamTab)
        m_pParamTab->fillProfileQosDelegate();
}

void VmtPlugin::slotReadMulticastParam(int iParamIndex, int iDeviceIndex, int, const ParamCore* pcore)
{
    const Intake in = findIntake(iParamIndex, iDeviceIndex);
    ProfileMulticast* record = in.ok && pcore ? recordAt(m_multicastMap, in.key) : nullptr;
    if (!record)
        return;
    const int key = in.key;
    intakeProfileValue(
        *record, in.tag, pcore, in.tag == 10, m_pParamTab,
        [&](VmtParamTab& tab) { tab.createProfileMulticast(key); },
        [&](VmtParamTab& tab, int value) { tab.updateMulticastData(key, in.tag, value); },
        [&](VmtParamTab& tab, const QString& text) { tab.updateMulticastData(key, in.tag, text); });
}

} // namespace vmt
