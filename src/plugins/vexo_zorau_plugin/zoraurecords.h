#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The per-board records of the ZOR-AU terminal. Each constructor clears the record.

namespace zorau
{

// One AU board: its firmware and uptime.
struct ZorAuBoard {
    ZorAuBoard();
    void clear_data();

    QString fwVersion;
    QString build;
    QByteArray fwUpdateState; // kept over clear_data
    quint32 uptime;           // seconds; 0 = not read yet
    bool present;             // the node announced the board's device
};

// One Ethernet port of a board.
struct ZorAuPortEth {
    ZorAuPortEth();
    void clear_data();

    int ethLink; // -1 = not read yet
    bool present;
};

// One network interface of a board.
struct ZorAuPortIface {
    ZorAuPortIface();
    void clear_data();

    bool present;
    int opDisabled;  // -1 = not read yet, 0 = enabled, other = disabled
    int ifaceNumber; // tag of the interface device minus 32; -1 = none
};

// One subscriber (AK) port of a board with its last line measurement.
struct ZorAuPortAk {
    ZorAuPortAk();
    void clear_data();

    int state; // -2 no device, -1 not read yet, 0..3 hook states
    int t2, t3, t4, t5;
    float p21, p22, p23, p24, p25, p26, p31, p32, p33, p41, p42, p51;
    int phoneFound;  // 1: last p51 below 10000, 0: not, -1: not read yet
    int hookOffSeen; // 1 once the LED strip showed the port off hook
};

} // namespace zorau
