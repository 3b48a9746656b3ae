#include "device.h"

#include "abstractlog.h"
#include "adapter.h"
#include "classdb.h"
#include "devicedb.h"
#include "deviceclass.h"
#include "param.h"
#include "paramcore.h"
#include "paramclass.h"
#include "share.h"
#include "utils.h"
#include "virtualdeps.h"
#include "writeitem.h"

#include <QCoreApplication>
#include <QVector>

#include <algorithm>

int Device::m_iTicketId = 0;

namespace
{

const int kMaxTicketId = 999999;

void logError(const QString& text)
{
    if (share::pLog)
        share::pLog->addError(text);
}

inline QString trLog(const char* text)
{
    return QCoreApplication::translate("AbstractLog", text);
}

inline bool isNumeric(Vexo::ParamType type)
{
    return type == Vexo::UINT || type == Vexo::INT || type == Vexo::FLOAT;
}

} // namespace

Device::Device(int deviceIndex, int generation, QObject* parent)
    : DbEntity(parent), m_pWriteItems(nullptr), m_iOwnerNumber(0), m_iDeviceIndex(deviceIndex),
      m_iGeneration(generation), m_bQueuedForRead(false), m_bQueuedForVirtualRead(false), m_bPopulated(false),
      m_protocolType(Vexo::PROTOCOL_UNDEFINED)
{
    // Named at run time so that queued connections and signal spies can carry the value part.
    static const bool registered = [] {
        qRegisterMetaType<const ParamCore*>("const ParamCore*");
        qRegisterMetaType<ParamCore*>("ParamCore*");
        return true;
    }();
    Q_UNUSED(registered);
}

Device::~Device()
{
    m_readList.clear();
    m_virtualReadList.clear();
    if (m_pWriteItems) {
        qDeleteAll(*m_pWriteItems);
        delete m_pWriteItems;
        m_pWriteItems = nullptr;
    }
}

DeviceDb* Device::deviceDb() const
{
    return qobject_cast<DeviceDb*>(parent());
}

Param* Device::getParam(int index) const
{
    return index >= 0 && index < m_listParams.size() ? m_listParams.at(index) : nullptr;
}

Param* Device::getParam(const QString& name) const
{
    return m_mapParams.value(name, nullptr);
}

Param* Device::getParamByCode(int code) const
{
    return code >= 0 && code < m_listParamsByCode.size() ? m_listParamsByCode.at(code) : nullptr;
}

static void copyCommon(Param* p, const ParamClass* pc)
{
    p->access = pc->access;
    p->type = pc->type;
    p->snmpType = pc->snmpType;
    p->hasDefValue = pc->hasDefValue;
    if (pc->hasDefValue) {
        if (isNumeric(pc->type))
            p->defValue = quint32(pc->defValue);
        else
            p->defBytes = pc->defBytes;
    }
    if (isNumeric(pc->type)) {
        p->hasMinValue = pc->hasMinValue;
        if (pc->hasMinValue)
            p->minValue = quint32(pc->minValue);
        p->hasMaxValue = pc->hasMaxValue;
        if (pc->hasMaxValue)
            p->maxValue = quint32(pc->maxValue);
    }
}

