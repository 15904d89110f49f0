#include "barcode/QrFinder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_set>

#include "barcode/BarcodePaint.h"
#include "core/Suites.h"
#include "objects/ArtBounds.h"
#include "objects/CompoundPaths.h"
#include "objects/RectMath.h"
#include "objects/FrameArt.h"

namespace {

// A finder pattern is 7 modules square; the corner squares that find one
// take in half of its 1-module separator too.
constexpr double kPatternModules = 7;
constexpr double kCornerModules = 8;


AIArtHandle NewRectangle(const AIRealRect& r) {
  AIArtHandle art = nullptr;
  if (sAIShapeConstruction->NewRect(r.top, r.left, r.bottom, r.right, false, &art) != kNoErr) return nullptr;
  return art;
}

// The ring of a pattern: `inner` (just above `outer`, two unpainted
// rectangles) and `outer` in a compound path in inner's place, painted as
// outer is, with the even-odd rule cutting the hole: the compound path
// maker's last step, without the ordering, checks and outlining that two
// fresh rectangles never need.
AIArtHandle MakeRing(AIArtHandle outer, AIArtHandle inner) { return JoinIntoCompoundPath({inner, outer}, outer); }

}  // namespace

ArtList ArtChildren(AIArtHandle art) {
  ArtList children;
  AIArtHandle child = nullptr;
  if (sAIArt->GetArtFirstChild(art, &child) != kNoErr) return children;
  while (child != nullptr) {
    children.push_back(child);
    if (sAIArt->GetArtSibling(child, &child) != kNoErr) break;
  }
  return children;
}

namespace {

// The modules whose rectangles lie within `rect`, in list order.
ArtList WithinBounds(const std::vector<DrawnModule>& modules, const AIRealRect& rect) {
  ArtList within;
  for (const DrawnModule& entry : modules) {
    if (RectWithin(entry.rect, rect)) within.push_back(entry.art);
  }
  return within;
}

}  // namespace

bool SplitQrFinderAndData(const BarcodeOptions& options, const std::vector<DrawnModule>& modules,
                          AIArtHandle& finder, AIArtHandle& data, double& module) {
  if (modules.empty()) return false;
  // The part's children, first to last: the module drawn last is on top.
  const std::vector<DrawnModule> children(modules.rbegin(), modules.rend());
  // The symbol part holds nothing but its modules: its bounds are theirs.
  double m = std::min(RectWidth(children.front().rect), RectHeight(children.front().rect));
  AIRealRect sb = children.front().rect;
  for (const DrawnModule& child : children) {
    m = std::min(m, std::min(RectWidth(child.rect), RectHeight(child.rect)));
    sb = RectUnion(sb, child.rect);
  }
  if (m == 0) return false;

  const double half = m / 2;
  const double span = kCornerModules * m;
  const std::array<AIRealRect, 3> corners = {{
      {sb.left - half, sb.top + half, sb.left - half + span, sb.top + half - span},
      {sb.right + half - span, sb.top + half, sb.right + half, sb.top + half - span},
      {sb.left - half, sb.bottom - half + span, sb.left - half + span, sb.bottom - half},
  }};
  ArtList finderList;
  std::unordered_set<AIArtHandle> inFinder;
  for (const AIRealRect& corner : corners) {
    const ArtList found = WithinBounds(children, corner);
    if (found.empty()) return false;
    for (AIArtHandle art : found) {
      if (inFinder.insert(art).second) finderList.push_back(art);
    }
  }
  finder = GroupArt(finderList);
  if (finder == nullptr) return false;
  NameBarcodePart(options, kFinderPart, finder);

  ArtList dataList;
  for (const DrawnModule& child : children) {
    if (inFinder.count(child.art) == 0) dataList.push_back(child.art);
  }
  data = GroupArt(dataList);
  if (data == nullptr) return false;
  NameBarcodePart(options, kDataPart, data);
  module = m;
  return true;
}

AIArtHandle RedrawQrFinders(const BarcodeOptions& options, AIArtHandle finder, double module) {
  if (finder == nullptr || module == 0) return nullptr;
  AIRealRect fb;
  if (!GetArtBoundsOf(finder, false, fb)) return nullptr;
  const ArtList children = ArtChildren(finder);
  if (children.empty()) return nullptr;
  for (AIArtHandle child : children) {
    if (sAIArt->DisposeArt(child) != kNoErr) return nullptr;
  }
  const double side = kPatternModules * module;
  DrawFinderPattern(options, finder, {fb.left, fb.top}, module);
  DrawFinderPattern(options, finder, {fb.right - side, fb.top}, module);
  DrawFinderPattern(options, finder, {fb.left, fb.bottom + side}, module);
  return finder;
}

AIArtHandle DrawFinderPattern(const BarcodeOptions& options, AIArtHandle group, const AIRealPoint& corner,
                              double module) {
  if (group == nullptr || module == 0) return nullptr;
  const double side = kPatternModules * module;
  const AIRealRect outerRect{corner.h, corner.v, corner.h + side, corner.v - side};
  const auto shrunk = [&](double by) {
    return AIRealRect{outerRect.left + by, outerRect.top - by, outerRect.right - by, outerRect.bottom + by};
  };
  AIArtHandle outer = NewRectangle(outerRect);
  if (outer == nullptr) return nullptr;
  AIArtHandle inner = NewRectangle(shrunk(module));
  if (inner == nullptr) return nullptr;
  AIArtHandle centre = NewRectangle(shrunk(2 * module));
  if (centre == nullptr) return nullptr;
  AIArtHandle pattern = nullptr;
  if (sAIArt->NewArt(kGroupArt, kPlaceInsideOnTop, group, &pattern) != kNoErr || pattern == nullptr) return nullptr;
  for (AIArtHandle square : {outer, inner, centre}) {
    if (sAIArt->ReorderArt(square, kPlaceInsideOnTop, pattern) != kNoErr) return nullptr;
  }
  MakeRing(outer, inner);
  BarcodeModulePainter painter(options.colors.moduleColor);
  for (AIArtHandle square : {outer, inner, centre}) painter.Paint(square);
  return pattern;
}
