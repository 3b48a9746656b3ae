#pragma once

class Adapter;

namespace bcm56x
{

// The VLAN settings of one switch port.
struct PortVlanTableBlock {
    PortVlanTableBlock() { clear_data(); }

    // Drops the adapter pointer only; the broker keeps the adapter.
    void clear_data()
    {
        adapter = nullptr;
        acceptFrame = -1;
        ingressFilter = -1;
        pvid = -1;
        pvidAgent = -1;
        acceptFrameAgent = -1;
        ingressFilterAgent = -1;
    }

    Adapter* adapter;
    int acceptFrame;
    int ingressFilter;
    int pvid;
    int pvidAgent;
    int acceptFrameAgent;
    int ingressFilterAgent;
};

} // namespace bcm56x
