/*
 * Lays artboards out from the first artboard's top corner, which is read before anything moves. A
 * layout name picks the fill order and direction, the request may size the grid, and an order says
 * which artboard takes which cell. A cursor then walks the cells: each artboard is updated first
 * and its art follows by the same offset. Later positions depend on the sizes already placed, so
 * the cells are visited in order.
 */
#include "objects/RearrangeArtboards.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <string_view>

#include "core/Suites.h"
#include "objects/ArtBounds.h"
#include "objects/ArtInRect.h"
#include "objects/ArtTransforms.h"
#include "objects/ArtboardEditing.h"
#include "objects/RectMath.h"

namespace {

constexpr const char* kCantRearrange = "Can't rearrange artboards";

struct Layout {
  std::string_view name;
  bool grid;
  bool byColumn;  // the fill order; one-line layouts always fill by row
  bool leftToRight;
  bool oneColumn;  // n × 1 instead of 1 × n, for the one-line layouts
};

constexpr std::array<Layout, 8> kLayouts = {{
    {"arrangeByRow", false, false, true, false},
    {"rightToLeftArrangeByRow", false, false, false, false},
    {"arrangeByColumn", false, false, true, true},
    {"rightToLeftArrangeByColumn", false, false, false, true},
    {"gridByRow", true, false, true, false},
    {"rightToLeftGridByRow", true, false, false, false},
    {"gridByColumn", true, true, true, false},
    {"rightToLeftGridByColumn", true, true, false, false},
}};

// An unknown name gets the first entry, arrangeByRow, without an error.
const Layout& FindLayout(const std::string& name) {
  for (const Layout& layout : kLayouts) {
    if (layout.name == name) return layout;
  }
  return kLayouts.front();
}

// 7 cells with a side of 3 give 2.33, so 3. The side must not be 0; callers clamp it to at least
// 1.
int32_t CeilDiv(int32_t count, int32_t side) { return static_cast<int32_t>(std::ceil(double(count) / side)); }

// The art lying on the artboards, each art measured once: art only moves
// when it leaves the list, so the centres of the rest stay true.
class ArtOnArtboards {
 public:
  explicit ArtOnArtboards(bool include) {
    if (!include) return;
    for (AIArtHandle art : TopLevelArtList()) {
      AIRealRect bounds;
      if (GetArtBoundsOf(art, false, bounds)) entries_.push_back({art, RectCenter(bounds)});
    }
  }
  ArtList Inside(const AIRealRect& rect) const {
    ArtList inside;
    for (const Entry& entry : entries_) {
      // Art belongs to an artboard by its centre, so art overhanging the edge still counts.
      if (sAIRealMath->AIRealPointInRect(&entry.centre, &rect)) inside.push_back(entry.art);
    }
    return inside;
  }
  // Moves the art lying on `rect` and drops it from the list.
  void MoveFrom(const AIRealRect& rect, AIReal dx, AIReal dy) {
    // Dropping moved art keeps it from moving again when a later artboard's old rectangle also
    // covers the stored centre; the artboard placed first takes it.
    std::erase_if(entries_, [&](const Entry& entry) {
      if (!sAIRealMath->AIRealPointInRect(&entry.centre, &rect)) return false;
      MoveArt(entry.art, dx, dy);
      return true;
    });
  }

 private:
  struct Entry {
    AIArtHandle art;
    AIRealPoint centre;
  };
  std::vector<Entry> entries_;
};

class Placer {
 public:
  Placer(const RearrangeRequest& r, ai::ArtboardList& artboards, bool leftToRight)
      : r_(r), artboards_(artboards), leftToRight_(leftToRight), art_(r.includeArtwork) {}

  // Puts artboard `index` with its top at the cursor, its left (or right)
  // edge at the cursor's x; false, with nothing changed, when the artboard
  // can't be read or updated.
  bool Place(int32_t index, AIRealPoint cursor, AIRealRect& placed) {
    ai::ArtboardProperties properties = artboards_.GetArtboardProperties(index);
    AIRealRect old;
    if (!properties.IsValid() || properties.GetPosition(old) != kNoErr) return false;
    // Right to left, an artboard with its right edge at 200 and the cursor at 300 moves by 100.
    const AIReal dx = cursor.h - (leftToRight_ ? old.left : old.right);
    const AIReal dy = cursor.v - old.top;
    placed = AIRealRect{old.left + dx, old.top + dy, old.right + dx, old.bottom + dy};
    // The art follows only an artboard that moved.
    if (properties.SetPosition(placed) != kNoErr || artboards_.Update(index, properties) != kNoErr) return false;
    // Selection comes before the move, which takes the art out of the list.
    if (r_.selectArtwork) {
      for (AIArtHandle art : art_.Inside(old)) SelectArtDeep(art);
    }
    if (r_.includeArtwork) art_.MoveFrom(old, dx, dy);
    return true;
  }

