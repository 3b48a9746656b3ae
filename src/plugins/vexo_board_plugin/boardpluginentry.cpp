// The module's own translation unit. Everything else, the Qt plug-in entry included, comes from
// vexo_board_plugin_core, which the module links whole.
#include "board_plugin.h"
