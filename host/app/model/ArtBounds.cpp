/*
 * Measures the box around an art by walking down its subtree with a matrix that gathers those of
 * symbol instances on the way. Paths are measured from their transformed segments, placed and
 * raster art from their transformed boxes, and symbol instances through the symbol's definition.
 * These kinds are told by the data an art holds, whereas containers are told by type and join
 * their children's boxes. Nothing means there was nothing to measure, and it drops out of a join.
 */
#include "model/ArtBounds.h"

#include "model/ContentReferences.h"
#include "model/Document.h"

#include "text/TextFrames.h"

#include <algorithm>
#include <vector>

#include "geometry/PathBounds.h"
#include "geometry/AffineMap.h"

namespace hostapp {
namespace {

using geometry::Rect;

std::optional<Rect> Join(std::optional<Rect> a, std::optional<Rect> b) {
  if (!a) return b;
  if (!b) return a;
  return geometry::Union(*a, *b);
}

// Straight sides only (rectangles, polygons): the box of the anchors, as
// the curves would give it, without making them (min and max in the order
// geometry::Including takes them).
std::optional<Rect> StraightPathBounds(const PathData& path) {
  // Must come before front(), which needs at least one segment.
  if (path.segments.empty()) return std::nullopt;
  const AIRealPoint& first = path.segments.front().anchor;
  // The vertical axis points up, so top is the largest v and bottom the smallest: anchors (0,0),
  // (10,0) and (10,5) give left 0, top 5, right 10, bottom 0.
  Rect bounds{first.h, first.v, first.h, first.v};
  for (const PathSegment& s : path.segments) {
    if (s.in.h != s.anchor.h || s.in.v != s.anchor.v || s.out.h != s.anchor.h || s.out.v != s.anchor.v) {
      return std::nullopt;
    }
    bounds.left = std::min(bounds.left, s.anchor.h);
    bounds.top = std::max(bounds.top, s.anchor.v);
    bounds.right = std::max(bounds.right, s.anchor.h);
    bounds.bottom = std::min(bounds.bottom, s.anchor.v);
  }
  return bounds;
}

// With strokes, the widest visible painted stroke of the art's style counts.
std::optional<Rect> PathBounds(const PathData& path, double strokeWidth, const geometry::Matrix& m,
                               StrokeBounds strokes) {
  if (path.guide) return std::nullopt;
  const bool identity = m == geometry::Matrix{};
  if (identity && !(strokes == StrokeBounds::Include && strokeWidth > 0)) {
    // Nothing here means a curved or an empty path, and both go on to the general route.
    if (std::optional<Rect> bounds = StraightPathBounds(path)) return bounds;
  }
  // Bounds are asked for all the time: one buffer a thread, and no
  // transforming through the identity.
  thread_local std::vector<geometry::Segment> segments;
  // The buffer still holds the segments of this thread's last call; clearing drops them but keeps
  // the memory.
  segments.clear();
  for (const PathSegment& s : path.segments) {
    segments.push_back(identity ? ToGeometry(s) : geometry::Transformed(ToGeometry(s), m));
  }
  if (strokes == StrokeBounds::Include && strokeWidth > 0) {
    geometry::Stroke stroke;
    stroke.width = strokeWidth;
    return geometry::StrokedBounds(segments, path.closed, stroke);
  }
  return geometry::GeometricBounds(segments, path.closed);
}

std::optional<Rect> BoxBounds(const AIRealRect& box, const AIRealMatrix& placement, const geometry::Matrix& m) {
  return geometry::TransformedBounds(ToGeometry(box), geometry::Concat(ToGeometry(placement), m));
}

// `depth` counts the symbol instances the art is measured inside of.
std::optional<Rect> BoundsOf(const Art& art, const geometry::Matrix& m, StrokeBounds strokes, int depth) {
  if (const auto* path = art.As<PathData>()) {
    return PathBounds(*path, strokes == StrokeBounds::Include ? WidestStroke(*art.style) : 0, m, strokes);
  }
  if (const auto* placed = art.As<PlacedData>()) return BoxBounds(placed->box, placed->matrix, m);
  if (const auto* raster = art.As<RasterData>()) return BoxBounds(raster->box, raster->matrix, m);
  if (art.As<TextFrameData>() != nullptr) return TextFrameBounds(art, m);
  if (const auto* instance = art.As<SymbolData>()) {
    // An instance measures as its symbol's definition through its matrix.
    if (art.document == nullptr || depth >= kMaxReferenceDepth) return std::nullopt;
    for (const Symbol* symbol : art.document->symbols) {
      if (symbol->name == instance->symbol && symbol->definition) {
        // Only this step raises the depth; nesting in groups passes it on unchanged.
        return BoundsOf(*symbol->definition, geometry::Concat(ToGeometry(instance->matrix), m), strokes, depth + 1);
      }
    }
    return std::nullopt;
  }
  std::optional<Rect> bounds;
  if (art.type == kGroupArt || art.type == kCompoundPathArt || art.type == kPluginArt) {
    // No clipping is applied: a clip group measures all its children, the clipping path included.
    for (const auto& child : art.children) bounds = Join(bounds, BoundsOf(*child, m, strokes, depth));
  }
  return bounds;
}

}  // namespace

geometry::Segment ToGeometry(const PathSegment& s) {
  return {{s.anchor.h, s.anchor.v}, {s.in.h, s.in.v}, {s.out.h, s.out.v}, s.corner};
}

PathSegment FromGeometry(const geometry::Segment& s) {
  return {{s.anchor.x, s.anchor.y}, {s.in.x, s.in.y}, {s.out.x, s.out.y}, s.corner};
}

geometry::Matrix ToGeometry(const AIRealMatrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }

geometry::Rect ToGeometry(const AIRealRect& r) { return {r.left, r.top, r.right, r.bottom}; }

std::optional<AIRealRect> ArtBounds(const Art& art, const AIRealMatrix* matrix, StrokeBounds strokes) {
  // No matrix means the identity, which lets straight unstroked paths be measured from their
  // anchors alone.
  const std::optional<Rect> bounds =
      BoundsOf(art, matrix != nullptr ? ToGeometry(*matrix) : geometry::Matrix{}, strokes, 0);
  if (!bounds) return std::nullopt;
  return AIRealRect{bounds->left, bounds->top, bounds->right, bounds->bottom};
}

}  // namespace hostapp
