#pragma once

#include "kernel_global.h"

#include <QObject>
#include <QString>
#include <QStringList>

// Name of the empty host type that the registry always holds and unknown types fall back to.
VEXO_KERNEL_EXPORT extern const QString NULL_HOST_TYPE;

// A kind of node: the protocol its hosts speak and the device classes they may carry.
class VEXO_KERNEL_EXPORT HostType : public QObject
{
    Q_OBJECT
public:
    HostType(const QString& name, QObject* parent = nullptr);

    QString hostTypeName() const;
    QString protocolName() const { return m_sProtocolName; }
    void setProtocolName(const QString& name);
    QStringList devClasses() const { return m_listDevClasses; }
    void addDeviceClassName(const QString& name);
    bool checkCompatibilityList(const QStringList* classes) const;

private:
    const QString m_sName;
    QString m_sProtocolName;
    QStringList m_listDevClasses;
};
