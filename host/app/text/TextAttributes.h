#pragma once
// Character and paragraph features as the text engine keeps them: every
// feature either assigned or not. Local overrides, named styles and the
// features objects handed to plug-ins are all of this form.
#include <array>
#include <optional>
#include <string>

#include "model/Colors.h"
#include "suites/ATETypes.h"

namespace hostapp {

class Font;

struct CharFeatures {
  std::array<std::optional<double>, kATECharFeatureCount> values;
  Font* font = nullptr;  // assigned when not null
  std::optional<Color> fillColor, strokeColor;
  bool operator==(const CharFeatures&) const = default;

  bool Empty() const;
  // The assigned features of `other` replace or join these.
  void Merge(const CharFeatures& other);
  // Features that differ from `other` become unassigned.
  void Intersect(const CharFeatures& other);
};

struct ParaFeatures {
  std::array<std::optional<double>, kATEParaFeatureCount> values;
  bool operator==(const ParaFeatures&) const = default;

  bool Empty() const;
  void Merge(const ParaFeatures& other);
  void Intersect(const ParaFeatures& other);
};

// What one character of a story carries: its local overrides and its named
// character style (empty: the normal character style).
struct CharAttributes {
  CharFeatures local;
  std::string charStyle;
  bool operator==(const CharAttributes&) const = default;
};

// What one paragraph carries.
struct ParaAttributes {
  ParaFeatures local;
  std::string paraStyle;  // empty: the normal paragraph style
  bool operator==(const ParaAttributes&) const = default;
};

// Features fully resolved for layout.
struct ResolvedChar {
  const Font* font = nullptr;
  double size = 12;
  double leading = 0;  // 0: automatic
  double horizontalScale = 1;
  double verticalScale = 1;
  double baselineShift = 0;
  double tracking = 0;  // 1/1000 em
  double rotation = 0;
  bool fill = true;
  bool stroke = false;
  double lineWidth = 1;
  std::optional<Color> fillColor, strokeColor;  // unset: the document's black
};

constexpr double kMinFontSize = 0.1;
constexpr double kMaxFontSize = 1296;

}  // namespace hostapp
