#include "model/ArtTransform.h"

#include "geometry/Transform.h"
#include "model/ArtBounds.h"

namespace hostapp {
namespace {

AIRealMatrix ToRecord(const geometry::Matrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }

void TransformPath(PathData& path, const geometry::Matrix& m, const TransformOptions& options) {
  if (options.objects) {
    for (PathSegment& s : path.segments) s = FromGeometry(geometry::Transformed(ToGeometry(s), m));
  }
  if (options.scaleLines) path.style.strokeWidth *= options.lineScale;
}

// Placed, raster, text and symbol art are drawn through their own matrix.
AIRealMatrix* PlacementMatrix(Art& art) {
  if (auto* placed = art.As<PlacedData>()) return &placed->matrix;
  if (auto* raster = art.As<RasterData>()) return &raster->matrix;
  if (auto* text = art.As<TextFrameData>()) return &text->matrix;
  if (auto* symbol = art.As<SymbolData>()) return &symbol->matrix;
  return nullptr;
}

void Transform(Art& art, const AIRealMatrix& matrix, const geometry::Matrix& m, const TransformOptions& options) {
  if (auto* path = art.As<PathData>()) {
    TransformPath(*path, m, options);
  } else if (AIRealMatrix* placement = PlacementMatrix(art); placement != nullptr && options.objects) {
    *placement = ConcatMatrices(*placement, matrix);
  }
  for (auto& child : art.children) Transform(*child, matrix, m, options);
}

}  // namespace

AIRealMatrix ConcatMatrices(const AIRealMatrix& first, const AIRealMatrix& then) {
  return ToRecord(geometry::Concat(ToGeometry(first), ToGeometry(then)));
}

void TransformArt(Art& art, const AIRealMatrix& matrix, const TransformOptions& options) {
  Transform(art, matrix, ToGeometry(matrix), options);
}

}  // namespace hostapp
