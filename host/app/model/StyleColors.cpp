/*
 * Walks the colours of a style in a fixed order: effects before the paint fields, each field's own
 * colour followed by its effects, then the effects after them. The caller's function may change
 * each colour in place, and its false ends the walk. One walker object carries that function and
 * the altered flag through all steps.
 */
#include "model/StyleColors.h"

#include <memory>

#include "model/Dictionary.h"

namespace hostapp {
namespace {

struct ColorVisit {
  const std::function<bool(Color&)>& visit;
  bool altered = false;

  bool Visit(Color& color) {
    const Color before = color;
    if (!visit(color)) return false;
    // Compared by value, so writing the same colour back does not count as a change.
    altered = altered || !(color == before);
    return true;
  }

  bool VisitDictionary(StyleDictionary& dictionary) {
    if (dictionary == nullptr) return true;
    std::shared_ptr<Dictionary> copy;
    // The loop reads the old dictionary while changes go into a copy made at the first one, so
    // other holders of the old dictionary see no change and the iteration is not disturbed.
    // Without a change the pointer stays as it was and sharing goes on.
    for (const auto& [key, value] : dictionary->entries) {
      const auto* paint = std::get_if<DictionaryPaint>(&value);
      if (paint == nullptr) continue;
      Color color = paint->isStroke ? paint->stroke.color : paint->fill.color;
      const Color before = color;
      if (!Visit(color)) return false;
      if (color == before) continue;
      if (copy == nullptr) copy = CopyDictionary(*dictionary);
      std::get<DictionaryPaint>(copy->entries[key]).color() = color;
    }
    if (copy != nullptr) dictionary = std::move(copy);
    return true;
  }

  bool VisitEffects(std::vector<LiveEffectEntry>& effects) {
    for (LiveEffectEntry& effect : effects) {
      if (!VisitDictionary(effect.parameters)) return false;
    }
    return true;
  }
};

}  // namespace

bool VisitStyleColors(ArtStyle& style, const std::function<bool(Color&)>& visit, bool& altered) {
  ColorVisit walk{visit};
  bool finished = walk.VisitEffects(style.preEffects);
  for (PaintField& field : style.paintFields) {
    // `finished` turns false once a visit has stopped the walk, and no later colour is visited.
    if (!finished) break;
    if (field.IsFill()) finished = walk.Visit(field.fill.color);
    if (finished && field.IsStroke()) finished = walk.Visit(field.stroke.color);
    if (finished) finished = walk.VisitEffects(field.effects);
  }
  if (finished) finished = walk.VisitEffects(style.postEffects);
  altered = walk.altered;
  return finished;
}

}  // namespace hostapp
