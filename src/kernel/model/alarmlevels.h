#pragma once

#include "kernel_global.h"
#include "vexotypes.h"

#include <QString>
#include <QColor>

// Name and colours of an alarm level. UNKNOWN (a script set aside) has its own translated name
// and a colour no level shares; any other value outside EMERG..DEBUG (NORM, the -2 of a
// parameter not evaluated yet, a script's 12) is shown as NORM in black.
namespace share
{
VEXO_KERNEL_EXPORT QString alarmStateToStr(Vexo::AlarmType level);
// The same name untranslated, for the log's English lines.
VEXO_KERNEL_EXPORT QString alarmStateLogName(Vexo::AlarmType level);
VEXO_KERNEL_EXPORT QColor colorForAlarmType(Vexo::AlarmType level);
VEXO_KERNEL_EXPORT QString colorStrForAlarmType(Vexo::AlarmType level);
} // namespace share