bool Device::populateDevice()
{
    // A second run would duplicate every parameter.
    if (m_bPopulated)
        return true;

    ClassDb* db = share::classDb;
    if (db == nullptr || !db->deviceClassMap.contains(m_sClassName)) {
        logError(tr("[populateDevice()] Device class '%1' is not found in class database").arg(m_sClassName));
        return false;
    }
    DeviceClass* cls = db->deviceClassMap.value(m_sClassName);
    if (cls == nullptr) {
        logError(tr("[populateDevice()] Device class '%1' is NULL in class database").arg(m_sClassName));
        return false;
    }

    m_sClassInterface = cls->interfaceName;

    auto file = [this](Param* p) {
        p->m_iInDeviceIndex = int(m_listParams.size());
        m_listParams.append(p);
        m_mapParams.insert(p->m_sName, p);
    };

    for (ParamClass* pc : qAsConst(cls->paramClasses)) {
        if (pc == nullptr)
            continue;
        const int dim = pc->dim > 1 ? pc->dim : 1;

        Param* p = new Param(this);
        p->m_sClassName = pc->name;
        p->oid = pc->oid;
        if (!pc->info.isEmpty())
            p->info = pc->info;
        if (!pc->baseName.isEmpty()) {
            p->m_sBaseName = pc->baseName;
            p->m_iBit = pc->bit;
        }
        copyCommon(p, pc);
        if (pc->isVirtual) {
            p->m_bVirtual = true;
            p->m_bPlaceholder = pc->isPlaceholder;
            if (!pc->script.isEmpty())
                p->m_sScript = pc->script;
            if (!pc->args.isEmpty())
                p->m_mapArgs = pc->args;
            p->setState(DbEntity::Coded);
        }
        p->alarmScript = pc->alarmScript;
        p->m_iArraySize = dim;
        if (dim == 1) {
            p->m_sName = pc->name;
            p->name = pc->name;
            if (!pc->humanName.isEmpty())
                p->humanName = pc->humanName;
        } else {
            p->m_sName = QStringLiteral("%1_0").arg(pc->name);
            // Array elements carry their entity name too, so that a lookup by the name of a
            // ParamCore (the alarm monitor's) finds them.
            p->name = p->m_sName;
            if (!pc->humanName.isEmpty())
                p->humanName = QStringLiteral("%1[0]").arg(pc->humanName);
        }
        p->copyFixedValues(pc);
        file(p);

        if (dim < 2)
            continue;

        bool oidOk = false;
        QString prefix;
        int counter = 0;
        if (!pc->oid.isEmpty()) {
            QVector<int> parts;
            oidOk = utils::dotStringToIntList(pc->oid, parts);
            if (!oidOk) {
                logError(tr("[DeviceDb::populateDevice()] Incorrect OID '%1' for %2:%3")
                             .arg(pc->oid, m_sName, pc->name));
            } else {
                counter = parts.last();
                parts.removeLast();
                prefix = utils::intListToOidString(parts, 0);
            }
        }

        for (int i = 1; i < dim; ++i) {
            Param* e = new Param(this);
            e->m_sClassName = pc->name;
            e->m_iArraySize = 0;
            e->m_iArrayIndex = i;
            if (!pc->info.isEmpty())
                e->info = pc->info;
            if (!pc->baseName.isEmpty()) {
                e->m_sBaseName = pc->baseName;
                e->m_iBit = pc->bit + i;
            }
            if (oidOk) {
                ++counter;
                e->oid = prefix.isEmpty() ? QString::number(counter)
                                          : QStringLiteral("%1.%2").arg(prefix).arg(counter);
            }
            copyCommon(e, pc);
            // Every element is watched under its own name: line 3 raises its own alarm.
            e->alarmScript = pc->alarmScript;
            e->m_sName = QStringLiteral("%1_%2").arg(pc->name).arg(i);
            e->name = e->m_sName;
            if (!pc->humanName.isEmpty())
                e->humanName = QStringLiteral("%1[%2]").arg(pc->humanName).arg(i);
            e->copyFixedValues(pc);
            file(e);
        }
    }

    // Set before the protocol completion: the device database's code operations that it calls
    // populate on demand, and must find this device populated rather than start again.
    m_bPopulated = true;

    switch (m_protocolType) {
    case Vexo::PROTOCOL_JSON:
        m_sPortType = m_sInterface;
        m_iOwnerNumber = 0;
        break;
    case Vexo::PROTOCOL_SNMP: {
        DeviceDb* ddb = deviceDb();
        // Parameter codes are filed through the device code; one that was refused has none. The
        // code is one no other device holds: an index would be given again after a removal and
        // send a living device's answers to the newcomer.
        const int code = !ddb ? -1 : (m_iCode > 0 ? m_iCode : ddb->freeDeviceCode());
        const bool coded = code > 0 && ddb->setDeviceCode(m_sName, code) == this;
        for (Param* p : qAsConst(m_listParams)) {
            if (!m_sInterface.isEmpty() && !p->oid.isEmpty())
                p->oid = QStringLiteral("%1.%2").arg(p->oid, m_sInterface);
            if (coded && p->m_iArraySize > 0)
                ddb->setParamCode(m_iCode, p->m_sName, p->m_iInDeviceIndex);
            if (ddb && !p->oid.isEmpty())
                ddb->addDevPrmReference(p->oid, this, p);
        }
        break;
    }
    default:
        break;
    }

    return devicePostProcessing();
}

