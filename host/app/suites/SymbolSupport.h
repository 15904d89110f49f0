#pragma once
// Symbol handles the Symbol and Pattern suites share.
#include "Application.h"

namespace hostapp {

// The symbol while an open document lists it (an undo may list it again);
// null otherwise.
Symbol* LiveSymbol(AIPatternHandle handle);

}  // namespace hostapp
