#pragma once

#include "abstractlog.h"

// Routes the kernel's log (class loading) to the simulator's log.
class SimKernelLog : public AbstractLog
{
    Q_OBJECT
public:
    using AbstractLog::AbstractLog;

    void addMessage(const QString& text) override;
    void addDebugMessage(int group, const QString& text) override;
    void addWarning(const QString& text) override;
    void addError(const QString& text) override;
    void addAlarmMessage(const QString& text, int level) override;
};
