#pragma once
// Handles of the paint things the suites hand out: swatches, swatch lists,
// custom colours, gradients and art styles. Patterns share the symbol
// handles.
#include <memory>
#include <unordered_map>

#include "HandleTable.h"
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

  // Styles are values: a handle keeps its style alive for the session.
  _AIArtStyle* HandleOfStyle(const StyleRef& style) {
    kept_.try_emplace(style.get(), style);
    return styles_.HandleOf(const_cast<ArtStyle*>(style.get()));
  }
  StyleRef ResolveStyle(_AIArtStyle* handle) const {
    ArtStyle* style = styles_.Resolve(handle);
    if (style == nullptr) return nullptr;
    auto it = kept_.find(style);
    return it == kept_.end() ? nullptr : it->second;
  }

 private:
  HandleTable<_AIArtStyle*, ArtStyle> styles_;
  std::unordered_map<const ArtStyle*, StyleRef> kept_;
};

}  // namespace hostapp
