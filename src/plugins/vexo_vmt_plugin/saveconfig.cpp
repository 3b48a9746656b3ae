#include "saveconfig.h"
#include "utils.h"

#include "action.h"
#include "configsaving.h"
#include "device.h"
#include "devicedb.h"
#include "engine.h"
#include "param.h"
#include "paramcore.h"
#include "terminalmessager.h"
#include "abstractlog.h"
#include "share.h"
#include "vmt_plugin.h"

#include <cstring>

namespace vmt
{

namespace
{

const char* const kContext[] = {
    "dslam_aal5Security", "dslam_supervisionThresh", "dslam_vlanAwareness", "dslam_stackedAwareness",
    "dslam_agingTime", "dslam_arpFloodFilter", "dslam_pppoe_plus", "dslam_pppoe_plus_circuitid",
    "dslam_pppoe_plus_circuitid_format", "dslam_pppoe_plus_remoteid", "dslam_reassembly_overall",
    "dslam_reassembly_specific", "dslam_reassembly_frameLen", "dslam_reassembly_timeout", "dslam_lookup_aal5",
    "dslam_lookup_eoa_us_mac", "dslam_lookup_eoa_us_vlan", "dslam_lookup_eoa_us_prio",
    // mask B from here
    "dslam_lookup_eoa_ds_mac", "dslam_lookup_eoa_ds_vlan", "dslam_lookup_eoa_ds_prio", "dslam_lookup_aoe_mac",
    "dslam_lookup_aoe_vlan", "dslam_lookup_aoe_eth_type", "dslam_igmp_snooping_timeout",
    "dslam_igmp_query_timeout", "dslam_igmp_query_ip", "dslam_atm_loop", "dslam_atm_shutdown",
    "dslam_uplink_mode", "dslam_uplink_autonegotiation", "dslam_uplink_outputTristate",
    "dslam_uplink_priority", "dslam_uplink_maxFrameSize", "dslam_uplink_pauseFrameThreshold0",
    "dslam_uplink_pauseFrameThreshold1", "dslam_uplink_hotStandBy"};
const int kContextA = 18;

const char* const kBridge[] = {"iface_dslambr_promiscuous",   "iface_dslambr_descr",
                               "iface_dslambr_stp_enable",    "iface_dslambr_stp_maxAge",
                               "iface_dslambr_stp_helloTime", "iface_dslambr_stp_forwardDelay",
                               "iface_dslambr_stp_priority"};

const char* const kUplink[] = {
    "port_uplink_qosprofile",      "port_uplink_descr", "port_uplink_qosBuffer",
    "port_uplink_autonegotiation", "port_uplink_speed", "port_uplink_full",
    "port_uplink_flowCtrl",        "port_uplink_loop",  "port_uplink_listen-bridge",
    "port_uplink_shutdown",        "port_uplink_bind"};

const char* const kAtm[] = {"iface_atm_qosprofile", "iface_atm_descr", "iface_atm_qosBuffer",
                            "iface_atm_shutdown"};

const char* const kAal5[] = {"iface_aal5_bind",
                             "iface_aal5_name",
                             "iface_aal5_descr",
                             "iface_aal5_mode",
                             "iface_aal5_priority",
                             "iface_aal5_accounting",
                             "iface_aal5_fcs",
                             "iface_aal5_shutdown",
                             "iface_aal5_enc_eth_vmodprofile",
                             "iface_aal5_enc_eth_descr",
                             "iface_aal5_enc_eth_preservePriority",
                             "iface_aal5_enc_eth_configPriority",
                             "iface_aal5_enc_eth_listen",
                             "iface_aal5_enc_eth_learning",
                             "iface_aal5_enc_eth_mapping",
                             "iface_aal5_enc_eth_arpFloodRate",
                             "iface_aal5_enc_eth_shutdown",
                             "iface_aal5_enc_eth_dhcpRelay",
                             "iface_aal5_enc_eth_dhcpRelay_mtu",
                             "iface_aal5_enc_eth_pppoeRelay",
                             "iface_aal5_enc_eth_pppoeRelay_mtu"};

const char* const kPortQos[] = {"profile_portqos_name", "profile_portqos_prio0", "profile_portqos_prio1",
                                "profile_portqos_prio2"};
const char* const kVlan[] = {"profile_vlan_name", "profile_vlan_prio", "profile_vlan_id"};

// The interfaces the terminal shows outside debug mode only: tags 3, 7, 11, ...
bool exportedAal5(int tag)
{
    return (tag + 1) % 4 != 0;
}

// The bit of a parameter name in its table, -1 when it is not listed.
int bitOf(const ParamCore* pcore, const char* const* names, int count)
{
    if (!pcore)
        return -1;
    for (int i = 0; i < count; ++i)
        if (pcore->name == QLatin1String(names[i]))
            return i;
    return -1;
}

QString deviceName(const char* className, int tag)
{
    QString name;
    DeviceDb::makeUpDeviceName(name, QLatin1String(className), tag, 0);
    return name;
}

QString textOf(const Device* device, const char* param)
{
    const Param* p = device ? device->getParam(QLatin1String(param)) : nullptr;
    if (!p)
        return QString();
    return utils::asciizToText(p->readBytes);
}

QString numberOf(const Device* device, const char* param)
{
    const Param* p = device ? device->getParam(QLatin1String(param)) : nullptr;
    return QString::number(p ? p->readValue : 0u);
}

// How many of a device's listed parameters hold a value read from the node in this connection.
int readCount(const Device* device, const char* const* names, int count)
{
    int n = 0;
    for (int i = 0; device && i < count; ++i)
        if (const Param* p = device->getParam(QLatin1String(names[i])))
            n += p->readValid ? 1 : 0;
    return n;
}

// A command to the box's own list parameter, as the profile pages send it.
Action* listAction(const char* param, const QString& value)
{
    return kit::ConfigSaving::deviceTagAction(QStringLiteral("vmt"), 0, 0, Vexo::ASCIIZ, QLatin1String(param), value);
}

} // namespace

SaveConfig::SaveConfig(Engine* engine, QObject* parent)
    : kit::ConfigCollector(engine, parent), m_iContextMaskA(0), m_iContextMaskB(0), m_iBridgeMask(0),
      m_iUplinkMask(0), m_uDone(0)
{
    std::memset(m_atmMasks, 0, sizeof(m_atmMasks));
    std::memset(m_aal5Masks, 0, sizeof(m_aal5Masks));
    bound(&SaveConfig::slotTimeout)->setInterval(TerminalMessager::kConfigAnswerBoundMs);
}

void SaveConfig::requestSave()
{
    DeviceDb* db = m_pEngine ? m_pEngine->deviceDb() : nullptr;
    if (db) {
        requestSaveContextDslam(db);
        requestSaveDslamBridge(db);
        requestSaveUplink0(db);
        requestSaveAtm(db);
        requestSaveAal5(db);
        requestSavePortQos(db);
        requestSaveVlan(db);
    }
    connect(this, &SaveConfig::signalAllParamReady, this, &SaveConfig::slotAllParamReady);
    if (!m_missing.isEmpty() && share::pLog)
        share::pLog->addWarning(tr("DSLAM configuration export: not on the node, left out: %1")
                                    .arg(m_missing.join(QStringLiteral(", "))));
    if (!db)
        return; // no node to read: nothing is answered, rather than a list that clears profiles
    bound(&SaveConfig::slotTimeout)->start();
    // Groups with nothing to wait for are complete now.
    for (int g = 0; g < GroupCount; ++g)
        checkDone(Group(g));
}

void SaveConfig::requestFixed(DeviceDb* db, Group group, int tag, const QString& device,
                              const char* const* params, int count,
                              void (SaveConfig::*slot)(int, int, int, const ParamCore*))
{
    Device* d = db->findDevice(device);
    if (!d) {
        // Nothing will come from a device the node does not have.
        m_missing << device;
        for (int i = 0; i < count; ++i)
            mark(group, tag, i);
        return;
    }
    for (int i = 0; i < count; ++i) {
        // The database fills a device's parameters on first use.
        if (!db->getParam(device, QLatin1String(params[i]))) {
            m_missing << device + QLatin1Char('.') + QLatin1String(params[i]);
            mark(group, tag, i);
            continue;
        }
        ask(db, device, QLatin1String(params[i]));
    }
    watch(d, slot);
}

void SaveConfig::requestProfiles(DeviceDb* db, Group group, const QString& className, const char* const* params,
                                 int count, void (SaveConfig::*slot)(int, int, int, const ParamCore*))
{
    QList<Device*> devices;
    db->findDevices(className, -1, 0, devices);
    // Without profiles of the kind there is nothing to wait for; each profile found is waited
    // for on its own, so the list never takes a profile whose name has not come yet.
    QMap<int, quint8>& masks = group == PortQos ? m_portQosMasks : m_vlanMasks;
    for (Device* d : devices)
        masks.insert(d->getTag(), 0);
    for (Device* d : devices) {
        for (int i = 0; i < count; ++i) {
            if (!db->getParam(d->getName(), QLatin1String(params[i]))) {
                m_missing << d->getName() + QLatin1Char('.') + QLatin1String(params[i]);
                mark(group, d->getTag(), i);
                continue;
            }
            ask(db, d->getName(), QLatin1String(params[i]));
        }
        watch(d, slot);
    }
}

void SaveConfig::requestSaveContextDslam(DeviceDb* db)
{
    requestFixed(db, Context, 0, QStringLiteral("vmt_0000"), kContext, int(std::size(kContext)),
                 &SaveConfig::paramHasReadContextDslam);
}

void SaveConfig::requestSaveDslamBridge(DeviceDb* db)
{
    requestFixed(db, Bridge, 0, QStringLiteral("vmt_iface_dslambr_0000"), kBridge, int(std::size(kBridge)),
                 &SaveConfig::paramHasReadDslamBridge);
}

void SaveConfig::requestSaveUplink0(DeviceDb* db)
{
    requestFixed(db, Uplink, 0, QStringLiteral("vmt_port_uplink_0000"), kUplink, int(std::size(kUplink)),
                 &SaveConfig::paramHasReadUplink0);
}

void SaveConfig::requestSaveAtm(DeviceDb* db)
{
    for (int tag = 0; tag < 16; ++tag)
        requestFixed(db, Atm, tag, deviceName("vmt_iface_atm", tag), kAtm, int(std::size(kAtm)),
                     &SaveConfig::paramHasReadAtm);
}

void SaveConfig::requestSaveAal5(DeviceDb* db)
{
    for (int tag = 0; tag < 64; ++tag)
        if (exportedAal5(tag))
            requestFixed(db, Aal5, tag, deviceName("vmt_iface_aal5", tag), kAal5, int(std::size(kAal5)),
                         &SaveConfig::paramHasReadAal5);
}

void SaveConfig::requestSavePortQos(DeviceDb* db)
{
    requestProfiles(db, PortQos, QStringLiteral("vmt_profile_portqos"), kPortQos, int(std::size(kPortQos)),
                    &SaveConfig::paramHasReadPortQos);
}

void SaveConfig::requestSaveVlan(DeviceDb* db)
{
    requestProfiles(db, Vlan, QStringLiteral("vmt_profile_vlan"), kVlan, int(std::size(kVlan)),
                    &SaveConfig::paramHasReadVlan);
}

// An arrival sets its bit; a value read twice (the terminal reads on its own too) stays counted.
void SaveConfig::mark(Group group, int tag, int bit)
{
    if (bit < 0)
        return;
    switch (group) {
    case Context:
        if (bit < kContextA)
            m_iContextMaskA |= 1u << bit;
        else
            m_iContextMaskB |= 1u << (bit - kContextA);
        break;
    case Bridge:
        m_iBridgeMask |= quint16(1u << bit);
        break;
    case Uplink:
        m_iUplinkMask |= quint16(1u << bit);
        break;
    case Atm:
        // A sender outside the sixteen ports marks nothing.
        if (tag >= 0 && tag < 16)
            m_atmMasks[tag] |= quint8(1u << bit);
        break;
    case Aal5:
        if (tag >= 0 && tag < 64)
            m_aal5Masks[tag] |= 1u << bit;
        break;
    case PortQos:
    case Vlan: {
        // Only the profiles listed at the request are waited for.
        QMap<int, quint8>& masks = group == PortQos ? m_portQosMasks : m_vlanMasks;
        auto it = masks.find(tag);
        if (it != masks.end())
            *it |= quint8(1u << bit);
        break;
    }
    case GroupCount:
        break;
    }
}

bool SaveConfig::complete(Group group) const
{
    switch (group) {
    case Context:
        return m_iContextMaskA == 0x3FFFF && m_iContextMaskB == 0x7FFFF;
    case Bridge:
        return m_iBridgeMask == 0x7F;
    case Uplink:
        return m_iUplinkMask == 0x7FF;
    case Atm:
        for (quint8 mask : m_atmMasks)
            if (mask != 0x0F)
                return false;
        return true;
    case Aal5:
        for (int t = 0; t < 64; ++t)
            if (exportedAal5(t) && m_aal5Masks[t] != 0x1FFFFF)
                return false;
        return true;
    case PortQos:
    case Vlan: {
        const quint8 full = group == PortQos ? 0x0F : 0x07;
        for (quint8 mask : group == PortQos ? m_portQosMasks : m_vlanMasks)
            if (mask != full)
                return false;
        return true;
    }
    case GroupCount:
        break;
    }
    return false;
}

// Each group's completion is counted once, however often its values come again.
void SaveConfig::checkDone(Group group)
{
    const unsigned bit = 1u << group;
    if ((m_uDone & bit) || !complete(group))
        return;
    m_uDone |= bit;
    emit signalAllParamReady();
}

int SaveConfig::senderTag() const
{
    const auto* device = qobject_cast<const Device*>(sender());
    return device ? device->getTag() : -1;
}

void SaveConfig::paramHasReadContextDslam(int, int, int, const ParamCore* pcore)
{
    mark(Context, 0, bitOf(pcore, kContext, int(std::size(kContext))));
    checkDone(Context);
}

void SaveConfig::paramHasReadDslamBridge(int, int, int, const ParamCore* pcore)
{
    mark(Bridge, 0, bitOf(pcore, kBridge, int(std::size(kBridge))));
    checkDone(Bridge);
}

void SaveConfig::paramHasReadUplink0(int, int, int, const ParamCore* pcore)
{
    mark(Uplink, 0, bitOf(pcore, kUplink, int(std::size(kUplink))));
    checkDone(Uplink);
}

void SaveConfig::paramHasReadAtm(int, int, int, const ParamCore* pcore)
{
    mark(Atm, senderTag(), bitOf(pcore, kAtm, int(std::size(kAtm))));
    checkDone(Atm);
}

void SaveConfig::paramHasReadAal5(int, int, int, const ParamCore* pcore)
{
    mark(Aal5, senderTag(), bitOf(pcore, kAal5, int(std::size(kAal5))));
    checkDone(Aal5);
}

void SaveConfig::paramHasReadPortQos(int, int, int, const ParamCore* pcore)
{
    mark(PortQos, senderTag(), bitOf(pcore, kPortQos, int(std::size(kPortQos))));
    checkDone(PortQos);
}

void SaveConfig::paramHasReadVlan(int, int, int, const ParamCore* pcore)
{
    mark(Vlan, senderTag(), bitOf(pcore, kVlan, int(std::size(kVlan))));
    checkDone(Vlan);
}

QStringList SaveConfig::unanswered() const
{
    QStringList out;
    auto bits = [&](const QString& device, quint32 mask, const char* const* names, int count, int from = 0) {
        for (int i = 0; i < count; ++i)
            if (!(mask & (1u << i)))
                out << device + QLatin1Char('.') + QLatin1String(names[from + i]);
    };
    bits(QStringLiteral("vmt_0000"), m_iContextMaskA, kContext, kContextA);
    bits(QStringLiteral("vmt_0000"), m_iContextMaskB, kContext, int(std::size(kContext)) - kContextA, kContextA);
    bits(QStringLiteral("vmt_iface_dslambr_0000"), m_iBridgeMask, kBridge, int(std::size(kBridge)));
    bits(QStringLiteral("vmt_port_uplink_0000"), m_iUplinkMask, kUplink, int(std::size(kUplink)));
    for (int tag = 0; tag < 16; ++tag)
        bits(deviceName("vmt_iface_atm", tag), m_atmMasks[tag], kAtm, int(std::size(kAtm)));
    for (int tag = 0; tag < 64; ++tag)
        if (exportedAal5(tag))
            bits(deviceName("vmt_iface_aal5", tag), m_aal5Masks[tag], kAal5, int(std::size(kAal5)));
    for (auto it = m_portQosMasks.cbegin(); it != m_portQosMasks.cend(); ++it)
        bits(deviceName("vmt_profile_portqos", it.key()), it.value(), kPortQos, int(std::size(kPortQos)));
    for (auto it = m_vlanMasks.cbegin(); it != m_vlanMasks.cend(); ++it)
        bits(deviceName("vmt_profile_vlan", it.key()), it.value(), kVlan, int(std::size(kVlan)));
    return out;
}

// Reads that never come back must not hold the export for ever: it goes on with the values held.
void SaveConfig::slotTimeout()
{
    if (m_uDone == (1u << GroupCount) - 1)
        return;
    const QStringList late = unanswered();
    m_late = late;
    if (!late.isEmpty() && share::pLog)
        share::pLog->addWarning(tr("DSLAM configuration export: no answer in time for %1; saved without new values")
                                    .arg(late.join(QStringLiteral(", "))));
    for (int g = 0; g < GroupCount; ++g) {
        const unsigned bit = 1u << g;
        if (m_uDone & bit)
            continue;
        m_uDone |= bit;
        emit signalAllParamReady();
    }
}

void SaveConfig::slotAllParamReady()
{
    // Only this export's own groups count, so two exports (two nodes) never finish each other.
    if (m_bSent || m_uDone != (1u << GroupCount) - 1)
        return;
    m_bSent = true;
    finish(createConfig(), m_late, heldValues());
}

int SaveConfig::heldValues() const
{
    DeviceDb* db = m_pEngine ? m_pEngine->deviceDb() : nullptr;
    if (!db)
        return 0;
    int n = readCount(db->findDevice(QStringLiteral("vmt_0000")), kContext, int(std::size(kContext))) +
            readCount(db->findDevice(QStringLiteral("vmt_iface_dslambr_0000")), kBridge, int(std::size(kBridge))) +
            readCount(db->findDevice(QStringLiteral("vmt_port_uplink_0000")), kUplink, int(std::size(kUplink)));
    for (int tag = 0; tag < 16; ++tag)
        n += readCount(db->findDevice(deviceName("vmt_iface_atm", tag)), kAtm, int(std::size(kAtm)));
    for (int tag = 0; tag < 64; ++tag)
        if (exportedAal5(tag))
            n += readCount(db->findDevice(deviceName("vmt_iface_aal5", tag)), kAal5, int(std::size(kAal5)));
    QList<Device*> profiles;
    db->findDevices(QStringLiteral("vmt_profile_portqos"), -1, 0, profiles);
    for (const Device* d : std::as_const(profiles))
        n += readCount(d, kPortQos, int(std::size(kPortQos)));
    profiles.clear();
    db->findDevices(QStringLiteral("vmt_profile_vlan"), -1, 0, profiles);
    for (const Device* d : std::as_const(profiles))
        n += readCount(d, kVlan, int(std::size(kVlan)));
    return n;
}

Action* SaveConfig::wrapParm(const Device* device, const QString& paramName)
{
    return kit::ConfigSaving::wrapParm(device, paramName);
}

QList<Action*> SaveConfig::createConfig()
{
    QList<Action*> list;
    DeviceDb* db = m_pEngine ? m_pEngine->deviceDb() : nullptr;
    if (!db)
        return list;

    // Profiles are made again through the box's own list commands, the ones its pages send. A
    // kind's list is first cleared by a plain write, which waits for no device announcement; only a
    // list the save holds whole is cleared, so applying it never deletes what the file lacks.
    struct Kind {
        Group group;
        const char* profileClass;
        const char* clearParam;
        const char* command;
        const char* nameParam;
        QStringList fields;
    };
    const Kind kinds[] = {
        {PortQos,
         "vmt_profile_portqos",
         "destroy_all_profile_portqos",
         "dslam_portqos_add",
         "profile_portqos_name",
         {QStringLiteral("profile_portqos_prio0"), QStringLiteral("profile_portqos_prio1"),
          QStringLiteral("profile_portqos_prio2")}},
        {Vlan,
         "vmt_profile_vlan",
         "destroy_all_profile_vlan",
         "dslam_vlan_add",
         "profile_vlan_name",
         {QStringLiteral("profile_vlan_id"), QStringLiteral("profile_vlan_prio")}},
    };
    const bool box = db->findDevice(QStringLiteral("vmt_0000")) != nullptr;
    QList<Action*> creates;
    for (const Kind& kind : kinds) {
        const QString cls = QLatin1String(kind.profileClass);
        QList<Device*> profiles;
        if (box)
            db->findDevices(cls, -1, 0, profiles);
        bool whole = complete(kind.group);
        QStringList leftOut;
        for (const Device* d : std::as_const(profiles)) {
            const QString name = textOf(d, kind.nameParam);
            if (name == QLatin1String("default"))
                continue;
            // A profile whose name never came cannot be made again; one whose name is not one
            // word would make another profile.
            if (!VmtPlugin::isCommandWord(name)) {
                whole = false;
                leftOut << (name.isEmpty() ? d->getName()
                                           : QStringLiteral("\"%1\" (%2)").arg(name, d->getName()));
                continue;
            }
            QStringList words{name};
            for (const QString& field : kind.fields)
                words << numberOf(d, field.toLatin1().constData());
            creates << listAction(kind.command, QStringLiteral("+ ") + words.join(QLatin1Char(' ')));
        }
        if (!leftOut.isEmpty() && share::pLog)
            share::pLog->addWarning(
                tr("DSLAM configuration export: profiles that cannot be made again by name, "
                   "left out: %1")
                    .arg(leftOut.join(QStringLiteral(", "))));
        // The clearing write goes to the kind's first profile, the box's "default".
        QString clearDevice;
        DeviceDb::makeUpDeviceName(clearDevice, cls, 0, 0);
        if (!box || !db->findDevice(clearDevice))
            continue;
        if (whole)
            list << kit::ConfigSaving::deviceTagAction(
                cls, 0, 0, Vexo::ASCIIZ, QLatin1String(kind.clearParam), QStringLiteral("clear"));
        else if (share::pLog)
            share::pLog->addWarning(
                tr("DSLAM configuration export: the %1 list is not saved whole; applying the "
                   "save keeps the profiles the box holds")
                    .arg(cls));
    }
    list << creates;

    // An absent device or parameter leaves its actions out (the kit's helper logs it).
    auto wrapAll = [&](const QString& device, const char* const* params, int count) {
        const Device* d = db->findDevice(device);
        for (int i = 0; i < count; ++i)
            if (Action* a = d ? wrapParm(d, QLatin1String(params[i])) : nullptr)
                list << a;
    };
    wrapAll(QStringLiteral("vmt_0000"), kContext, int(std::size(kContext)));
    wrapAll(QStringLiteral("vmt_iface_dslambr_0000"), kBridge, int(std::size(kBridge)));
    wrapAll(QStringLiteral("vmt_port_uplink_0000"), kUplink, int(std::size(kUplink)));
    for (int tag = 0; tag < 16; ++tag)
        wrapAll(deviceName("vmt_iface_atm", tag), kAtm, int(std::size(kAtm)));
    for (int tag = 0; tag < 64; ++tag)
        if (exportedAal5(tag))
            wrapAll(deviceName("vmt_iface_aal5", tag), kAal5, int(std::size(kAal5)));
    if (Action* save = wrapParm(db->findDevice(QStringLiteral("vmt_0000")), QStringLiteral("saveconf"))) {
        save->param->value = QStringLiteral("1");
        list << save;
    }
    return list;
}

} // namespace vmt
