/*
 * Finds paint fields and effects in a parsed style and replaces them in place. For paint fields,
 * each field is read back from the parser, compared with the search record, and edited through
 * EditPaintField when it matches. For effects, a pre or post list that holds the searched names is
 * exchanged as a whole by ReplaceList. Comparison covers only what the search gives, except for
 * visibility.
 */
#include "paint/StyleSearch.h"

#include <set>
#include <string>

#include "paint/EffectTemplates.h"
#include "paint/StyleWriter.h"

namespace {

// A set drops duplicates, so a name searched twice needs to occur only once.
std::set<std::string> NamesOf(const std::vector<Effect>& effects) {
  std::set<std::string> names;
  for (const Effect& effect : effects) names.insert(effect.name);
  return names;
}

// Replaces one effect list; every replacement is made before the old
// entries go, so a name the host lacks leaves the list as it was.
bool ReplaceList(const std::vector<Effect>& replacement, AIStyleParser& parser, bool isPre) {
  std::vector<AIParserLiveEffect> made;
  for (const Effect& effect : replacement) {
    AIParserLiveEffect entry = nullptr;
    if (!MakeLiveEffect(effect, entry)) return false;
    made.push_back(entry);
  }
  const ai_int32 count = isPre ? sAIArtStyleParser->CountPreEffects(parser) : sAIArtStyleParser->CountPostEffects(parser);
  // Removed from the end so that the positions still to be visited do not move.
  for (ai_int32 i = count; i-- > 0;) {
    AIParserLiveEffect old = nullptr;
    if (isPre) {
      if (sAIArtStyleParser->GetNthPreEffect(parser, i, &old) == kNoErr) sAIArtStyleParser->RemovePreEffect(parser, old, true);
    } else if (sAIArtStyleParser->GetNthPostEffect(parser, i, &old) == kNoErr) {
      sAIArtStyleParser->RemovePostEffect(parser, old, true);
    }
  }
  // Inserted at the front in reverse, which restores the request's order: for A, B, C the list
  // grows as C, then B C, then A B C. An empty replacement leaves the list empty.
  for (size_t i = made.size(); i-- > 0;) {
    if (isPre) {
      sAIArtStyleParser->InsertNthPreEffect(parser, 0, made[i]);
    } else {
      sAIArtStyleParser->InsertNthPostEffect(parser, 0, made[i]);
    }
  }
  return true;
}

}  // namespace

// Order, counts and parameters do not matter, only names. An empty search is found in any list,
// even an empty one.
bool EffectNamesOccur(const std::vector<Effect>& effects, const std::vector<Effect>& search) {
  const std::set<std::string> present = NamesOf(effects);
  for (const std::string& name : NamesOf(search)) {
    if (present.count(name) == 0) return false;
  }
  return true;
}

bool StrokeOptionsMatch(const PFieldStroke& a, const PFieldStroke& b) {
  bool compared = false;
  bool equal = true;
  // An option counts only when both sides give it. For example, equal widths with a cap on one
  // side match, while a width on one side and a cap on the other match nothing, because compared
  // stays false.
  auto check = [&](bool inA, bool inB, bool same) {
    if (!inA || !inB) return;
    compared = true;
    equal = equal && same;
  };
  check(a.widthGiven, b.widthGiven, a.width == b.width);
  check(a.dashVectorGiven, b.dashVectorGiven, a.dashVector == b.dashVector);
  check(a.lineCapGiven, b.lineCapGiven, a.lineCap == b.lineCap);
  check(a.lineJoinGiven, b.lineJoinGiven, a.lineJoin == b.lineJoin);
  check(!a.strokeAlign.empty(), !b.strokeAlign.empty(), a.strokeAlign == b.strokeAlign);
  check(a.adjustCornersGiven, b.adjustCornersGiven, a.adjustCorners == b.adjustCorners);
  check(a.flipAcrossGiven, b.flipAcrossGiven, a.flipAcross == b.flipAcross);
  check(a.flipAlongGiven, b.flipAlongGiven, a.flipAlong == b.flipAlong);
  check(a.beginArrowGiven, b.beginArrowGiven, a.beginArrow == b.beginArrow);
  check(a.endArrowGiven, b.endArrowGiven, a.endArrow == b.endArrow);
  check(a.arrowBeginScaleGiven, b.arrowBeginScaleGiven, a.arrowBeginScale == b.arrowBeginScale);
  check(a.arrowEndScaleGiven, b.arrowEndScaleGiven, a.arrowEndScale == b.arrowEndScale);
  check(a.arrowAlignmentGiven, b.arrowAlignmentGiven, a.arrowAlignment == b.arrowAlignment);
  check(a.dashAlignmentGiven, b.dashAlignmentGiven, a.dashAlignment == b.dashAlignment);
  return compared && equal;
}

bool PaintFieldMatches(const PField& search, AIParserPaintField paintField) {
  const PField field(paintField);
  // Visibility is compared without looking at a given flag, so a search record left at its default
  // still filters by it.
  if (field.visible != search.visible) return false;
  if (search.isFillGiven && field.isFill != search.isFill) return false;
  if (search.colorGiven && !(field.color == search.color)) return false;
  if (search.strokeGiven && !StrokeOptionsMatch(field.pFieldStroke, search.pFieldStroke)) return false;
  if (!search.pfEffects.empty() && !EffectNamesOccur(field.pfEffects, search.pfEffects)) return false;
  return true;
}

// The count is taken once: EditPaintField either keeps the paint field or puts a new one at the
// same position and removes the old, so the positions hold during the loop.
bool ReplaceMatchingPaintFields(PField search, PField replacement, AIStyleParser& parser) {
  if (!search.HasAnyField() || !replacement.HasAnyField()) return false;
  const ai_int32 count = sAIArtStyleParser->CountPaintFields(parser);
  for (ai_int32 i = 0; i < count; ++i) {
    AIParserPaintField field = nullptr;
    if (sAIArtStyleParser->GetNthPaintField(parser, i, &field) != kNoErr) continue;
    if (!PaintFieldMatches(search, field)) continue;
    PField resolved = replacement;
    // Open effect modes depend on how many effects the matched field has, so they are resolved
    // anew for each match from the untouched replacement.
    resolved.pfEffects = FillDefaultEffectModes(replacement.pfEffects, sAIArtStyleParser->CountEffectsOfPaintField(field));
    // Effects the replacement does not list are removed only when it gives an effect list at all.
    EditPaintField(resolved, i, parser, resolved.pfEffectsGiven);
  }
  return true;
}

// Both lists are judged from a reading made before any change, so replacing the pre effects cannot
// alter the decision about the post effects. The result is true when at least one list was
// replaced.
bool ReplaceEffectsInStyle(std::vector<Effect> search, std::vector<Effect> replacement, AIStyleParser& parser) {
  const GStyle current(parser);
  bool replaced = false;
  if (EffectNamesOccur(current.preEffects, search)) replaced = ReplaceList(replacement, parser, true) || replaced;
  if (EffectNamesOccur(current.postEffects, search)) replaced = ReplaceList(replacement, parser, false) || replaced;
  return replaced;
}
