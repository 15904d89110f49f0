/*
 * Moves transparency between a host dictionary and a Blending record, and decides how partly given
 * stroke and paint-field records combine. The name tables double as code tables: a name's position
 * is the number stored in the dictionary, indexed after a range check when reading and found by
 * CodeOf when writing. Given flags, filled optionals and non-empty texts carry the meaning:
 * FromDictionary sets them for what it could read, and ToDictionary and MergeInto pass on just
 * what they mark.
 */
#include "paint/GStyle.h"

#include <algorithm>
#include <cmath>

#include "core/Suites.h"

const char* const kBlendModeNames[16] = {"Normal",    "Multiply",   "Screen",     "Overlay", "SoftLight", "HardLight",
                                         "ColorDodge", "ColorBurn", "Darken",     "Lighten", "Difference", "Exclusion",
                                         "Hue",       "Saturation", "Color",      "Luminosity"};
const char* const kKnockoutNames[3] = {"Off", "On", "Inherit"};

namespace {

// Matching is by exact, case-sensitive text. GStyle::FromJson asks this table, through
// IsPathEffectName, for each effect of a combined list, so adding a name here moves that effect
// from the post effects to the pre effects.
constexpr const char* kPathEffectNames[] = {
    "Adobe Deform",      "Adobe Offset Path",  "Adobe Outline Type",       "Adobe Pathfinder",
    "Adobe Punk and Bloat", "Adobe Roughen",   "Adobe Round Corners",      "Adobe Scribble and Tweak",
    "Adobe Shape Effects", "Adobe Twirl",      "Adobe Zigzag"};

// The position of `name` in a table of names; -1 when it is none of them.
template <size_t N>
int CodeOf(const char* const (&names)[N], const std::string& name) {
  for (size_t i = 0; i < N; ++i)
    if (name == names[i]) return static_cast<int>(i);
  return -1;
}

bool Has(AIDictionaryRef dictionary, const char* key) {
  return sAIDictionary->IsKnown(dictionary, sAIDictionary->Key(key)) != 0;
}

}  // namespace

bool IsPathEffectName(const std::string& name) { return CodeOf(kPathEffectNames, name) >= 0; }

// Opacity counts as given here, so a later ToDictionary writes Normal, 1.0 and Off. The two
// cleared optionals are not written and leave their dictionary entries alone.
void Blending::Reset() {
  blendingMode = kBlendModeNames[0];
  opacity = 100;
  opacityGiven = true;
  opacityEnabled = true;
  isolateBlending.reset();
  knockout = kKnockoutNames[0];
  opacityDefineKnockout.reset();
}

// Clearing comes first, so a reused record keeps nothing of its last reading but opacityEnabled,
// even when the dictionary is null. Each entry is then read on its own: a missing, unreadable or
// out-of-range one leaves just its own field not given.
bool Blending::FromDictionary(AIDictionaryRef dictionary) {
  blendingMode.clear();
  opacity = 100;
  opacityGiven = false;
  isolateBlending.reset();
  knockout.clear();
  opacityDefineKnockout.reset();
  if (dictionary == nullptr) return false;

  ai_int32 code = 0;
  if (Has(dictionary, "Mode") && sAIDictionary->GetIntegerEntry(dictionary, sAIDictionary->Key("Mode"), &code) == kNoErr &&
      code >= 0 && code < 16) {
    blendingMode = kBlendModeNames[code];
  }
  AIReal real = 0;
  // The entry is a fraction: 0.125 gives 12.5, which rounds to 13. The 1e7 limit keeps the product
  // under 1e9, so it fits int32_t. Nothing is clamped to 100 here: 1.5 reads as 150.
  if (Has(dictionary, "Opacity") && sAIDictionary->GetRealEntry(dictionary, sAIDictionary->Key("Opacity"), &real) == kNoErr &&
      std::isfinite(real) && std::fabs(real) < 1e7) {
    opacity = static_cast<int32_t>(std::round(real * 100));  // halves away from zero
    opacityGiven = true;
  }
  if (Has(dictionary, "Knockout") &&
      sAIDictionary->GetIntegerEntry(dictionary, sAIDictionary->Key("Knockout"), &code) == kNoErr && code >= 0 && code < 3) {
    knockout = kKnockoutNames[code];
  }
  AIBoolean flag = false;
  if (Has(dictionary, "Isolated") && sAIDictionary->GetBooleanEntry(dictionary, sAIDictionary->Key("Isolated"), &flag) == kNoErr)
    isolateBlending = flag != 0;
  if (Has(dictionary, "AlphaIsShape") &&
      sAIDictionary->GetBooleanEntry(dictionary, sAIDictionary->Key("AlphaIsShape"), &flag) == kNoErr)
    opacityDefineKnockout = flag != 0;
  return true;
}

