#pragma once

#include <QtGlobal>

#if defined(VEXO_KERNEL_LIBRARY)
#define VEXO_KERNEL_EXPORT Q_DECL_EXPORT
#else
#define VEXO_KERNEL_EXPORT Q_DECL_IMPORT
#endif
