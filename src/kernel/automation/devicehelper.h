#pragma once

#include "kernel_global.h"

#include <QString>

// The device part of an action: the device class it concerns.
class VEXO_KERNEL_EXPORT DeviceHelper
{
public:
    DeviceHelper();
    ~DeviceHelper();

    QString className;
};
