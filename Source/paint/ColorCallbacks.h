#pragma once
// Callbacks of the host's colour walk: merging colours and collecting them.
#include <vector>

#include "suites/ColorTypes.h"

struct MergeSwatchesData {
  AIColor target{};
  std::vector<AIColor> colors;  // replaced by target
};

// Replaces a colour equal to one of data's colours by the target colour.
void MergeColorsCallback(AIColor* color, void* data, AIErr* result, AIBoolean* altered);
// Appends every colour to the std::vector<AIColor> behind data; changes none.
void CollectColorsCallback(AIColor* color, void* data, AIErr* result, AIBoolean* altered);

// Removes the document swatches whose colour no art uses (custom colours
// compared with the tint set aside), keeping the four reserved ones; false
// when the document's colours cannot be walked.
bool RemoveUnusedSwatches();
