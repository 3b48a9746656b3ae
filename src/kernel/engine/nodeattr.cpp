#include "nodeattr.h"

#include "protocolmanager.h"
#include "share.h"

namespace
{
QMap<QString, QString> declaredVars(const QString& protocolName)
{
    if (!share::protocolManager)
        return QMap<QString, QString>();
    return share::protocolManager->getCustomVars(protocolName);
}
} // namespace

NodeAttr::NodeAttr(int key, int parentKey, const QString& alias, const QString& hostTypeName,
                   const QString& url, const QString& protocolName, unsigned short port, QObject* parent)
    : GraphItem(key, parentKey, alias, parent), m_iAutoConnectState(0), m_iEngineIndex(-1), m_sUrl(url),
      m_iPort(port), m_sProtocolName(protocolName), m_sHostTypeName(hostTypeName),
      m_customVars(declaredVars(protocolName))
{
}

QString NodeAttr::getConnectString() const
{
    return QStringLiteral("%1#%2").arg(m_sUrl).arg(m_iPort);
}

void NodeAttr::setProtocolName(const QString& name)
{
    if (name == m_sProtocolName)
        return;
    m_sProtocolName = name;
    m_customVars = declaredVars(name);
    emit signalProtocolNameChanged(name);
}

bool NodeAttr::setCustomVarValue(const QString& name, const QString& value)
{
    auto it = m_customVars.find(name);
    if (it == m_customVars.end())
        return false;
    it.value() = value;
    return true;
}

void NodeAttr::setUrlPort(const QString& url, unsigned short port)
{
    if (url == m_sUrl && port == m_iPort)
        return;
    m_sUrl = url;
    m_iPort = port;
    emit signalNodeAttrChanged(key());
}
