#include "objectslotfunctor.h"

ObjectSlotFunctor::ObjectSlotFunctor(BoardController* target, Function fn, const QString& text)
    : QObject(nullptr), m_pTarget(target), m_sText(text), m_fn(fn)
{
}

void ObjectSlotFunctor::singleSlot()
{
    if (m_pTarget && m_fn)
        (m_pTarget.data()->*m_fn)(m_sText);
    deleteLater();
}
