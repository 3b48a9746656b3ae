// The module's own translation unit. Everything else, the Qt plug-in entry included, comes from
// vexo_vmt_plugin_core, which the module links whole.
#include "vmt_plugin.h"
