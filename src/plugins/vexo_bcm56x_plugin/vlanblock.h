#pragma once

#include "bcm56xcommon.h"

#include <QByteArray>
#include <QString>

class Adapter;

namespace bcm56x
{

// One VLAN of the switch as the terminal last read it.
struct VlanBlock {
    VlanBlock() { clear_data(); }

    void clear_data()
    {
        adapter = nullptr;
        name.clear();
        membersText.clear();
        untaggedText.clear();
        for (int i = 0; i < PORT_COUNT; ++i) {
            members[i] = -1;
            untagged[i] = -1;
        }
        nameAgent = -1;
        membersAgent = -1;
        untaggedAgent = -1;
        rowStatusAgent = -1;
    }

    Adapter* adapter;
    QString name;
    QByteArray membersText;   // 22 lower-case hex digits as read, empty until read
    QByteArray untaggedText;  // likewise
    int members[PORT_COUNT];  // port 1 first: 1 member, 0 not, -1 unread
    int untagged[PORT_COUNT]; // 1 untagged, 0 tagged, -1 unread
    int nameAgent;
    int membersAgent;
    int untaggedAgent;
    int rowStatusAgent;
};

} // namespace bcm56x
