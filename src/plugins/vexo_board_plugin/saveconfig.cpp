#include "saveconfig.h"

#include <utility>

#include "action.h"
#include "configsaving.h"
#include "board_plugin.h"
#include "device.h"
#include "devicedb.h"
#include "engine.h"
#include "param.h"
#include "paramcore.h"
#include "terminalmessager.h"
#include "abstractlog.h"
#include "share.h"
#include "utils.h"

namespace board
{

int SaveConfig::s_timeoutMs = TerminalMessager::kConfigAnswerBoundMs;

SaveConfig::SaveConfig(Engine* engine, QObject* parent) : kit::ConfigCollector(engine, parent), readyMask(0) {}

void SaveConfig::requestSave()
{
    DeviceDb* db = m_pEngine ? m_pEngine->deviceDb() : nullptr;
    readyMask = 0;
    Device* device = db ? db->findDevice(BoardPlugin::devName) : nullptr;
    // Without the board there is nothing to save: the client still gets its answer.
    if (!device) {
        finish(QList<Action*>());
        return;
    }
    for (const char* name : {"mac1", "ntpserver", "snmptrapservers", "timezone"})
        ask(db, BoardPlugin::devName, QString::fromLatin1(name));
    watch(device, &SaveConfig::paramHasRead);
    // A board that stops answering (a refused read, a lost connection) must not hold up the
    // whole node's save.
    bound(&SaveConfig::timeOut)->start(s_timeoutMs);
}

void SaveConfig::timeOut()
{
    if (m_bSent)
        return;
    QStringList missing;
    for (const auto& bit : {std::make_pair(int(NTPSERVER), "ntpserver"),
                            std::make_pair(int(SNMPTRAPSERVERS), "snmptrapservers"),
                            std::make_pair(int(TIMEZONE), "timezone"), std::make_pair(int(MAC1), "mac1")})
        if (!(readyMask & bit.first))
            missing << QString::fromLatin1(bit.second);
    if (share::pLog)
        share::pLog->addWarning(
            BoardPlugin::tr("Board: saved configuration sent without the parameters that did not answer: %1")
                .arg(missing.join(QStringLiteral(", "))));
    finish(createConfig(), missing);
}

void SaveConfig::paramHasRead(int, int, int, const ParamCore* pcore)
{
    if (m_bSent || !pcore)
        return;
    // A repeated answer keeps its bit: the page reads these every 30 s, so clearing it again
    // could put the list off for good.
    if (pcore->name == QLatin1String("mac1"))
        readyMask |= MAC1;
    else if (pcore->name == QLatin1String("ntpserver"))
        readyMask |= NTPSERVER;
    else if (pcore->name == QLatin1String("snmptrapservers"))
        readyMask |= SNMPTRAPSERVERS;
    else if (pcore->name == QLatin1String("timezone"))
        readyMask |= TIMEZONE;
    if (readyMask != COMPLETE)
        return;
    finish(createConfig());
}

QList<Action*> SaveConfig::createConfig()
{
    QList<Action*> list;
    DeviceDb* db = m_pEngine ? m_pEngine->deviceDb() : nullptr;
    Device* device = db ? db->deviceMap().value(BoardPlugin::devName) : nullptr;
    if (!device)
        return list;
    struct Entry {
        const char* name;
        Vexo::ParamType type;
        int bit;
    };
    for (const Entry& e : {Entry{"ntpserver", Vexo::ASCIIZ, NTPSERVER},
                           Entry{"snmptrapservers", Vexo::ASCIIZ, SNMPTRAPSERVERS},
                           Entry{"timezone", Vexo::INT, TIMEZONE}}) {
        // A parameter that has not answered since the request is not saved with a stale value.
        if (!(readyMask & e.bit))
            continue;
        Param* param = device->m_mapParams.value(QString::fromLatin1(e.name));
        // A class without the parameter has nothing to save for it.
        if (!param)
            continue;
        const ParamCore& core = *param;
        // Texts in the node's code page, as every other page saves them; INT with its sign.
        const QString value = e.type == Vexo::INT ? QString::number(qint32(core.readValue))
                                                  : utils::asciizToText(core.readBytes);
        list.append(kit::ConfigSaving::deviceTagAction(BoardPlugin::className, 0, 0, e.type,
                                                       QString::fromLatin1(e.name), value));
    }
    return list;
}

} // namespace board
