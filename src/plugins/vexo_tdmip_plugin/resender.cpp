#include "resender.h"

namespace tdmip
{

Resender::Resender(const QString& className, int tag, int baseTag, QObject* parent)
    : QObject(parent), m_sClassName(className), m_iTag(tag), m_iBaseTag(baseTag)
{
}

void Resender::resend()
{
    // A second release before the deletion runs must not register the device twice.
    if (m_bSent)
        return;
    m_bSent = true;
    emit resignal(m_sClassName, m_iTag, m_iBaseTag);
    deleteLater();
}

} // namespace tdmip
