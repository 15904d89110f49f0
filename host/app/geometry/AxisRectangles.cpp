#include "geometry/AxisRectangles.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace hostapp::geometry {
namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;

struct Box {
  cInt left = 0;
  cInt bottom = 0;
  cInt right = 0;
  cInt top = 0;
};

Box BoxOf(const Path& path) {
  Box box{path[0].X, path[0].Y, path[0].X, path[0].Y};
  for (const IntPoint& p : path) {
    box.left = std::min(box.left, p.X);
    box.right = std::max(box.right, p.X);
    box.bottom = std::min(box.bottom, p.Y);
    box.top = std::max(box.top, p.Y);
  }
  return box;
}

// Directions along the grid, counter-clockwise: one step on turns left.
enum Direction : uint8_t { kEast, kNorth, kWest, kSouth };
constexpr std::array<int, 4> kStepX = {1, 0, -1, 0};
constexpr std::array<int, 4> kStepY = {0, 1, 0, -1};

Direction LeftOf(Direction d) { return static_cast<Direction>((d + 1) % 4); }
Direction RightOf(Direction d) { return static_cast<Direction>((d + 3) % 4); }

// The covered cells of the grid between the sorted edge coordinates.
class CellGrid {
 public:
  CellGrid(std::vector<cInt> xs, std::vector<cInt> ys) : xs_(std::move(xs)), ys_(std::move(ys)) {
    width_ = xs_.size() - 1;
    height_ = ys_.size() - 1;
    coverDelta_.assign((width_ + 1) * (height_ + 1), 0);
  }
  size_t Width() const { return width_; }
  size_t Height() const { return height_; }
  cInt X(size_t i) const { return xs_[i]; }
  cInt Y(size_t j) const { return ys_[j]; }

  void Add(const Box& box) {
    const size_t i0 = IndexOf(xs_, box.left), i1 = IndexOf(xs_, box.right);
    const size_t j0 = IndexOf(ys_, box.bottom), j1 = IndexOf(ys_, box.top);
    ++coverDelta_[j0 * (width_ + 1) + i0];
    --coverDelta_[j0 * (width_ + 1) + i1];
    --coverDelta_[j1 * (width_ + 1) + i0];
    ++coverDelta_[j1 * (width_ + 1) + i1];
  }
  // Once every box is added: how many cover each cell, summed up, and
  // whether each is covered, with a ring of open cells around the grid so
  // that asking one step outside needs no check.
  void Settle() {
    const size_t stride = width_ + 1;
    for (size_t j = 0; j <= height_; ++j) {
      for (size_t i = 0; i <= width_; ++i) {
        int32_t& c = coverDelta_[j * stride + i];
        if (i > 0) c += coverDelta_[j * stride + i - 1];
        if (j > 0) c += coverDelta_[(j - 1) * stride + i];
        if (i > 0 && j > 0) c -= coverDelta_[(j - 1) * stride + i - 1];
      }
    }
    coveredStride_ = width_ + 2;
    covered_.assign(coveredStride_ * (height_ + 2), 0);
    for (size_t j = 0; j < height_; ++j) {
      for (size_t i = 0; i < width_; ++i) covered_[(j + 1) * coveredStride_ + i + 1] = coverDelta_[j * stride + i] > 0;
    }
  }
  // From one cell outside the grid on every side.
  bool Covered(ptrdiff_t i, ptrdiff_t j) const {
    return covered_[static_cast<size_t>(j + 1) * coveredStride_ + static_cast<size_t>(i + 1)] != 0;
  }

 private:
  static size_t IndexOf(const std::vector<cInt>& sorted, cInt v) {
    return static_cast<size_t>(std::lower_bound(sorted.begin(), sorted.end(), v) - sorted.begin());
  }
  std::vector<cInt> xs_, ys_;
  size_t width_ = 0, height_ = 0;
  std::vector<int32_t> coverDelta_;
  std::vector<uint8_t> covered_;
  size_t coveredStride_ = 0;
};

// The boundary between covered and open cells as unit steps of the grid,
// the covered side on the left, kept as a set of directions out of each
// grid point.
class Boundary {
 public:
  explicit Boundary(const CellGrid& grid) : stride_(grid.Width() + 1), out_((grid.Width() + 1) * (grid.Height() + 1)) {
    const auto w = static_cast<ptrdiff_t>(grid.Width()), h = static_cast<ptrdiff_t>(grid.Height());
    for (ptrdiff_t j = 0; j <= h; ++j) {
      for (ptrdiff_t i = 0; i < w; ++i) {
        const bool above = grid.Covered(i, j), below = grid.Covered(i, j - 1);
        if (above && !below) Add(i, j, kEast);
        if (below && !above) Add(i + 1, j, kWest);
      }
    }
    for (ptrdiff_t j = 0; j < h; ++j) {
      for (ptrdiff_t i = 0; i <= w; ++i) {
        const bool left = grid.Covered(i - 1, j), right = grid.Covered(i, j);
        if (left && !right) Add(i, j, kNorth);
        if (right && !left) Add(i, j + 1, kSouth);
      }
    }
  }
  uint8_t& Out(size_t i, size_t j) { return out_[j * stride_ + i]; }
  size_t Points() const { return out_.size(); }
  size_t Stride() const { return stride_; }

