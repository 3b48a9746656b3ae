#pragma once

#include "abstractlog.h"

#include <QStringList>

// Log sink that keeps every line, prefixed by its kind.
class RecordingLog : public AbstractLog
{
public:
    QStringList lines;

    void addMessage(const QString& text) override { lines << QStringLiteral("M ") + text; }
    void addDebugMessage(int, const QString& text) override { lines << QStringLiteral("D ") + text; }
    void addWarning(const QString& text) override { lines << QStringLiteral("W ") + text; }
    void addError(const QString& text) override { lines << QStringLiteral("E ") + text; }
    void addAlarmMessage(const QString& text, int) override { lines << QStringLiteral("A ") + text; }
};
