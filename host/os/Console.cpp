/*
 * Reports success for whatever code page is passed.
 */
#include "os/Console.h"

namespace hostos {

bool SetConsoleOutputCodePage(unsigned) { return true; }

}  // namespace hostos
