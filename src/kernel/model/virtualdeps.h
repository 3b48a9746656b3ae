#pragma once

#include "kernel_global.h"

#include <QObject>

class Param;

// Link from an argument parameter to a virtual parameter that uses it; a child of the device.
class VEXO_KERNEL_EXPORT VirtualDeps : public QObject
{
public:
    explicit VirtualDeps(QObject* parent);

    Param* m_pVirtualParam; // not owned
    int m_iArgIndex;        // position among the virtual parameter's resolved arguments
};
