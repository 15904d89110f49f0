#include "geometry/AxisRectangles.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace hostapp::geometry {
namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;

using Box = AxisBox;

// The box of a contour that is one axis-aligned rectangle of some area:
// four corners whose sides alternate along x and along y, none of length 0.
std::optional<Box> AxisBoxOf(std::span<const IntPoint> p) {
  if (p.size() != 4) return std::nullopt;
  const IntPoint &a = p[0], &b = p[1], &c = p[2], &d = p[3];
  const bool rectangle = a.Y == b.Y ? (b.X == c.X && c.Y == d.Y && d.X == a.X && a.X != b.X && b.Y != c.Y)
                                    : (a.X == b.X && b.Y == c.Y && c.X == d.X && d.Y == a.Y && b.X != c.X);
  if (!rectangle) return std::nullopt;
  return Box{std::min(a.X, c.X), std::min(a.Y, c.Y), std::max(a.X, c.X), std::max(a.Y, c.Y)};
}

std::optional<Box> AxisBoxOf(const Region& region) {
  if (region.paths.size() != 1) return std::nullopt;
  return AxisBoxOf(region.paths.front());
}

// The distinct edge coordinates along one axis, sorted, and the place of
// each among them. Rectangles on a grid share most of their edges, so the
// coordinates of a few thousand are found again through a hash table, not
// a search; many more are sorted and searched, which keeps to the cache
// (most of them are scattered, and their grid goes to the clipper).
class EdgeAxis {
 public:
  EdgeAxis(std::span<const Box> boxes, cInt Box::*low, cInt Box::*high) {
    constexpr size_t kHashedBoxes = 4096;
    if (boxes.size() > kHashedBoxes) {
      values_.reserve(2 * boxes.size());
      for (const Box& box : boxes) values_.insert(values_.end(), {box.*low, box.*high});
      std::sort(values_.begin(), values_.end());
      values_.erase(std::unique(values_.begin(), values_.end()), values_.end());
      return;
    }
    size_t capacity = 64;
    while (capacity < 4 * boxes.size()) capacity *= 2;
    slots_.resize(capacity);
    shift_ = 64 - static_cast<unsigned>(std::countr_zero(capacity));
    values_.reserve(std::min<size_t>(2 * boxes.size(), 64));
    for (const Box& box : boxes) {
      Add(box.*low);
      Add(box.*high);
    }
    std::sort(values_.begin(), values_.end());
    for (size_t i = 0; i < values_.size(); ++i) slots_[Find(values_[i])].index = static_cast<int32_t>(i);
  }
  size_t Size() const { return values_.size(); }
  cInt Value(size_t i) const { return values_[i]; }
  size_t IndexOf(cInt v) const {
    if (slots_.empty()) return static_cast<size_t>(std::lower_bound(values_.begin(), values_.end(), v) - values_.begin());
    return static_cast<size_t>(slots_[Find(v)].index);
  }

 private:
  struct Slot {
    cInt value = 0;
    int32_t index = -1;  // -1: free
  };
  void Add(cInt v) {
    Slot& slot = slots_[Find(v)];
    if (slot.index >= 0) return;
    slot = Slot{v, 0};
    values_.push_back(v);
  }
  // The slot that holds `v`, or the free one where it would go.
  size_t Find(cInt v) const {
    const size_t mask = slots_.size() - 1;
    size_t k = static_cast<size_t>((static_cast<uint64_t>(v) * 0x9E3779B97F4A7C15ull) >> shift_);
    while (slots_[k].index >= 0 && slots_[k].value != v) k = (k + 1) & mask;
    return k;
  }
  std::vector<Slot> slots_;  // at most half full (two values a box); empty: searched
  unsigned shift_ = 0;
  std::vector<cInt> values_;
};

// Directions along the grid, counter-clockwise: one step on turns left.
enum Direction : uint8_t { kEast, kNorth, kWest, kSouth };
constexpr std::array<ptrdiff_t, 4> kStepX = {1, 0, -1, 0};
constexpr std::array<ptrdiff_t, 4> kStepY = {0, 1, 0, -1};

constexpr Direction LeftOf(Direction d) { return static_cast<Direction>((d + 1) % 4); }
constexpr Direction RightOf(Direction d) { return static_cast<Direction>((d + 3) % 4); }

