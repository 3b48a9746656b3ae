#include "vexoproto_native_plugin.h"

#include "abstractlog.h"
#include "device.h"
#include "devicedb.h"
#include "param.h"
#include "share.h"
#include "utils.h"

namespace native
{

Vexoproto_native_plugin::Vexoproto_native_plugin()
    : QObject(nullptr), m_iFmsState(FMS_START), m_iLenSize(0), m_iDataLen(0), m_iCommand(0), m_iCounter(0),
      m_iCheckSum(0), m_iRecvCheckSum(0), m_iIgnored(0), m_iPosition(0), m_iMsgCounter(0), m_iFileFlag(0),
      m_iGroupQueries(-1), m_iGroupSys(-1), m_iGroupNum(-1), m_iGroupStr(-1), m_iBlockSize(0x20000),
      m_pResultList(nullptr), m_iInitCount(0), m_pBlock(nullptr), m_iBlockLen(0)
{
    m_pObject = this;
    m_sName = tr("vexo");
    m_iPort = 3000;
    m_iSocketType = 0;
    if (share::pLog) {
        m_iGroupQueries = share::pLog->getGroupIndex(QStringLiteral("Protocol Vexo: queries"));
        m_iGroupSys = share::pLog->getGroupIndex(QStringLiteral("Protocol Vexo: sys assignes"));
        m_iGroupNum = share::pLog->getGroupIndex(QStringLiteral("Protocol Vexo: num assignes"));
        m_iGroupStr = share::pLog->getGroupIndex(QStringLiteral("Protocol Vexo: str assignes"));
    }
    connect(&m_progressTimer, &QTimer::timeout, this, &Vexoproto_native_plugin::checkProgress);
    init();
}

Vexoproto_native_plugin::~Vexoproto_native_plugin()
{
    clearParamCodeMap();
    m_lsDevCodeQueue.clear();
}

// Called on every connect and disconnect: nothing of the former connection may reach the next
// one, neither a half-received frame nor devices queued for codes (they are rebuilt).
void Vexoproto_native_plugin::init()
{
    ++m_iInitCount;
    stopSendFile(false, false); // a file cut by the end of its connection
    if (!m_sUploadName.isEmpty()) {
        errorLine(tr("[Engine::sendFile()] File '%1' was not confirmed by the node: the connection ended")
                      .arg(m_sUploadPath));
        endUpload(false);
    }
    m_codeRequests.clear();
    m_iLastAnswerMs = -(qint64(1) << 40);
    m_bFileGranted = false;
    resetDecoder();
    m_progressTimer.stop();
    m_lsDevCodeQueue.clear();
    clearParamCodeMap();
}

IProtocol* Vexoproto_native_plugin::cloneProtocol(QObject* parent)
{
    Vexoproto_native_plugin* clone = new Vexoproto_native_plugin;
    clone->setParent(parent);
    return clone;
}

// ---------------------------------------------------------------------------------------------
// logging

bool Vexoproto_native_plugin::debugOn(int group) const
{
    return share::pLog && share::pLog->isDebugMode(group);
}

void Vexoproto_native_plugin::debugLine(int group, const QString& text) const
{
    if (share::pLog)
        share::pLog->addDebugMessage(group, text);
}

void Vexoproto_native_plugin::errorLine(const QString& text) const
{
    if (share::pLog)
        share::pLog->addError(text);
}

void Vexoproto_native_plugin::messageLine(const QString& text) const
{
    if (share::pLog)
        share::pLog->addMessage(text);
}

DeviceDb* Vexoproto_native_plugin::deviceDb() const
{
    return m_pPdu ? m_pPdu->m_pDeviceDb : nullptr;
}

// ---------------------------------------------------------------------------------------------
// code negotiation

bool Vexoproto_native_plugin::canReadDevice(Device* device)
{
    if (!device)
        return false;
    if (device->m_iState == DbEntity::Coded)
        return true;
    prepareDeviceCodeData(device);
    return false;
}

bool Vexoproto_native_plugin::canWriteDevice(Device* device)
{
    return canReadDevice(device);
}

bool Vexoproto_native_plugin::canReadParam(Device* device, Param* param)
{
    if (!param)
        return false;
    if (param->m_iState == DbEntity::Coded)
        return true;
    prepareParamCodeData(device, param);
    return false;
}

bool Vexoproto_native_plugin::canWriteParam(Device* device, Param* param)
{
    if (!canReadParam(device, param))
        return false;
    // One file frame at a time: a second file write stays queued on its device, in order,
    // until the first has gone out (the engine holds its ticks back while a file streams).
    if (param->type == Vexo::FILE) {
        if (m_pSendFile || m_bFileGranted)
            return false;
        m_bFileGranted = true;
    }
    return true;
}

void Vexoproto_native_plugin::prepareDeviceCodeData(Device* device)
{
    if (!device)
        return;
    const qint64 now = utils::monotonicMs();
    if (device->m_iTimeStamp > now)
        return;
    if (device->m_iState == DbEntity::CodeRequested) {
        if (answersArriving(now)) {
            device->m_iTimeStamp = (frameArriving() ? now : m_iLastAnswerMs) + m_iCodeWaitMs;
            return;
        }
        device->reset(60000);
        messageLine(tr("[queryDispatcher()] Wait for device code timeout"));
    } else if (device->m_iState == DbEntity::Reset) {
        for (const QPointer<Device>& queued : std::as_const(m_lsDevCodeQueue))
            if (queued == device)
                return;
        m_lsDevCodeQueue.append(device);
    }
}

void Vexoproto_native_plugin::prepareParamCodeData(Device* device, Param* param)
{
    Q_UNUSED(device);
    if (!param)
        return;
    const int state = param->m_iState;
    Device* owner = qobject_cast<Device*>(param->parentEntity());
    if (!owner)
        return;
    Param* target = param;
    if (param->m_iArrayIndex > 0) {
        const int baseIndex = param->m_iInDeviceIndex - param->m_iArrayIndex;
        if (baseIndex < 0 || baseIndex >= owner->m_listParams.size()) {
            errorLine(
                tr("[prepareParamCodeData()] Can't find index for array base param in device params vector"));
            return;
        }
        target = owner->m_listParams.at(baseIndex);
        if (!target)
            return;
    }
    const qint64 now = utils::monotonicMs();
    if (target->m_iTimeStamp > now)
        return;
    if (state == DbEntity::CodeRequested) {
        if (answersArriving(now)) {
            target->m_iTimeStamp = (frameArriving() ? now : m_iLastAnswerMs) + m_iCodeWaitMs;
            return;
        }
        target->reset(30000);
        messageLine(tr("[prepareParamCodeData()] Wait for param code timeout (%1:%2)")
                        .arg(owner->m_sName, target->m_sName));
    } else if (state == DbEntity::Reset) {
        ParamCodeEntry*& entry = m_mapParamCodeQueue[owner];
        if (entry && entry->device.isNull()) {
            // A device gone since, whose address was taken again.
            delete entry;
            entry = nullptr;
        }
        if (!entry) {
            entry = new ParamCodeEntry;
            entry->device = owner;
        }
        if (!entry->params.contains(target))
            entry->params.append(target);
    }
}

void Vexoproto_native_plugin::clearParamCodeMap()
{
    qDeleteAll(m_mapParamCodeQueue);
    m_mapParamCodeQueue.clear();
}

bool Vexoproto_native_plugin::getWorkUpResult(ResultList& list)
{
    m_pResultList = &list;
    updateCodeRequests();
    deviceCodeQuery();
    paramCodeQuery();
    readParamQuery();
    const bool result = writeParamQuery();
    m_bFileGranted = false;
    m_pResultList = nullptr;
    return result;
}

} // namespace native
