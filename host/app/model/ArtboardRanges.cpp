/*
 * Turns a range text into sorted artboard indices. Blanks are dropped, the rest is split at
 * commas, and each part is read as a number or a span. One bad part rejects the whole text.
 * Collecting into a set sorts the result and merges overlaps, so "2-3,1-2" gives 0, 1, 2.
 */
#include "model/ArtboardRanges.h"

#include <set>

#include "model/Artboards.h"

namespace hostapp {
namespace {

std::string WithoutBlanks(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != ' ' && c != '\t') out += c;
  }
  return out;
}

// A 1-based number of at most kMaxArtboards.
std::optional<int32_t> Number(const std::string& text) {
  // At most four digits keeps n within 9999, so it cannot overflow.
  if (text.empty() || text.size() > 4) return std::nullopt;
  int32_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n < 1 || n > static_cast<int32_t>(kMaxArtboards)) return std::nullopt;
  return n;
}

}  // namespace

std::optional<std::vector<int32_t>> ParseArtboardRangeText(const std::string& text, int32_t artboardCount) {
  const std::string compact = WithoutBlanks(text);
  if (compact.empty()) return std::nullopt;
  std::set<int32_t> indices;
  size_t start = 0;
  // The test includes the end so that a trailing comma, as in "1,", yields an empty part, which
  // Number rejects.
  while (start <= compact.size()) {
    const size_t comma = compact.find(',', start);
    const std::string part = compact.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const size_t dash = part.find('-');
    int32_t first = 0;
    int32_t last = 0;
    if (dash == std::string::npos) {
      const auto n = Number(part);
      if (!n) return std::nullopt;
      first = last = *n;
    } else {
      const std::string from = part.substr(0, dash);
      const std::string to = part.substr(dash + 1);
      if (from.empty() && to.empty()) return std::nullopt;
      const auto a = from.empty() ? std::optional<int32_t>(1) : Number(from);
      const auto b = to.empty() ? std::optional<int32_t>(artboardCount) : Number(to);
      // "5-3" fails, but an open span starting past the last artboard, such as "7-" with 5
      // artboards, passes and adds nothing.
      if (!a || !b || (!to.empty() && *b < *a)) return std::nullopt;
      first = *a;
      last = *b;
    }
    for (int32_t n = first; n <= last; ++n) indices.insert(n - 1);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return std::vector<int32_t>(indices.begin(), indices.end());
}

}  // namespace hostapp
