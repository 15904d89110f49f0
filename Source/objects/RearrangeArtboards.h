#pragma once
// Laying all artboards out anew: in a row, a column or a grid, filled by
// row or by column, left to right or right to left, in a chosen order, the
// art lying on each artboard taken along.
#include <cstdint>
#include <string>
#include <vector>

#include "sdk/ArtboardList.h"

struct RearrangeRequest {
  std::string layout = "arrangeByRow";
  int32_t rows = 0;     // below 1: not given
  int32_t columns = 0;  // below 1: not given
  std::vector<int64_t> reorder;  // 1-based artboard numbers, as given
  double gap = 20;               // points
  bool includeArtwork = true;
  bool selectArtwork = false;
};

struct RearrangeResult {
  std::string error;
  std::string warning;
};

// The lengths of the two sides of a grid of `count` cells: a wanted second
// side wins over a wanted first side; with neither the second side is
// ⌈√count⌉. False for a count below 1.
bool ComputeGridSize(int32_t count, int32_t first, int32_t second, int32_t& firstSide, int32_t& secondSide);

// Whether the order holds each of 0 … count − 1 exactly once.
bool IsArtboardPermutation(std::vector<int64_t> order, int64_t count);

RearrangeResult RearrangeArtboards(const RearrangeRequest& request, ai::ArtboardList& artboards);
