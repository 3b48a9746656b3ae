#pragma once

#include "abstractlog.h"

#include <QStringList>

// Counts lines by kind and keeps the errors; the load tests log a lot, so nothing else is kept.
class ReliabilityLog : public AbstractLog
{
public:
    ~ReliabilityLog() override
    {
        qDeleteAll(m_vGroupList);
        m_vGroupList.clear();
    }
    void addMessage(const QString&) override { ++messages; }
    void addDebugMessage(int, const QString&) override {}
    void addWarning(const QString&) override { ++warnings; }
    void addError(const QString& text) override
    {
        if (errors.size() < 200)
            errors << text;
        ++errorCount;
    }
    void addAlarmMessage(const QString&, int) override {}
    void clear()
    {
        errors.clear();
        messages = warnings = errorCount = 0;
    }

    QStringList errors;
    long messages = 0;
    long warnings = 0;
    long errorCount = 0;
};
