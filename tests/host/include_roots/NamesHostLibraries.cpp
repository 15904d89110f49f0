// Compiled against the plug-in's include path: each library the plug-in may
// use is reachable under its own spelling.
#include "os/Console.h"
#include "sdk/Plugin.h"
#include "suites/AITypes.h"
