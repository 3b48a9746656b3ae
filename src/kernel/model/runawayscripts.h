#pragma once

#include "kernel_global.h"

#include <QHash>
#include <QObject>
#include <QPair>

// The class scripts that the watchdog keeps stopping. Stops are counted per class record, kind
// of script and parameter, in a row: a run of that script on that parameter that ends by itself
// starts the count again. No clock takes part, so a parameter read every minute is judged as
// one read every second. A script stopped often enough in a row on one parameter is set aside
// until its class record goes (the classes are loaded again); its callers then no longer run it,
// on any parameter of the record. One registry per script engine, shared by every host, so a
// record set aside on one host is set aside on all of them.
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
    // Stops of the record's script on the parameter since it last ended by itself.
    int stopsInRow(const QObject* record, Kind kind, const QObject* param) const;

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
