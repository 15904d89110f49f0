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

// An art with its bounds, measured once however often they are compared.
struct MeasuredArt {
  AIArtHandle art = nullptr;
  AIRealRect bounds{};
  bool measured = false;
};

std::vector<MeasuredArt> Measure(const ArtList& list) {
  std::vector<MeasuredArt> measured;
  measured.reserve(list.size());
  for (AIArtHandle art : list) {
    MeasuredArt entry{art};
    entry.measured = GetArtBoundsOf(art, false, entry.bounds);
    measured.push_back(entry);
  }
  return measured;
}

ArtList WithinBounds(const std::vector<MeasuredArt>& list, const AIRealRect& rect) {
  ArtList within;
  for (const MeasuredArt& entry : list) {
    if (entry.measured && RectWithin(entry.bounds, rect)) within.push_back(entry.art);
  }
  return within;
}

}  // namespace

ArtList ArtsWithinBounds(const ArtList& list, const AIRealRect& rect) { return WithinBounds(Measure(list), rect); }

bool SplitQrFinderAndData(const BarcodeOptions& options, const std::vector<DrawnModule>& modules,
                          AIArtHandle& finder, AIArtHandle& data, double& module) {
  if (modules.empty()) return false;
  // The part's children, first to last: the module drawn last is on top.
  std::vector<MeasuredArt> measuredChildren;
  measuredChildren.reserve(modules.size());
  for (auto it = modules.rbegin(); it != modules.rend(); ++it) measuredChildren.push_back({it->art, it->rect, true});
  double m = 0;
  bool measured = false;
  // The symbol part holds nothing but its modules: its bounds are theirs.
  AIRealRect sb{};
  for (const MeasuredArt& child : measuredChildren) {
    if (!child.measured) continue;
    const double side = std::min(RectWidth(child.bounds), RectHeight(child.bounds));
    m = measured ? std::min(m, side) : side;
    sb = measured ? RectUnion(sb, child.bounds) : child.bounds;
    measured = true;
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
    const ArtList found = WithinBounds(measuredChildren, corner);
    if (found.empty()) return false;
    for (AIArtHandle art : found) {
      if (inFinder.insert(art).second) finderList.push_back(art);
    }
  }
  finder = GroupArt(finderList);
  if (finder == nullptr) return false;
  NameBarcodePart(options, kFinderPart, finder);

  ArtList dataList;
  for (const MeasuredArt& child : measuredChildren) {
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
