#include "objectfunctor.h"

#include "tdmiptestsparamtab.h"

#include <QTimer>

namespace tdmiptests
{

ObjectFunctor::ObjectFunctor(TdmIpTestsParamTab* tab, Operation operation, const QLatin1String& devName,
                             const QLatin1String& paramName)
    : QObject(tab), m_pTab(tab), m_pOperation(operation), m_devName(devName), m_paramName(paramName)
{
}

void ObjectFunctor::fireAfter(int msec)
{
    if (!m_pTimer) {
        m_pTimer = new QTimer(this);
        m_pTimer->setSingleShot(true);
        connect(m_pTimer, &QTimer::timeout, this, &ObjectFunctor::singleSlot);
    }
    m_pTimer->start(msec);
}

void ObjectFunctor::singleSlot()
{
    // Once only, whether the timer or a direct call comes first.
    if (m_bFired)
        return;
    m_bFired = true;
    if (m_pTimer)
        m_pTimer->stop();
    if (m_pTab && m_pOperation)
        (m_pTab.data()->*m_pOperation)(m_devName, m_paramName);
    deleteLater();
}

} // namespace tdmiptests
