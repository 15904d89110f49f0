#pragma once
// Selecting art together with everything inside it.
#include "suites/AITypes.h"

// Selects every child (depth first, children before their parent), then the
// art itself, then, for an envelope, its contents the same way. Never
// deselects anything; host errors are passed over.
void SelectArtDeep(AIArtHandle art);