 private:
  void Add(ptrdiff_t i, ptrdiff_t j, Direction d) { Out(static_cast<size_t>(i), static_cast<size_t>(j)) |= 1 << d; }
  size_t stride_;
  std::vector<uint8_t> out_;
};

// Where two covered cells meet only at a corner the contour turns left,
// keeping them apart, as the clipper does.
Direction NextDirection(uint8_t out, Direction arriving) {
  if (out == (1 << RightOf(arriving) | 1 << LeftOf(arriving))) return LeftOf(arriving);
  for (Direction d : {kEast, kNorth, kWest, kSouth}) {
    if (out & (1 << d)) return d;
  }
  return arriving;
}

// Follows one contour from a corner, keeping only its corners.
Path TraceContour(const CellGrid& grid, Boundary& boundary, size_t i0, size_t j0) {
  Path contour;
  const Direction first = NextDirection(boundary.Out(i0, j0), kEast);
  size_t i = i0, j = j0;
  Direction d = first;
  for (;;) {
    boundary.Out(i, j) &= static_cast<uint8_t>(~(1 << d));
    i = static_cast<size_t>(static_cast<ptrdiff_t>(i) + kStepX[d]);
    j = static_cast<size_t>(static_cast<ptrdiff_t>(j) + kStepY[d]);
    // A contour may pass its start twice where it goes through a corner
    // point: it is closed when the step on from there is the first one.
    const bool atStart = i == i0 && j == j0;
    const Direction next = NextDirection(boundary.Out(i, j) | (atStart ? 1 << first : 0), d);
    if (next != d) contour.push_back(IntPoint(grid.X(i), grid.Y(j)));
    if (atStart && next == first) break;
    d = next;
  }
  // The start, found last, goes first.
  std::rotate(contour.begin(), contour.end() - 1, contour.end());
  return contour;
}

}  // namespace

bool IsAxisRectangle(const Region& region) {
  if (region.paths.size() != 1 || region.paths.front().size() != 4) return false;
  const Path& p = region.paths.front();
  const bool firstAlongX = p[0].Y == p[1].Y;
  for (size_t k = 0; k < 4; ++k) {
    const IntPoint& a = p[k];
    const IntPoint& b = p[(k + 1) % 4];
    const bool alongX = (k % 2 == 0) == firstAlongX;
    if (alongX ? (a.Y != b.Y || a.X == b.X) : (a.X != b.X || a.Y == b.Y)) return false;
  }
  return true;
}

std::optional<Region> UniteRectangles(std::span<const Region> rectangles) {
  if (rectangles.empty()) return Region{};
  std::vector<Box> boxes;
  boxes.reserve(rectangles.size());
  std::vector<cInt> xs, ys;
  for (const Region& r : rectangles) {
    if (!IsAxisRectangle(r)) return std::nullopt;
    const Box box = BoxOf(r.paths.front());
    boxes.push_back(box);
    xs.insert(xs.end(), {box.left, box.right});
    ys.insert(ys.end(), {box.bottom, box.top});
  }
  for (auto* v : {&xs, &ys}) {
    std::sort(v->begin(), v->end());
    v->erase(std::unique(v->begin(), v->end()), v->end());
  }
  // A grid much larger than the input is the clipper's case.
  constexpr size_t kCellsPerRectangle = 64;
  constexpr size_t kSmallGrid = 4096;
  const size_t cells = (xs.size() - 1) * (ys.size() - 1);
  if (cells > std::max(kSmallGrid, kCellsPerRectangle * rectangles.size())) return std::nullopt;

  CellGrid grid(std::move(xs), std::move(ys));
  for (const Box& box : boxes) grid.Add(box);
  grid.Settle();
  Boundary boundary(grid);
  Region united;
  for (size_t j = 0; j <= grid.Height(); ++j) {
    for (size_t i = 0; i <= grid.Width(); ++i) {
      while (boundary.Out(i, j) != 0) united.paths.push_back(TraceContour(grid, boundary, i, j));
    }
  }
  return united;
}

std::optional<Region> IntersectRectangles(const Region& a, const Region& b) {
  if (!IsAxisRectangle(a) || !IsAxisRectangle(b)) return std::nullopt;
  const Box p = BoxOf(a.paths.front()), q = BoxOf(b.paths.front());
  const Box common{std::max(p.left, q.left), std::max(p.bottom, q.bottom), std::min(p.right, q.right),
                   std::min(p.top, q.top)};
  if (common.left >= common.right || common.bottom >= common.top) return Region{};
  return Region{{{{common.right, common.top}, {common.left, common.top}, {common.left, common.bottom},
                  {common.right, common.bottom}}}};
}

}  // namespace hostapp::geometry