bool Device::devicePostProcessing()
{
    bool result = true;

    for (Param* p : qAsConst(m_listParams)) {
        if (!p->m_sBaseName.isEmpty()) {
            Param* base = m_mapParams.value(p->m_sBaseName, nullptr);
            if (base && !Param::isWordBit(p->m_iBit)) {
                // Linking it would shift by a bit the 32-bit word does not have.
                const QString t = tr("Bit %1 of param '%2' is outside the word of '%3'. ")
                                      .arg(p->m_iBit)
                                      .arg(p->m_sName, p->m_sBaseName);
                logError(trLog("[devicePostProcessing()] %1").arg(t));
                result = false;
                p->m_bConsistent = false;
                p->m_sProblem += t;
            } else if (base) {
                p->m_pBaseParam = base;
                base->m_vBitChildren.append(p);
            } else {
                const QString t = tr("Can't find base name param: %1. ").arg(p->m_sBaseName);
                logError(trLog("[devicePostProcessing()] %1").arg(t));
                result = false;
                p->m_bConsistent = false;
                p->m_sProblem += t;
            }
        }
        p->variantTexts.clear();
        for (quint32 v : qAsConst(p->variants)) {
            auto it = p->valueNames.constFind(v);
            p->variantTexts.append(it != p->valueNames.constEnd() ? it.value() : QString::number(qint32(v)));
        }
    }

    for (Param* p : qAsConst(m_listParams)) {
        if (!p->m_bVirtual)
            continue;
        int k = 0;
        for (auto it = p->m_mapArgs.constBegin(); it != p->m_mapArgs.constEnd(); ++it) {
            const QString& argName = it.value();
            auto found = m_mapParams.constFind(argName);
            if (found == m_mapParams.constEnd()) {
                logError(trLog("Can't find script argument '%1' for virtual param '%2' in device '%3'")
                             .arg(argName, p->m_sName, m_sName));
                result = false;
                p->m_listArgs.append(nullptr); // its place in the call stays, without a value
            } else if (found.value() == nullptr) {
                logError(trLog("Null script argument '%1' for virtual param '%2' in device '%3'")
                             .arg(argName, p->m_sName, m_sName));
                result = false;
                p->m_listArgs.append(nullptr);
            } else {
                Param* arg = found.value();
                p->m_listArgs.append(arg);
                VirtualDeps* link = new VirtualDeps(this);
                link->m_pVirtualParam = p;
                link->m_iArgIndex = k++;
                arg->m_listVirtualDeps.append(link);
            }
        }
        if (k > 0)
            p->m_checkArray.resize(k);
        p->m_iArgCount = k;
    }

    return result;
}

Adapter* Device::createAdapter(QObject* parent)
{
    Adapter* adapter = new Adapter(m_sName, parent);
    if (!m_bPopulated)
        populateDevice();
    for (Param* p : qAsConst(m_listParams))
        adapter->createAgent(p->m_sName, p->m_iInDeviceIndex);
    adapter->m_iDeviceIndex = m_iDeviceIndex;
    adapter->m_iGeneration = m_iGeneration;
    connect(adapter, &Adapter::signalSetAutoreadPeriod, this, &Device::slotSetAutoreadPeriod);
    connect(adapter, &Adapter::signalDeleteTickets, this, &Device::slotDeleteTickets);
    return adapter;
}

void Device::appendParamToReadQueryParamList(Param* param, int count)
{
    if (param && param->m_iOutstandingReads < count) {
        param->m_iOutstandingReads = count;
        m_readList.append(param);
    }
}

void Device::appendParamToReadQueryVirtualParamList(Param* param, int count)
{
    if (param && param->m_iOutstandingReads < count) {
        param->m_iOutstandingReads = count;
        m_virtualReadList.append(param);
    }
}

