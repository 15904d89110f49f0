#pragma once
// Arrowheads are symbols: a name stands for the current document's symbol
// of that name, or for the one of the host's arrowhead library, which is
// then brought into the current document.
#include <string>

#include "suites/AITypes.h"

// None for an empty name, a name found nowhere, or a library that is
// missing or cannot be read.
AIPatternHandle FindArrowheadSymbol(const std::string& name);
