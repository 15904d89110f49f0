#pragma once
// Walking the artboard indices of a range text through the host's Artboard
// Range suite.
#include <functional>
#include <string>

#include "core/Suites.h"
#include "sdk/UnicodeString.h"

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
