#include "protocolmanager.h"

#include "abstractlog.h"
#include "iprotocol.h"
#include "protocol.h"
#include "share.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QPluginLoader>

ProtocolManager::ProtocolManager(QObject* parent) : QObject(parent) {}

int ProtocolManager::loadPlugins(const QString& dir)
{
    if (share::pLog)
        share::pLog->addMessage(
            tr("[ProtocolManager::loadPlugins()] Check directory '%1' for the protocols list").arg(dir));

    QDir folder(dir);
    const QFileInfoList entries = folder.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Unsorted);
    int loaded = 0;
    for (const QFileInfo& entry : entries) {
        if (!QLibrary::isLibrary(entry.absoluteFilePath()))
            continue;
        QPluginLoader loader(entry.absoluteFilePath());
        QObject* object = loader.instance();
        if (!object) {
            if (share::pLog)
                share::pLog->addWarning(tr("Can't resolve instance: %1").arg(loader.errorString()));
            continue;
        }
        IProtocol* prototype = qobject_cast<IProtocol*>(object);
        if (!prototype) {
            if (share::pLog)
                share::pLog->addError(tr("[ProtocolManager::loadPlugins()] '%1' is not a protocol plug-in")
                                          .arg(entry.fileName()));
            continue;
        }
        prototype->setAbsolutePath(folder.absolutePath());
        const QString name = prototype->getName();
        m_names.append(name);
        m_defaultPorts.insert(name, prototype->getPort());
        m_prototypes.insert(name, prototype);
        m_customVars.insert(name, prototype->getCustomVars());
        ++loaded;
    }
    // Counts the plug-ins registered, not the files tried.
    if (share::pLog)
        share::pLog->addMessage(tr("Loaded %1 protocols").arg(loaded));
    return 0;
}

Protocol* ProtocolManager::createProtocol(const QString& name)
{
    IProtocol* prototype = m_prototypes.value(name, nullptr);
    if (!prototype)
        return nullptr;
    Protocol* protocol = new Protocol(this);
    IProtocol* clone = prototype->cloneProtocol(protocol);
    if (!clone) {
        delete protocol;
        return nullptr;
    }
    protocol->setPlugin(clone);
    return protocol;
}

int ProtocolManager::getDefaultProtocolPort(const QString& name) const
{
    return m_defaultPorts.value(name, 0);
}

QMap<QString, QString> ProtocolManager::getCustomVars(const QString& name)
{
    auto it = m_customVars.find(name);
    if (it == m_customVars.end())
        it = m_customVars.insert(name, QMap<QString, QString>());
    return it.value();
}
