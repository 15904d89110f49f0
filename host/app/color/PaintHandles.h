#pragma once
// Handles of the paint things the suites hand out: swatches, swatch lists,
// custom colours, gradients and art styles. Patterns share the symbol
// handles.
#include <memory>
#include <unordered_map>

#include "HandleTable.h"
#include "color/LiveEffects.h"
#include "color/StyleLibraries.h"
#include "model/ArtStyle.h"
#include "model/Colors.h"
#include "suites/ColorTypes.h"

struct _AIArtStyle;

namespace hostapp {

struct PaintHandles {
  HandleTable<AISwatchRef, Swatch> swatches;
  HandleTable<AISwatchListRef, SwatchList> lists;
  HandleTable<AICustomColorHandle, CustomColor> customColors;
  HandleTable<AIGradientHandle, NamedPaint> gradients;
  LiveEffects liveEffects;
  StyleLibraries styleLibraries;

  // Styles are values: a handle keeps its style alive for the session.
  _AIArtStyle* HandleOfStyle(const StyleRef& style) {
    kept_.try_emplace(style.get(), style);
    return styles_.HandleOf(const_cast<ArtStyle*>(style.get()));
  }
  StyleRef ResolveStyle(_AIArtStyle* handle) const {
    ArtStyle* style = styles_.Resolve(handle);
    if (style == nullptr) return nullptr;
    if (auto redirected = redirects_.find(style); redirected != redirects_.end()) return redirected->second;
    auto it = kept_.find(style);
    return it == kept_.end() ? nullptr : it->second;
  }
  // A named style redefined: its old handle resolves to the new value (the
  // old value stays kept, so its address is never reused).
  void RedirectStyle(_AIArtStyle* handle, const StyleRef& style) {
    if (ArtStyle* old = styles_.Resolve(handle)) redirects_[old] = style;
  }

 private:
  HandleTable<_AIArtStyle*, ArtStyle> styles_;
  std::unordered_map<const ArtStyle*, StyleRef> kept_;
  std::unordered_map<const ArtStyle*, StyleRef> redirects_;
};

}  // namespace hostapp