// The boundary steps out of a grid point, the covered side on the left,
// from which of the four cells around it are covered (bit 0 the one to
// the north-east, 1 north-west, 2 south-east, 3 south-west).
constexpr std::array<uint8_t, 16> kStepsOut = [] {
  std::array<uint8_t, 16> steps{};
  for (unsigned cells = 0; cells < 16; ++cells) {
    const bool ne = cells & 1, nw = cells & 2, se = cells & 4, sw = cells & 8;
    steps[cells] = static_cast<uint8_t>((ne && !se) << kEast | (nw && !ne) << kNorth | (sw && !nw) << kWest |
                                        (se && !sw) << kSouth);
  }
  return steps;
}();

// Where the contour goes on from a point with the given steps out, having
// arrived in a direction. Where two covered cells meet only at a corner it
// turns left, keeping them apart, as the clipper does; otherwise it takes
// the first step out in the order east, north, west, south.
constexpr std::array<std::array<Direction, 4>, 16> kNextDirection = [] {
  std::array<std::array<Direction, 4>, 16> next{};
  for (unsigned out = 0; out < 16; ++out) {
    for (unsigned a = 0; a < 4; ++a) {
      const auto arriving = static_cast<Direction>(a);
      Direction d = arriving;
      if (out == (1u << RightOf(arriving) | 1u << LeftOf(arriving))) {
        d = LeftOf(arriving);
      } else {
        for (Direction candidate : {kEast, kNorth, kWest, kSouth}) {
          if (out & (1u << candidate)) {
            d = candidate;
            break;
          }
        }
      }
      next[out][a] = d;
    }
  }
  return next;
}();

// The covered cells of the grid between the sorted edge coordinates, with
// a ring of open cells around it so that asking one step outside needs no
// check.
class CellGrid {
 public:
  CellGrid(const EdgeAxis& xs, const EdgeAxis& ys)
      : xs_(xs), ys_(ys), width_(xs.Size() - 1), height_(ys.Size() - 1), stride_(width_ + 2),
        cover_(stride_ * (height_ + 2), 0) {}
  size_t Width() const { return width_; }
  size_t Height() const { return height_; }
  cInt X(size_t i) const { return xs_.Value(i); }
  cInt Y(size_t j) const { return ys_.Value(j); }

  // How many boxes start and end at each corner; `Settle` sums them up.
  void Add(const Box& box) {
    const size_t i0 = xs_.IndexOf(box.left), i1 = xs_.IndexOf(box.right);
    const size_t j0 = ys_.IndexOf(box.bottom), j1 = ys_.IndexOf(box.top);
    ++cover_[At(i0, j0)];
    --cover_[At(i1, j0)];
    --cover_[At(i0, j1)];
    ++cover_[At(i1, j1)];
  }
  // Once every box is added: whether each cell is covered.
  void Settle() {
    covered_.assign(cover_.size(), 0);
    for (size_t j = 0; j < height_; ++j) {
      int32_t run = 0;
      int32_t* row = &cover_[At(0, j)];
      const int32_t* below = row - stride_;
      uint8_t* covered = &covered_[At(0, j)];
      for (size_t i = 0; i < width_; ++i) {
        run += row[i];
        row[i] = run + below[i];
        covered[i] = row[i] > 0;
      }
    }
  }
  // Row j of the covered cells, from cell 0 (the ring's cells at -1 and
  // at -stride, the row below).
  const uint8_t* CoveredRow(size_t j) const { return &covered_[At(0, j)]; }
  size_t Stride() const { return stride_; }

 private:
  size_t At(ptrdiff_t i, ptrdiff_t j) const {
    return static_cast<size_t>(j + 1) * stride_ + static_cast<size_t>(i + 1);
  }
  const EdgeAxis& xs_;
  const EdgeAxis& ys_;
  size_t width_, height_, stride_;
  std::vector<int32_t> cover_;  // per cell: first deltas, then how many boxes cover it
  std::vector<uint8_t> covered_;
};

// The boundary between covered and open cells as unit steps of the grid,
// the covered side on the left, kept as a set of directions out of each
// grid point.
class Boundary {
 public:
  explicit Boundary(const CellGrid& grid) : stride_(grid.Width() + 1), out_((grid.Width() + 1) * (grid.Height() + 1)) {
    // Which of the four cells around each grid point are covered, as
    // `kStepsOut` takes them.
    for (size_t j = 0; j <= grid.Height(); ++j) {
      uint8_t* row = &out_[j * stride_];
      const uint8_t* north = grid.CoveredRow(j);
      const uint8_t* south = north - grid.Stride();
      for (size_t i = 0; i <= grid.Width(); ++i) {
        const auto k = static_cast<ptrdiff_t>(i);
        row[i] = kStepsOut[north[k] | north[k - 1] << 1 | south[k] << 2 | south[k - 1] << 3];
      }
    }
  }
  uint8_t& Out(size_t i, size_t j) { return out_[j * stride_ + i]; }

