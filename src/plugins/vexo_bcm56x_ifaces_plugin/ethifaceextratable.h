#pragma once

#include <QString>

class Adapter;

namespace bcm56x_ifaces
{

// One interface's "eth_iface_extra_table" device. The alias survives clearData(): it is what the
// tool tips show until the next alias arrives.
struct EthIfaceExtraTable {
    EthIfaceExtraTable() { clearData(); }

    void clearData()
    {
        adapter = nullptr;
        name = -1;
        in_octets = -1;
        in_ucast_pkts = -1;
        in_mcast_pkts = -1;
        in_bcast_pkts = -1;
        out_octets = -1;
        out_ucast_pkts = -1;
        out_mcast_pkts = -1;
        out_bcast_pkts = -1;
        link_up_down_trap_enable = -1;
        high_speed = -1;
        alias = -1;
    }

    Adapter* adapter; // a child of the broker; never deleted here
    QString aliasText;
    int name;
    int in_octets;
    int in_ucast_pkts;
    int in_mcast_pkts;
    int in_bcast_pkts;
    int out_octets;
    int out_ucast_pkts;
    int out_mcast_pkts;
    int out_bcast_pkts;
    int link_up_down_trap_enable;
    int high_speed;
    int alias;
};

} // namespace bcm56x_ifaces
