#pragma once

#include "kernel_global.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class IProtocol;
class Protocol;

// Loads the protocol plug-ins once and clones them for the engines.
class VEXO_KERNEL_EXPORT ProtocolManager : public QObject
{
    Q_OBJECT
public:
    explicit ProtocolManager(QObject* parent = nullptr);

    int loadPlugins(const QString& dir);
    Protocol* createProtocol(const QString& name);
    int getDefaultProtocolPort(const QString& name) const;
    QMap<QString, QString> getCustomVars(const QString& name);

    QStringList m_names;
    QMap<QString, int> m_defaultPorts;
    QMap<QString, IProtocol*> m_prototypes;
    QMap<QString, QMap<QString, QString>> m_customVars;
};
