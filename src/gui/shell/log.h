#pragma once

#include "abstractlog.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTextEdit>

// The client's log sink: every admitted call becomes one HTML line with a timestamp, shown in every
// attached log view or buffered until a view is attached. Callers hand plain text; the sink
// escapes it, so markup that arrives from a node is shown, never interpreted.
class Log : public AbstractLog
{
    Q_OBJECT
public:
    // A view holding more blocks loses the oldest kViewTrim at once.
    static constexpr int kViewLimit = 600;
    static constexpr int kViewTrim = 100;
    // The buffer keeps at most kBufferLimit lines and drops the oldest kBufferTrim when above.
    static constexpr int kBufferLimit = 600;
    static constexpr int kBufferTrim = 200;

    explicit Log(QObject* parent = nullptr);
    ~Log() override;

    void addMessage(const QString& text) override;
    void addDebugMessage(int group, const QString& text) override;
    void addWarning(const QString& text) override;
    void addError(const QString& text) override;
    void addAlarmMessage(const QString& text, int level) override;

    // Attaches one more view: every attached view gets each new line. Null detaches them all. A
    // view that is destroyed detaches itself, so the log never writes into it.
    void setTextEdit(QTextEdit* view);
    // Detaches one view; the others keep receiving.
    void removeTextEdit(QTextEdit* view);
    // The view attached last, or null.
    QTextEdit* textEdit() const;

    void sync();
    void checkLimit();
    void checkAltLimit();
    void clearGroup();

    const QStringList& bufferedLines() const { return m_listBuffer; }

    // "#RRGGBB" of an alarm level; UNKNOWN has its own colour, NORM and every other value outside
    // EMERG..DEBUG give "#00FF00".
    static QString alarmColor(int level);

private:
    static QString timestamp();
    void store(const QString& line);

    QStringList m_listBuffer;
    // Drops the views that were destroyed; true when one is left.
    bool pruneViews();

    QList<QPointer<QTextEdit>> m_views;
};
