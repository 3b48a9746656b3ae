#include "configcollector.h"

#include "action.h"
#include "devicedb.h"
#include "engine.h"
#include "iterminal.h"
#include "param.h"
#include "paramcore.h"
#include "terminalmessager.h"

#include <QAbstractSocket>

namespace kit
{

ConfigCollector::ConfigCollector(Engine* engine, QObject* parent)
    : QObject(parent), m_pEngine(engine), m_pAsked(engine)
{
}

QTimer* ConfigCollector::makeBound()
{
    if (!m_pBound) {
        m_pBound = new QTimer(this);
        m_pBound->setSingleShot(true);
    }
    return m_pBound;
}

bool ConfigCollector::ask(DeviceDb* db, const QString& device, const QString& param)
{
    if (m_bSent || !db || !db->getParam(device, param))
        return false;
    if (m_pAskDb != db) {
        if (m_pAskDb)
            disconnect(m_pAskDb, &DeviceDb::signalError, this, nullptr);
        m_pAskDb = db;
        connect(
            db, &DeviceDb::signalError, this,
            [this](int devCode, int paramCode, DbEntity::NotifyMessage) { noteRefusal(devCode, paramCode); });
    }
    followSending();
    m_toAsk << Asked(device, param);
    fillBatch();
    return true;
}

void ConfigCollector::fillBatch()
{
    DeviceDb* db = m_pAskDb;
    bool queued = false;
    while (db && m_iInBatch < kAskBatch && !m_toAsk.isEmpty()) {
        const Asked next = m_toAsk.takeFirst();
        // A device or parameter gone since it was named brings nothing.
        if (db->readQuery(next.first, next.second, 1, false)) {
            m_asked.insert(next, m_iBatch);
            m_batchReads << next;
            ++m_iInBatch;
            queued = true;
        }
    }
    if (!queued)
        return;
    m_bBatchQueued = true;
    m_bBatchHanded = false;
    // Out now rather than on the next tick; the asks made before the pass runs share it.
    if (m_pEngine)
        m_pEngine->requestPass();
}

void ConfigCollector::nextBatch(int answered)
{
    // Once per batch: the first answer to the last one, or its leaving, asks the next.
    if (answered != m_iBatch || m_toAsk.isEmpty())
        return;
    ++m_iBatch;
    m_iInBatch = 0;
    m_batchReads.clear();
    fillBatch();
}

void ConfigCollector::followSending()
{
    if (!m_pEngine)
        return;
    connect(m_pEngine.data(), &Engine::signalQueriesSent, this, &ConfigCollector::passDone, Qt::UniqueConnection);
    QAbstractSocket* socket = m_pEngine->socket();
    if (socket && socket != m_pFollowedSocket) {
        m_pFollowedSocket = socket;
        connect(socket, &QIODevice::bytesWritten, this, &ConfigCollector::checkBatchLeft, Qt::UniqueConnection);
    }
}

void ConfigCollector::passDone()
{
    if (m_bBatchQueued) {
        m_bBatchQueued = false;
        m_bBatchHanded = true;
    }
    checkBatchLeft();
}

void ConfigCollector::checkBatchLeft()
{
    if (m_bSent || !m_bBatchHanded || !m_pEngine || !m_pEngine->isConnected())
        return;
    if (!m_pEngine->resultList().isEmpty())
        return;
    const QAbstractSocket* socket = m_pEngine->socket();
    if (!socket || socket->bytesToWrite() > 0)
        return;
    if (m_pAskDb)
        for (const Asked& read : std::as_const(m_batchReads))
            if (const Param* p = m_pAskDb->getParam(read.first, read.second); p && p->m_iOutstandingReads > 0)
                return;
    m_bBatchHanded = false;
    nextBatch(m_iBatch);
}

void ConfigCollector::noteArrival(int, int, int, const ParamCore* pcore)
{
    auto* device = qobject_cast<Device*>(sender());
    if (m_bSent || !device || !pcore)
        return;
    const auto it = m_asked.find(Asked(device->getName(), pcore->name));
    // Not asked for, or here before: no progress of this save.
    if (it == m_asked.end())
        return;
    const int batch = it.value();
    m_asked.erase(it);
    if (m_pBound && m_pBound->isActive())
        m_pBound->start();
    ITerminal* terminal = dynamic_cast<ITerminal*>(parent());
    if (terminal && terminal->m_pMessager)
        terminal->m_pMessager->sendConfigProgress(m_pAsked);
    nextBatch(batch);
}

void ConfigCollector::noteRefusal(int devCode, int paramCode)
{
    if (m_bSent || !m_pAskDb)
        return;
    QString device, param;
    if (paramCode >= 0) {
        const QPair<Device*, Param*> dp = m_pAskDb->getParamByCode(devCode, paramCode);
        if (!dp.first || !dp.second)
            return;
        device = dp.first->getName();
        param = dp.second->name;
    } else if (const Device* d = m_pAskDb->getDeviceByCode(devCode)) {
        device = d->getName();
    } else {
        return;
    }
    for (auto it = m_asked.cbegin(); it != m_asked.cend(); ++it) {
        if (it.value() == m_iBatch && it.key().first == device &&
            (param.isNull() || it.key().second == param)) {
            nextBatch(m_iBatch);
            return;
        }
    }
}

void ConfigCollector::finish(const QList<Action*>& list, const QStringList& missing, int values)
{
    m_bSent = true;
    if (m_pBound)
        m_pBound->stop();
    for (const QPointer<Device>& device : std::as_const(m_watched))
        if (device)
            disconnect(device, &Device::signalParamHasRead, this, nullptr);
    m_watched.clear();
    if (m_pAskDb)
        disconnect(m_pAskDb, &DeviceDb::signalError, this, nullptr);
    if (m_pEngine)
        disconnect(m_pEngine.data(), &Engine::signalQueriesSent, this, nullptr);
    if (m_pFollowedSocket)
        disconnect(m_pFollowedSocket.data(), nullptr, this, nullptr);
    m_toAsk.clear();
    m_asked.clear();
    m_batchReads.clear();
    ITerminal* terminal = dynamic_cast<ITerminal*>(parent());
    if (terminal && terminal->m_pMessager)
        terminal->m_pMessager->sendConfig(list, m_pAsked, missing, values);
    else
        qDeleteAll(list); // nobody to take them over
    deleteLater();
}

} // namespace kit
