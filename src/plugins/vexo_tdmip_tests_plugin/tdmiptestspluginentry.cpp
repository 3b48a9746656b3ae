// The module's own translation unit. Everything else, the Qt plug-in entry included, comes from
// the core library, which the module links whole.
#include "tdmiptestsplugin.h"
