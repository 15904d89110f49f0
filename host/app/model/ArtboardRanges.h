#pragma once
// Range texts of artboards ("1-3, 5, 7-"): 1-based numbers, spans, open
// spans and comma lists (suites/ArtboardRangeSuite.h). The same concept as
// the plug-in's Source/export/ArtboardRanges.h, which reads them through the
// suite.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hostapp {

// The 0-based indices the text names in a document of `artboardCount`
// artboards, ascending, each once; nothing when the text is not a range.
std::optional<std::vector<int32_t>> ParseArtboardRangeText(const std::string& text, int32_t artboardCount);

// A range handed to a plug-in: its document's indices by text and in all.
struct ArtboardRange {
  std::vector<int32_t> named;
  std::vector<int32_t> all;
  bool allArtboards = false;
  const std::vector<int32_t>& Indices() const { return allArtboards ? all : named; }
};

struct ArtboardRangeIteration {
  std::vector<int32_t> indices;
  size_t next = 0;
};

}  // namespace hostapp
