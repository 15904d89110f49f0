#include "model/ArtAreas.h"

#include "model/ArtBounds.h"
#include "model/ArtTree.h"
#include "model/Document.h"

namespace hostapp {
namespace {

using geometry::FillRule;
using geometry::Region;

// The clipping path of a clip group: the child marked as clip mask.
const Art* ClippingPathOf(const Art& group) {
  for (const auto& child : group.children) {
    if (child->Has(kArtIsClipMask)) return child.get();
  }
  return nullptr;
}

FillRule RuleOf(const PathStyle& style) { return style.evenOdd ? FillRule::EvenOdd : FillRule::NonZero; }

std::optional<Region> UnionOfChildren(const Art& art, const Art* except) {
  std::vector<Region> parts;
  for (const auto& child : art.children) {
    if (child.get() == except) continue;
    std::optional<Region> area = AreaOfArt(*child);
    if (!area) return std::nullopt;
    parts.push_back(std::move(*area));
  }
  return geometry::Unite(parts);
}

const PathData* FrontmostPath(const Art& art) {
  if (const PathData* path = art.As<PathData>()) return path;
  for (const auto& child : art.children) {
    if (const PathData* path = FrontmostPath(*child)) return path;
  }
  return nullptr;
}

}  // namespace

geometry::Polyline FlattenPath(const PathData& path) {
  std::vector<geometry::Segment> segments;
  segments.reserve(path.segments.size());
  for (const PathSegment& s : path.segments) segments.push_back(ToGeometry(s));
  return geometry::Flatten(segments, path.closed);
}

std::optional<Region> AreaOfArt(const Art& art) {
  switch (art.type) {
    case kPathArt: {
      const PathData* path = art.As<PathData>();
      if (path == nullptr || path->guide) return Region{};
      const geometry::Polyline outline = FlattenPath(*path);
      return geometry::AreaOf({&outline, 1}, RuleOf(path->style));
    }
    case kCompoundPathArt: {
      std::vector<geometry::Polyline> outlines;
      for (const auto& child : art.children) {
        if (const PathData* path = child->As<PathData>(); path != nullptr && !path->guide) {
          outlines.push_back(FlattenPath(*path));
        }
      }
      return geometry::AreaOf(outlines, RuleOf(PaintOfArt(art)));
    }
    case kGroupArt: {
      const GroupData* group = art.As<GroupData>();
      const Art* clip = group != nullptr && group->clipped ? ClippingPathOf(art) : nullptr;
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

PathStyle PaintOfArt(const Art& art) {
  const PathData* path = FrontmostPath(art);
  return path != nullptr ? path->style : PathStyle{};
}

Art* NewArtOfRegion(Document& document, const Region& region, const PathStyle& paint, const Place& place) {
  const std::vector<std::vector<geometry::Point>> contours = geometry::Contours(region);
  if (contours.empty()) return nullptr;
  auto fill = [&](Art& art, const std::vector<geometry::Point>& contour) {
    PathData& path = art.data.emplace<PathData>();
    path.closed = true;
    path.style = paint;
    path.segments.reserve(contour.size());
    for (const geometry::Point& p : contour) path.segments.push_back(FromGeometry(geometry::CornerAt(p)));
  };
  if (contours.size() == 1) {
    Art& path = document.NewArt(kPathArt, place);
    fill(path, contours.front());
    return &path;
  }
  Art& compound = document.NewArt(kCompoundPathArt, place);
  for (const auto& contour : contours) fill(document.NewArt(kPathArt, AtBack(compound)), contour);
  return &compound;
}

}  // namespace hostapp
