#pragma once

#include "zsnmpanalysis.h"

#include <QList>
#include <QObject>

class QUdpSocket;

namespace snmp
{

class Vexoproto_snmp_plugin;

// One trap socket on 127.0.0.1 and a port, shared by every connection of the process that
// listens on that port. Each datagram is checked once, so a malformed one gives one log line,
// and is handed to the connections whose host sent it.
class SnmpTrapPort : public QObject
{
    Q_OBJECT
public:
    // The socket of that port, opened for its first connection.
    static SnmpTrapPort* attach(unsigned short port, Vexoproto_snmp_plugin* plugin);
    // Closes the socket when its last connection leaves.
    static void detach(unsigned short port, Vexoproto_snmp_plugin* plugin);
    // Null when no connection listens on that port.
    static SnmpTrapPort* find(unsigned short port);

    unsigned short port() const { return m_iPort; }
    bool isBound() const;
    int connectionCount() const { return int(m_plugins.size()); }

public slots:
    void slotReadyRead();

private:
    explicit SnmpTrapPort(unsigned short port);
    ~SnmpTrapPort() override;
    void bind();

    unsigned short m_iPort;
    QUdpSocket* m_pSocket;
    ZSnmpAnalysis m_check;
    QList<Vexoproto_snmp_plugin*> m_plugins;
};

} // namespace snmp
