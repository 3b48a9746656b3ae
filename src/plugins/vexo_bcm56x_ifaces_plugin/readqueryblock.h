#pragma once

#include "readbufferitem.h"

#include <QList>
#include <QMetaType>

namespace bcm56x_ifaces
{

// The parameters of one table area and that area's auto-read flag; travels in a QAction's data.
struct ReadQueryBlock {
    QList<ReadBufferItem> items;
    bool* flag = nullptr; // the terminal's flag of the area
};

} // namespace bcm56x_ifaces

Q_DECLARE_METATYPE(bcm56x_ifaces::ReadQueryBlock)
