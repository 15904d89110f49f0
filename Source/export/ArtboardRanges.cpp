#include "export/ArtboardRanges.h"

#include <functional>

#include "core/Suites.h"
#include "objects/ArtboardLookup.h"
#include "sdk/ArtboardList.h"
#include "sdk/UnicodeString.h"

namespace {

// A range object and its iteration, released on every path.
class RangeWalk {
 public:
  RangeWalk() = default;
  RangeWalk(const RangeWalk&) = delete;
  RangeWalk& operator=(const RangeWalk&) = delete;
  ~RangeWalk() {
    if (iterator_ != nullptr) sAIArtboardRange->DisposeIterator(iterator_);
    if (range_ != nullptr) sAIArtboardRange->Dispose(range_);
  }

  // Validates and creates the range, then begins the walk; false on any
  // error or an empty range.
  bool Begin(const std::string& text) {
    try {
      const ai::UnicodeString range(text);
      if (sAIArtboardRange->ValidateString(range.Ref()) != kNoErr) return false;
      if (sAIArtboardRange->Create(false, range.Ref(), &range_) != kNoErr || range_ == nullptr) return false;
    } catch (const std::exception&) {
      return false;
    }
    if (sAIArtboardRange->SetAllArtboards(range_, false) != kNoErr) return false;
    if (sAIArtboardRange->GetCount(range_, &count_) != kNoErr || count_ <= 0) return false;
    return sAIArtboardRange->Begin(range_, &iterator_) == kNoErr;
  }

  // Each index once, at most as many as the range counted: the walk ends at
  // that count even when the suite would go on.
  bool ForEach(const std::function<void(ai_int32)>& visit) {
    ai_int32 index = 0;
    if (sAIArtboardRange->Next(iterator_, &index) != kNoErr) return false;
    for (ai_int32 seen = 1;; ++seen) {
      visit(index);
      if (seen >= count_ || sAIArtboardRange->Next(iterator_, &index) != kNoErr) break;
    }
    return true;
  }

 private:
  AIArtboardRangeHandle range_ = nullptr;
  AIArtboardRangeIterator iterator_ = nullptr;
  ai_int32 count_ = 0;
};

}  // namespace

bool ParseArtboardRange(const std::string& range, std::vector<int32_t>& indices, std::vector<std::string>& names) {
  RangeWalk walk;
  if (!walk.Begin(range)) return false;
  const ai::ArtboardList artboards;
  if (!artboards.IsValid()) return false;
  const bool walked = walk.ForEach([&](ai_int32 index) {
    const ai::ArtboardProperties properties = artboards.GetArtboardProperties(index);
    std::string name;
    if (!properties.IsValid() || ArtboardNameOf(properties, name) != kNoErr) return;
    indices.push_back(index);
    names.push_back(name);
  });
  return walked && !indices.empty();
}

ArtList ArtInArtboardRange(const std::string& range) {
  const ArtSet topLevel = GetTopLevelArt();
  if (topLevel.empty()) return {};
  RangeWalk walk;
  if (!walk.Begin(range)) return {};
  const ai::ArtboardList artboards;
  if (!artboards.IsValid()) return {};
  ArtSet found;
  walk.ForEach([&](ai_int32 index) {
    const ai::ArtboardProperties properties = artboards.GetArtboardProperties(index);
    AIRealRect board{};
    if (!properties.IsValid() || properties.GetPosition(board) != kNoErr) return;
    for (AIArtHandle art : topLevel) {
      AIRealRect bounds{};
      if (sAIArt->GetArtTransformBounds(art, nullptr, 0, &bounds) != kNoErr) continue;
      if (sAIRealMath->AIRealRectOverlap(&bounds, &board)) found.insert(art);
    }
  });
  return ArtList(found.begin(), found.end());
}

int32_t DocumentArtboardCount() {
  const ai::ArtboardList artboards;
  ai_int32 count = 0;
  if (!artboards.IsValid() || artboards.GetCount(count) != kNoErr) return 0;
  return count;
}
