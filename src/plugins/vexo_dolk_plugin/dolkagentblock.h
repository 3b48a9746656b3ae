#pragma once

namespace dolk
{

// Custom data of a channel or line agent: which channel (or line) it stands for and whether its
// value goes into the currents-and-voltages table. The page owns the blocks; adapters only point
// at them.
class DolkAgentBlock
{
public:
    DolkAgentBlock() { clearData(); }

    void clearData()
    {
        m_iIndex = -1;
        m_bShown = false;
    }

    int m_iIndex;
    bool m_bShown;
};

} // namespace dolk
