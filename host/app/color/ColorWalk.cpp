#include "color/ColorWalk.h"

#include <utility>
#include <vector>

#include "color/HostColors.h"
#include "model/ArtStyle.h"
#include "model/ArtTree.h"

namespace hostapp {
namespace {

struct Walk {
  const Document& document;
  AIAdjustColorFunc adjust;
  void* userData;
  AIErr error = kNoErr;
  bool altered = false;  // in the style being walked

  // One colour through the callback; false stops the walk.
  bool Visit(Color& color) {
    AIColor host = ToHostColor(color, document);
    AIErr result = kNoErr;
    AIBoolean changed = false;
    adjust(&host, userData, &result, &changed);
    if (result != kNoErr) {
      error = result;
      return false;
    }
    if (!changed) return true;
    Color value;
    if (!ToModelColor(host, document, value)) {
      error = kBadParameterErr;
      return false;
    }
    if (!(value == color)) {
      color = value;
      altered = true;
    }
    return true;
  }

  bool VisitDictionary(StyleDictionary& dictionary) {
    if (dictionary == nullptr) return true;
    std::shared_ptr<Dictionary> copy;
    for (const auto& [key, value] : dictionary->entries) {
      const auto* paint = std::get_if<DictionaryPaint>(&value);
      if (paint == nullptr) continue;
      Color color = paint->isStroke ? paint->stroke.color : paint->fill.color;
      const bool before = altered;
      altered = false;
      if (!Visit(color)) return false;
      if (altered) {
        if (copy == nullptr) copy = CopyDictionary(*dictionary);
        std::get<DictionaryPaint>(copy->entries[key]).color() = color;
      }
      altered = before || altered;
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

  bool VisitStyle(ArtStyle& style) {
    if (!VisitEffects(style.preEffects)) return false;
    for (PaintField& field : style.paintFields) {
      if (field.IsFill() && !Visit(field.fill.color)) return false;
      if (field.IsStroke() && !Visit(field.stroke.color)) return false;
      if (!VisitEffects(field.effects)) return false;
    }
    return VisitEffects(style.postEffects);
  }
};

}  // namespace

AIErr WalkArtColors(Art& top, const Document& document, AIAdjustColorFunc adjust, void* userData, bool writeBack,
                    bool& changed) {
  Walk walk{document, adjust, userData};
  std::vector<std::pair<Art*, StyleRef>> rewritten;
  changed = false;
  bool stopped = false;
  WalkSubtree(top, [&](Art& art) {
    if (stopped || art.style == nullptr) return;
    ArtStyle style = *art.style;
    walk.altered = false;
    if (!walk.VisitStyle(style)) {
      stopped = true;
      return;
    }
    if (walk.altered && writeBack) rewritten.emplace_back(&art, std::make_shared<const ArtStyle>(std::move(style)));
  });
  if (stopped) return walk.error;
  for (auto& [art, style] : rewritten) {
    if (art->document != nullptr) art->document->Edit(*art);
    art->style = std::move(style);
  }
  changed = !rewritten.empty();
  return kNoErr;
}

}  // namespace hostapp
