#pragma once
// The host's own check of a document's structure, for tests and fuzzing:
// parents and children agree, every art sits in one place, layers and
// their groups point at each other, session state names live art.
#include <string>

#include "model/Document.h"

namespace hostapp {

// Empty when the document is sound, else what is wrong first.
std::string FindInconsistency(const Document& document);

}  // namespace hostapp
