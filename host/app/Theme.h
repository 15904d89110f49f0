#pragma once
// The interface theme: five colours that follow the brightness setting.
#include <array>

#include "suites/UserInterfaceThemeSuite.h"

namespace hostapp {

class Theme {
 public:
  Theme() { SetBrightness(0.2); }

  // 0 = darkest, 1 = lightest; recomputes the five colours.
  void SetBrightness(double brightness);
  double Brightness() const { return brightness_; }

  const AIUIThemeColor& Color(int kind) const { return colors_[kind]; }
  void SetColor(int kind, const AIUIThemeColor& color) { colors_[kind] = color; }
  static constexpr int kKinds = 5;

 private:
  double brightness_ = 0;
  std::array<AIUIThemeColor, kKinds> colors_{};
};

}  // namespace hostapp
