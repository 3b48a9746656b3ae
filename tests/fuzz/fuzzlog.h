#pragma once

// A log that keeps nothing, for fuzz targets: the readers log every refusal.

#include "abstractlog.h"

#include <QString>

#include <cstdio>

class FuzzLog : public AbstractLog
{
public:
    void addMessage(const QString&) override {}
    void addDebugMessage(int, const QString&) override {}
    void addWarning(const QString&) override {}
    void addError(const QString& t) override
    {
        errors += t.isEmpty() ? 0 : 1;
        if (qEnvironmentVariableIsSet("FUZZLOG_PRINT"))
            std::fprintf(stderr, "error: %s\n", qPrintable(t));
    }
    void addAlarmMessage(const QString&, int) override {}
    long long errors = 0;
};
