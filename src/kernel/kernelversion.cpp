#include "kernel_global.h"

VEXO_KERNEL_EXPORT const char* vexoKernelVersion()
{
    return "0.1.0";
}
