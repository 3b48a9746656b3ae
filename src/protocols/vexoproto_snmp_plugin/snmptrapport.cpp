#include "snmptrapport.h"

#include "abstractlog.h"
#include "share.h"
#include "vexoproto_snmp_plugin.h"

#include <QHash>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>

namespace snmp
{

namespace
{
// Never destroyed: ports go when their last connection does, not at exit after the event loop.
QHash<unsigned short, SnmpTrapPort*>& ports()
{
    static QHash<unsigned short, SnmpTrapPort*>* map = new QHash<unsigned short, SnmpTrapPort*>;
    return *map;
}

// The socket's own error text follows the user's language; the line is English throughout.
QString bindFailureText(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::AddressInUseError:
        return QStringLiteral("Address already in use");
    case QAbstractSocket::SocketAccessError:
        return QStringLiteral("Permission denied");
    case QAbstractSocket::SocketAddressNotAvailableError:
        return QStringLiteral("Cannot assign requested address");
    case QAbstractSocket::SocketResourceError:
        return QStringLiteral("Out of resources");
    default:
        return QStringLiteral("socket error %1").arg(int(error));
    }
}
} // namespace

SnmpTrapPort::SnmpTrapPort(unsigned short port)
    : QObject(nullptr), m_iPort(port), m_pSocket(new QUdpSocket(this))
{
    connect(m_pSocket, &QUdpSocket::readyRead, this, &SnmpTrapPort::slotReadyRead);
    bind();
}

SnmpTrapPort::~SnmpTrapPort() {}

void SnmpTrapPort::bind()
{
    if (m_pSocket->bind(QHostAddress(QHostAddress::LocalHost), m_iPort))
        return;
    if (share::pLog)
        share::pLog->addError(tr("[SnmpTrapPort::bind()] Can't listen for SNMP traps on 127.0.0.1:%1: %2")
                                  .arg(m_iPort)
                                  .arg(bindFailureText(m_pSocket->error())));
}

bool SnmpTrapPort::isBound() const
{
    return m_pSocket->state() == QAbstractSocket::BoundState;
}

SnmpTrapPort* SnmpTrapPort::attach(unsigned short port, Vexoproto_snmp_plugin* plugin)
{
    SnmpTrapPort*& slot = ports()[port];
    if (!slot)
        slot = new SnmpTrapPort(port);
    else if (!slot->isBound())
        slot->bind(); // the port may have been freed since the first try
    if (plugin && !slot->m_plugins.contains(plugin))
        slot->m_plugins.append(plugin);
    return slot;
}

void SnmpTrapPort::detach(unsigned short port, Vexoproto_snmp_plugin* plugin)
{
    SnmpTrapPort* p = ports().value(port, nullptr);
    if (!p)
        return;
    p->m_plugins.removeAll(plugin);
    if (p->m_plugins.isEmpty()) {
        ports().remove(port);
        // Possibly called from within this port's own dispatch.
        p->m_pSocket->close();
        p->deleteLater();
    }
}

SnmpTrapPort* SnmpTrapPort::find(unsigned short port)
{
    return ports().value(port, nullptr);
}

void SnmpTrapPort::slotReadyRead()
{
    while (m_pSocket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_pSocket->receiveDatagram();
        const QByteArray data = datagram.data();
        const QHostAddress sender = datagram.senderAddress();
        const QString origin =
            QStringLiteral("trap from %1:%2").arg(sender.toString()).arg(datagram.senderPort());
        m_check.setOrigin(origin);
        if (!m_check.parse(data.constData(), int(data.size())))
            continue; // logged once by the check
        bool taken = false;
        // A copy: a handler may make a connection leave.
        const QList<Vexoproto_snmp_plugin*> plugins = m_plugins;
        for (Vexoproto_snmp_plugin* plugin : plugins) {
            if (!m_plugins.contains(plugin) || !plugin->acceptsTrapFrom(sender))
                continue;
            plugin->parseTrap(data.constData(), int(data.size()), origin);
            taken = true;
        }
        if (!taken && !plugins.isEmpty() && plugins.first()->isDebugParsing())
            share::pLog->addDebugMessage(plugins.first()->parsingGroup(),
                                         tr("SNMP %1 belongs to no connection; dropped").arg(origin));
        if (m_plugins.isEmpty())
            break;
    }
}

} // namespace snmp
