#pragma once

class Adapter;

namespace bcm56x
{

// The switch agent's command parameters.
struct AgentSystemGroupBlock {
    AgentSystemGroupBlock() { clear_data(); }

    void clear_data()
    {
        adapter = nullptr;
        saveConfigAgent = -1;
        clearVlanAgent = -1;
    }

    Adapter* adapter;
    int saveConfigAgent;
    int clearVlanAgent;
};

} // namespace bcm56x
