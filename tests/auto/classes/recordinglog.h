#pragma once

#include "abstractlog.h"

#include <QRegularExpression>
#include <QStringList>

// Keeps every line with a kind prefix: "M: ", "D: ", "W: ", "E: ", "A: ".
class RecordingLog : public AbstractLog
{
public:
    QStringList lines;

    void addMessage(const QString& text) override { lines << QStringLiteral("M: ") + text; }
    void addDebugMessage(int, const QString& text) override { lines << QStringLiteral("D: ") + text; }
    void addWarning(const QString& text) override { lines << QStringLiteral("W: ") + text; }
    void addError(const QString& text) override { lines << QStringLiteral("E: ") + text; }
    void addAlarmMessage(const QString& text, int) override { lines << QStringLiteral("A: ") + text; }

    // The reader's positions vary with the text around them; "[L, C]" stands for any.
    static QString positionFree(QString line)
    {
        static const QRegularExpression rx(QStringLiteral("^E: Error \\[\\d+, \\d+\\]"));
        return line.replace(rx, QStringLiteral("E: Error [L, C]"));
    }
    QStringList positionFreeLines() const
    {
        QStringList out;
        for (const QString& l : lines)
            out << positionFree(l);
        return out;
    }
};
