#include "color/PaintHandles.h"

namespace hostapp {

void PaintHandles::ReleaseIfUnreferenced(uintptr_t number) {
  StyleRef& style = kept_[number - 1];
  if (style == nullptr || style.use_count() != 1 || redirects_.contains(style.get())) return;
  styles_.ForgetNumber(number);
  style.reset();
  --keptCount_;
}

void PaintHandles::ReleaseUnreferencedStyles() {
  inMessage_ = false;
  for (uintptr_t number : young_) ReleaseIfUnreferenced(number);
  young_.clear();
  // kept_ grows by every style made, so the full sweep is due once it has
  // grown by the count kept after the last one: keptAfterSweep_ holds the
  // length of kept_ at which that is so.
  constexpr size_t kFewest = 256;  // below this many, sweeping costs more than it frees
  if (kept_.size() < keptAfterSweep_ + kFewest) return;
  for (uintptr_t number = 1; number <= kept_.size(); ++number) ReleaseIfUnreferenced(number);
  keptAfterSweep_ = kept_.size() + keptCount_;
}

}  // namespace hostapp
