#pragma once

// Kernel-wide enumerations. Both carry a fixed underlying int so that any stored int (a type
// from a class file, an alarm level a script returned) is a valid value of the enum.
namespace Vexo
{

// Value type of a parameter. Every numeric value travels as one 32-bit word (quint32):
// INT and FLOAT by reinterpretation of its bits, never by numeric conversion.
enum ParamType : int { UINT = 0, INT = 1, FLOAT = 2, ASCIIZ = 3, BYTE_ARRAY = 4, FILE = 5 };

// Alarm levels in syslog severity order (smaller is more severe); NORM means no alarm.
// A parameter's alarmState holds -2 before its first evaluation. UNKNOWN is the level of a
// parameter whose script was set aside: no level can be told, which is never NORM.
enum AlarmType : int {
    UNKNOWN = -3,
    NORM = -1,
    EMERG = 0,
    ALERT = 1,
    CRIT = 2,
    ERR = 3,
    WARNING = 4,
    NOTICE = 5,
    INFO = 6,
    DEBUG = 7
};

} // namespace Vexo
