#pragma once

#include "kernel_global.h"

#include <QHash>
#include <QObject>
#include <QPair>

// The class scripts that the watchdog keeps stopping. Stops are counted per class record and
// kind of script, each filed under the parameter it stopped on; a run of that script on a
// parameter that ends by itself takes back that parameter's stops. No clock takes part, so a
// parameter read once a minute counts as surely as one read every second, and a script that runs
// away on many devices at once is caught by its first few. A record with enough stops standing is
// set aside until it goes (the classes are loaded again); its callers then no longer run it, on
// any parameter. One registry per script engine, shared by every host, so a record set aside on
// one host is set aside on all of them.
class VEXO_KERNEL_EXPORT RunawayScripts : public QObject
{
    Q_OBJECT
public:
    enum Kind { AlarmScript, VirtualScript };

    static constexpr int stopsToSetAside = 3;

    explicit RunawayScripts(QObject* parent = nullptr);
    ~RunawayScripts() override;

    // True while no script has been stopped at all: callers skip the record lookup then.
    bool isEmpty() const { return m_records.isEmpty(); }
    bool isSetAside(const QObject* record, Kind kind) const;
    // Counts one stop of the record's script on the parameter; true when this stop sets the
    // record aside. A null record (a script that cannot be told apart) is never set aside.
    bool countStop(const QObject* record, Kind kind, const QObject* param);
    // The record's script ended by itself on the parameter (a value, or an error of its own).
    void noteEnded(const QObject* record, Kind kind, const QObject* param);
    // Stops of the record's script on the parameter since it last ended by itself there.
    int stopsInRow(const QObject* record, Kind kind, const QObject* param) const;
    // Stops standing for the record: those of all its parameters.
    int stopsStanding(const QObject* record, Kind kind) const;

private slots:
    void objectDestroyed(QObject* object);

private:
    struct Stops {
        QHash<const QObject*, int> inRow; // by parameter
        bool setAside = false;
    };
    typedef QPair<const QObject*, int> Key;

    void watch(const QObject* object);

    QHash<Key, Stops> m_records;
};
