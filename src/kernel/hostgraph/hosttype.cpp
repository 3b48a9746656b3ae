#include "hosttype.h"

const QString NULL_HOST_TYPE = QStringLiteral("none");

HostType::HostType(const QString& name, QObject* parent) : QObject(parent), m_sName(name) {}

QString HostType::hostTypeName() const
{
    return m_sName;
}

void HostType::setProtocolName(const QString& name)
{
    m_sProtocolName = name;
}

void HostType::addDeviceClassName(const QString& name)
{
    m_listDevClasses.append(name);
}

bool HostType::checkCompatibilityList(const QStringList* classes) const
{
    if (!classes || classes->isEmpty() || m_listDevClasses.isEmpty())
        return false;
    for (const QString& name : *classes) {
        if (!m_listDevClasses.contains(name, Qt::CaseSensitive))
            return false;
    }
    return true;
}
