#include "runawayscripts.h"

RunawayScripts::RunawayScripts(QObject* parent) : QObject(parent) {}

RunawayScripts::~RunawayScripts() = default;

bool RunawayScripts::isSetAside(const QObject* record, Kind kind) const
{
    const auto it = m_records.constFind(Key(record, kind));
    return it != m_records.constEnd() && it->setAside;
}

void RunawayScripts::watch(const QObject* object)
{
    // Loading the classes again makes new records, and devices come and go with their
    // parameters: neither is counted under a stale address.
    if (object)
        connect(object, &QObject::destroyed, this, &RunawayScripts::objectDestroyed, Qt::UniqueConnection);
}

bool RunawayScripts::countStop(const QObject* record, Kind kind, const QObject* param)
{
    if (!record)
        return false;
    const Key key(record, kind);
    auto it = m_records.find(key);
    if (it == m_records.end()) {
        it = m_records.insert(key, Stops());
        watch(record);
    }
    if (it->setAside)
        return false;
    if (!it->inRow.contains(param))
        watch(param);
    ++it->inRow[param];
    if (stopsStanding(record, kind) < stopsToSetAside)
        return false;
    it->setAside = true;
    it->inRow.clear();
    return true;
}

void RunawayScripts::noteEnded(const QObject* record, Kind kind, const QObject* param)
{
    if (m_records.isEmpty() || !record)
        return;
    const auto it = m_records.find(Key(record, kind));
    if (it == m_records.end())
        return;
    it->inRow.remove(param);
    if (!it->setAside && it->inRow.isEmpty())
        m_records.erase(it);
}

int RunawayScripts::stopsInRow(const QObject* record, Kind kind, const QObject* param) const
{
    const auto it = m_records.constFind(Key(record, kind));
    return it == m_records.constEnd() ? 0 : it->inRow.value(param, 0);
}

int RunawayScripts::stopsStanding(const QObject* record, Kind kind) const
{
    const auto it = m_records.constFind(Key(record, kind));
    if (it == m_records.constEnd())
        return 0;
    int sum = 0;
    for (int n : it->inRow)
        sum += n;
    return sum;
}

void RunawayScripts::objectDestroyed(QObject* object)
{
    // Only the address is compared: the object is no ParamClass or Param any more.
    for (auto it = m_records.begin(); it != m_records.end();) {
        if (it.key().first == object) {
            it = m_records.erase(it);
            continue;
        }
        it->inRow.remove(object);
        // A record with nothing counted and nothing set aside needs no lookups any more.
        if (!it->setAside && it->inRow.isEmpty())
            it = m_records.erase(it);
        else
            ++it;
    }
}
