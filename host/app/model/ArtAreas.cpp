/*
 * Turns art into polygon regions and regions back into path art. AreaOfArt picks the route by
 * type: paths are flattened and filled, while groups and plug-in art unite their children by
 * calling back into it. Shapes with straight sides try a shortcut first, and a shortcut that gives
 * nothing falls through to the general route. From AreaOfArt itself, nothing means that no area
 * exists and passes up through the groups, whereas an empty region is a valid area that covers
 * nothing.
 */
#include "model/ArtAreas.h"

#include <algorithm>
#include <array>
#include <span>

#include "geometry/AxisRectangles.h"
#include "model/ArtBounds.h"
#include "model/ArtTree.h"
#include "model/Document.h"

namespace hostapp {
namespace {

using geometry::FillRule;
using geometry::Region;

// The clipping path of a clip group: the child marked as clip mask.
const Art* ClippingPathOf(const Art& group) {
  // Only direct children are looked at, and the first marked one from the front wins. A clipped
  // group with no marked child gets null and is then measured unclipped.
  for (const auto& child : group.children) {
    if (child->Has(kArtIsClipMask)) return child.get();
  }
  return nullptr;
}

FillRule RuleOf(const ArtStyle& style) { return PathStyleOf(style).evenOdd ? FillRule::EvenOdd : FillRule::NonZero; }

bool HasStraightSides(const PathData& path) {
  // The comparison is exact, so a handle off its anchor by any amount makes the path curved. A
  // path with no segments passes as straight.
  return std::all_of(path.segments.begin(), path.segments.end(), [](const PathSegment& s) {
    return s.in.h == s.anchor.h && s.in.v == s.anchor.v && s.out.h == s.anchor.h && s.out.v == s.anchor.v;
  });
}

// The boxes of children that are all plain rectangles (barcode modules,
// frames); nothing when one is not.
std::optional<std::vector<geometry::AxisBox>> RectangleChildren(const Art& art, const Art* except) {
  std::vector<geometry::AxisBox> boxes;
  boxes.reserve(art.children.size());
  for (const auto& child : art.children) {
    if (child.get() == except) continue;
    const PathData* path = child->type == kPathArt ? child->As<PathData>() : nullptr;
    // Nothing here only sends the caller to the general route, so a guide needs no handling of its
    // own: AreaOfArt gives it an empty region there.
    if (path == nullptr || path->guide || path->segments.size() != 4 || !HasStraightSides(*path)) return std::nullopt;
    std::array<geometry::Point, 4> corners;
    for (size_t i = 0; i < 4; ++i) corners[i] = {path->segments[i].anchor.h, path->segments[i].anchor.v};
    const std::optional<geometry::AxisBox> box = geometry::AxisBoxOfCorners(corners);
    if (!box) return std::nullopt;
    boxes.push_back(*box);
  }
  return boxes;
}

std::optional<Region> UnionOfChildren(const Art& art, const Art* except) {
  // Many rectangles are united from their boxes, with no region made for
  // each; the union is the one their regions would give. One alone is its
  // own region, contour as made.
  if (art.children.size() >= 2) {
    const std::optional<std::vector<geometry::AxisBox>> boxes = RectangleChildren(art, except);
    // Two children can still leave one box when one of them is the clipping path left out, and
    // that single rectangle goes through AreaOfArt below.
    if (boxes && boxes->size() > 1) {
      if (std::optional<Region> united = geometry::UniteBoxes(*boxes)) return united;
    }
  }
  std::vector<Region> parts;
  parts.reserve(art.children.size());
  for (const auto& child : art.children) {
    if (child.get() == except) continue;
    std::optional<Region> area = AreaOfArt(*child);
    if (!area) return std::nullopt;
    parts.push_back(std::move(*area));
  }
  return geometry::Unite(parts);
}

const Art* FrontmostPath(const Art& art) {
  if (art.As<PathData>() != nullptr) return &art;
  for (const auto& child : art.children) {
    if (const Art* path = FrontmostPath(*child)) return path;
  }
  return nullptr;
}

// The area of a path with straight sides and few corners (rectangles,
// barcode modules), measured from its anchors where they lie.
std::optional<Region> AreaOfFewCorners(const PathData& path, FillRule rule) {
  constexpr size_t kFewCorners = 8;
  // The count is tested before the fixed array is filled: 8 corners fit, and a path with 9 goes to
  // FlattenPath instead.
  if (path.segments.size() > kFewCorners || !HasStraightSides(path)) return std::nullopt;
  std::array<geometry::Point, kFewCorners> corners;
  for (size_t i = 0; i < path.segments.size(); ++i) corners[i] = {path.segments[i].anchor.h, path.segments[i].anchor.v};
  return geometry::AreaOfPolygon(std::span(corners).first(path.segments.size()), rule);
}

}  // namespace

geometry::Polyline FlattenPath(const PathData& path) {
  // Straight sides only (rectangles, polygons): the anchors are the line.
  if (HasStraightSides(path)) {
    geometry::Polyline line;
    line.closed = path.closed;
    line.points.reserve(path.segments.size());
    for (const PathSegment& s : path.segments) line.points.push_back({s.anchor.h, s.anchor.v});
    return line;
  }
  std::vector<geometry::Segment> segments;
  segments.reserve(path.segments.size());
  for (const PathSegment& s : path.segments) segments.push_back(ToGeometry(s));
  return geometry::Flatten(segments, path.closed);
}

std::optional<Region> AreaOfArt(const Art& art) {
  switch (art.type) {
    case kPathArt: {
      const PathData* path = art.As<PathData>();
      // An empty region, not nothing, so that a guide inside a group adds no area but does not
      // void the group's union.
      if (path == nullptr || path->guide) return Region{};
      if (std::optional<Region> area = AreaOfFewCorners(*path, RuleOf(*art.style))) return area;
      const geometry::Polyline outline = FlattenPath(*path);
      return geometry::AreaOf({&outline, 1}, RuleOf(*art.style));
    }
    case kCompoundPathArt: {
      std::vector<geometry::Polyline> outlines;
      for (const auto& child : art.children) {
        if (const PathData* path = child->As<PathData>(); path != nullptr && !path->guide) {
          outlines.push_back(FlattenPath(*path));
        }
      }
      // All outlines are filled together under one rule, so an inner one can cut a hole: with
      // even-odd, a point inside two nested squares lies within 2 outlines and stays unfilled. The
      // rule comes from the frontmost member path, not from the compound path's own style.
      return geometry::AreaOf(outlines, RuleOf(*PaintOfArt(art)));
    }
    case kGroupArt: {
      const GroupData* group = art.As<GroupData>();
      const Art* clip = group != nullptr && group->clipped ? ClippingPathOf(art) : nullptr;
      // The clipping path is kept out of the union because it bounds the contents; its own area is
      // intersected with them afterwards.
      std::optional<Region> contents = UnionOfChildren(art, clip);
      if (!contents || clip == nullptr) return contents;
      std::optional<Region> mask = AreaOfArt(*clip);
      if (!mask) return std::nullopt;
      return geometry::Intersect(*contents, *mask);
    }
    case kPluginArt:
      return UnionOfChildren(art, nullptr);
    default:
      return std::nullopt;
  }
}

StyleRef PaintOfArt(const Art& art) {
  const Art* path = FrontmostPath(art);
  return path != nullptr ? path->style : DefaultArtStyle(kPathArt, art.document != nullptr ? art.document->colorModel : 1);
}

Art* NewArtOfRegion(Document& document, const Region& region, const StyleRef& paint, const Place& place) {
  const ClipperLib::Paths& contours = region.paths;
  if (contours.empty()) return nullptr;
  auto fill = [&](Art& art, const ClipperLib::Path& contour) {
    PathData& path = art.data.emplace<PathData>();
    path.closed = true;
    art.style = paint;
    path.segments.reserve(contour.size());
    for (const ClipperLib::IntPoint& p : contour) {
      path.segments.push_back(FromGeometry(geometry::CornerAt(geometry::PointOfUnits(p))));
    }
  };
  if (contours.size() == 1) {
    Art& path = document.NewArt(kPathArt, place);
    fill(path, contours.front());
    return &path;
  }
  Art& compound = document.NewArt(kCompoundPathArt, place);
  // The paint goes on each contour's path, which is where PaintOfArt looks for a compound path's
  // style. Placing each at the back keeps the contours in the region's order.
  for (const ClipperLib::Path& contour : contours) fill(document.NewArt(kPathArt, AtBack(compound)), contour);
  return &compound;
}

}  // namespace hostapp
