#include "alarmmonitor.h"

#include "abstractlog.h"
#include "adapter.h"
#include "classdb.h"
#include "device.h"
#include "deviceclass.h"
#include "devicedb.h"
#include "engine.h"
#include "enginebox.h"
#include "eventmonitor.h"
#include "param.h"
#include "paramclass.h"
#include "paramcore.h"
#include "runawayscripts.h"
#include "scriptcache.h"
#include "share.h"
#include "utils.h"
#include "vexotypes.h"

#include <QJSValue>
#include <QTime>

#include <cmath>

namespace
{

// The device's Param behind a value notice; array elements and bit children included.
Param* paramOf(const Device* device, const ParamCore* pcore)
{
    Param* byName = device->getParam(pcore->name);
    if (byName && static_cast<const ParamCore*>(byName) == pcore)
        return byName;
    for (Param* p : device->m_listParams) {
        if (p && static_cast<const ParamCore*>(p) == pcore)
            return p;
    }
    return byName;
}

// The class record of a parameter; array elements are filed under "<name>[]".
const ParamClass* classRecordOf(const Device* device, const Param* param)
{
    const DeviceClass* cls =
        share::classDb ? share::classDb->deviceClassMap.value(device->m_sClassName, nullptr) : nullptr;
    if (!cls || !param)
        return nullptr;
    return cls->paramClassMap.value(param->m_iArraySize == 1 ? param->m_sClassName
                                                             : param->m_sClassName + QStringLiteral("[]"),
                                    nullptr);
}

enum Outcome { Known, Failed, Stopped };

// The level a value gives by the parameter's alarm script, with the number rules of
// ParamCore::calcAlarmState (same program text, so the compiled function is shared). Failed when
// the script fails: the class model then logs why and the level is unknown, never NORM or EMERG.
template <typename T> Outcome evaluateAlarm(const Device* device, const ParamCore* pcore, T value, int* level)
{
    if (ScriptCache* cache = ScriptCache::of(share::scriptEngine)) {
        const QString program =
            QStringLiteral("function myFunc(value) { ") + pcore->alarmScript + QStringLiteral(" }");
        QJSValue result;
        bool threw = false;
        const bool ran =
            cache->run(program, QStringLiteral("myFunc"), QJSValueList{QJSValue(value)}, &result, &threw);
        if (cache->lastInterrupted()) {
            // Not run again for the class model's message: that would take as long once more.
            if (share::pLog)
                share::pLog->addError(
                    AlarmMonitor::tr("[AlarmMonitor] Alarm script of param '%1' of class '%2' was stopped "
                                     "after %3 ms; the level is unknown. Script: %4")
                        .arg(paramOf(device, pcore) ? paramOf(device, pcore)->m_sName : pcore->name,
                             device->m_sClassName)
                        .arg(cache->timeLimit())
                        .arg(pcore->alarmScript));
            return Stopped;
        }
        if (ran && !threw) {
            const bool number =
                result.isNumber() || (result.isString() && !result.toString().trimmed().isEmpty());
            if (number && std::isfinite(result.toNumber())) {
                *level = result.toInt();
                return Known;
            }
        }
    }
    pcore->calcAlarmState(pcore->alarmScript, value);
    return Failed;
}

} // namespace

AlarmMonitor::AlarmMonitor(QObject* parent) : QObject(parent), m_pEventMonitor(nullptr)
{
    m_pEventMonitor = new EventMonitor(this);
    connect(this, SIGNAL(paramStateChanged(const Param*, int, int)), m_pEventMonitor,
            SLOT(stateChanged(const Param*, int, int)));
    EngineBox* box = share::engineBox;
    if (!box)
        return;
    connect(box, &EngineBox::signalEngineAppended, this, &AlarmMonitor::engineAppended);
    connect(box, &EngineBox::signalAboutToEngineDelete, this, &AlarmMonitor::engineDelete);
    const QList<Engine*> engines = box->enginesList();
    for (Engine* engine : engines)
        watchEngine(engine);
}

AlarmMonitor::~AlarmMonitor()
{
    for (auto it = m_adapters.begin(); it != m_adapters.end();)
        dropWatch(it++, true);
    m_adapters.clear();
}

void AlarmMonitor::setSeedSource(std::function<quint32()> source)
{
    m_seedSource = std::move(source);
}

Adapter* AlarmMonitor::adapterFor(const Engine* engine, const QString& deviceName) const
{
    const auto it = m_adapters.constFind(AdapterKey(engine, deviceName));
    return it != m_adapters.cend() ? it.value().adapter : nullptr;
}

