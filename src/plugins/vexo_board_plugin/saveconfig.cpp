#include "saveconfig.h"

#include "action.h"
#include "board_plugin.h"
#include "device.h"
#include "devicedb.h"
#include "engine.h"
#include "param.h"
#include "paramcore.h"
#include "terminalmessager.h"

namespace
{

QString latin1Text(const QByteArray& bytes)
{
    const qsizetype end = bytes.indexOf('\0');
    return QString::fromLatin1(end < 0 ? bytes : bytes.left(end));
}

} // namespace

SaveConfig::SaveConfig(Engine* engine, QObject* parent) : QObject(parent), engine(engine), readyMask(0) {}

void SaveConfig::requestSave()
{
    DeviceDb* db = engine ? engine->deviceDb() : nullptr;
    readyMask = 0;
    if (!db)
        return;
    for (const char* name : {"mac1", "ntpserver", "snmptrapservers", "timezone"})
        db->readQuery(BoardPlugin::devName, QString::fromLatin1(name), 1, false);
    if (Device* device = db->findDevice(BoardPlugin::devName))
        connect(device, &Device::signalParamHasRead, this, &SaveConfig::paramHasRead, Qt::UniqueConnection);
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
    // Sent once: answers that reach the object before its deletion must not send it again.
    m_bSent = true;
    if (Device* device = qobject_cast<Device*>(sender()))
        disconnect(device, &Device::signalParamHasRead, this, &SaveConfig::paramHasRead);
    const QList<Action*> list = createConfig();
    ITerminal* page = dynamic_cast<ITerminal*>(parent());
    if (page && page->m_pMessager)
        page->m_pMessager->sendConfig(list);
    else
        qDeleteAll(list);
    deleteLater();
}

QList<Action*> SaveConfig::createConfig()
{
    QList<Action*> list;
    DeviceDb* db = engine ? engine->deviceDb() : nullptr;
    Device* device = db ? db->deviceMap().value(BoardPlugin::devName) : nullptr;
    if (!device)
        return list;
    struct Entry {
        const char* name;
        Vexo::ParamType type;
    };
    for (const Entry& e : {Entry{"ntpserver", Vexo::ASCIIZ}, Entry{"snmptrapservers", Vexo::ASCIIZ},
                           Entry{"timezone", Vexo::INT}}) {
        Param* param = device->m_mapParams.value(QString::fromLatin1(e.name));
        // A class without the parameter has nothing to save for it.
        if (!param)
            continue;
        DeviceHelper* dh = new DeviceHelper;
        dh->className = BoardPlugin::className;
        ParamHelper* ph = new ParamHelper;
        ph->execute = ParamHelper::Plain;
        ph->type = e.type;
        ph->name = QString::fromLatin1(e.name);
        const ParamCore& core = *param;
        ph->value = e.type == Vexo::INT ? QString::number(core.readValue) : latin1Text(core.readBytes);
        ConditionHelper* ch = new ConditionHelper;
        ch->type = ConditionHelper::DeviceTag;
        ch->btag = QStringLiteral("0");
        ch->tag = QStringLiteral("0");
        list.append(new Action(dh, ph, ch));
    }
    return list;
}
