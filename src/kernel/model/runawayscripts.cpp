#include "runawayscripts.h"

#include <QElapsedTimer>

RunawayScripts::RunawayScripts(QObject* parent) : QObject(parent) {}

RunawayScripts::~RunawayScripts() = default;

void RunawayScripts::setClock(std::function<qint64()> clock)
{
    m_clock = std::move(clock);
}

void RunawayScripts::setWindow(int ms)
{
    m_windowMs = qMax(1, ms);
}

qint64 RunawayScripts::now() const
{
    if (m_clock)
        return m_clock();
    static QElapsedTimer steady;
    if (!steady.isValid())
        steady.start();
    return steady.elapsed();
}

void RunawayScripts::dropOld(Stops& stops, qint64 at) const
{
    while (!stops.times.isEmpty() && at - stops.times.first() >= m_windowMs)
        stops.times.removeFirst();
}

bool RunawayScripts::isSetAside(const QObject* record, Kind kind) const
{
    const auto it = m_records.constFind(Key(record, kind));
    return it != m_records.constEnd() && it->setAside;
}

bool RunawayScripts::countStop(const QObject* record, Kind kind)
{
    if (!record)
        return false;
    const Key key(record, kind);
    auto it = m_records.find(key);
    if (it == m_records.end()) {
        it = m_records.insert(key, Stops());
        // Loading the classes again makes new records: their scripts start afresh.
        connect(record, &QObject::destroyed, this, &RunawayScripts::recordDestroyed, Qt::UniqueConnection);
    }
    if (it->setAside)
        return false;
    const qint64 at = now();
    dropOld(*it, at);
    it->times.append(at);
    if (it->times.size() < stopsToSetAside)
        return false;
    it->setAside = true;
    it->times.clear();
    return true;
}

int RunawayScripts::stopsInWindow(const QObject* record, Kind kind) const
{
    auto it = m_records.constFind(Key(record, kind));
    if (it == m_records.constEnd())
        return 0;
    Stops stops = *it;
    dropOld(stops, now());
    return int(stops.times.size());
}

void RunawayScripts::recordDestroyed(QObject* record)
{
    // Only the address is compared: the record is no ParamClass any more.
    for (auto it = m_records.begin(); it != m_records.end();) {
        if (it.key().first == record)
            it = m_records.erase(it);
        else
            ++it;
    }
}
