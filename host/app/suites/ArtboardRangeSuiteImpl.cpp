/*
 * Lets plug-ins name a set of artboards, either all of them or a range given as text, and step
 * through its indices. Create records both choices in one ArtboardRange, Begin opens an iteration
 * over the chosen one, and Next hands out an index per call until kAIEndOfRangeErr. Ranges and
 * iterators live in separate handle tables and are disposed of separately.
 */
#include "suites/ArtboardRangeSuite.h"

#include "model/ArtboardRanges.h"
#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

ModelHandles& Handles() { return App().Documents().Handles(); }

AIErr ValidateString(AIUnicodeStringRef range) {
  HOST_FAULT(kAIArtboardRangeSuite, "ValidateString");
  if (range == nullptr) return kBadParameterErr;
  // No document is consulted: 0 stands where Create passes the real artboard count, so a pass here
  // does not promise that Create will succeed.
  return ParseArtboardRangeText(App().StringBytes(range), 0) ? kNoErr : kBadParameterErr;
}

AIErr Create(AIBoolean allArtboards, AIUnicodeStringRef range, AIArtboardRangeHandle* out) {
  HOST_FAULT(kAIArtboardRangeSuite, "Create");
  if (out == nullptr) return kBadParameterErr;
  Document* d = App().Documents().Current();
  if (d == nullptr) return kNoDocumentErr;
  const int32_t count = static_cast<int32_t>(d->artboards.size());
  auto made = std::make_unique<ArtboardRange>();
  // The full list is filled in even for a named range, so that SetAllArtboards can switch later
  // without a document. Three artboards give 0, 1, 2; artboards added afterwards are not in it.
  for (int32_t i = 0; i < count; ++i) made->all.push_back(i);
  made->allArtboards = allArtboards != 0;
  // The text is read only for a named range; with allArtboards set it may be null or malformed.
  if (!made->allArtboards) {
    if (range == nullptr) return kBadParameterErr;
    auto named = ParseArtboardRangeText(App().StringBytes(range), count);
    if (!named) return kBadParameterErr;
    made->named = std::move(*named);
  }
  *out = Handles().artboardRanges.Add(std::move(made));
  return kNoErr;
}

AIErr SetAllArtboards(AIArtboardRangeHandle range, AIBoolean allArtboards) {
  HOST_FAULT(kAIArtboardRangeSuite, "SetAllArtboards");
  ArtboardRange* r = Handles().artboardRanges.Resolve(range);
  if (r == nullptr) return kStaleHandleErr;
  r->allArtboards = allArtboards != 0;
  return kNoErr;
}

AIErr GetCount(AIArtboardRangeHandle range, ai_int32* count) {
  HOST_FAULT(kAIArtboardRangeSuite, "GetCount");
  ArtboardRange* r = Handles().artboardRanges.Resolve(range);
  if (r == nullptr) return kStaleHandleErr;
  if (count == nullptr) return kBadParameterErr;
  *count = static_cast<ai_int32>(r->Indices().size());
  return kNoErr;
}

// Each call makes a new iteration with its own position, starting at 0, so two iterators on one
// range advance independently.
AIErr Begin(AIArtboardRangeHandle range, AIArtboardRangeIterator* iterator) {
  HOST_FAULT(kAIArtboardRangeSuite, "Begin");
  ArtboardRange* r = Handles().artboardRanges.Resolve(range);
  if (r == nullptr) return kStaleHandleErr;
  if (iterator == nullptr) return kBadParameterErr;
  *iterator = Handles().artboardRangeIterations.Add(std::make_unique<ArtboardRangeIteration>(
      ArtboardRangeIteration{r->Indices(), 0}));
  return kNoErr;
}

AIErr Next(AIArtboardRangeIterator iterator, ai_int32* index) {
  HOST_FAULT(kAIArtboardRangeSuite, "Next");
  ArtboardRangeIteration* it = Handles().artboardRangeIterations.Resolve(iterator);
  if (it == nullptr) return kStaleHandleErr;
  if (index == nullptr) return kBadParameterErr;
  // The end leaves both *index and the position alone, so further calls keep giving the same
  // answer. For indices 0, 1, 2 the fourth call is the first to end.
  if (it->next >= it->indices.size()) return kAIEndOfRangeErr;
  *index = it->indices[it->next++];
  return kNoErr;
}

AIErr DisposeIterator(AIArtboardRangeIterator iterator) {
  HOST_FAULT(kAIArtboardRangeSuite, "DisposeIterator");
  return Handles().artboardRangeIterations.Dispose(iterator) ? kNoErr : kStaleHandleErr;
}

AIErr Dispose(AIArtboardRangeHandle range) {
  HOST_FAULT(kAIArtboardRangeSuite, "Dispose");
  return Handles().artboardRanges.Dispose(range) ? kNoErr : kStaleHandleErr;
}

const AIArtboardRangeSuite kSuite = {
    .ValidateString = ValidateString,
    .Create = Create,
    .SetAllArtboards = SetAllArtboards,
    .GetCount = GetCount,
    .Begin = Begin,
    .Next = Next,
    .DisposeIterator = DisposeIterator,
    .Dispose = Dispose,
};

}  // namespace

void PublishArtboardRangeSuite(SuiteRegistry& registry) {
  registry.Publish(kAIArtboardRangeSuite, kAIArtboardRangeSuiteVersion, &kSuite);
}

}  // namespace hostapp
