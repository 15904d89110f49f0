/*
 * Applies a matrix to an art object and what it contains, in two passes. TransformArt rejects
 * unusable matrices, then ResultFits computes the outcome without writing, and only if all of it
 * fits does Transform write. Both passes recurse through the same parts: path segments, the
 * placement matrix, a text frame's shape and the children. A part added to one must be added to
 * the other, or a change could go through unchecked.
 */
#include "model/ArtTransform.h"

#include <cmath>

#include "geometry/AffineMap.h"
#include "model/Document.h"
#include "model/ArtBounds.h"
#include "model/Artboards.h"

namespace hostapp {
namespace {

AIRealMatrix ToRecord(const geometry::Matrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }

bool OnCanvas(double value) { return std::isfinite(value) && std::fabs(value) <= kCanvasLimit; }
bool OnCanvas(const geometry::Point& p) { return OnCanvas(p.x) && OnCanvas(p.y); }

// Placed, raster, text and symbol art are drawn through their own matrix.
template <typename ArtRef>
auto PlacementMatrix(ArtRef& art) -> decltype(&art.template As<PlacedData>()->matrix) {
  // The return type follows the constness of the art: ResultFits gets a pointer to read through,
  // Transform one to write through.
  if (auto* placed = art.template As<PlacedData>()) return &placed->matrix;
  if (auto* raster = art.template As<RasterData>()) return &raster->matrix;
  if (auto* text = art.template As<TextFrameData>()) return &text->matrix;
  if (auto* symbol = art.template As<SymbolData>()) return &symbol->matrix;
  return nullptr;
}

const AIRealRect* PlacementBox(const Art& art) {
  if (const auto* placed = art.As<PlacedData>()) return &placed->box;
  if (const auto* raster = art.As<RasterData>()) return &raster->box;
  return nullptr;
}

bool PlacementFits(const Art& art, const AIRealMatrix& placement, const geometry::Matrix& m) {
  const geometry::Matrix result = geometry::Concat(ToGeometry(placement), m);
  for (double v : {result.a, result.b, result.c, result.d}) {
    if (!std::isfinite(v)) return false;
  }
  // Placed and raster art have a box whose corners can be tested; text and symbol art are judged
  // by where their origin lands.
  if (const AIRealRect* box = PlacementBox(art)) {
    // All four corners are needed since the matrix may rotate or skew. The image of the box is a
    // parallelogram, so if its corners are on the canvas, everything between them is too.
    for (geometry::Point corner : {geometry::Point{box->left, box->top}, geometry::Point{box->right, box->bottom},
                                   geometry::Point{box->left, box->bottom}, geometry::Point{box->right, box->top}}) {
      if (!OnCanvas(geometry::Apply(result, corner))) return false;
    }
    return true;
  }
  return OnCanvas(geometry::Point{result.tx, result.ty});
}

// Area and path text lay their lines out in their shape, which moves with
// the frame.
Art* FrameShape(const Art& art) {
  const auto* text = art.As<TextFrameData>();
  return text != nullptr ? text->pathObject.get() : nullptr;
}

// Whether the art and what the transformation reaches inside it stay finite
// and on the canvas.
bool ResultFits(const Art& art, const geometry::Matrix& m, const TransformOptions& options) {
  if (const auto* path = art.As<PathData>()) {
    // The widest stroke answers for the narrower visible painted ones: if its product is finite,
    // so are theirs.
    if (options.scaleLines && !std::isfinite(WidestStroke(*art.style) * options.lineScale)) return false;
    if (!options.objects) return true;
    for (const PathSegment& s : path->segments) {
      // Handles are tested as well as anchors, because a handle can lie far outside the curve's
      // anchors.
      const geometry::Segment t = geometry::Transformed(ToGeometry(s), m);
      if (!OnCanvas(t.anchor) || !OnCanvas(t.in) || !OnCanvas(t.out)) return false;
    }
    return true;
  }
  // Transform likewise stops here without the objects flag, so nothing further in would change.
  if (!options.objects) return true;
  if (const AIRealMatrix* placement = PlacementMatrix(art); placement != nullptr && !PlacementFits(art, *placement, m)) {
    return false;
  }
  if (const Art* shape = FrameShape(art); shape != nullptr && !ResultFits(*shape, m, options)) return false;
  for (const auto& child : art.children) {
    if (!ResultFits(*child, m, options)) return false;
  }
  return true;
}

void Transform(Art& art, const AIRealMatrix& matrix, const geometry::Matrix& m, const TransformOptions& options) {
  // Each art records itself before its first change, and the recursion repeats this for the frame
  // shape and every child.
  if (art.document != nullptr) art.document->Edit(art);
  if (auto* path = art.As<PathData>()) {
    if (options.objects) {
      for (PathSegment& s : path->segments) s = FromGeometry(geometry::Transformed(ToGeometry(s), m));
    }
    if (options.scaleLines) art.style = WithScaledStrokes(*art.style, options.lineScale);
    return;
  }
  // Without the objects flag a container keeps its contents as they are;
  // only its own appearance would change, and containers keep none.
  if (!options.objects) return;
  // The art's own matrix applies first and the new one after it: a placement with tx 10 under a
  // scale by 2 ends with tx 20. The other order would leave tx at 10.
  if (AIRealMatrix* placement = PlacementMatrix(art)) *placement = ConcatMatrices(*placement, matrix);
  if (Art* shape = FrameShape(art)) Transform(*shape, matrix, m, options);
  for (auto& child : art.children) Transform(*child, matrix, m, options);
}

}  // namespace

AIRealMatrix ConcatMatrices(const AIRealMatrix& first, const AIRealMatrix& then) {
  return ToRecord(geometry::Concat(ToGeometry(first), ToGeometry(then)));
}

TransformResult TransformArt(Art& art, const AIRealMatrix& matrix, const TransformOptions& options) {
  for (double v : {matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty}) {
    if (!std::isfinite(v)) return TransformResult::BadMatrix;
  }
  // A zero determinant squashes the plane to a line or point: a 1, b 2, c 2, d 4 gives 1*4 - 2*2 =
  // 0. The line scale must be finite even when scaleLines is off.
  if (matrix.a * matrix.d - matrix.b * matrix.c == 0 || !std::isfinite(options.lineScale)) {
    return TransformResult::BadMatrix;
  }
  const geometry::Matrix m = ToGeometry(matrix);
  if (!ResultFits(art, m, options)) return TransformResult::OffCanvas;
  Transform(art, matrix, m, options);
  return TransformResult::Done;
}

}  // namespace hostapp
