#include "simkernellog.h"

#include "simlog.h"

void SimKernelLog::addMessage(const QString& text)
{
    SimLog::trace(text);
}

void SimKernelLog::addDebugMessage(int, const QString& text)
{
    SimLog::trace(text);
}

void SimKernelLog::addWarning(const QString& text)
{
    SimLog::write(QStringLiteral("WARNING ") + text);
}

void SimKernelLog::addError(const QString& text)
{
    SimLog::write(QStringLiteral("ERROR ") + text);
}

void SimKernelLog::addAlarmMessage(const QString& text, int)
{
    SimLog::trace(text);
}
