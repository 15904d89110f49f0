#pragma once
// Art that shows other content: a symbol instance shows its definition,
// placed art its file. That content may hold further instances and placed
// files, even of itself, so whatever follows them stops at a fixed depth.
#include <optional>
#include <string>

#include "model/Document.h"

namespace hostapp {

// Symbols inside symbols and placed files inside placed files, counted
// together: content this many references down is neither drawn nor measured.
constexpr int kMaxReferenceDepth = 8;

// The first symbol (in the symbol list's order) whose definition holds an
// instance of itself, directly or through other symbols' definitions.
std::optional<std::string> SelfReferringSymbol(const Document& document);

}  // namespace hostapp
