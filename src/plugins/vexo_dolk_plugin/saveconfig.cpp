#include "saveconfig.h"

#include "abstractlog.h"
#include "action.h"
#include "configsaving.h"
#include "device.h"
#include "devicedb.h"
#include "dolkplugin.h"
#include "engine.h"
#include "param.h"
#include "paramcore.h"
#include "share.h"
#include "terminalmessager.h"

#include <QStringList>

namespace dolk
{

namespace
{

struct ReadyParam {
    const char* name;
    quint16 bit;
};

// In the order in which they are read.
const ReadyParam kReadyParams[] = {
    {"switch_queried", 64}, {"dsl", 32},    {"line", 16},      {"const_e", 8},
    {"const_u", 4},         {"const_i", 2}, {"idle_value", 1},
};
const quint16 kAllReady = 127;
int s_answerTimeoutMs = TerminalMessager::kConfigAnswerBoundMs;

// In the order of the saved actions.
const char* const kSavedParams[] = {"dsl",     "line",    "switch_queried", "const_e",
                                    "const_u", "const_i", "idle_value"};

Action* deviceTagAction(const QString& className, const QString& paramName, const QString& value)
{
    return kit::ConfigSaving::deviceTagAction(className, 0, 0, Vexo::UINT, paramName, value);
}

} // namespace

SaveConfig::SaveConfig(Engine* engine, QObject* parent)
    : kit::ConfigCollector(engine, parent), m_uReady(0)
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
    m_uReady = 0;
    // Whatever the board does, the query gets its answer in bounded time.
    bound(&SaveConfig::slotTimeout)->start(s_answerTimeoutMs);
    DeviceDb* db = m_pEngine ? m_pEngine->deviceDb() : nullptr;
    if (!db)
        return;
    for (const ReadyParam& p : kReadyParams)
        ask(db, DolkPlugin::m_sDolkDeviceName, QLatin1String(p.name));
    watch(db->findDevice(DolkPlugin::m_sDolkDeviceName), &SaveConfig::paramHasRead);
}

void SaveConfig::paramHasRead(int, int, int, const ParamCore* pcore)
{
    if (!pcore)
        return;
    for (const ReadyParam& p : kReadyParams) {
        if (pcore->name == QLatin1String(p.name)) {
            // Set, not toggled: a periodic read of the same parameter must not undo an arrival.
            m_uReady |= p.bit;
            break;
        }
    }
    if (m_uReady != kAllReady || m_bSent)
        return;
    sendAnswer();
}

void SaveConfig::slotTimeout()
{
    if (m_bSent)
        return;
    QStringList missing;
    for (const ReadyParam& p : kReadyParams)
        if (!(m_uReady & p.bit))
            missing << QLatin1String(p.name);
    if (share::pLog)
        share::pLog->addWarning(DolkPlugin::tr("Dolk configuration: %1 of %2 not read within %3 ms; "
                                                "answered with the values at hand")
                                    .arg(missing.join(QStringLiteral(", ")), DolkPlugin::m_sDolkDeviceName)
                                    .arg(s_answerTimeoutMs));
    m_bTimedOut = true;
    sendAnswer(missing);
}

void SaveConfig::sendAnswer(const QStringList& missing)
{
    // Once only, whatever arrives while the deletion is pending.
    m_bSent = true;
    m_uReady = 0;
    const QList<Action*> list = createConfig();
    // The board's save command is no value of the node.
    int values = 0;
    for (const Action* a : list)
        if (a->param && a->param->name != QLatin1String("save_conf"))
            ++values;
    finish(list, missing, values);
}

QList<Action*> SaveConfig::createConfig()
{
    QList<Action*> out;
    DeviceDb* db = m_pEngine ? m_pEngine->deviceDb() : nullptr;
    if (!db)
        return out;
    Device* device = db->deviceMap().value(DolkPlugin::m_sDolkDeviceName);
    if (!device)
        return out;
    for (const char* name : kSavedParams) {
        const QString paramName = QLatin1String(name);
        // A setting the board's class lacks is left out rather than invented.
        const Param* param = device->m_mapParams.value(paramName);
        if (!param || (m_bTimedOut && !param->readValid))
            continue;
        out << deviceTagAction(DolkPlugin::m_sDolkClassName, paramName, QString::number(param->readValue));
    }
    if (db->deviceMap().value(DolkPlugin::m_sDolkScDeviceName))
        out << deviceTagAction(DolkPlugin::m_sDolkScClassName, QStringLiteral("save_conf"),
                               QStringLiteral("1"));
    return out;
}

} // namespace dolk
