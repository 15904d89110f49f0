#pragma once
// Handles of the paint things the suites hand out: swatches, swatch lists,
// custom colours, gradients and art styles. Patterns share the symbol
// handles.
#include <memory>
#include <unordered_map>
#include <vector>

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

  // Styles are values: a handle keeps its style alive until the plug-in's
  // message returns and nothing else refers to it (see below).
  _AIArtStyle* HandleOfStyle(const StyleRef& style) {
    ArtStyle* object = const_cast<ArtStyle*>(style.get());
    const bool added = object != nullptr && object->handleId == 0;
    if (added) {
      kept_.push_back(style);
      ++keptCount_;
    }
    _AIArtStyle* handle = styles_.HandleOf(object);
    if (added && inMessage_) young_.push_back(object->handleId);
    return handle;
  }
  StyleRef ResolveStyle(_AIArtStyle* handle) const {
    ArtStyle* style = styles_.Resolve(handle);
    if (style == nullptr) return nullptr;
    if (!redirects_.empty()) {
      if (auto redirected = redirects_.find(style); redirected != redirects_.end()) return redirected->second;
    }
    return kept_[style->handleId - 1];
  }
  // A named style redefined: its old handle resolves to the new value (the
  // old value stays kept, so its address is never reused).
  void RedirectStyle(_AIArtStyle* handle, const StyleRef& style) {
    if (ArtStyle* old = styles_.Resolve(handle)) redirects_[old] = style;
  }
  // The outermost plug-in message starts.
  void MessageStarted() { inMessage_ = true; }
  // Lets go of the styles only their handles keep (no art, named style,
  // undo step or open parser refers to them); their handles go stale.
  // Called when no plug-in message is running, so no plug-in is within
  // a call that got such a handle. The styles made during the message are
  // looked at every time (most are steps on the way to an art's style);
  // all kept styles once as many were made as were kept after the last
  // full sweep, so its cost per style made is constant.
  void ReleaseUnreferencedStyles();

 private:
  // Styles keep their handle numbers, so neither handing out a handle nor
  // resolving one looks anything up.
  // Forgets the style's handle and lets go of it when only kept_ holds it.
  void ReleaseIfUnreferenced(StyleRef& style);

  HandleTable<_AIArtStyle*, ArtStyle> styles_;
  std::vector<StyleRef> kept_;  // by handle number - 1; null once let go
  size_t keptCount_ = 0;        // the styles kept_ holds
  std::unordered_map<const ArtStyle*, StyleRef> redirects_;
  size_t keptAfterSweep_ = 0;
  bool inMessage_ = false;
  std::vector<uintptr_t> young_;  // handle numbers of the styles kept since the message started
};

}  // namespace hostapp
