// Compiled against the plug-in's include path, this must not find the
// application's internals.
#include "app/HandleTable.h"