 private:
  const RearrangeRequest& r_;
  ai::ArtboardList& artboards_;
  bool leftToRight_;
  ArtOnArtboards art_;
};

std::vector<int32_t> OrderOf(const RearrangeRequest& r, int32_t count, std::string& warning) {
  std::vector<int64_t> order;
  // {3, 1, 2} becomes {2, 0, 1}. Anything but a permutation falls back to the natural order, with
  // a warning only if an order was given.
  for (int64_t number : r.reorder) order.push_back(number - 1);
  if (IsArtboardPermutation(order, count)) return std::vector<int32_t>(order.begin(), order.end());
  if (!r.reorder.empty()) warning = "Invalid artboards order";
  std::vector<int32_t> natural(static_cast<size_t>(count));
  std::iota(natural.begin(), natural.end(), 0);
  return natural;
}

}  // namespace

// Wanted sides are clamped to the count: 7 cells with second 10 give 7 and 1. With neither side
// wanted, √7 rounds up to 3 and the first side is 3 too.
bool ComputeGridSize(int32_t count, int32_t first, int32_t second, int32_t& firstSide, int32_t& secondSide) {
  if (count < 1) return false;
  if (second >= 1) {
    secondSide = std::min(second, count);
    firstSide = CeilDiv(count, secondSide);
  } else if (first >= 1) {
    firstSide = std::min(first, count);
    secondSide = CeilDiv(count, firstSide);
  } else {
    secondSide = static_cast<int32_t>(std::ceil(std::sqrt(double(count))));
    firstSide = CeilDiv(count, secondSide);
  }
  return true;
}

bool IsArtboardPermutation(std::vector<int64_t> order, int64_t count) {
  if (static_cast<int64_t>(order.size()) != count) return false;
  // Once sorted, a permutation has each value equal to its index, so {0, 0, 2} fails at index 1.
  std::sort(order.begin(), order.end());
  for (size_t i = 0; i < order.size(); ++i) {
    if (order[i] != static_cast<int64_t>(i)) return false;
  }
  return true;
}

RearrangeResult RearrangeArtboards(const RearrangeRequest& r, ai::ArtboardList& artboards) {
  RearrangeResult result;
  const Layout& layout = FindLayout(r.layout);
  int32_t n = 0;
  if (artboards.GetCount(n) != kNoErr || n < 1) return {kCantRearrange, {}};
  int32_t rows = 1;
  int32_t columns = n;
  if (layout.oneColumn) std::swap(rows, columns);
  if (layout.grid) {
    // The second side wins, so the arguments swap with the fill order: 7 artboards with rows 2 and
    // columns 3 give 3 × 3 by row, but 2 rows and 4 columns by column.
    const bool ok = layout.byColumn ? ComputeGridSize(n, r.columns, r.rows, columns, rows)
                                    : ComputeGridSize(n, r.rows, r.columns, rows, columns);
    if (!ok) return {kCantRearrange, {}};
  }
  const std::vector<int32_t> order = OrderOf(r, n, result.warning);

  AIRealRect first;
  const ai::ArtboardProperties reference = artboards.GetArtboardProperties(0);
  if (!reference.IsValid() || reference.GetPosition(first) != kNoErr) return {kCantRearrange, result.warning};

  const bool ltr = layout.leftToRight;
  Placer placer(r, artboards, ltr);
  AIRealPoint cursor{ltr ? first.left : first.right, first.top};
  AIRealRect placed;
  if (!layout.byColumn) {
    // y runs up, so the lowest edge is the smallest bottom: -100 and -250 with gap 20 start the
    // next row at -270.
    AIReal lowest = first.bottom;
    for (int64_t row = 0; row < rows; ++row) {
      for (int64_t column = 0; column < columns; ++column) {
        const int64_t k = columns * row + column;
        // A grid may have spare cells: with 7 artboards in 3 × 3, k reaches 7 and 8, which are
        // skipped. A failed placement leaves the cursor, so the next artboard takes that spot.
        if (k >= n || !placer.Place(order[static_cast<size_t>(k)], cursor, placed)) continue;
        lowest = std::min(lowest, placed.bottom);
        cursor.h = ltr ? placed.right + r.gap : placed.left - r.gap;
      }
      cursor = {ltr ? first.left : first.right, lowest - r.gap};
    }
  } else {
    AIReal edge = ltr ? first.right : first.left;
    for (int64_t column = 0; column < columns; ++column) {
      for (int64_t row = 0; row < rows; ++row) {
        const int64_t k = rows * column + row;
        if (k >= n || !placer.Place(order[static_cast<size_t>(k)], cursor, placed)) continue;
        // The next column starts beyond the widest reach so far, on the side the layout grows
        // towards.
        edge = ltr ? std::max(edge, placed.right) : std::min(edge, placed.left);
        cursor.v = placed.bottom - r.gap;
      }
      cursor = {ltr ? edge + r.gap : edge - r.gap, first.top};
    }
  }
  return result;
}
