#include "functor.h"

#include "zorauplugin.h"

namespace zorau
{

Functor::Functor(ZorAuPlugin* target, Member member, int first, int second)
    : QObject(target), m_pTarget(target), m_iFirst(first), m_iSecond(second), m_pMember(member)
{
}

void Functor::singleSlot()
{
    if (m_bDone)
        return;
    m_bDone = true;
    if (m_pTarget && m_pMember)
        (m_pTarget.data()->*m_pMember)(m_iFirst, m_iSecond);
    deleteLater();
}

} // namespace zorau
