#pragma once

#include "abstractlog.h"

#include <QStringList>

// Keeps every line so tests can look for a message (debug lines included, whatever the group).
class TestLog : public AbstractLog
{
public:
    explicit TestLog(QObject* parent = nullptr) : AbstractLog(parent) {}
    ~TestLog() override
    {
        qDeleteAll(m_vGroupList);
        m_vGroupList.clear();
    }

    void addMessage(const QString& text) override { lines << QStringLiteral("M ") + text; }
    void addDebugMessage(int group, const QString& text) override
    {
        lines << QStringLiteral("D%1 ").arg(group) + text;
    }
    void addWarning(const QString& text) override { lines << QStringLiteral("W ") + text; }
    void addError(const QString& text) override { lines << QStringLiteral("E ") + text; }
    void addAlarmMessage(const QString& text, int level) override
    {
        lines << QStringLiteral("A%1 ").arg(level) + text;
    }

    int count(const QString& part) const
    {
        int n = 0;
        for (const QString& line : lines)
            n += line.contains(part) ? 1 : 0;
        return n;
    }

    QStringList lines;
};
