#pragma once
// The PDF content operators that draw something (paths filled, stroked or
// clipped, shadings, XObjects, text shown, inline images): what the bound
// on a page's drawing operations counts.
#include <algorithm>
#include <iterator>
#include <string_view>

namespace hostapp::import {

inline bool IsPaintingOperator(std::string_view op) {
  static constexpr std::string_view kOperators[] = {"f", "F", "f*", "S", "s", "B", "B*", "b", "b*", "W", "W*",
                                                    "sh", "Do", "Tj", "TJ", "'", "\"", "BI"};
  return std::find(std::begin(kOperators), std::end(kOperators), op) != std::end(kOperators);
}

}  // namespace hostapp::import
