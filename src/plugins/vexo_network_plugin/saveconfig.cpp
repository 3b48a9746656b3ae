#include "saveconfig.h"

#include "action.h"
#include "configsaving.h"
#include "device.h"
#include "devicedb.h"
#include "engine.h"
#include "net_plugin.h"
#include "param.h"
#include "paramcore.h"
#include "terminalmessager.h"
#include "abstractlog.h"
#include "share.h"
#include "utils.h"

#include <QSet>

namespace net
{

namespace
{

struct SavedParam {
    const char* name;
    Vexo::ParamType type;
};

// Request, answer-bit and list order.
const SavedParam kSaved[] = {
    {"name", Vexo::ASCIIZ},       {"ipv4address", Vexo::ASCIIZ}, {"ipv4route", Vexo::ASCIIZ},
    {"op_bootproto", Vexo::INT},  {"op_requires", Vexo::ASCIIZ}, {"op_type", Vexo::INT},
    {"op_vid", Vexo::INT},        {"op_host", Vexo::ASCIIZ},     {"op_disabled", Vexo::INT},
    {"il_address", Vexo::ASCIIZ}, {"il_mtu", Vexo::INT},         {"br_stp", Vexo::INT},
    {"br_setfd", Vexo::INT},
};
const int kSavedCount = int(sizeof(kSaved) / sizeof(kSaved[0]));
// The node's mark for an option without a value.
const quint32 kNoValue = 0xFFFFFFFFu;

QString ifaceName(int tag)
{
    QString name;
    DeviceDb::makeUpDeviceName(name, QStringLiteral("net_iface"), tag, 0);
    return name;
}

// The board whose interfaces this terminal saves.
const int kBoard = 0;

Action* makeAction(const QString& cls, int tag, Vexo::ParamType type, const QString& param, const QString& value)
{
    return kit::ConfigSaving::deviceTagAction(cls, kBoard, tag, type, param, value);
}

// A setting of the interface of that name on the board, wherever the node that takes the save
// numbers it; another board's interface of the same name is not it.
Action* namedIfaceAction(const QString& ifaceName, Vexo::ParamType type, const QString& param,
                         const QString& value)
{
    auto* dh = new DeviceHelper;
    dh->className = QStringLiteral("net_iface");
    auto* ch = new ConditionHelper;
    ch->type = ConditionHelper::ParamValue;
    ch->btag = QString::number(kBoard);
    ch->name = QStringLiteral("name");
    ch->value = ifaceName;
    auto* ph = new ParamHelper;
    ph->execute = ParamHelper::Plain;
    ph->type = type;
    ph->name = param;
    ph->value = value;
    return new Action(dh, ph, ch);
}

} // namespace

int SaveConfig::s_timeoutMs = TerminalMessager::kConfigAnswerBoundMs;

SaveConfig::SaveConfig(Engine* engine, QObject* parent) : kit::ConfigCollector(engine, parent) {}

SaveConfig::~SaveConfig()
{
    m_mapMasks.clear();
}

void SaveConfig::requestSave()
{
    DeviceDb* db = m_pEngine ? m_pEngine->deviceDb() : nullptr;
    m_mapMasks.clear();
    bool found = false;
    for (int tag = 0; db && tag <= net::MAX_IFACE_TAG; ++tag) {
        const QString name = ifaceName(tag);
        Device* device = db->findDevice(name);
        if (!device)
            continue;
        found = true;
        quint16 mask = 0;
        for (int i = 0; i < kSavedCount; ++i) {
            const QString param = QLatin1String(kSaved[i].name);
            // A setting the device's class lacks can never answer; it counts as answered and is
            // left out of the list, so the save still completes.
            if (!db->getParam(name, param))
                mask |= quint16(1u << i);
            else
                ask(db, name, param);
        }
        watch(device, &SaveConfig::paramHasRead);
        m_mapMasks.insert(tag, mask);
    }
    if (!found) {
        finish(QList<Action*>());
        return;
    }
    if (complete()) {
        sendComplete();
        return;
    }
    // An interface that vanishes or stops answering mid-save must not hold up the whole
    // node's save.
    bound(&SaveConfig::timeOut)->start(s_timeoutMs);
}

void SaveConfig::timeOut()
{
    if (m_bSent)
        return;
    QStringList missing;
    for (auto it = m_mapMasks.constBegin(); it != m_mapMasks.constEnd(); ++it) {
        if (it.value() == FULL_MASK)
            continue;
        QStringList params;
        for (int i = 0; i < kSavedCount; ++i)
            if (!(it.value() & (1u << i)))
                params << QLatin1String(kSaved[i].name);
        missing << QStringLiteral("%1 (%2)").arg(ifaceName(it.key()), params.join(QStringLiteral(", ")));
    }
    if (share::pLog)
        share::pLog->addWarning(
            NetPlugin::tr("[SaveConfig] Saved configuration sent without the settings that did not answer: %1")
                .arg(missing.join(QStringLiteral("; "))));
    m_bPartial = true;
    const QList<Action*> list = createConfig();
    finish(list, missing + m_leftOut, m_iArrived);
}

void SaveConfig::paramHasRead(int, int, int, const ParamCore* pcore)
{
    Device* device = qobject_cast<Device*>(sender());
    if (m_bSent || !device || !pcore)
        return;
    const int tag = device->getTag();
    if (tag > net::MAX_IFACE_TAG || device->getBaseTag() > 0)
        return;
    auto it = m_mapMasks.find(tag);
    if (it == m_mapMasks.end())
        return;
    for (int i = 0; i < kSavedCount; ++i) {
        if (pcore->name == QLatin1String(kSaved[i].name)) {
            // A repeated answer keeps its bit: every setting has to answer once, not an odd
            // number of times.
            if (!(it.value() & (1u << i)))
                ++m_iArrived;
            it.value() |= quint16(1u << i);
            break;
        }
    }
    if (complete())
        sendComplete();
}

void SaveConfig::sendComplete()
{
    const QList<Action*> list = createConfig();
    // What the list leaves out is said before the file is written.
    finish(list, m_leftOut);
}

bool SaveConfig::complete() const
{
    for (auto it = m_mapMasks.constBegin(); it != m_mapMasks.constEnd(); ++it)
        if (it.value() != FULL_MASK)
            return false;
    return true;
}

QList<Action*> SaveConfig::createConfig()
{
    QList<Action*> list;
    m_leftOut.clear();
    DeviceDb* db = m_pEngine ? m_pEngine->deviceDb() : nullptr;
    if (!db)
        return list;

    // Each interface's settings go back to the interface of its name on this board. Nothing is
    // removed and made again: a list that leaves an interface out (one that did not answer, or
    // has no usable name) must not delete it, the management interface among them, when it is
    // applied. A name that two of the board's interfaces carry picks neither; other boards'
    // interfaces (the AU board's eth0) are not matched and do not count.
    QMap<QString, QStringList> byName;
    for (const Device* d : db->deviceList())
        if (d->className() == QLatin1String("net_iface") && d->getBaseTag() == kBoard)
            if (const ParamCore* core = db->getParamCore(d->getName(), QStringLiteral("name")))
                byName[utils::asciizToText(core->readBytes)] << d->getName();
    QSet<QString> sharedSaid;
    QList<int> present;
    for (auto it = m_mapMasks.constBegin(); it != m_mapMasks.constEnd(); ++it) {
        const QString devName = ifaceName(it.key());
        if (!db->findDevice(devName))
            continue;
        // Without its name the clear commands cannot name the interface; the time-out already
        // names it among what did not answer.
        if (m_bPartial && !(it.value() & 1u)) {
            if (share::pLog)
                share::pLog->addWarning(
                    NetPlugin::tr("[SaveConfig] %1 is not saved: its name did not answer").arg(devName));
            continue;
        }
        const ParamCore* nameCore = db->getParamCore(devName, QStringLiteral("name"));
        const QString name = nameCore ? utils::asciizToText(nameCore->readBytes) : QString();
        // The name goes into command texts: only a name that is one command word.
        if (!NetPlugin::isInterfaceName(name)) {
            if (share::pLog)
                share::pLog->addWarning(
                    NetPlugin::tr("[SaveConfig] %1 has no valid interface name ('%2'); it is not saved")
                        .arg(devName, name.left(64)));
            m_leftOut << NetPlugin::tr("%1 (no valid interface name)").arg(devName);
            continue;
        }
        const QStringList sharing = byName.value(name);
        if (sharing.size() > 1) {
            if (!sharedSaid.contains(name) && share::pLog)
                share::pLog->addWarning(
                    NetPlugin::tr("[SaveConfig] %1 all have the name '%2'; none of them is saved")
                        .arg(sharing.join(QStringLiteral(", ")), name));
            sharedSaid.insert(name);
            m_leftOut
                << NetPlugin::tr("%1 (its name '%2' is not the only one on its board)").arg(devName, name);
            continue;
        }
        present << it.key();
    }

    for (int tag : present) {
        const QString devName = ifaceName(tag);
        const ParamCore* nameCore = db->getParamCore(devName, QStringLiteral("name"));
        const QString name = nameCore ? utils::asciizToText(nameCore->readBytes) : QString();
        const quint16 mask = m_mapMasks.value(tag);
        for (int i = 0; i < kSavedCount; ++i) {
            const QString param = QLatin1String(kSaved[i].name);
            const ParamCore* core = db->getParamCore(devName, param);
            if (!core)
                continue;
            // A setting that has not answered is not saved with a stale or unread value.
            if (m_bPartial && !(mask & (1u << i)))
                continue;
            if (i == 0) {
                list << namedIfaceAction(name, Vexo::ASCIIZ, param, name);
                continue;
            }
            if (kSaved[i].type == Vexo::ASCIIZ) {
                const QString value = utils::asciizToText(core->readBytes);
                if (value.isEmpty())
                    appendClearParam(name, param, list);
                // A MAC address is not carried over: another node must not get this one's.
                else if (param != QLatin1String("il_address"))
                    list << namedIfaceAction(name, Vexo::ASCIIZ, param, value);
            } else {
                if (core->readValue == kNoValue)
                    appendClearParam(name, param, list);
                else
                    list << namedIfaceAction(name, Vexo::INT, param, QString::number(core->readValue));
            }
        }
    }

    list << makeAction(QStringLiteral("network"), 0, Vexo::ASCIIZ, QStringLiteral("cmd"), QStringLiteral("write"));
    return list;
}

void SaveConfig::appendClearParam(QString ifaceName, QString paramName, QList<Action*>& list)
{
    list << makeAction(QStringLiteral("network"), 0, Vexo::ASCIIZ, QStringLiteral("cmd"), QStringLiteral("@%1 %2").arg(ifaceName, paramName));
}

} // namespace net
