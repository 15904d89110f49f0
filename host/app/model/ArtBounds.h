#pragma once
// Bounds of art: the tight box of its geometry, optionally after a matrix,
// with or without the strokes of its paths. The same concept as the
// plug-in's Source/objects/ArtBounds.h, which asks the Art suite for them.
#include <optional>

#include "geometry/Bezier.h"
#include "geometry/Matrix.h"
#include "geometry/Rect.h"
#include "model/Art.h"

namespace hostapp {

enum class StrokeBounds { Include, Exclude };

// Nothing for art without geometry: an empty path or group, text frames
// (no layout yet), symbols without a definition, meshes and foreign art. A stroke is measured
// after the matrix, at its own width.
std::optional<AIRealRect> ArtBounds(const Art& art, const AIRealMatrix* matrix,
                                    StrokeBounds strokes = StrokeBounds::Exclude);

// Model records to and from the geometry kernel's.
geometry::Segment ToGeometry(const PathSegment& segment);
PathSegment FromGeometry(const geometry::Segment& segment);
geometry::Matrix ToGeometry(const AIRealMatrix& m);
geometry::Rect ToGeometry(const AIRealRect& r);

}  // namespace hostapp
