// The module's own translation unit. Everything else, the Qt plug-in entry included, comes from
// vexo_bcm56x_ifaces_plugin_core, which the module links whole.
#include "bcm56xifacesplugin.h"
