#pragma once

#include "agentsystemgroupblock.h"
#include "bcm56xcommon.h"
#include "portvlantableblock.h"
#include "vlanblock.h"

#include <QMap>

class EngineBroker;

namespace bcm56x
{

// The VLAN terminal's model of the switch.
struct Bcm56xParamBlock {
    Bcm56xParamBlock() = default;

    // Empties the VLANs and clears the ports; the broker and the agent block stay.
    void clear_data()
    {
        vlans.clear();
        for (PortVlanTableBlock& port : ports)
            port.clear_data();
    }

    EngineBroker* broker = nullptr;
    QMap<int, VlanBlock> vlans; // by VLAN ID, so in ascending ID order
    PortVlanTableBlock ports[PORT_COUNT];
    AgentSystemGroupBlock agent;
};

} // namespace bcm56x
