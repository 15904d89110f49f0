#include "color/PaintHandles.h"

namespace hostapp {

void PaintHandles::ReleaseIfUnreferenced(StyleRef& style) {
  if (style == nullptr || style.use_count() != 1 || redirects_.contains(style.get())) return;
  styles_.Forget(const_cast<ArtStyle*>(style.get()));
  style.reset();
  --keptCount_;
}

void PaintHandles::ReleaseUnreferencedStyles() {
  inMessage_ = false;
  for (uintptr_t number : young_) ReleaseIfUnreferenced(kept_[number - 1]);
  young_.clear();
  // kept_ grows by every style made, so the full sweep is due once it has
  // grown by the count kept after the last one: keptAfterSweep_ holds the
  // length of kept_ at which that is so.
  constexpr size_t kFewest = 256;  // below this many, sweeping costs more than it frees
  if (kept_.size() < keptAfterSweep_ + kFewest) return;
  for (StyleRef& style : kept_) ReleaseIfUnreferenced(style);
  keptAfterSweep_ = kept_.size() + keptCount_;
}

}  // namespace hostapp
