#pragma once
// The document's named graphic styles.
#include <string>

// Whether a named style of the current document is called exactly `name`
// (case and spaces count).
bool NamedArtStyleExists(const std::string& name);
