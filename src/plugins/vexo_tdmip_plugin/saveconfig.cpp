#include "saveconfig.h"

#include "abstractlog.h"
#include "configsaving.h"
#include "device.h"
#include "devicedb.h"
#include "engine.h"
#include "param.h"
#include "paramcore.h"
#include "terminalmessager.h"
#include "share.h"
#include "tdmipplugin.h"

#include <QStringList>

namespace tdmip
{

namespace
{
const char* const kPllParams[] = {"source1", "source2", "source3", "source4", "cnt_src"};
const char* const kPcm30Params[] = {"coding", "loop", "transp", "status"};
const QString kPllDevice = QStringLiteral("tdmip_pll_0000");
const QString kPcm30Class = QStringLiteral("tdmip_pcm30");
const QString kTdmipClass = QStringLiteral("tdmip");
const QString kStatus = QStringLiteral("status");

int bitOf(const QString& name, const char* const* names, int count)
{
    for (int i = 0; i < count; ++i)
        if (name == QLatin1String(names[i]))
            return 1 << i;
    return 0;
}

int s_answerTimeoutMs = TerminalMessager::kConfigAnswerBoundMs;

QString devName(const QString& className, int tag)
{
    QString name;
    DeviceDb::makeUpDeviceName(name, className, tag, 0);
    return name;
}

// Boards of one firmware number their four lines and channels 0-3, older ones 1-4; the board's
// own devices tell which, as they do for the page.
int firstTag(const DeviceDb* db, const QString& className)
{
    return db && !db->findDevice(devName(className, 0)) && db->findDevice(devName(className, 4)) ? 1 : 0;
}
} // namespace

SaveConfig::SaveConfig(Engine* engine, QObject* parent)
    : kit::ConfigCollector(engine, parent), m_uPllReady(0), m_aPcm30Ready{0, 0, 0, 0},
      m_aTdmipReady{0, 0, 0, 0}, m_iCompleteSets(0), m_iReadyCount(0)
{
}

SaveConfig::~SaveConfig() = default;

void SaveConfig::setAnswerTimeout(int msec)
{
    s_answerTimeoutMs = qMax(0, msec);
}

int SaveConfig::answerTimeout()
{
    return s_answerTimeoutMs;
}

void SaveConfig::requestSave()
{
    // Whatever the board does, the query gets its answer in bounded time.
    bound(&SaveConfig::slotTimeout)->start(s_answerTimeoutMs);
    DeviceDb* db = m_pEngine ? m_pEngine->deviceDb() : nullptr;
    if (!db)
        return;
    m_iPcm30First = firstTag(db, kPcm30Class);
    m_iTdmipFirst = firstTag(db, kTdmipClass);
    requestSavePll(db);
    requestSavePcm30(db);
    requestSaveTdmip(db);
    connect(this, &SaveConfig::signalAllParamReady, this, &SaveConfig::slotAllParamReady,
            Qt::UniqueConnection);
}

void SaveConfig::requestSavePll(DeviceDb* db)
{
    for (const char* p : kPllParams)
        ask(db, kPllDevice, QLatin1String(p));
    watch(db->findDevice(kPllDevice), &SaveConfig::paramHasReadPll);
}

void SaveConfig::requestSavePcm30(DeviceDb* db)
{
    for (int tag = m_iPcm30First; tag < m_iPcm30First + 4; ++tag) {
        const QString name = devName(kPcm30Class, tag);
        for (const char* p : kPcm30Params)
            ask(db, name, QLatin1String(p));
        watch(db->findDevice(name), &SaveConfig::paramHasReadPcm30);
    }
}

void SaveConfig::requestSaveTdmip(DeviceDb* db)
{
    for (int tag = m_iTdmipFirst; tag < m_iTdmipFirst + 4; ++tag) {
        const QString name = devName(kTdmipClass, tag);
        ask(db, name, kStatus);
        watch(db->findDevice(name), &SaveConfig::paramHasReadTdmip);
    }
}

int SaveConfig::senderIndex(int first) const
{
    const auto* d = qobject_cast<const Device*>(sender());
    const int index = d ? d->getTag() - first : -1;
    return index < 0 || index > 3 ? -1 : index;
}

void SaveConfig::setComplete(int bit)
{
    m_iCompleteSets |= bit;
    emit signalAllParamReady();
}

void SaveConfig::paramHasReadPll(int, int, int, const ParamCore* pcore)
{
    if (!pcore)
        return;
    // Set, not toggled: a value that arrives twice has still arrived.
    m_uPllReady |= quint8(bitOf(pcore->name, kPllParams, 5));
    if (m_uPllReady == 31)
        setComplete(PllSet);
}

void SaveConfig::paramHasReadPcm30(int, int, int, const ParamCore* pcore)
{
    const int tag = senderIndex(m_iPcm30First);
    if (!pcore || tag < 0)
        return;
    m_aPcm30Ready[tag] |= quint8(bitOf(pcore->name, kPcm30Params, 4));
    if (m_aPcm30Ready[tag] == 15)
        setComplete(0x2 << tag);
}

void SaveConfig::paramHasReadTdmip(int, int, int, const ParamCore* pcore)
{
    const int tag = senderIndex(m_iTdmipFirst);
    if (!pcore || tag < 0)
        return;
    if (pcore->name == kStatus)
        m_aTdmipReady[tag] |= 1;
    if (m_aTdmipReady[tag] == 1)
        setComplete(0x20 << tag);
}

void SaveConfig::slotAllParamReady()
{
    ++m_iReadyCount;
    // Only this object's own sets count, and the list is built once all nine have come in.
    if (m_bSent || m_iCompleteSets != AllSets)
        return;
    sendAnswer();
}

void SaveConfig::slotTimeout()
{
    if (m_bSent)
        return;
    QStringList missing;
    if (!(m_iCompleteSets & PllSet))
        missing << kPllDevice;
    for (int i = 0; i < 4; ++i)
        if (!(m_iCompleteSets & (0x2 << i)))
            missing << devName(kPcm30Class, m_iPcm30First + i);
    for (int i = 0; i < 4; ++i)
        if (!(m_iCompleteSets & (0x20 << i)))
            missing << devName(kTdmipClass, m_iTdmipFirst + i);
    if (share::pLog)
        share::pLog->addWarning(TdmIpPlugin::tr("TDMIP configuration: no complete answer from %1 within %2 ms; "
                                                 "answered with the values at hand")
                                    .arg(missing.join(QStringLiteral(", ")))
                                    .arg(s_answerTimeoutMs));
    m_bTimedOut = true;
    sendAnswer(missing);
}

void SaveConfig::sendAnswer(const QStringList& missing)
{
    m_bSent = true;
    m_iReadyCount = 0;
    finish(createConfig(), missing);
}

QList<Action*> SaveConfig::createConfig()
{
    QList<Action*> list;
    DeviceDb* db = m_pEngine ? m_pEngine->deviceDb() : nullptr;
    if (!db)
        return list;
    auto add = [this, &list](const Device* d, const QString& param) {
        const Param* p = d ? d->getParam(param) : nullptr;
        if (!p || (m_bTimedOut && !p->readValid))
            return;
        if (Action* a = wrapParm(d, param))
            list << a;
    };
    const Device* pll = db->deviceMap().value(kPllDevice);
    for (const char* p : kPllParams)
        add(pll, QLatin1String(p));
    for (int tag = m_iPcm30First; tag < m_iPcm30First + 4; ++tag) {
        const Device* d = db->deviceMap().value(devName(kPcm30Class, tag));
        for (const char* p : kPcm30Params)
            add(d, QLatin1String(p));
    }
    for (int tag = m_iTdmipFirst; tag < m_iTdmipFirst + 4; ++tag)
        add(db->deviceMap().value(devName(kTdmipClass, tag)), kStatus);
    return list;
}

Action* SaveConfig::wrapParm(const Device* device, const QString& paramName)
{
    return kit::ConfigSaving::wrapParm(device, paramName);
}

} // namespace tdmip
