#pragma once

#include "ethifaceextratable.h"
#include "ethifacetable.h"

class EngineBroker;

namespace bcm56x_ifaces
{

const int IFACE_COUNT = 28;

// The terminal's data: its broker and both device records of every interface (interface n at n - 1).
struct EthIfacesBlock {
    EthIfacesBlock() { clearData(); }

    void clearData()
    {
        for (int i = 0; i < IFACE_COUNT; ++i) {
            ifaces[i].clearData();
            extras[i].clearData();
        }
    }

    EngineBroker* broker = nullptr; // a child of the terminal
    EthIfaceTable ifaces[IFACE_COUNT];
    EthIfaceExtraTable extras[IFACE_COUNT];
};

} // namespace bcm56x_ifaces
