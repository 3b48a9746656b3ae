#pragma once

// A log that keeps every line with its kind and group.

#include "abstractlog.h"

#include <QStringList>

class JsonTestLog : public AbstractLog
{
public:
    struct Line {
        char kind; // m d w e a
        int group;
        QString text;
    };
    ~JsonTestLog() override { qDeleteAll(m_vGroupList); }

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
    // Lines of that kind that contain the text.
    int count(char kind, const QString& part) const
    {
        int n = 0;
        for (const Line& l : lines)
            n += l.kind == kind && l.text.contains(part);
        return n;
    }
    QString all() const
    {
        QStringList out;
        for (const Line& l : lines)
            out << QString(QLatin1Char(l.kind)) + QLatin1Char(' ') + l.text;
        return out.join(QLatin1Char('\n'));
    }
    void enableAllGroups()
    {
        setDebugMode(true);
        for (LogGroupItem* g : std::as_const(m_vGroupList))
            g->debug = true;
    }

    QList<Line> lines;
};
