/*
 * Derives the whole palette from one brightness, clamped to 0 … 1, switching to light text below
 * 0.5. Each call overwrites colours set through `SetColor`.
 */
#include "Theme.h"

#include <algorithm>

namespace hostapp {
namespace {

AIUIThemeColor Gray(double level) { return AIUIThemeColor{1.0, level, level, level}; }

}  // namespace

void Theme::SetBrightness(double brightness) {
  brightness_ = std::clamp(brightness, 0.0, 1.0);
  const bool dark = brightness_ < 0.5;
  colors_[kAIUIBackgroundColor] = Gray(brightness_);
  colors_[kAIUITextColor] = Gray(dark ? 0.9 : 0.1);
  colors_[kAIUIFocusColor] = AIUIThemeColor{1.0, 0.1, 0.45, 0.9};
  colors_[kAIUIInputTextColor] = Gray(dark ? 0.95 : 0.05);
  // Dark input fields sit 0.1 below the background: 0.2 gives 0.1, and 0.05 stops at 0.
  colors_[kAIUIInputBackgroundColor] = Gray(dark ? std::max(0.0, brightness_ - 0.1) : 1.0);
}

}  // namespace hostapp