 private:
  size_t stride_;
  std::vector<uint8_t> out_;
};

// Follows one contour from a corner, keeping only its corners. `corners`
// is room to collect them in, kept from one contour to the next.
Path TraceContour(const CellGrid& grid, Boundary& boundary, size_t i0, size_t j0, Path& corners) {
  corners.clear();
  const Direction first = kNextDirection[boundary.Out(i0, j0)][kEast];
  size_t i = i0, j = j0;
  Direction d = first;
  for (;;) {
    boundary.Out(i, j) &= static_cast<uint8_t>(~(1 << d));
    i = static_cast<size_t>(static_cast<ptrdiff_t>(i) + kStepX[d]);
    j = static_cast<size_t>(static_cast<ptrdiff_t>(j) + kStepY[d]);
    // A contour may pass its start twice where it goes through a corner
    // point: it is closed when the step on from there is the first one.
    const bool atStart = i == i0 && j == j0;
    const Direction next = kNextDirection[boundary.Out(i, j) | (atStart ? 1 << first : 0)][d];
    if (next != d) corners.push_back(IntPoint(grid.X(i), grid.Y(j)));
    if (atStart && next == first) break;
    d = next;
  }
  // The start, found last, goes first.
  Path contour;
  contour.reserve(corners.size());
  contour.push_back(corners.back());
  contour.insert(contour.end(), corners.begin(), corners.end() - 1);
  return contour;
}

}  // namespace

std::optional<AxisBox> AxisBoxOfCorners(std::span<const Point> corners) {
  if (corners.size() != 4) return std::nullopt;
  std::array<IntPoint, 4> units;
  for (size_t i = 0; i < 4; ++i) units[i] = UnitsOf(corners[i]);
  return AxisBoxOf(units);
}

bool IsAxisRectangle(const Path& path) { return AxisBoxOf(path).has_value(); }

bool IsAxisRectangle(const Region& region) { return AxisBoxOf(region).has_value(); }

std::optional<Region> UniteRectangles(std::span<const Region> rectangles) {
  std::vector<Box> boxes;
  boxes.reserve(rectangles.size());
  for (const Region& r : rectangles) {
    const std::optional<Box> box = AxisBoxOf(r);
    if (!box) return std::nullopt;
    boxes.push_back(*box);
  }
  return UniteBoxes(boxes);
}

std::optional<Region> UniteBoxes(std::span<const AxisBox> boxes) {
  if (boxes.empty()) return Region{};
  const EdgeAxis xs(boxes, &Box::left, &Box::right);
  const EdgeAxis ys(boxes, &Box::bottom, &Box::top);
  // A grid much larger than the input is the clipper's case.
  constexpr size_t kCellsPerRectangle = 64;
  constexpr size_t kSmallGrid = 4096;
  const size_t cells = (xs.Size() - 1) * (ys.Size() - 1);
  if (cells > std::max(kSmallGrid, kCellsPerRectangle * boxes.size())) return std::nullopt;

  CellGrid grid(xs, ys);
  for (const Box& box : boxes) grid.Add(box);
  grid.Settle();
  Boundary boundary(grid);
  Region united;
  Path corners;
  corners.reserve(64);
  for (size_t j = 0; j <= grid.Height(); ++j) {
    for (size_t i = 0; i <= grid.Width(); ++i) {
      while (boundary.Out(i, j) != 0) united.paths.push_back(TraceContour(grid, boundary, i, j, corners));
    }
  }
  return united;
}

std::optional<Region> IntersectRectangles(const Region& a, const Region& b) {
  const std::optional<Box> boxA = AxisBoxOf(a), boxB = AxisBoxOf(b);
  if (!boxA || !boxB) return std::nullopt;
  const Box &p = *boxA, &q = *boxB;
  const Box common{std::max(p.left, q.left), std::max(p.bottom, q.bottom), std::min(p.right, q.right),
                   std::min(p.top, q.top)};
  if (common.left >= common.right || common.bottom >= common.top) return Region{};
  return Region{{{{common.right, common.top}, {common.left, common.top}, {common.left, common.bottom},
                  {common.right, common.bottom}}}};
}

}  // namespace hostapp::geometry