void Device::appendWriteItem(WriteItem* item)
{
    if (m_pWriteItems == nullptr)
        m_pWriteItems = new QList<WriteItem*>;
    m_pWriteItems->append(item);
}

int Device::getTicketId()
{
    // After the counter wraps, ids that live tickets still carry are stepped over, so that two
    // holders never share one id (deleting one's tickets would delete the other's).
    int id = m_iTicketId;
    for (int tries = 0; tries <= kMaxTicketId && Ticket::isIdInUse(id); ++tries)
        id = id >= kMaxTicketId ? 0 : id + 1;
    m_iTicketId = id + 1;
    if (m_iTicketId > kMaxTicketId)
        m_iTicketId = 0;
    return id;
}

void Device::setExtParams(int code, Param* param)
{
    if (code < 0)
        return;
    while (m_listParamsByCode.size() <= code)
        m_listParamsByCode.append(nullptr);
    m_listParamsByCode[code] = param;
}

void Device::paramTicketsChanged(Param* param)
{
    if (param == nullptr)
        return;
    const bool has = param->ticketCount() > 0;
    auto byIndex = [](const Param* a, const Param* b) { return a->m_iInDeviceIndex < b->m_iInDeviceIndex; };
    auto it = std::lower_bound(m_vAutoReadParams.begin(), m_vAutoReadParams.end(), param, byIndex);
    const bool listed = it != m_vAutoReadParams.end() && *it == param;
    if (has && !listed)
        m_vAutoReadParams.insert(it, param);
    else if (!has && listed)
        m_vAutoReadParams.erase(it);
}

void Device::sendParamHasReadSignal(Param* param)
{
    if (param == nullptr)
        return;
    emit signalParamHasRead(param->m_iInDeviceIndex, m_iDeviceIndex, 0, param);
    param->sendHasReadSignal();

    for (int i = 0; i < param->m_vBitChildren.size(); ++i) {
        Param* child = param->m_vBitChildren.at(i);
        emit signalParamHasRead(child->m_iInDeviceIndex, m_iDeviceIndex, 0, child);
        child->sendHasReadSignal();
    }

    evaluateVirtualDependents(param);
}

void Device::evaluateVirtualDependents(Param* param)
{
    for (int i = 0; i < param->m_listVirtualDeps.size(); ++i) {
        VirtualDeps* link = param->m_listVirtualDeps.at(i);
        Param* vp = link ? link->m_pVirtualParam : nullptr;
        // Evaluated for its auto-read tickets, or for an explicit read that is still unanswered.
        if (vp == nullptr || (vp->ticketCount() == 0 && !vp->m_bReadAsked))
            continue;
        if (!vp->checkVirtualDeps(link->m_iArgIndex))
            continue;
        // On failure the check array stays full: the next argument to arrive tries again.
        if (!vp->scriptEval())
            continue;
        vp->m_checkArray.init();
        vp->m_bReadAsked = false;
        emit signalParamHasRead(vp->m_iInDeviceIndex, m_iDeviceIndex, 0, vp);
    }
}

void Device::sendAboutToParamWriteSignal(Param* param)
{
    if (param == nullptr)
        return;
    emit signalAboutToParamWrite(param->m_iInDeviceIndex, m_iDeviceIndex, 0, param);
    param->sendAboutToWriteSignal();
}

void Device::sendNotifyMessageSignal(Param* param, DbEntity::NotifyMessage msg)
{
    emit signalNotifyMessage(param ? param->m_iInDeviceIndex : -1, m_iDeviceIndex, 0, msg);
}

void Device::slotSetAutoreadPeriod(int iAgentIndex, int& iTicketId, int iPeriodSec)
{
    Param* p = getParam(iAgentIndex);
    if (p == nullptr)
        return;
    if (iTicketId < 0)
        iTicketId = getTicketId();
    p->editTicket(iTicketId, iPeriodSec);
}

void Device::slotDeleteTickets(int& iTicketId)
{
    for (Param* p : qAsConst(m_listParams))
        if (p)
            p->deleteTicket(iTicketId);
}
