#include "alarmlevels.h"

#include <QCoreApplication>

namespace
{

struct Level {
    const char* name;
    const char* colorText;
    int red, green, blue;
};

// Indexed by level 0 (EMERG) .. 7 (DEBUG).
const Level levels[] = {
    {"EMERG", "#400000", 64, 0, 0},   {"ALERT", "#800000", 128, 0, 0},     {"CRIT", "#C00000", 192, 0, 0},
    {"ERR", "#FF0000", 255, 0, 0},    {"WARNING", "#FF8000", 255, 128, 0}, {"NOTICE", "#FFFF00", 255, 255, 0},
    {"INFO", "#00FFFF", 0, 255, 255}, {"DEBUG", "#808080", 128, 128, 128},
};
const Level norm = {"NORM", "#000000", 0, 0, 0};
// Magenta: no level and no lamp state of the connection manager uses it.
const Level unknown = {QT_TRANSLATE_NOOP("AlarmLevels", "UNKNOWN"), "#FF00FF", 255, 0, 255};

const Level& levelOf(Vexo::AlarmType level)
{
    const int i = static_cast<int>(level);
    if (i == Vexo::UNKNOWN)
        return unknown;
    return (i >= Vexo::EMERG && i <= Vexo::DEBUG) ? levels[i] : norm;
}

} // namespace

QString share::alarmStateToStr(Vexo::AlarmType level)
{
    // The syslog names are shown as they are; the client's own word for "no level" is translated.
    if (level == Vexo::UNKNOWN)
        return QCoreApplication::translate("AlarmLevels", unknown.name);
    return QString::fromLatin1(levelOf(level).name);
}

QString share::alarmStateLogName(Vexo::AlarmType level)
{
    return QString::fromLatin1(levelOf(level).name);
}

QColor share::colorForAlarmType(Vexo::AlarmType level)
{
    const Level& l = levelOf(level);
    return QColor(l.red, l.green, l.blue, 255);
}

QString share::colorStrForAlarmType(Vexo::AlarmType level)
{
    return QString::fromLatin1(levelOf(level).colorText);
}
