#pragma once

#include "kernel_global.h"

class Device;
class Param;

// A device and one of its parameters; neither is owned.
class VEXO_KERNEL_EXPORT DevPrm
{
public:
    DevPrm(Device* device, Param* param) : m_pDevice(device), m_pParam(param) {}

    Device* m_pDevice;
    Param* m_pParam;
};
