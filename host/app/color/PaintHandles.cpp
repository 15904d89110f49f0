#include "color/PaintHandles.h"

namespace hostapp {

void PaintHandles::ReleaseUnreferencedStyles() {
  constexpr size_t kFewest = 256;  // below this many, sweeping costs more than it frees
  if (kept_.size() < 2 * keptAfterSweep_ + kFewest) return;
  for (auto it = kept_.begin(); it != kept_.end();) {
    if (it->second.use_count() == 1 && !redirects_.contains(it->first)) {
      styles_.Forget(const_cast<ArtStyle*>(it->first));
      it = kept_.erase(it);
    } else {
      ++it;
    }
  }
  keptAfterSweep_ = kept_.size();
}

}  // namespace hostapp
