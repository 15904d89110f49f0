/*
 * Gives callers access to a whole story: its text as ranges, its frames by index, and a switch
 * that holds back layout during a batch of edits. Each call resolves the handle to a StoryObject
 * and works on the story behind it. SuspendReflow and ResumeReflow share a counter kept in the
 * story, so they must be paired, and handles to the same story act on the same count.
 */
#include "suites/ATEStorySuite.h"

#include "suites/TextSuiteSupport.h"

namespace hostapp {
namespace {

StoryObject* Get(ATEStoryRef story) { return Engine().stories.Resolve(story); }

AIErr AddRef(ATEStoryRef story) {
  HOST_FAULT(kATEStorySuite, "AddRef");
  return Engine().stories.AddRef(story) ? kNoErr : kStaleHandleErr;
}

AIErr Release(ATEStoryRef story) {
  HOST_FAULT(kATEStorySuite, "Release");
  return Engine().stories.Release(story) ? kNoErr : kStaleHandleErr;
}

AIErr GetTextRange(ATEStoryRef story, ATETextRangeRef* range) {
  HOST_FAULT(kATEStorySuite, "GetTextRange");
  StoryObject* s = Get(story);
  if (s == nullptr) return kStaleHandleErr;
  if (range == nullptr) return kBadParameterErr;
  *range = NewRange(s->story, 0, s->story->Size());
  return kNoErr;
}

AIErr GetTextRangeAt(ATEStoryRef story, ai_int32 start, ai_int32 end, ATETextRangeRef* range) {
  HOST_FAULT(kATEStorySuite, "GetTextRangeAt");
  StoryObject* s = Get(story);
  if (s == nullptr) return kStaleHandleErr;
  // Order matters here: once start is known to be non-negative and end no smaller, the cast of end
  // to size_t cannot wrap. An empty range is accepted, also at the very end: in a story of 10
  // units, 10 to 10 passes and 4 to 11 is refused.
  if (range == nullptr || start < 0 || end < start || static_cast<size_t>(end) > s->story->Size()) {
    return kBadParameterErr;
  }
  *range = NewRange(s->story, static_cast<size_t>(start), static_cast<size_t>(end));
  return kNoErr;
}

AIErr CountFrames(ATEStoryRef story, ai_int32* count) {
  HOST_FAULT(kATEStorySuite, "CountFrames");
  StoryObject* s = Get(story);
  if (s == nullptr) return kStaleHandleErr;
  if (count == nullptr) return kBadParameterErr;
  *count = static_cast<ai_int32>(s->story->frames.size());
  return kNoErr;
}

AIErr GetFrame(ATEStoryRef story, ai_int32 index, ATETextFrameRef* frame) {
  HOST_FAULT(kATEStorySuite, "GetFrame");
  StoryObject* s = Get(story);
  if (s == nullptr) return kStaleHandleErr;
  if (frame == nullptr) return kBadParameterErr;
  if (index < 0 || static_cast<size_t>(index) >= s->story->frames.size()) return kNotFoundErr;
  *frame = NewFrameRef(s->story->frames[static_cast<size_t>(index)]);
  return kNoErr;
}

AIErr SuspendReflow(ATEStoryRef story) {
  HOST_FAULT(kATEStorySuite, "SuspendReflow");
  StoryObject* s = Get(story);
  if (s == nullptr) return kStaleHandleErr;
  // Suspensions nest: after two calls, the first resume brings the count from 2 to 1 and only the
  // second, reaching 0, asks for layout.
  ++s->story->reflowSuspended;
  return kNoErr;
}

AIErr ResumeReflow(ATEStoryRef story) {
  HOST_FAULT(kATEStorySuite, "ResumeReflow");
  StoryObject* s = Get(story);
  if (s == nullptr) return kStaleHandleErr;
  // A resume without a matching suspend is refused, which keeps the counter from dropping below
  // zero.
  if (s->story->reflowSuspended == 0) return kBadParameterErr;
  // LayoutOf is called for its effect; the layout it returns is not needed here.
  if (--s->story->reflowSuspended == 0) LayoutOf(*s->story);
  return kNoErr;
}

const ATEStorySuite kSuite = {
    .AddRef = AddRef,
    .Release = Release,
    .GetTextRange = GetTextRange,
    .GetTextRangeAt = GetTextRangeAt,
    .CountFrames = CountFrames,
    .GetFrame = GetFrame,
    .SuspendReflow = SuspendReflow,
    .ResumeReflow = ResumeReflow,
};

}  // namespace

void PublishATEStorySuite(SuiteRegistry& registry) { registry.Publish(kATEStorySuite, kATEStorySuiteVersion, &kSuite); }

}  // namespace hostapp
