#pragma once

#include <QList>
#include <QString>

namespace vmt
{

// An uplink port (class vmt_port_uplink). Text fields start as the translated "UNDEF", numbers as -1 (binds
// -2).
class PortUplinkData
{
public:
    PortUplinkData();

    void clear_data();
    // The cached field of an agent tag: qint32* for a number, QString* for a text; null for
    // an unknown tag.
    void* field(int tag);
    bool isTextTag(int tag) const;

    QString port_uplink_qosprofile;
    QString port_uplink_descr;
    qint32 port_uplink_bind;
    qint32 port_uplink_qosBuffer;
    qint32 port_uplink_speed;
    qint32 port_uplink_loop;
    qint32 port_uplink_listen_bridge;
    qint32 port_uplink_autonegotiation;
    qint32 port_uplink_full;
    qint32 port_uplink_flowCtrl;
    qint32 port_uplink_shutdown;
    qint32 device_key; // base tag x 256 + tag
    bool visible;      // shown on the page now on screen
};

} // namespace vmt
