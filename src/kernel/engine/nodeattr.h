#pragma once

#include "graphitem.h"
#include "kernel_global.h"

#include <QMap>
#include <QString>

// A host of the host graph: what a connection is made by.
class VEXO_KERNEL_EXPORT NodeAttr : public GraphItem
{
    Q_OBJECT
public:
    NodeAttr(int key, int parentKey, const QString& alias, const QString& hostTypeName, const QString& url,
             const QString& protocolName, unsigned short port, QObject* parent = nullptr);

    QString url() const { return m_sUrl; }
    unsigned short port() const { return m_iPort; }
    QString protocolName() const { return m_sProtocolName; }
    QString hostTypeName() const { return m_sHostTypeName; }
    QMap<QString, QString> customVars() const { return m_customVars; }
    QString getConnectString() const;

    void setProtocolName(const QString& name);
    bool setCustomVarValue(const QString& name, const QString& value);
    void setUrlPort(const QString& url, unsigned short port);
    void setDescription(const QString& description) { m_sDescription = description; }
    void setHostTypeName(const QString& name) { m_sHostTypeName = name; }

    QString m_sDescription;
    int m_iAutoConnectState; // Qt::CheckState: only 2 makes the connection manager connect by itself
    int m_iEngineIndex;      // position of this host's engine in the engine registry; -1 none

signals:
    void signalProtocolNameChanged(QString sProtocolName);
    void signalNodeAttrChanged(int iNodeAttrKey);

private:
    QString m_sUrl;
    unsigned short m_iPort;
    QString m_sProtocolName;
    QString m_sHostTypeName;
    QMap<QString, QString> m_customVars;
};
