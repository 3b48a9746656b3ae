#include "ticket.h"

#include <QHash>

namespace
{
// Live tickets per id, so that the id counter can step over ids still in use after it wraps.
// Never freed: tickets of objects that outlive static destruction may still end.
QHash<int, int>& liveIds()
{
    static QHash<int, int>* ids = new QHash<int, int>;
    return *ids;
}
} // namespace

Ticket::Ticket(const QString& owner, int id, int periodSec, QObject* parent)
    : QObject(parent), m_iId(id), m_iPeriod(periodSec), m_sOwner(owner)
{
    ++liveIds()[id];
}

Ticket::~Ticket()
{
    QHash<int, int>& ids = liveIds();
    auto it = ids.find(m_iId);
    if (it != ids.end() && --it.value() <= 0)
        ids.erase(it);
}

bool Ticket::isIdInUse(int id)
{
    return liveIds().contains(id);
}
