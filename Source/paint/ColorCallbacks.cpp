/*
 * Visits the colours used in a document to replace some of them or to find out which are in use.
 * The host calls the callbacks once for each colour and passes their state through an untyped
 * pointer, so each caller must supply the type its callback casts to. Removing unused swatches
 * collects the colours first and then compares each swatch with that list.
 */
#include "paint/ColorCallbacks.h"

#include <algorithm>
#include <string_view>

#include "core/Suites.h"
#include "sdk/UnicodeString.h"

namespace {

constexpr std::string_view kReservedSwatches[] = {"[None]", "[Registration]", "White", "Black"};

// A custom colour counts by its handle alone: art that uses a global or
// spot swatch at a tint still uses the swatch.
AIColor WithoutTint(AIColor color) {
  if (color.kind == kCustomColor) color.c.c.tint = 0;
  return color;
}

}  // namespace

void MergeColorsCallback(AIColor* color, void* data, AIErr* result, AIBoolean* altered) {
  if (data == nullptr) {
    *result = kBadParameterErr;
    return;
  }
  const auto& merge = *static_cast<const MergeSwatchesData*>(data);
  *altered = false;
  for (const AIColor& candidate : merge.colors) {
    if (sAIColor->IsEqual(&candidate, color)) {
      *color = merge.target;
      *altered = true;
      // Going on would compare the target colour, now in place, with the remaining candidates.
      break;
    }
  }
  *result = kNoErr;
}

void CollectColorsCallback(AIColor* color, void* data, AIErr* result, AIBoolean* altered) {
  static_cast<std::vector<AIColor>*>(data)->push_back(*color);
  *result = kNoErr;
  *altered = false;
}

bool RemoveUnusedSwatches() {
  std::vector<AIColor> used;
  AIBoolean changed = false;
  // Give up before anything is removed: with an incomplete list, swatches in use would look
  // unused.
  if (sAIPathStyle->AdjustObjectAIColors(nullptr, CollectColorsCallback, &used, kAIVisitColorsReadOnly, &changed) !=
      kNoErr) {
    return false;
  }
  for (AIColor& color : used) color = WithoutTint(color);
  // Runs backwards because a removal shifts the later indexes: once swatch 3 of 0 to 4 is gone,
  // the old 4 becomes 3, but the next one visited is 2.
  for (ai_int32 i = sAISwatchList->CountSwatches(nullptr) - 1; i >= 0; --i) {
    AISwatchRef swatch = sAISwatchList->GetNthSwatch(nullptr, i);
    if (swatch == nullptr) continue;
    ai::UnicodeString name;
    if (sAISwatchList->GetSwatchName(swatch, name.Ref()) != kNoErr) continue;
    const std::string text = name.as_UTF8();
    if (std::find(std::begin(kReservedSwatches), std::end(kReservedSwatches), text) != std::end(kReservedSwatches)) {
      continue;
    }
    AIColor color{};
    // A swatch whose name or colour can't be read is kept.
    if (sAISwatchList->GetAIColor(swatch, &color) != kNoErr) continue;
    const AIColor plain = WithoutTint(color);
    const bool isUsed =
        std::any_of(used.begin(), used.end(), [&](const AIColor& u) { return sAIColor->IsEqual(&u, &plain); });
    if (!isUsed) sAISwatchList->RemoveSwatch(nullptr, swatch, false);
  }
  return true;
}
