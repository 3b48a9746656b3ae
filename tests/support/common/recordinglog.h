#pragma once

#include "abstractlog.h"

#include <QStringList>

// Keeps every line with its kind: m message, d debug, w warning, e error, a alarm.
class RecordingLog : public AbstractLog
{
public:
    struct Line {
        char kind;
        int group;
        QString text;
    };

    // The group records belong to the log implementation.
    ~RecordingLog() override
    {
        qDeleteAll(m_vGroupList);
        m_vGroupList.clear();
    }

    void addMessage(const QString& t) override { lines.append({'m', -1, t}); }
    void addDebugMessage(int g, const QString& t) override { lines.append({'d', g, t}); }
    void addWarning(const QString& t) override { lines.append({'w', -1, t}); }
    void addError(const QString& t) override { lines.append({'e', -1, t}); }
    void addAlarmMessage(const QString& t, int) override { lines.append({'a', -1, t}); }

    QStringList texts(char kind) const
    {
        QStringList out;
        for (const Line& l : lines)
            if (l.kind == kind)
                out << l.text;
        return out;
    }
    bool has(char kind, const QString& text) const { return texts(kind).contains(text); }
    QString all() const
    {
        QStringList out;
        for (const Line& l : lines)
            out << QString(QLatin1Char(l.kind)) + QLatin1Char(' ') + l.text;
        return out.join(QLatin1Char('\n'));
    }
    // Every debug group on, so that debug lines can be checked.
    void enableAllGroups()
    {
        setDebugMode(true);
        for (LogGroupItem* g : std::as_const(m_vGroupList))
            g->debug = true;
    }

    QList<Line> lines;
};
