#include "eventmonitor.h"

#include "abstractlog.h"
#include "actionlistparser.h"
#include "alarmaction.h"
#include "alarmlevels.h"
#include "classdb.h"
#include "device.h"
#include "deviceclass.h"
#include "devicedb.h"
#include "engine.h"
#include "nodeattr.h"
#include "param.h"
#include "paramclass.h"
#include "share.h"
#include "soundplayer.h"

#include <QStringList>

namespace
{
QString notSent()
{
    return QStringLiteral(" (not sent)");
}
} // namespace

EventMonitor::EventMonitor(QObject* parent) : QObject(parent), m_pPlayer(nullptr)
{
    ActionListParser parser;
    parser.readFile();
}

EventMonitor::~EventMonitor() = default;

void EventMonitor::setSoundPlayer(SoundPlayer* player)
{
    m_pPlayer = player;
}

SoundPlayer* EventMonitor::player()
{
    if (m_pPlayer)
        return m_pPlayer;
    // Made on first use: a client that never plays a sound never opens the audio device.
    if (!m_pOwnPlayer)
        m_pOwnPlayer.reset(SoundPlayer::createDefault());
    return m_pOwnPlayer.get();
}

namespace
{
// The class record of a parameter; array elements are filed under "<name>[]".
const ParamClass* classRecordOf(const Device* device, const Param* param)
{
    const ClassDb* db = share::classDb;
    if (!db)
        return nullptr;
    const DeviceClass* cls = db->deviceClassMap.value(device->m_sClassName, nullptr);
    if (!cls)
        return nullptr;
    if (const ParamClass* pc = cls->paramClassMap.value(param->name, nullptr))
        return pc;
    const bool arrayElement = param->m_iArraySize != 1;
    if (arrayElement && !param->m_sClassName.isEmpty())
        return cls->paramClassMap.value(param->m_sClassName + QStringLiteral("[]"), nullptr);
    return nullptr;
}
} // namespace

void EventMonitor::stateChanged(const Param* param, int newState, int oldState)
{
    Q_UNUSED(oldState);
    if (!param)
        return;
    const Device* device = qobject_cast<const Device*>(param->parent());
    const DeviceDb* db = device ? qobject_cast<const DeviceDb*>(device->parent()) : nullptr;
    const Engine* engine = db ? qobject_cast<const Engine*>(db->parent()) : nullptr;
    if (!engine)
        return;

    QStringList words;
    // A level that cannot be told (a script set aside) is no alarm of the node: nothing is run
    // or played for it, the line only says so.
    const bool unknown = newState == Vexo::UNKNOWN;
    if (const ParamClass* pc = unknown ? nullptr : classRecordOf(device, param)) {
        // values() gives the lists most recently attached first.
        const QList<QList<AlarmAction>> lists = pc->alarmActions.values(Vexo::AlarmType(newState));
        for (const QList<AlarmAction>& list : lists) {
            for (const AlarmAction& action : list) {
                switch (action.type) {
                case AlarmAction::TERMINAL:
                    words << QStringLiteral("terminal");
                    if (const NodeAttr* node = engine->nodeAttr())
                        openTerminal(node->key());
                    break;
                case AlarmAction::SOUND:
                    words << QStringLiteral("sound");
                    break;
                // The line says when a message did not go out, so nobody relies on it.
                case AlarmAction::EMAIL:
                    words << QStringLiteral("email:%1").arg(action.address) +
                                 (sendEmail(action.address, action.text) ? QString() : notSent());
                    break;
                case AlarmAction::SMS:
                    words << QStringLiteral("sms:%1").arg(action.address) +
                                 (sendSms(action.address, action.text) ? QString() : notSent());
                    break;
                default:
                    break;
                }
            }
        }
    }

    if (share::pLog) {
        // Plain text: the log sink escapes every line it turns into HTML.
        share::pLog->addAlarmMessage(
            tr("[EventMonitor]: Device name: %1, Param name: %2, State: %3, Actions: %4")
                .arg(device->m_sName, param->m_sName, share::alarmStateLogName(Vexo::AlarmType(newState)),
                     words.join(QStringLiteral(", "))),
            newState);
    }
    playSound(Vexo::AlarmType(newState));
}

QString EventMonitor::soundFileName(int level)
{
    switch (level) {
    case Vexo::EMERG:
    case Vexo::ALERT:
        return QStringLiteral("alert.wav");
    case Vexo::CRIT:
    case Vexo::ERR:
        return QStringLiteral("alarm.wav");
    case Vexo::WARNING:
        return QStringLiteral("warning.wav");
    case Vexo::NOTICE:
    case Vexo::INFO:
    case Vexo::DEBUG:
        return QStringLiteral("info.wav");
    default:
        return QString();
    }
}

void EventMonitor::openTerminal(int key)
{
    emit signalOpenTerminal(QList<int>() << key);
}

void EventMonitor::playSound(Vexo::AlarmType level)
{
    if (level == Vexo::NORM || level == Vexo::UNKNOWN)
        return;
    const QString file = soundFileName(level);
    // A value outside the levels plays the empty name: nothing is heard.
    player()->play(file.isEmpty() ? QString() : share::soundPath + file);
}

bool EventMonitor::sendEmail(const QString& address, const QString& text)
{
    Q_UNUSED(address);
    Q_UNUSED(text);
    return false;
}

bool EventMonitor::sendSms(const QString& address, const QString& text)
{
    Q_UNUSED(address);
    Q_UNUSED(text);
    return false;
}