void AlarmMonitor::watchEngine(Engine* engine)
{
    if (!engine || !engine->deviceDb())
        return;
    connect(engine, &Engine::signalSocketConnected, this, &AlarmMonitor::socketConnected,
            Qt::UniqueConnection);
    connect(engine, &Engine::signalSocketDisconnected, this, &AlarmMonitor::socketDisconnected,
            Qt::UniqueConnection);
    DeviceDb* db = engine->deviceDb();
    connect(db, &DeviceDb::signalDeviceAppended, this, &AlarmMonitor::deviceAppended, Qt::UniqueConnection);
    connect(db, &DeviceDb::signalDeviceDelete, this, &AlarmMonitor::deviceDeleted, Qt::UniqueConnection);
}

void AlarmMonitor::dropWatch(QMap<AdapterKey, Watch>::iterator it, bool deviceAlive)
{
    Adapter* adapter = it.value().adapter;
    // A dying device still has its connections: the adapter must not call into it.
    if (!deviceAlive || it.value().device.isNull())
        QObject::disconnect(adapter, nullptr, nullptr, nullptr);
    delete adapter;
    m_adapters.erase(it);
}

void AlarmMonitor::engineAppended(int iNodeAttrKey)
{
    // Hosts added later and the host of single-host mode are watched like the first ones.
    if (share::engineBox)
        watchEngine(share::engineBox->getEngine(iNodeAttrKey));
}

void AlarmMonitor::engineDelete(int iNodeAttrKey)
{
    const Engine* engine = share::engineBox ? share::engineBox->getEngine(iNodeAttrKey) : nullptr;
    if (!engine)
        return;
    for (auto it = m_adapters.begin(); it != m_adapters.end();) {
        if (it.key().first == engine)
            dropWatch(it++, true);
        else
            ++it;
    }
}

void AlarmMonitor::socketConnected(int index)
{
    // Devices come and go through the device database's notices.
    Q_UNUSED(index);
}

void AlarmMonitor::socketDisconnected(int index)
{
    Q_UNUSED(index);
}

void AlarmMonitor::deviceAppended(QString sClassName, int iTag, int iBaseTag)
{
    DeviceDb* db = qobject_cast<DeviceDb*>(sender());
    Engine* engine = db ? qobject_cast<Engine*>(db->parent()) : nullptr;
    if (!engine)
        return;
    QString name;
    if (!DeviceDb::makeUpDeviceName(name, sClassName, iTag, iBaseTag))
        return;
    Device* device = db->findDevice(name);
    if (!device)
        return;
    const DeviceClass* cls =
        share::classDb ? share::classDb->deviceClassMap.value(sClassName, nullptr) : nullptr;
    if (!cls)
        return;

    Adapter* adapter = nullptr;
    for (const ParamClass* pc : cls->paramClasses) {
        if (!pc || pc->alarmScript.isEmpty())
            continue;
        if (!adapter) {
            adapter = device->createAdapter(this);
            // Seeded per watched device only: the periods come from nowhere else, and a node of a
            // few hundred devices, most without alarms, paid a seeding and a clock read for each.
            m_random.seed(m_seedSource ? m_seedSource() : quint32(QTime::currentTime().msecsSinceStartOfDay()));
        }
        // Every element of an array is read and watched under its own name.
        const int dim = pc->dim > 1 ? pc->dim : 1;
        for (int i = 0; i < dim; ++i) {
            const QString element = dim == 1 ? pc->name : QStringLiteral("%1_%2").arg(pc->name).arg(i);
            const int index = db->completeAgent(adapter, element, -1, nullptr);
            db->readQuery(adapter, index, 1, false);
            adapter->setAutoreadPeriod(index, int(m_random.generate() % 30u) + 31);
        }
    }
    if (!adapter)
        return;

    const AdapterKey key(engine, name);
    auto old = m_adapters.find(key);
    if (old != m_adapters.end())
        dropWatch(old, true);
    m_adapters.insert(key, Watch{adapter, device});
    connect(device, &Device::signalParamHasRead, this, &AlarmMonitor::slotParamHasRead, Qt::UniqueConnection);
    connect(device, &QObject::destroyed, this, &AlarmMonitor::slotDeviceDestroyed, Qt::UniqueConnection);
}

void AlarmMonitor::deviceDeleted(QString sDevName)
{
    DeviceDb* db = qobject_cast<DeviceDb*>(sender());
    Engine* engine = db ? qobject_cast<Engine*>(db->parent()) : nullptr;
    if (!engine)
        return;
    auto it = m_adapters.find(AdapterKey(engine, sDevName));
    if (it != m_adapters.end())
        dropWatch(it, true);
}

