#include "model/ArtBounds.h"

#include "model/ContentReferences.h"
#include "model/Document.h"

#include "text/TextFrames.h"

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

// With strokes, the widest visible painted stroke of the art's style counts.
std::optional<Rect> PathBounds(const PathData& path, double strokeWidth, const geometry::Matrix& m,
                               StrokeBounds strokes) {
  if (path.guide) return std::nullopt;
  // Bounds are asked for all the time: one buffer a thread, and no
  // transforming through the identity.
  thread_local std::vector<geometry::Segment> segments;
  segments.clear();
  const bool identity = m == geometry::Matrix{};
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
  if (const auto* path = art.As<PathData>()) return PathBounds(*path, WidestStroke(*art.style), m, strokes);
  if (const auto* placed = art.As<PlacedData>()) return BoxBounds(placed->box, placed->matrix, m);
  if (const auto* raster = art.As<RasterData>()) return BoxBounds(raster->box, raster->matrix, m);
  if (art.As<TextFrameData>() != nullptr) return TextFrameBounds(art, m);
  if (const auto* instance = art.As<SymbolData>()) {
    // An instance measures as its symbol's definition through its matrix.
    if (art.document == nullptr || depth >= kMaxReferenceDepth) return std::nullopt;
    for (const Symbol* symbol : art.document->symbols) {
      if (symbol->name == instance->symbol && symbol->definition) {
        return BoundsOf(*symbol->definition, geometry::Concat(ToGeometry(instance->matrix), m), strokes, depth + 1);
      }
    }
    return std::nullopt;
  }
  std::optional<Rect> bounds;
  if (art.type == kGroupArt || art.type == kCompoundPathArt || art.type == kPluginArt) {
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
  const std::optional<Rect> bounds =
      BoundsOf(art, matrix != nullptr ? ToGeometry(*matrix) : geometry::Matrix{}, strokes, 0);
  if (!bounds) return std::nullopt;
  return AIRealRect{bounds->left, bounds->top, bounds->right, bounds->bottom};
}

}  // namespace hostapp
