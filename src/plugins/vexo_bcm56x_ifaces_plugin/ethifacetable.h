#pragma once

class Adapter;

namespace bcm56x_ifaces
{

// One interface's "eth_iface_table" device: its adapter and the agent indexes of the shown parameters.
struct EthIfaceTable {
    EthIfaceTable() { clearData(); }

    void clearData()
    {
        adapter = nullptr;
        mtu = -1;
        admin_status = -1;
        oper_status = -1;
        in_discards = -1;
        in_errors = -1;
        out_discards = -1;
        out_errors = -1;
    }

    Adapter* adapter; // a child of the broker; never deleted here
    int mtu;
    int admin_status;
    int oper_status;
    int in_discards;
    int in_errors;
    int out_discards;
    int out_errors;
};

} // namespace bcm56x_ifaces
