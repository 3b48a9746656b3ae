#include "devicedb.h"

#include <QDateTime>
#include <QFileInfo>

#include "abstractlog.h"
#include "adapter.h"
#include "agent.h"
#include "asciiz.h"
#include "classdb.h"
#include "devprm.h"
#include "device.h"
#include "deviceclass.h"
#include "enginebroker.h"
#include "nodeattr.h"
#include "param.h"
#include "rootcommandparser.h"
#include "selecteddeviceitem.h"
#include "share.h"
#include "transferbounds.h"
#include "typechanger.h"
#include "utils.h"
#include "writeitem.h"

#include <QTimer>

#include <algorithm>
#include <utility>
#include <climits>

namespace
{

// A text value's bytes: the one code page of text values, UTF-8 for file names and the rest.
QByteArray textBytes(const Param* param, const QString& text)
{
    return param->type == Vexo::ASCIIZ ? utils::textToAsciiz(text) : utils::fileNameToBytes(text);
}

// Low 16 bits of a device code: page (low byte) and slot (high byte) of the code table.
inline int slotIndexOf(int code)
{
    return code & 0xFFFF;
}

DeviceClass* deviceClassOf(const QString& className)
{
    if (!share::classDb)
        return nullptr;
    return share::classDb->deviceClassMap.value(className, nullptr);
}

// At least two upper-case hex digits, a '-' before those of a negative tag. Written in place:
// a terminal looks up hundreds of names when it binds to a node.
void appendHexTag(QString& out, int v)
{
    const qint64 w = v;
    quint64 rest = quint64(w < 0 ? -w : w);
    char digits[16];
    int n = 0;
    do {
        digits[n++] = "0123456789ABCDEF"[rest & 0xF];
        rest >>= 4;
    } while (rest);
    if (n < 2)
        digits[n++] = '0';
    if (w < 0)
        out += QLatin1Char('-');
    while (n > 0)
        out += QLatin1Char(digits[--n]);
}

} // namespace

DeviceDb::DeviceDb(NodeAttr* node, QObject* parent)
    : QObject(parent), m_pNode(node), m_iGeneration(0), m_pLastReadQuery(nullptr), m_iSchedulerGroup(-1),
      m_iBlockingTerminal(-1), m_pBlockTimer(new QTimer(this)), m_iBlockTimeoutUnitMs(1000),
      m_iSchedulerMode(0), m_iServerAbsentTime(0), m_iServerAbsentLimit(180000), m_iSystemGroup(-1),
      m_iTrackedReferences(0)
{
    std::fill(std::begin(m_codeTable), std::end(m_codeTable), nullptr);
    m_pBlockTimer->setSingleShot(true);
    connect(m_pBlockTimer, &QTimer::timeout, this, &DeviceDb::slotBlockTimeout);
    // Works without a log as well: the groups are then taken when a log first appears.
    systemGroup();
    schedulerGroup();
    createServiceDevice();
}

DeviceDb::~DeviceDb()
{
    m_pBlockTimer->stop();
    m_readQueryDevices.clear();
    m_readQueryVirtualDevices.clear();
    m_writeQueryDevices.clear();
    m_pLastReadQuery = nullptr;
    m_lsBlockedParams.clear();
    // Devices go first, while the database is still whole (removed ones waiting for deferred
    // deletion are children as well).
    const QList<Device*> children = findChildren<Device*>(QString(), Qt::FindDirectChildrenOnly);
    m_lsDevices.clear();
    m_mapDevices.clear();
    qDeleteAll(children);
    for (Code0*& page : m_codeTable) {
        delete page;
        page = nullptr;
    }
    qDeleteAll(m_vSelectedDevices);
    m_vSelectedDevices.clear();
    qDeleteAll(m_mapReferences);
    m_mapReferences.clear();
}

// ---------------------------------------------------------------------------------------------
// logging helpers

int DeviceDb::systemGroup()
{
    if (m_iSystemGroup < 0 && share::pLog)
        m_iSystemGroup = share::pLog->getGroupIndex(QStringLiteral("System Device"));
    return m_iSystemGroup;
}

int DeviceDb::schedulerGroup()
{
    if (m_iSchedulerGroup < 0 && share::pLog)
        m_iSchedulerGroup = share::pLog->getGroupIndex(QStringLiteral("Scheduler Blocking"));
    return m_iSchedulerGroup;
}

void DeviceDb::debugLine(int group, const QString& text)
{
    if (share::pLog)
        share::pLog->addDebugMessage(group, text);
}

void DeviceDb::errorLine(const QString& text)
{
    if (share::pLog)
        share::pLog->addError(text);
}

