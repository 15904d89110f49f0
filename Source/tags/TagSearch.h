#pragma once
// How commands pick their art: a tag search turned into an art list.
#include <string>

#include "tags/ArtCollection.h"

// The found art in ascending id order, each once, layer groups never
// included; empty for an empty or malformed search.
ArtList FindArtByTagSearch(const std::string& search);
// False, leaving `out` alone, for an empty search, one without tokens, one
// that fails the syntax check and one too large to evaluate; else true with
// the found art (possibly none).
bool TryFindArtByTagSearch(const std::string& search, ArtList& out);
