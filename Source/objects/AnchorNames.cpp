/*
 * Turns payload words into points, alignment codes, paint orders and axes by looking them up in
 * constant tables. Anchor names are upper-cased first and then matched to a family, whose code
 * PointOfAlignment splits into a column and a row of the rectangle. The direction functions run
 * the same lookup on a rectangle around zero and look for zeros in the result.
 */
#include "objects/AnchorNames.h"

#include <array>
#include <string_view>

#include "objects/RectMath.h"
#include "suites/ArtTypes.h"

namespace {

struct AnchorFamily {
  std::array<std::string_view, 4> names;
  uint32_t alignment;  // column * 3 + row
};

// In the order the names are compared.
constexpr std::array<AnchorFamily, 9> kAnchorFamilies = {{
    {{"TL", "LT", "TOPLEFT"}, 0},
    {{"L", "LC", "CL", "LEFT"}, 1},
    {{"BL", "LB", "BOTTOMLEFT"}, 2},
    {{"T", "TC", "CT", "TOP"}, 3},
    {{"C", "CC", "CENTER"}, 4},
    {{"B", "BC", "CB", "BOTTOMCENTER"}, 5},
    {{"TR", "RT", "TOPRIGHT"}, 6},
    {{"R", "CR", "RC", "RIGHT"}, 7},
    {{"BR", "RB", "BOTTOMRIGHT"}, 8},
}};

constexpr std::array<std::string_view, 2> kDocumentOriginNames = {"DO", "DOCUMENTORIGIN"};

constexpr uint32_t kCentreAlignment = 4;

struct PaintOrderWord {
  std::string_view word;
  int16_t order;
};

constexpr std::array<PaintOrderWord, 6> kPaintOrderWords = {{
    {"above", kPlaceAbove},
    {"below", kPlaceBelow},
    {"insideOnTop", kPlaceInsideOnTop},
    {"insideOnBottom", kPlaceInsideOnBottom},
    {"aboveAll", kPlaceAboveAll},
    {"belowAll", kPlaceBelowAll},
}};

// Leaves bytes outside a to z alone, so the result doesn't depend on the locale.
std::string UpperAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

const AnchorFamily* FamilyOf(const std::string& upperName) {
  for (const AnchorFamily& family : kAnchorFamilies) {
    for (std::string_view name : family.names) {
      // Families with three names have an empty fourth entry; without the first test an empty name
      // would match it and give the top-left family.
      if (!name.empty() && name == upperName) return &family;
    }
  }
  return nullptr;
}

bool IsDocumentOrigin(const std::string& upperName) {
  for (std::string_view name : kDocumentOriginNames) {
    if (name == upperName) return true;
  }
  return false;
}

// Code 5, for example, is column 1 and row 2: midway between left and right, at the bottom.
AIRealPoint PointOfAlignment(const AIRealRect& r, uint32_t alignment) {
  const uint32_t column = alignment / 3;
  const uint32_t row = alignment % 3;
  AIRealPoint p;
  p.h = column == 0 ? r.left : column == 1 ? (r.left + r.right) / 2 : r.right;
  p.v = row == 0 ? r.top : row == 1 ? (r.top + r.bottom) / 2 : r.bottom;
  return p;
}

}  // namespace

AIRealPoint AnchorPoint(const AIRealRect& rect, const std::string& name, const std::string& mode) {
  const std::string upper = UpperAscii(name);
  const bool move = mode == "move";
  if (IsDocumentOrigin(upper)) return move ? AIRealPoint{rect.left, rect.top} : AIRealPoint{0, 0};
  if (const AnchorFamily* family = FamilyOf(upper)) return PointOfAlignment(rect, family->alignment);
  return move ? AIRealPoint{rect.left, rect.top} : RectCenter(rect);
}

uint32_t AlignmentFromName(const std::string& name) {
  const AnchorFamily* family = FamilyOf(UpperAscii(name));
  // The document-origin names belong to no family, so they get the centre code too.
  return family != nullptr ? family->alignment : kCentreAlignment;
}

int16_t PaintOrderFromName(const std::string& word) {
  for (const PaintOrderWord& entry : kPaintOrderWords) {
    if (entry.word == word) return entry.order;
  }
  return 0;
}

AIRealPoint AnchorDirection(const std::string& name) { return AnchorPoint(AIRealRect{-1, 1, 1, -1}, name, "move"); }

std::string DirectionOfAnchor(const std::string& name) {
  const AIRealPoint f = AnchorDirection(name);
  // The centre has to be tested first, or its zero h would give "v". "T" gives (0, 1) and so "v",
  // "L" gives (−1, 0) and so "h".
  if (f.h == 0 && f.v == 0) return "hv";
  if (f.h == 0) return "v";
  if (f.v == 0) return "h";
  return "hv";
}