bool DeviceDb::roomForDevice(int count)
{
    if (count < transfer::kMaxHostDevices)
        return true;
    if (!m_bDeviceBoundSaid) {
        m_bDeviceBoundSaid = true;
        errorLine(tr("[DeviceDb] Host %1 announces more than %2 devices: the rest are dropped")
                      .arg(m_pNode ? m_pNode->url() : QString())
                      .arg(transfer::kMaxHostDevices));
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// creating and naming devices

bool DeviceDb::makeUpDeviceName(QString& out, const QString& className, int tag, int baseTag)
{
    QString name;
    name.reserve(className.size() + 21);
    name += className;
    name += QLatin1Char('_');
    appendHexTag(name, baseTag);
    appendHexTag(name, tag);
    out = std::move(name);
    return true;
}

Device* DeviceDb::createEmptyDevice(const QString& className, int tag, int baseTag, int devCode)
{
    if (className.isEmpty()) {
        errorLine(tr("[DeviceDb::createEmptyDevice()] Device class name is empty."));
        return nullptr;
    }
    if (!share::classDb || !share::classDb->deviceClassMap.contains(className)) {
        errorLine(tr("[DeviceDb::createEmptyDevice()] Device class '%1' not found.").arg(className));
        return nullptr;
    }
    QString name;
    makeUpDeviceName(name, className, tag, baseTag);
    if (Device* existing = m_mapDevices.value(name, nullptr)) {
        errorLine(tr("[DeviceDb::createEmptyDevice()] Device '%1' already exists.").arg(existing->m_sName));
        return nullptr;
    }
    if (!roomForDevice(int(m_lsDevices.size())))
        return nullptr;
    Device* device = new Device(m_lsDevices.size(), m_iGeneration, this);
    device->m_sName = name;
    device->m_sClassName = className;
    device->m_iTag = tag;
    device->m_iBaseTag = baseTag;
    m_mapDevices.insert(name, device);
    m_lsDevices.append(device);
    if (devCode >= 0)
        setDeviceCode(name, devCode);
    return device;
}

Device* DeviceDb::addDevice(const QString& className, int tag, int baseTag, int devCode,
                            Vexo::ProtocolType type, const QString& iface)
{
    if (!share::classDb || !share::classDb->deviceClassMap.contains(className))
        return nullptr;
    Device* device = createEmptyDevice(className, tag, baseTag, devCode);
    if (!device)
        return nullptr;
    device->m_protocolType = type;
    device->m_sInterface = iface;
    device->m_bPopulated = false;
    emit signalDeviceAppended(className, tag, baseTag);
    return device;
}

// ---------------------------------------------------------------------------------------------
// finding devices

Device* DeviceDb::findDevice(const QString& devName) const
{
    return m_mapDevices.value(devName, nullptr);
}

Device* DeviceDb::findDevice(const QString& className, int tag, int baseTag) const
{
    QString name;
    makeUpDeviceName(name, className, tag, baseTag);
    return findDevice(name);
}

// An empty class name or a negative tag matches any.
static bool isOfKind(const Device* d, const QString& className, int tag, int baseTag)
{
    return (className.isEmpty() || d->m_sClassName == className) && (tag < 0 || d->m_iTag == tag)
           && (baseTag < 0 || d->m_iBaseTag == baseTag);
}

int DeviceDb::findDevices(const QString& className, int tag, int baseTag, QList<Device*>& out) const
{
    for (Device* d : m_lsDevices) {
        if (!isOfKind(d, className, tag, baseTag))
            continue;
        out.append(d);
    }
    return int(out.size());
}

Device* DeviceDb::deviceAt(int index) const
{
    if (index < 0 || index >= m_lsDevices.size())
        return nullptr;
    return m_lsDevices.at(index);
}

bool DeviceDb::populated(Device* device)
{
    if (!device)
        return false;
    if (!device->m_bPopulated)
        device->populateDevice();
    return true;
}

Device* DeviceDb::getDevice(Adapter* adapter)
{
    if (!adapter)
        return nullptr;
    Device* device = nullptr;
    if (adapter->m_iGeneration == m_iGeneration)
        device = deviceAt(adapter->m_iDeviceIndex);
    if (!device) {
        for (int i = 0; i < m_lsDevices.size(); ++i) {
            Device* d = m_lsDevices.at(i);
            if (d->m_sName == adapter->m_sDeviceName) {
                d->m_iDeviceIndex = i;
                d->m_iGeneration = m_iGeneration;
                adapter->m_iDeviceIndex = i;
                adapter->m_iGeneration = m_iGeneration;
                device = d;
                break;
            }
        }
    }
    if (!device)
        return nullptr;
    populated(device);
    return device;
}

// ---------------------------------------------------------------------------------------------
// finding parameters

int DeviceDb::completeAgent(Adapter* adapter, const QString& paramName, int tag, void* customData)
{
    Device* device = getDevice(adapter);
    if (!device)
        return -1;
    Agent* agent = adapter->findAgent(paramName);
    if (!agent)
        return -1;
    adapter->setAgentTag(agent, tag);
    agent->m_pCustomData = customData;
    return agent->m_iAgentIndex;
}

Param* DeviceDb::getParam(const QString& devName, const QString& paramName)
{
    Device* device = findDevice(devName);
    if (!populated(device))
        return nullptr;
    return device->getParam(paramName);
}

Param* DeviceDb::getParam(const QString& className, int tag, int baseTag, const QString& ownerType,
                          int ownerNumber, const QString& paramName, const QString& classInterface)
{
    for (Device* d : m_lsDevices) {
        if (!isOfKind(d, className, tag, baseTag))
            continue;
        if (!classInterface.isEmpty()) {
            DeviceClass* cls = deviceClassOf(d->m_sClassName);
            if (!cls || cls->interfaceName != classInterface)
                continue;
        }
        if (!ownerType.isEmpty() && d->m_sOwnerType != ownerType)
            continue;
        if (ownerNumber >= 0 && d->m_iOwnerNumber != ownerNumber)
            continue;
        populated(d);
        return d->getParam(paramName);
    }
    return nullptr;
}

Param* DeviceDb::getParam(Adapter* adapter, int paramIndex)
{
    Device* device = getDevice(adapter);
    if (!device)
        return nullptr;
    return device->getParam(paramIndex);
}

const ParamCore* DeviceDb::getParamCore(const QString& devName, const QString& paramName)
{
    return getParam(devName, paramName);
}

const ParamCore* DeviceDb::getParamCore(Adapter* adapter, int paramIndex)
{
    return getParam(adapter, paramIndex);
}

Adapter* DeviceDb::findAdapterByReliableDeviceIndex(EngineBroker* broker, int deviceIndex)
{
    if (!broker)
        return nullptr;
    Adapter* adapter = broker->getAdapterInList(deviceIndex);
    if (adapter) {
        if (adapter->m_iGeneration == m_iGeneration)
            return adapter;
        broker->clearAdapterInList(adapter);
    }
    Device* device = deviceAt(deviceIndex);
    if (!device)
        return nullptr;
    populated(device);
    adapter = broker->getAdapterInMapAndCorrectList(device->m_sName, deviceIndex);
    if (adapter) {
        adapter->m_iDeviceIndex = deviceIndex;
        adapter->m_iGeneration = m_iGeneration;
    }
    return adapter;
}

Adapter* DeviceDb::findAdapterByUnreliableAdapterIndex(EngineBroker* broker, int& index,
                                                       const QString& devName)
{
    if (!broker)
        return nullptr;
    Adapter* adapter = broker->getAdapterInList(index);
    if (adapter && adapter->m_iGeneration == m_iGeneration)
        return adapter;
    Device* device = findDevice(devName);
    if (!device)
        return nullptr;
    populated(device);
    index = device->m_iDeviceIndex;
    adapter = broker->getAdapterInMapAndCorrectList(devName, index);
    if (adapter) {
        adapter->m_iDeviceIndex = index;
        adapter->m_iGeneration = m_iGeneration;
    }
    return adapter;
}

// ---------------------------------------------------------------------------------------------
// removing devices

void DeviceDb::removeDevice(const QString& devName)
{
    if (devName.isEmpty())
        return;
    Device* device = findDevice(devName);
    if (!device)
        return;
    detachDevice(device, devName);
}

bool DeviceDb::detachDevice(Device* device, const QString& devName)
{
    emit signalAboutToDeviceDelete(devName);
    // A receiver may have removed it already.
    if (m_mapDevices.value(devName, nullptr) != device)
        return false;
    removeDevPrmReference(device);
    removeDeviceFromContainers(device);
    forgetLastReadQuery(device);
    emit signalDeviceDelete(devName);
    device->deleteLater();
    return true;
}

void DeviceDb::forgetLastReadQuery(Device* device)
{
    bool blockedHere = false;
    for (Param* p : std::as_const(m_lsBlockedParams)) {
        if (p->parent() == device)
            blockedHere = true;
    }
    const bool lastHere = m_pLastReadQuery && m_pLastReadQuery->parent() == device;
    if (blockedHere && m_iSchedulerMode != SchedulerEnabled) {
        // Its answer can no longer be routed: end the block now instead of at its timeout.
        setSchedulerEnabled(true, QStringLiteral("device '%1' is removed").arg(device->m_sName));
        return;
    }
    if (blockedHere)
        clearBlockFlags();
    if (lastHere)
        m_pLastReadQuery = nullptr;
}

void DeviceDb::addDevPrmReference(const QString& oid, Device* device, Param* param)
{
    if (DevPrm* old = m_mapReferences.value(oid, nullptr)) {
        QHash<Device*, QStringList>::iterator it = m_deviceOids.find(old->m_pDevice);
        if (it != m_deviceOids.end() && it->removeOne(oid))
            --m_iTrackedReferences;
        delete old;
    }
    m_mapReferences.insert(oid, new DevPrm(device, param));
    m_deviceOids[device].append(oid);
    ++m_iTrackedReferences;
}

void DeviceDb::removeDevPrmReference(Device* device)
{
    const QStringList oids = m_deviceOids.take(device);
    m_iTrackedReferences -= int(oids.size());
    for (const QString& oid : oids) {
        QMap<QString, DevPrm*>::iterator it = m_mapReferences.find(oid);
        if (it != m_mapReferences.end() && it.value()->m_pDevice == device) {
            delete it.value();
            m_mapReferences.erase(it);
        }
    }
    // Records filed into the map directly are not tracked; find them the slow way.
    if (m_mapReferences.size() != m_iTrackedReferences)
        dropReferencesOf(device);
}

void DeviceDb::dropReferencesOf(Device* device)
{
    for (QMap<QString, DevPrm*>::iterator it = m_mapReferences.begin(); it != m_mapReferences.end();) {
        if (it.value()->m_pDevice == device) {
            delete it.value();
            it = m_mapReferences.erase(it);
        } else {
            ++it;
        }
    }
}

void DeviceDb::removeDeviceFromContainers(Device* device)
{
    if (!device)
        return;
    QMap<QString, Device*>::iterator mit = m_mapDevices.find(device->m_sName);
    if (mit != m_mapDevices.end() && mit.value() == device)
        m_mapDevices.erase(mit);

    int index = device->m_iDeviceIndex;
    if (index < 0 || index >= m_lsDevices.size() || m_lsDevices.at(index) != device)
        index = int(m_lsDevices.indexOf(device));
    if (index >= 0) {
        m_lsDevices.removeAt(index);
        // Out of the database: a pass that is walking it must not queue it again.
        device->m_iDeviceIndex = -1;
        // The generation moves with the shift, so that receivers of the delete signal already
        // see cached indexes as stale.
        ++m_iGeneration;
        for (int i = 0; i < m_lsDevices.size(); ++i) {
            m_lsDevices.at(i)->m_iDeviceIndex = i;
            m_lsDevices.at(i)->m_iGeneration = m_iGeneration;
        }
    }

    const QList<int> filed = m_deviceSlots.values(device);
    for (int s : filed) {
        Code0* page = m_codeTable[s & 0xFF];
        if (page && page->slot[s >> 8] == device)
            page->slot[s >> 8] = nullptr;
    }
    m_deviceSlots.remove(device);

    m_readQueryDevices.resetData(device);
    m_readQueryVirtualDevices.resetData(device);
    m_writeQueryDevices.resetData(device);
}

void DeviceDb::clearDevices()
{
    // A new connection may say again that its host announces too many.
    m_bDeviceBoundSaid = false;
    const QMap<QString, Device*> devices = m_mapDevices;
    for (QMap<QString, Device*>::const_iterator it = devices.cbegin(); it != devices.cend(); ++it) {
        Device* device = it.value();
        // The system device stays, also after a reset took its code.
        if (device->m_iCode == 0 || device->m_bSystem)
            continue;
        if (m_mapDevices.value(it.key(), nullptr) != device)
            continue; // a receiver removed it meanwhile
        detachDevice(device, it.key());
    }
}

// ---------------------------------------------------------------------------------------------
// device selection

void DeviceDb::clearSelectedDeviceList()
{
    qDeleteAll(m_vSelectedDevices);
    m_vSelectedDevices.clear();
}

void DeviceDb::addSelectedDevice(const AsciiZ& devName, int devCode)
{
    if (!roomForDevice(int(m_vSelectedDevices.size())))
        return;
    const int n = devName.length();
    if (n < 5) {
        errorLine(tr("[DeviceDb::addSelectedDevice()] Device name '%1' is too short.")
                      .arg(QString::fromLatin1(devName.data(), n)));
        return;
    }
    int len = 4;
    const unsigned long v = devName.toULong(n - 4, len, 16);
    SelectedDeviceItem* item = new SelectedDeviceItem;
    item->m_sClassName = QString::fromLatin1(devName.data(), n - 5);
    item->m_iTag = int(v & 0xFF);
    item->m_iBaseTag = int((v >> 8) & 0xFF);
    item->m_iDevCode = devCode;
    m_vSelectedDevices.append(item);
}

void DeviceDb::workUpSelectedDeviceList(Vexo::ProtocolType type, const QString& iface)
{
    // Receivers of signalDeviceAppended may change the selection; work on a copy.
    struct Entry {
        QString className;
        int tag, baseTag, code;
    };
    QVector<Entry> entries;
    entries.reserve(m_vSelectedDevices.size());
    for (SelectedDeviceItem* item : std::as_const(m_vSelectedDevices))
        entries.append({item->m_sClassName, item->m_iTag, item->m_iBaseTag, item->m_iDevCode});
    for (const Entry& e : std::as_const(entries)) {
        if (!findDevice(e.className, e.tag, e.baseTag))
            addDevice(e.className, e.tag, e.baseTag, e.code, type, iface);
    }
    emit signalSelectedDeviceListUpdated();
}

void DeviceDb::selectFromHostDb(SelectedDeviceItem* filter)
{
    clearSelectedDeviceList();
    for (Device* d : std::as_const(m_lsDevices)) {
        if (filter) {
            if (filter->m_sClassName != QLatin1String("*") && filter->m_sClassName != d->m_sClassName)
                continue;
            if (filter->m_iTag >= 0 && filter->m_iTag != d->m_iTag)
                continue;
            if (filter->m_iBaseTag >= 0 && filter->m_iBaseTag != d->m_iBaseTag)
                continue;
        }
        const QByteArray name = d->m_sName.toLatin1();
        addSelectedDevice(AsciiZ(name.constData()), d->m_iCode);
    }
}

// ---------------------------------------------------------------------------------------------
// codes

Device* DeviceDb::setDeviceCode(const QString& devName, int code)
{
    Device* device = findDevice(devName);
    if (!device)
        return nullptr;
    if (code < 0) {
        errorLine(tr("[DeviceDb::setDeviceCode()] Invalid code %1 for device '%2'.").arg(code).arg(devName));
        return nullptr;
    }
    const int s = slotIndexOf(code);
    Code0*& page = m_codeTable[s & 0xFF];
    Device* holder = page ? page->slot[s >> 8] : nullptr;
    if (holder && holder != device && holder->m_bSystem) {
        // The system device's slot carries the control channel; nobody else may take it.
        errorLine(tr("[DeviceDb::setDeviceCode()] Code %1 is the system device's; device '%2' is not coded.")
                      .arg(code)
                      .arg(devName));
        return nullptr;
    }
    device->m_iState = DbEntity::Coded;
    device->m_iCode = code;
    if (!page) {
        page = new Code0;
        std::fill(std::begin(page->slot), std::end(page->slot), nullptr);
    }
    if (holder != device) {
        if (holder)
            m_deviceSlots.remove(holder, s);
        page->slot[s >> 8] = device;
        m_deviceSlots.insert(device, s);
    }
    return device;
}

int DeviceDb::freeDeviceCode() const
{
    for (int code = 1; code <= 0xFFFF; ++code) {
        const Code0* page = m_codeTable[code & 0xFF];
        if (!page || !page->slot[code >> 8])
            return code;
    }
    return -1;
}

Device* DeviceDb::getDeviceByCode(int code)
{
    const int low = code < 0 ? code : (code & 0xFF);
    const int high = code < 0 ? code : ((code >> 8) & 0xFF);
    Code0* page = code < 0 ? nullptr : m_codeTable[low];
    if (!page) {
        errorLine(tr("[DeviceDb::getDevice()] Can't resolve Code0-class by code %1 (device code = %2)")
                      .arg(low)
                      .arg(code));
        return nullptr;
    }
    Device* device = page->slot[high];
    if (!device) {
        errorLine(tr("[DeviceDb::getDevice()] Can't resolve Device-class by code %1 (device code = %2)")
                      .arg(high)
                      .arg(code));
        return nullptr;
    }
    return device;
}

Param* DeviceDb::setParamCode(int devCode, const QString& paramName, int paramCode)
{
    Device* device = getDeviceByCode(devCode);
    if (!device)
        return nullptr;
    populated(device);
    Param* param = device->getParam(paramName);
    if (!param) {
        errorLine(tr("[DeviceDb::setParamCode()] Can't find prmName:%1 in param map").arg(paramName));
        return nullptr;
    }
    if (paramCode < 0 || paramCode >= PARAM_MAX_COUNT) {
        errorLine(tr("[DeviceDb::setParamCode()] %1:%2: the code %3 is outside the parameter codes 0 to %4; "
                     "the parameter stays without a code")
                      .arg(device->m_sName, paramName)
                      .arg(paramCode)
                      .arg(PARAM_MAX_COUNT - 1));
        return nullptr;
    }
    device->setExtParams(paramCode, param);
    param->m_iState = DbEntity::Coded;
    param->m_iCode = paramCode;
    param->m_iBaseCode = paramCode;
    Param* last = param;
    const int n = param->m_iArraySize;
    if (n > 1) {
        const qint64 lastCode = qint64(paramCode) + n - 1;
        if (lastCode >= PARAM_MAX_COUNT) {
            errorLine(tr("[DeviceDb::setParamCode()] %1:%2: the %3 elements from code %4 on end at %5, past the "
                         "last parameter code %6; the elements after the first stay without a code")
                          .arg(device->m_sName, paramName)
                          .arg(n)
                          .arg(paramCode)
                          .arg(lastCode)
                          .arg(PARAM_MAX_COUNT - 1));
            return nullptr;
        }
        for (int i = 1; i < n; ++i) {
            Param* e = device->getParam(param->m_iInDeviceIndex + i);
            if (!e)
                break;
            device->setExtParams(paramCode + i, e);
            e->m_iState = DbEntity::Coded;
            e->m_iCode = paramCode + i;
            e->m_iBaseCode = paramCode;
            last = e;
        }
    }
    return last;
}

QPair<Device*, Param*> DeviceDb::getParamByCode(int devCode, int paramCode)
{
    const QPair<Device*, Param*> none(nullptr, nullptr);
    Device* device = getDeviceByCode(devCode);
    if (!device)
        return none;
    populated(device);
    if (paramCode < 0 || paramCode >= PARAM_MAX_COUNT || paramCode >= device->m_listParamsByCode.size()) {
        errorLine(tr("[getParam()] %1 has no parameter with the code %2").arg(device->m_sName).arg(paramCode));
        return none;
    }
    Param* param = device->m_listParamsByCode.at(paramCode);
    if (!param) {
        errorLine(tr("[getParam()] Can't resolve Param-class by code %1").arg(paramCode));
        return none;
    }
    return qMakePair(device, param);
}

// ---------------------------------------------------------------------------------------------
// values from the protocols

Param* DeviceDb::setParamValue(int devCode, int paramCode, quint32 value)
{
    const QPair<Device*, Param*> dp = getParamByCode(devCode, paramCode);
    if (!dp.first || !dp.second)
        return nullptr;
    Param* p = dp.second;
    if (p->m_bSchedulerBlock) {
        p->m_bSchedulerBlock = false;
        setSchedulerEnabled(true, QStringLiteral("parametr '%1' is read").arg(p->m_sName));
    }
    p->setReadValue(value);
    dp.first->sendParamHasReadSignal(p);
    return p;
}

Param* DeviceDb::setParamStatValue(int devCode, int paramCode, quint32 value, quint32 sum,
                                   quint32 sumOfSquares, int count, quint32 min, quint32 max)
{
    const QPair<Device*, Param*> dp = getParamByCode(devCode, paramCode);
    if (!dp.first || !dp.second)
        return nullptr;
    Param* p = dp.second;
    if (p->m_bSchedulerBlock) {
        p->m_bSchedulerBlock = false;
        setSchedulerEnabled(true, QStringLiteral("parametr '%1' is read").arg(p->m_sName));
    }
    p->setReadStatValue(value, sum, sumOfSquares, count, min, max);
    dp.first->sendParamHasReadSignal(p);
    return p;
}

Param* DeviceDb::setParamStringValue(int devCode, int paramCode, const QByteArray& hexText)
{
    const QPair<Device*, Param*> dp = getParamByCode(devCode, paramCode);
    if (!dp.first || !dp.second)
        return nullptr;
    Param* p = dp.second;
    if (p->m_bSchedulerBlock) {
        p->m_bSchedulerBlock = false;
        setSchedulerEnabled(true, QStringLiteral("parametr '%1' is read").arg(p->m_sName));
    }
    if (p->m_bSystem) {
        QByteArray command;
        if (!utils::byteArrayHexDecoding(hexText, command, 0))
            errorLine(tr("Unrecognizing encoding string was received: '%1'")
                          .arg(utils::byteArrayToString(hexText, false, 0)));
        else
            systemDeviceMessageParsing(command);
    }
    // The command may have removed devices, this one too; deletion is deferred, so p still lives.
    if (!p->setReadStringValue(hexText))
        return nullptr;
    dp.first->sendParamHasReadSignal(p);
    return p;
}

Param* DeviceDb::sendVirtualParamValue(int deviceIndex, int paramIndex)
{
    Device* device = deviceAt(deviceIndex);
    if (!device)
        return nullptr;
    populated(device);
    Param* p = device->getParam(paramIndex);
    if (!p || !p->m_bVirtual)
        return nullptr;
    // A virtual parameter without arguments is never read from the host: this is its arrival.
    if (p->m_bSchedulerBlock) {
        p->m_bSchedulerBlock = false;
        setSchedulerEnabled(true, QStringLiteral("parametr '%1' is read").arg(p->m_sName));
    }
    device->sendParamHasReadSignal(p);
    return p;
}

// ---------------------------------------------------------------------------------------------
// notices from the protocols

Param* DeviceDb::notifyParam(int devCode, int paramCode, DbEntity::NotifyMessage msg)
{
    emit signalError(devCode, paramCode, msg);
    const QPair<Device*, Param*> dp = getParamByCode(devCode, paramCode);
    if (!dp.second)
        return nullptr;
    dp.second->notify(msg);
    return dp.second;
}

Device* DeviceDb::notifyDevice(int devCode, DbEntity::NotifyMessage msg)
{
    emit signalError(devCode, -1, msg);
    Device* device = getDeviceByCode(devCode);
    if (!device)
        return nullptr;
    device->notify(msg);
    return device;
}

void DeviceDb::notifyFileTransfer(const QString& fileName, qint64 size)
{
    emit signalNotifyFileTransfer(fileName, size);
}

void DeviceDb::fileWriteDropped(const QString& fileName)
{
    emit signalFileWriteDropped(fileName);
}

void DeviceDb::noteReceivedFile(const QString& name, const QString& path)
{
    const QFileInfo info(path);
    Receipt& r = m_receipts[name];
    r.serial = ++m_iReceiptSerial;
    r.path = path;
    r.size = info.size();
    r.modifiedMs = info.lastModified().toMSecsSinceEpoch();
}

QString DeviceDb::receivedFileSince(const QString& name, quint64 serial) const
{
    const auto it = m_receipts.constFind(name);
    if (it == m_receipts.cend() || it->serial <= serial)
        return QString();
    // Replaced since by a file of that name from another connection.
    const QFileInfo info(it->path);
    if (!info.exists() || info.size() != it->size || info.lastModified().toMSecsSinceEpoch() != it->modifiedMs)
        return QString();
    return it->path;
}

bool DeviceDb::setDeviceStateByName(const QString& devName, DbEntity::State state)
{
    Device* device = findDevice(devName);
    if (!device)
        return false;
    device->setState(state);
    return true;
}

bool DeviceDb::resetDevice(int devCode)
{
    Device* device = getDeviceByCode(devCode);
    if (!device)
        return false;
    device->setState(DbEntity::Reset);
    return true;
}

bool DeviceDb::resetDevicesByInterface(const QString& iface)
{
    bool any = false;
    for (Device* d : std::as_const(m_lsDevices)) {
        DeviceClass* cls = deviceClassOf(d->m_sClassName);
        if (cls && cls->interfaceName == iface) {
            d->reset(60000);
            any = true;
        }
    }
    return any;
}

void DeviceDb::resetAllDevices()
{
    for (Device* d : std::as_const(m_lsDevices))
        d->reset(60000);
}

int DeviceDb::checkLimitForServerAbsentTime(int tickMs)
{
    ++m_iServerAbsentTime;
    if (tickMs <= 0)
        return 0;
    if (m_iServerAbsentTime < m_iServerAbsentLimit / tickMs)
        return 0;
    return int(qMin<qint64>(qint64(m_iServerAbsentTime) * tickMs, INT_MAX));
}

// ---------------------------------------------------------------------------------------------
// read and write queries

bool DeviceDb::resolve(const QString& devName, const QString& paramName, Device*& device, Param*& param)
{
    device = findDevice(devName);
    if (!populated(device))
        return false;
    param = device->getParam(paramName);
    return param != nullptr;
}

bool DeviceDb::resolve(Adapter* adapter, int paramIndex, Device*& device, Param*& param)
{
    device = getDevice(adapter);
    if (!device)
        return false;
    param = device->getParam(paramIndex);
    return param != nullptr;
}

void DeviceDb::appendDeviceToReadQueryDeviceList(Device* device)
{
    if (!device || device->m_bQueuedForRead)
        return;
    m_readQueryDevices.append(device);
    device->m_bQueuedForRead = true;
}

void DeviceDb::appendDeviceToReadQueryVirtualDeviceList(Device* device)
{
    if (!device || device->m_bQueuedForVirtualRead)
        return;
    m_readQueryVirtualDevices.append(device);
    device->m_bQueuedForVirtualRead = true;
}

DeviceDb::QueryTarget DeviceDb::queryTarget(bool force, const QString& devName, const QString& paramName)
{
    QueryTarget t;
    if (takesQueries(force) && !resolve(devName, paramName, t.device, t.param))
        t.param = nullptr;
    return t;
}

DeviceDb::QueryTarget DeviceDb::queryTarget(bool force, Adapter* adapter, int paramIndex)
{
    QueryTarget t;
    if (takesQueries(force) && !resolve(adapter, paramIndex, t.device, t.param))
        t.param = nullptr;
    return t;
}

bool DeviceDb::queueRead(const QueryTarget& t, int count)
{
    if (!t)
        return false;
    m_pLastReadQuery = t.param;
    Param* target = t.param->correctForBaseParam();
    if (t.param->m_bVirtual) {
        appendDeviceToReadQueryVirtualDeviceList(t.device);
        t.device->appendParamToReadQueryVirtualParamList(target, count);
    } else {
        appendDeviceToReadQueryDeviceList(t.device);
        t.device->appendParamToReadQueryParamList(target, count);
    }
    return true;
}

bool DeviceDb::readQuery(const QString& devName, const QString& paramName, int count, bool force)
{
    return queueRead(queryTarget(force, devName, paramName), count);
}

bool DeviceDb::readQuery(Adapter* adapter, int paramIndex, int count, bool force)
{
    return queueRead(queryTarget(force, adapter, paramIndex), count);
}

void DeviceDb::queueWrite(Device* device, WriteItem* item)
{
    if (!device->m_pWriteItems)
        m_writeQueryDevices.append(device);
    device->appendWriteItem(item);
    device->sendAboutToParamWriteSignal(item->m_pParam);
}

bool DeviceDb::queueWrite(const QueryTarget& t, quint32 value)
{
    if (!t)
        return false;
    unsigned long v = value;
    Param* target = t.param->correctWriteValueForBaseParam(v);
    WriteItem* item = new WriteItem(target);
    item->m_ulValue = quint32(v);
    if (target != t.param)
        item->m_pBitParam = t.param;
    queueWrite(t.device, item);
    return true;
}

bool DeviceDb::queueWrite(const QueryTarget& t, const QByteArray& value, const QString& text)
{
    if (!t)
        return false;
    WriteItem* item = new WriteItem(t.param);
    item->m_baBytes = value;
    item->m_sText = text;
    queueWrite(t.device, item);
    return true;
}

bool DeviceDb::queueWrite(const QueryTarget& t, const QString& value)
{
    if (!t)
        return false;
    // A text the node's code page cannot carry would arrive with "?" in its place.
    if (t.param->type == Vexo::ASCIIZ && utils::firstUncarried(value) >= 0) {
        if (share::pLog)
            share::pLog->addError(tr("[DeviceDb::writeQuery] The text for '%1' holds a character the "
                                     "node's code page cannot carry; nothing is written")
                                      .arg(t.param->m_sName));
        return false;
    }
    WriteItem* item = new WriteItem(t.param);
    item->m_baBytes = textBytes(t.param, value);
    queueWrite(t.device, item);
    return true;
}

bool DeviceDb::writeQuery(const QString& devName, const QString& paramName, quint32 value, bool force)
{
    // The digits of a device name are upper case; accept them typed in lower case.
    QString name = devName;
    const int from = qMax(0, int(name.size()) - 4);
    name.replace(from, name.size() - from, name.mid(from).toUpper());
    return queueWrite(queryTarget(force, name, paramName), value);
}

bool DeviceDb::writeQuery(Adapter* adapter, int paramIndex, quint32 value, bool force)
{
    return queueWrite(queryTarget(force, adapter, paramIndex), value);
}

bool DeviceDb::writeQuery(const QString& devName, const QString& paramName, const QByteArray& value,
                          const QString& text, bool force)
{
    return queueWrite(queryTarget(force, devName, paramName), value, text);
}

bool DeviceDb::writeQuery(Adapter* adapter, int paramIndex, const QByteArray& value, const QString& text,
                          bool force)
{
    return queueWrite(queryTarget(force, adapter, paramIndex), value, text);
}

bool DeviceDb::writeQuery(const QString& devName, const QString& paramName, const QString& value, bool force)
{
    return queueWrite(queryTarget(force, devName, paramName), value);
}

bool DeviceDb::writeQuery(Adapter* adapter, int paramIndex, const QString& value, bool force)
{
    return queueWrite(queryTarget(force, adapter, paramIndex), value);
}

QStringList DeviceDb::queuedWriteNames() const
{
    QStringList names;
    for (Device* d : std::as_const(m_lsDevices)) {
        if (!d || !d->m_pWriteItems)
            continue;
        for (const WriteItem* w : std::as_const(*d->m_pWriteItems)) {
            const Param* p = w ? (w->m_pBitParam ? w->m_pBitParam : w->m_pParam) : nullptr;
            if (p)
                names.append(d->getName() + QLatin1Char('.') + p->m_sName);
        }
    }
    return names;
}

void DeviceDb::clearQueryLists()
{
    m_readQueryDevices.clear();
    m_readQueryVirtualDevices.clear();
    m_writeQueryDevices.clear();
    // What the queues stood for goes with them, or a device whose flag stayed set (or whose write
    // list stayed) would never be queued again.
    for (Device* d : std::as_const(m_lsDevices)) {
        d->m_bQueuedForRead = false;
        d->m_bQueuedForVirtualRead = false;
        d->m_readList.clear();
        d->m_virtualReadList.clear();
        if (d->m_pWriteItems) {
            qDeleteAll(*d->m_pWriteItems);
            delete d->m_pWriteItems;
            d->m_pWriteItems = nullptr;
        }
        for (Param* p : std::as_const(d->m_listParams)) {
            if (p)
                p->m_iOutstandingReads = 0;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// text to inner form

void DeviceDb::presentationStringToAsciizInsideForm(const QString& text, QByteArray& out)
{
    out = utils::textToAsciiz(text);
}

bool DeviceDb::presentationStringToByteArrayInsideForm(const QString& text, QByteArray& out)
{
    out.clear();
    return utils::byteArrayHexDecoding(text.toLatin1(), out, '.');
}

bool DeviceDb::presentationStringToUIntInsideForm(const QString& text, quint32& out)
{
    bool ok = false;
    const uint v = text.toUInt(&ok, 10);
    if (!ok) {
        out = 0;
        if (share::pLog)
            share::pLog->addError(tr("String '%1' is not unsigned long value: ").arg(text));
        return false;
    }
    out = v;
    return true;
}

bool DeviceDb::presentationStringToIntInsideForm(const QString& text, quint32& out)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    if (!ok) {
        if (share::pLog)
            share::pLog->addError(tr("String '%1' is not integer value: ").arg(text));
        return false;
    }
    out = TypeChanger(v).uValue;
    return true;
}

bool DeviceDb::presentationStringToFloatInsideForm(const QString& text, quint32& out)
{
    bool ok = false;
    const float v = text.toFloat(&ok);
    if (!ok) {
        if (share::pLog)
            share::pLog->addError(tr("String '%1' is not float value: ").arg(text));
        return false;
    }
    out = TypeChanger(v).uValue;
    return true;
}

// ---------------------------------------------------------------------------------------------
// auto-read tickets

int DeviceDb::getTicketId(const QString& devName)
{
    Device* device = findDevice(devName);
    if (!populated(device))
        return -1;
    return Device::getTicketId();
}

bool DeviceDb::setTicket(const QString& devName, const QString& paramName, int& ticketId, int period)
{
    Device* device = nullptr;
    Param* param = nullptr;
    if (!resolve(devName, paramName, device, param))
        return false;
    param->editTicket(ticketId, period);
    return ticketId >= 0;
}

bool DeviceDb::deleteTicket(const QString& devName, const QString& paramName, int& ticketId)
{
    Device* device = nullptr;
    Param* param = nullptr;
    if (!resolve(devName, paramName, device, param))
        return false;
    return param->deleteTicket(ticketId);
}

// ---------------------------------------------------------------------------------------------
// scheduler mode

void DeviceDb::clearBlockFlags()
{
    for (Param* p : std::as_const(m_lsBlockedParams))
        p->m_bSchedulerBlock = false;
    m_lsBlockedParams.clear();
    if (m_pLastReadQuery)
        m_pLastReadQuery->m_bSchedulerBlock = false;
}

void DeviceDb::blockByLastReadQuery(int terminalId, int seconds)
{
    if (!m_pLastReadQuery) {
        debugLine(schedulerGroup(), tr("Scheduler preblocking failed. Parameter is not defined."));
        return;
    }
    // A flag left from an earlier block would let that parameter out (or end this block) too.
    clearBlockFlags();
    // Flag what is actually read for the query: the base word of a bit parameter, the arguments
    // of a virtual one; otherwise the preblocked tick finds nothing to send and the connection
    // stays silent until the timeout.
    Param* p = m_pLastReadQuery;
    if (p->m_bVirtual) {
        m_lsBlockedParams.append(p);
        for (Param* a : std::as_const(p->m_listArgs)) {
            if (a && !m_lsBlockedParams.contains(a->correctForBaseParam()))
                m_lsBlockedParams.append(a->correctForBaseParam());
        }
    } else {
        m_lsBlockedParams.append(p->correctForBaseParam());
    }
    for (Param* b : std::as_const(m_lsBlockedParams))
        b->m_bSchedulerBlock = true;
    m_iBlockingTerminal = terminalId;
    m_iSchedulerMode = SchedulerPreblocked;
    debugLine(schedulerGroup(),
              tr("Scheduler is preblocked by '%1' parameter for %2 sec").arg(p->m_sName).arg(seconds));
    const qint64 ms = qBound<qint64>(qint64(0), qint64(seconds) * m_iBlockTimeoutUnitMs, qint64(INT_MAX));
    m_pBlockTimer->start(int(ms));
}

bool DeviceDb::resetScheduleBlock(int terminalId)
{
    if (terminalId != m_iBlockingTerminal)
        return false;
    setSchedulerEnabled(true, QStringLiteral("Terminal %1 is about to close").arg(terminalId));
    return true;
}

void DeviceDb::setSchedulerEnabled(bool enable, const QString& reason)
{
    if (enable) {
        // A block ended early (an answer, a disconnect) must not end a later one at its time.
        if (m_pBlockTimer)
            m_pBlockTimer->stop();
        clearBlockFlags();
        m_pLastReadQuery = nullptr;
        m_iBlockingTerminal = -1;
        m_iSchedulerMode = SchedulerEnabled;
        debugLine(schedulerGroup(), tr("Scheduler is enabled (%1)").arg(reason));
    } else {
        m_iSchedulerMode = SchedulerBlocked;
        debugLine(schedulerGroup(), tr("Scheduler is blocked (%2)").arg(reason));
    }
}

void DeviceDb::slotBlockTimeout()
{
    m_pBlockTimer->stop();
    setSchedulerEnabled(true, QStringLiteral("Timeout"));
}

// ---------------------------------------------------------------------------------------------
// system device

void DeviceDb::createServiceDevice()
{
    Device* device = createEmptyDevice(QStringLiteral("SERVICE"), 0, 0, 0);
    if (!device) {
        errorLine(tr("Can't create 'SERVICE' device!!!"));
        return;
    }
    device->m_bSystem = true;
    device->m_protocolType = Vexo::PROTOCOL_UNDEFINED;
    device->m_sInterface.clear();
    device->populateDevice();
    Param* root = setParamCode(0, QStringLiteral("root"), 0);
    if (!root) {
        errorLine(QStringLiteral("[DeviceDb::createServiceDevice()] Can't find param 'root'"));
        return;
    }
    root->m_bSystem = true;
}

int DeviceDb::systemDeviceMessageParsing(const QByteArray& message)
{
    const RootCommandParser::Command cmd = RootCommandParser::parse(message);
    const bool debug = share::pLog && share::pLog->isDebugMode();
    switch (cmd.status) {
    case RootCommandParser::Empty:
        if (debug)
            debugLine(systemGroup(), tr("SystemDevice::...Parsing(): message is empty."));
        return 0;
    case RootCommandParser::Failed:
        errorLine(cmd.error);
        return 0;
    case RootCommandParser::UnexpectedEnd:
        if (debug)
            debugLine(systemGroup(), tr("SystemDevice::...Parsing(): unexpected end of message '%2'.")
                                         .arg(RootCommandParser::printable(message, 200)));
        return 0;
    case RootCommandParser::Ok:
        break;
    }

    if (!cmd.create) {
        Device* device = findDevice(cmd.className, cmd.tag(), cmd.baseTag());
        if (!device)
            return 0;
        if (device->m_bSystem) {
            // Its "root" parameter is the control channel itself: without it no later command works.
            errorLine(tr("SystemDevice::...Parsing(): the system device '%1' cannot be removed.")
                          .arg(device->m_sName));
            return 0;
        }
        removeDevice(device->m_sName);
        return 2;
    }
    if (debug)
        debugLine(
            systemGroup(),
            tr("SystemDevice::...Parsing(): create device sClassName = %1 tag =%2 baseTag = %3 devCode = %4")
                .arg(cmd.className)
                .arg(cmd.tag())
                .arg(cmd.baseTag())
                .arg(cmd.code));
    Device* device = addDevice(cmd.className, cmd.tag(), cmd.baseTag(), cmd.code,
                               static_cast<Vexo::ProtocolType>(cmd.protocol), cmd.iface);
    return device ? 1 : 0;
}
