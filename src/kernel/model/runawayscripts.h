#pragma once

#include "kernel_global.h"

#include <QHash>
#include <QObject>
#include <QPair>
#include <QVector>

#include <functional>

// The class scripts that the watchdog keeps stopping. Stops are counted per class record and
// kind of script over a sliding window, whatever values and good evaluations come between: a
// script that runs away on some values only stalls the client as surely as one that always does.
// A script with enough stops in the window is set aside until its class record goes (the classes
// are loaded again); its callers then no longer run it. One registry per script engine, shared by
// every host, so a record set aside on one host is set aside on all of them.
class VEXO_KERNEL_EXPORT RunawayScripts : public QObject
{
    Q_OBJECT
public:
    enum Kind { AlarmScript, VirtualScript };

    static constexpr int stopsToSetAside = 3;
    static constexpr int defaultWindowMs = 60000;

    explicit RunawayScripts(QObject* parent = nullptr);
    ~RunawayScripts() override;

    // Monotonic milliseconds; by default a steady clock of the process. Tests put their own.
    void setClock(std::function<qint64()> clock);
    void setWindow(int ms);
    int window() const { return m_windowMs; }

    // True while no script has been stopped at all: callers skip the record lookup then.
    bool isEmpty() const { return m_records.isEmpty(); }
    bool isSetAside(const QObject* record, Kind kind) const;
    // Counts one stop of the record's script; true when this stop sets it aside. A null record
    // (a script that cannot be told apart) is never set aside.
    bool countStop(const QObject* record, Kind kind);
    // Stops counted in the window now; for messages and tests.
    int stopsInWindow(const QObject* record, Kind kind) const;

private slots:
    void recordDestroyed(QObject* record);

private:
    struct Stops {
        QVector<qint64> times; // within the window, oldest first
        bool setAside = false;
    };
    typedef QPair<const QObject*, int> Key;

    qint64 now() const;
    void dropOld(Stops& stops, qint64 at) const;

    QHash<Key, Stops> m_records;
    std::function<qint64()> m_clock;
    int m_windowMs = defaultWindowMs;
};
