// The module's own translation unit. Everything else, the Qt plug-in entry included, comes from
// vexo_wembjson_protocol, which the module links whole.
#include "vexoproto_wembjson_plugin.h"
