#include "color/PaintHandles.h"

namespace hostapp {

void PaintHandles::ReleaseUnreferencedStyles() {
  constexpr size_t kFewest = 256;  // below this many, sweeping costs more than it frees
  if (keptCount_ < 2 * keptAfterSweep_ + kFewest) return;
  for (StyleRef& style : kept_) {
    if (style != nullptr && style.use_count() == 1 && !redirects_.contains(style.get())) {
      styles_.Forget(const_cast<ArtStyle*>(style.get()));
      style.reset();
      --keptCount_;
    }
  }
  keptAfterSweep_ = keptCount_;
}

}  // namespace hostapp
