#pragma once
// Payload reads of the tag commands that the shared readers lack.
#include <optional>
#include <string>

#include "core/PayloadReaders.h"
#include "tags/TagStorage.h"

// An array of strings, order and repeats kept; another type, or an element
// that is not a string, throws PayloadError.
std::optional<TagList> ReadStrictStringList(const json& request, const std::string& key);

// The art a tag command works on: the art of `tagSearch` among all art (or
// the selected art), the whole base when the search is empty, and with
// `applyToContents` everything inside them too.
ArtSet TagCommandTargets(const std::string& tagSearch, bool selected, bool applyToContents);

// The selected bit set twice, so that the host sees the art change: it ends
// selected when `endSelected`, else deselected.
void ToggleSelection(AIArtHandle art, bool endSelected);
