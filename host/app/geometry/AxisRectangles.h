#pragma once
// Axis-aligned rectangles combined without the general clipper: the union
// traced on the grid of their edges (the many-module shapes of barcodes
// are made of them), the common part of two as a box. Each covers what the
// clipper's answer covers.
#include <optional>
#include <span>

#include "geometry/Polygons.h"

namespace hostapp::geometry {

// An axis-aligned rectangle in the units regions are made of.
struct AxisBox {
  ClipperLib::cInt left = 0;
  ClipperLib::cInt bottom = 0;
  ClipperLib::cInt right = 0;
  ClipperLib::cInt top = 0;
};

// The box of a polygon given by its corners in points, when on the grid of
// units it is one axis-aligned rectangle of some area: the rectangle the
// polygon's own region would be.
std::optional<AxisBox> AxisBoxOfCorners(std::span<const Point> corners);

// Whether the region, or the contour, is one axis-aligned rectangle of
// some area.
bool IsAxisRectangle(const Region& region);
bool IsAxisRectangle(const ClipperLib::Path& path);

// The union of regions that are each one axis-aligned rectangle; nothing
// when one is not, or when the grid of their edges is too large for their
// number (scattered rectangles, which the clipper sweeps faster).
std::optional<Region> UniteRectangles(std::span<const Region> rectangles);
// The same union of the regions of the boxes, made without them.
std::optional<Region> UniteBoxes(std::span<const AxisBox> boxes);

// The common part of two axis-aligned rectangles, contour for contour the
// clipper's (from the top right corner round); nothing when either is not
// one.
std::optional<Region> IntersectRectangles(const Region& a, const Region& b);

}  // namespace hostapp::geometry
