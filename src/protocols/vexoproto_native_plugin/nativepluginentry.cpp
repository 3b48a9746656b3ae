// The module's own translation unit. Everything else, the Qt plug-in entry included, comes from
// vexo_native_codec, which the module links whole.
#include "vexoproto_native_plugin.h"
