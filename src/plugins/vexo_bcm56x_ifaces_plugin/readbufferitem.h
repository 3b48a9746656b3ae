#pragma once

class Adapter;

namespace bcm56x_ifaces
{

// One parameter of an automatic-reading list.
struct ReadBufferItem {
    ReadBufferItem() = default;
    ReadBufferItem(Adapter* a, int index, int seconds) : adapter(a), agentIndex(index), period(seconds) {}

    Adapter* adapter = nullptr;
    int agentIndex = -1;
    int period = -1;
};

} // namespace bcm56x_ifaces
