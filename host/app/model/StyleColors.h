#pragma once
// The colours a style paints with: each paint field's fill or stroke colour
// and the fill and stroke colours in effect parameters, in that order.
#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include "model/ArtStyle.h"
#include "model/Dictionary.h"

namespace hostapp {

// What a visit did to the colour it was given.
enum class ColorVisit { Kept, Changed, Stop };

namespace style_colors {

// A dictionary whose colour changed is replaced by a changed copy: styles
// share their dictionaries.
template <typename Visit>
bool VisitDictionary(StyleDictionary& dictionary, Visit& visit, bool& altered) {
  if (dictionary == nullptr) return true;
  std::shared_ptr<Dictionary> copy;
  for (const auto& [key, value] : dictionary->entries) {
    const auto* paint = std::get_if<PaintEntry>(&value);
    if (paint == nullptr) continue;
    Color color = (*paint)->isStroke ? (*paint)->stroke.color : (*paint)->fill.color;
    const ColorVisit done = visit(color);
    if (done == ColorVisit::Stop) return false;
    if (done == ColorVisit::Kept) continue;
    altered = true;
    if (copy == nullptr) copy = CopyDictionary(*dictionary);
    std::get<PaintEntry>(copy->entries[key]).Edit().color() = color;
  }
  if (copy != nullptr) dictionary = std::move(copy);
  return true;
}

template <typename Visit>
bool VisitEffects(std::vector<LiveEffectEntry>& effects, Visit& visit, bool& altered) {
  for (LiveEffectEntry& effect : effects) {
    if (!VisitDictionary(effect.parameters, visit, altered)) return false;
  }
  return true;
}

template <typename Visit>
bool VisitColor(Color& color, Visit& visit, bool& altered) {
  const ColorVisit done = visit(color);
  altered = altered || done == ColorVisit::Changed;
  return done != ColorVisit::Stop;
}

}  // namespace style_colors

// Calls `visit(Color&)` on every colour of the style. `visit` may change
// the colour it is given and answers what it did; Stop ends the walk (the
// answer is then false). `altered` tells whether a colour changed.
template <typename Visit>
bool VisitStyleColors(ArtStyle& style, Visit&& visit, bool& altered) {
  using namespace style_colors;
  altered = false;
  if (!VisitEffects(style.preEffects, visit, altered)) return false;
  for (PaintField& field : style.paintFields) {
    if (field.IsFill() && !VisitColor(field.fill.color, visit, altered)) return false;
    if (field.IsStroke() && !VisitColor(field.stroke.color, visit, altered)) return false;
    if (!VisitEffects(field.effects, visit, altered)) return false;
  }
  return VisitEffects(style.postEffects, visit, altered);
}

}  // namespace hostapp