void AlarmMonitor::slotDeviceDestroyed(QObject* device)
{
    Q_UNUSED(device);
    // Devices deleted without a notice (with their database or engine): their QPointers are clear.
    for (auto it = m_adapters.begin(); it != m_adapters.end();) {
        if (it.value().device.isNull())
            dropWatch(it++, false);
        else
            ++it;
    }
}

void AlarmMonitor::slotParamHasRead(int iParamIndex, int iDeviceIndex, int iEngineIndex,
                                    const ParamCore* pcore)
{
    Q_UNUSED(iParamIndex);
    Q_UNUSED(iDeviceIndex);
    Q_UNUSED(iEngineIndex);
    if (!pcore || !pcore->isAlarmType())
        return;
    const Device* device = qobject_cast<const Device*>(sender());
    const DeviceDb* db = device ? qobject_cast<const DeviceDb*>(device->parent()) : nullptr;
    if (!db || !qobject_cast<const Engine*>(db->parent()))
        return;

    // Nothing is set aside or counted in the usual case: no lookup per value then.
    ScriptCache* cache = ScriptCache::of(share::scriptEngine);
    RunawayScripts* runaways = cache ? cache->runaways() : nullptr;
    const ParamClass* record = nullptr;
    if (runaways && !runaways->isEmpty()) {
        record = classRecordOf(device, paramOf(device, pcore));
        if (record && runaways->isSetAside(record, RunawayScripts::AlarmScript)) {
            // A device that came after the set-aside (another host, a reconnect) reads unknown too.
            setUnknown(paramOf(device, pcore));
            return;
        }
    }

    int level = Vexo::NORM;
    Outcome outcome = Known;
    switch (pcore->type) {
    case Vexo::UINT:
        outcome = evaluateAlarm<uint>(device, pcore, pcore->readValue, &level);
        break;
    case Vexo::INT:
        outcome = evaluateAlarm<int>(device, pcore, ParamCore::getValueAsInt(pcore->readValue), &level);
        break;
    case Vexo::ASCIIZ: {
        outcome = evaluateAlarm<QString>(device, pcore, utils::asciizToText(pcore->readBytes), &level);
        break;
    }
    default:
        break;
    }
    if (outcome == Stopped) {
        // The line says the level is unknown: so it is, from this stop on.
        setUnknown(paramOf(device, pcore));
        scriptStopped(device, paramOf(device, pcore),
                      record ? record : classRecordOf(device, paramOf(device, pcore)));
        return;
    }
    // The script ended by itself: a stop before it no longer counts towards setting it aside.
    if (record)
        runaways->noteEnded(record, RunawayScripts::AlarmScript, paramOf(device, pcore));
    // A failed evaluation leaves the level as it was: no change, no alarm, no actions.
    if (outcome != Known || level == pcore->alarmState)
        return;
    Param* param = paramOf(device, pcore);
    if (!param)
        return;
    const int previous = param->alarmState;
    param->alarmState = level;
    emit paramStateChanged(param, level, previous);
}

void AlarmMonitor::setUnknown(Param* param)
{
    if (!param || param->alarmState == unknownLevel)
        return;
    const int previous = param->alarmState;
    param->alarmState = unknownLevel;
    emit paramStateChanged(param, unknownLevel, previous);
}

void AlarmMonitor::scriptStopped(const Device* device, const Param* param, const ParamClass* record)
{
    // Without its class record the script cannot be told apart; it is then only stopped each time.
    ScriptCache* cache = ScriptCache::of(share::scriptEngine);
    RunawayScripts* runaways = cache ? cache->runaways() : nullptr;
    if (!record || !runaways || !runaways->countStop(record, RunawayScripts::AlarmScript, param))
        return;
    if (share::pLog)
        share::pLog->addError(tr("[AlarmMonitor] Alarm script of param '%1' of class '%2' was stopped %3 times "
                                 "in a row and is set aside until the classes are loaded again; its level "
                                 "is unknown. Script: %4")
                                  .arg(record->name, device->m_sClassName)
                                  .arg(stopsToSetAside)
                                  .arg(record->alarmScript));

    // No parameter of the record keeps a level its script no longer gives, on any host.
    const QString className = device->m_sClassName;
    QList<QPointer<Param>> known;
    for (const Watch& watch : qAsConst(m_adapters)) {
        const Device* d = qobject_cast<const Device*>(watch.device.data());
        if (!d || d->m_sClassName != className)
            continue;
        for (Param* p : d->m_listParams) {
            if (p && p->alarmState != unknownLevel && classRecordOf(d, p) == record)
                known.append(p);
        }
    }
    // A receiver may delete a device on the way (a terminal it opens): guarded pointers.
    for (const QPointer<Param>& p : qAsConst(known))
        setUnknown(p.data());
}
