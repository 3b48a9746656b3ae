#include "utils.h"
#include "dbentity.h"

DbEntity::DbEntity(QObject* parent)
    : QObject(parent), m_iBaseCode(-1), m_iArrayIndex(0), m_iArraySize(1), m_iCode(-1),
      m_iTimeStamp(utils::monotonicMs()), m_iState(Reset), m_iTag(-1), m_iBaseTag(-1), m_bSystem(false)
{
    reset(0);
}

DbEntity::~DbEntity() = default;

void DbEntity::reset(int ms)
{
    m_iState = Reset;
    m_iCode = -1;
    m_iTimeStamp = utils::monotonicMs() + ms;
}

DbEntity* DbEntity::parentEntity() const
{
    return qobject_cast<DbEntity*>(parent());
}

void DbEntity::notify(DbEntity::NotifyMessage) {}