bool Blending::ToDictionary(AIDictionaryRef dictionary) {
  // CodeOf gives -1 for an unknown name, which max turns into 0, Normal.
  if (!blendingMode.empty())
    sAIDictionary->SetIntegerEntry(dictionary, sAIDictionary->Key("Mode"), std::max(0, CodeOf(kBlendModeNames, blendingMode)));
  if (opacityGiven) {
    if (opacity < 0 || opacity > 100) opacity = 100;
    // The divisor must stay floating point: 45 becomes 0.45, where an integer division would store
    // 0 for 1 to 99.
    sAIDictionary->SetRealEntry(dictionary, sAIDictionary->Key("Opacity"), opacity / 100.0);
  }
  if (isolateBlending) sAIDictionary->SetBooleanEntry(dictionary, sAIDictionary->Key("Isolated"), *isolateBlending);
  if (!knockout.empty()) {
    const int code = CodeOf(kKnockoutNames, knockout);
    // Unlike an unknown blend mode, an unknown knockout name falls back to the last code, 2 for
    // Inherit.
    sAIDictionary->SetIntegerEntry(dictionary, sAIDictionary->Key("Knockout"), code < 0 ? 2 : code);
  }
  if (opacityDefineKnockout)
    sAIDictionary->SetBooleanEntry(dictionary, sAIDictionary->Key("AlphaIsShape"), *opacityDefineKnockout);
  return true;
}

bool PFieldStroke::HasAnyField() const {
  return widthGiven || dashVectorGiven || lineCapGiven || lineJoinGiven || !strokeAlign.empty() || !brushName.empty() ||
         adjustCornersGiven || flipAcrossGiven || flipAlongGiven || beginArrowGiven || endArrowGiven ||
         arrowBeginScaleGiven || arrowEndScaleGiven || arrowAlignmentGiven || dashAlignmentGiven;
}

// Flags are raised on the target and never lowered. A given but empty dashVector replaces the
// target's dashes, while an empty strokeAlign or brushName means not given and so cannot clear the
// target's text.
void PFieldStroke::MergeInto(PFieldStroke& target) const {
  auto merge = [](const auto& value, bool given, auto& targetValue, bool& targetGiven) {
    if (!given) return;
    targetValue = value;
    targetGiven = true;
  };
  merge(width, widthGiven, target.width, target.widthGiven);
  merge(dashVector, dashVectorGiven, target.dashVector, target.dashVectorGiven);
  merge(lineCap, lineCapGiven, target.lineCap, target.lineCapGiven);
  merge(lineJoin, lineJoinGiven, target.lineJoin, target.lineJoinGiven);
  if (!strokeAlign.empty()) target.strokeAlign = strokeAlign;
  if (!brushName.empty()) target.brushName = brushName;
  merge(adjustCorners, adjustCornersGiven, target.adjustCorners, target.adjustCornersGiven);
  merge(flipAcross, flipAcrossGiven, target.flipAcross, target.flipAcrossGiven);
  merge(flipAlong, flipAlongGiven, target.flipAlong, target.flipAlongGiven);
  merge(beginArrow, beginArrowGiven, target.beginArrow, target.beginArrowGiven);
  merge(endArrow, endArrowGiven, target.endArrow, target.endArrowGiven);
  merge(arrowBeginScale, arrowBeginScaleGiven, target.arrowBeginScale, target.arrowBeginScaleGiven);
  merge(arrowEndScale, arrowEndScaleGiven, target.arrowEndScale, target.arrowEndScaleGiven);
  merge(arrowAlignment, arrowAlignmentGiven, target.arrowAlignment, target.arrowAlignmentGiven);
  merge(dashAlignment, dashAlignmentGiven, target.dashAlignment, target.dashAlignmentGiven);
}

// Visibility, the indices, transparency, overprint and evenOdd do not count here.
bool PField::HasAnyField() const {
  return isFillGiven || colorGiven || strokeGiven || pfEffectsGiven || modeGiven || pFieldStroke.HasAnyField();
}

// An empty stroke object raises strokeGiven without giving any option, so such a field is not
// complete.
bool PField::IsComplete() const {
  return isFillGiven && colorGiven && color.IsValid() && (!strokeGiven || pFieldStroke.HasAnyField()) &&
         (!pfEffectsGiven || !pfEffects.empty());
}
