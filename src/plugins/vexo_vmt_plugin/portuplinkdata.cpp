#include "portuplinkdata.h"

#include <QCoreApplication>

namespace vmt
{

PortUplinkData::PortUplinkData()
{
    clear_data();
}

void PortUplinkData::clear_data()
{
    const QString undef = QCoreApplication::translate("QObject", "UNDEF");
    port_uplink_qosprofile = undef;
    port_uplink_descr = undef;
    port_uplink_bind = -2;
    port_uplink_qosBuffer = -1;
    port_uplink_speed = -1;
    port_uplink_loop = -1;
    port_uplink_listen_bridge = -1;
    port_uplink_autonegotiation = -1;
    port_uplink_full = -1;
    port_uplink_flowCtrl = -1;
    port_uplink_shutdown = -1;
    device_key = -1;
    visible = false;
}

void* PortUplinkData::field(int tag)
{
    switch (tag) {
    case 0:
        return &port_uplink_qosprofile;
    case 8:
        return &port_uplink_descr;
    case 9:
        return &port_uplink_bind;
    case 1:
        return &port_uplink_qosBuffer;
    case 3:
        return &port_uplink_speed;
    case 6:
        return &port_uplink_loop;
    case 7:
        return &port_uplink_listen_bridge;
    case 2:
        return &port_uplink_autonegotiation;
    case 4:
        return &port_uplink_full;
    case 5:
        return &port_uplink_flowCtrl;
    case 10:
        return &port_uplink_shutdown;
    default:
        return nullptr;
    }
}

bool PortUplinkData::isTextTag(int tag) const
{
    switch (tag) {
    case 0:
    case 8:
        return true;
    default:
        return false;
    }
}

} // namespace vmt
