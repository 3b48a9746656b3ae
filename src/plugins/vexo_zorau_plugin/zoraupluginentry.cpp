// The module's own translation unit. The plug-in class and its Qt plug-in entry come from
// vexo_zorau_plugin_core, which the module links whole.
#include "zorauplugin.h"
