/*
 * Reports how a text frame takes part in its story: which characters it shows, its lines, and its
 * direction setting. Range and line queries go through LaidOut, which obtains the story's layout
 * and picks this frame's entry. The positions handed out count from the start of the story, not of
 * the frame. A handle with no live frame behind it gives kStaleHandleErr.
 */
#include "suites/ATETextFrameSuite.h"

#include <algorithm>

#include "suites/TextSuiteSupport.h"

namespace hostapp {
namespace {

AIErr AddRef(ATETextFrameRef frame) {
  HOST_FAULT(kATETextFrameSuite, "AddRef");
  return Engine().frames.AddRef(frame) ? kNoErr : kStaleHandleErr;
}

AIErr Release(ATETextFrameRef frame) {
  HOST_FAULT(kATETextFrameSuite, "Release");
  return Engine().frames.Release(frame) ? kNoErr : kStaleHandleErr;
}

AIErr GetStory(ATETextFrameRef frame, ATEStoryRef* story) {
  HOST_FAULT(kATETextFrameSuite, "GetStory");
  Art* art = LiveFrameOf(frame);
  if (art == nullptr) return kStaleHandleErr;
  if (story == nullptr) return kBadParameterErr;
  *story = NewStoryRef(StoryPointer(*art));
  return kNoErr;
}

// The frame's part of its story's layout.
const FrameLayout* LaidOut(Art& frame) {
  Story& story = *StoryOf(frame);
  const StoryLayout& layout = LayoutOf(story);
  const int index = FrameIndex(story, frame);
  // The index is checked on both sides because the frame may not be found in the story and the
  // layout may hold fewer entries than the story has frames. Callers must handle null. The result
  // points into the layout, so use it at once and do not keep it across edits.
  return index >= 0 && static_cast<size_t>(index) < layout.frames.size() ? &layout.frames[static_cast<size_t>(index)]
                                                                          : nullptr;
}

AIErr GetTextRange(ATETextFrameRef frame, AIBoolean includeOverflow, ATETextRangeRef* range) {
  HOST_FAULT(kATETextFrameSuite, "GetTextRange");
  Art* art = LiveFrameOf(frame);
  if (art == nullptr) return kStaleHandleErr;
  if (range == nullptr) return kBadParameterErr;
  const FrameLayout* laid = LaidOut(*art);
  uint32_t start = laid ? laid->start : 0;
  uint32_t end = laid ? laid->end : 0;
  Story& story = *StoryOf(*art);
  // Only the last frame of the story can take in the overflow; for earlier frames the flag changes
  // nothing. With 100 units, 80 of them laid out and a last frame showing 50 to 80, the result is
  // 50 to 80 without the flag and 50 to 100 with it.
  if (includeOverflow && FrameIndex(story, *art) + 1 == static_cast<int>(story.frames.size())) {
    start = std::min(start, LayoutOf(story).laidOut);
    end = story.Size();
  }
  *range = NewRange(StoryPointer(*art), start, end);
  return kNoErr;
}

AIErr CountLines(ATETextFrameRef frame, ai_int32* count) {
  HOST_FAULT(kATETextFrameSuite, "CountLines");
  Art* art = LiveFrameOf(frame);
  if (art == nullptr) return kStaleHandleErr;
  if (count == nullptr) return kBadParameterErr;
  // A frame without a layout entry counts as having 0 lines, which agrees with GetLineRange
  // returning kNotFoundErr for any index.
  const FrameLayout* laid = LaidOut(*art);
  *count = laid ? static_cast<ai_int32>(laid->lines.size()) : 0;
  return kNoErr;
}

AIErr GetLineRange(ATETextFrameRef frame, ai_int32 index, ATETextRangeRef* range) {
  HOST_FAULT(kATETextFrameSuite, "GetLineRange");
  Art* art = LiveFrameOf(frame);
  if (art == nullptr) return kStaleHandleErr;
  if (range == nullptr) return kBadParameterErr;
  const FrameLayout* laid = LaidOut(*art);
  // The null test comes first because the size test reads through the pointer.
  if (laid == nullptr || index < 0 || static_cast<size_t>(index) >= laid->lines.size()) return kNotFoundErr;
  const LaidLine& line = laid->lines[static_cast<size_t>(index)];
  *range = NewRange(StoryPointer(*art), line.start, line.end);
  return kNoErr;
}

AIErr GetStoryDirection(ATETextFrameRef frame, ai_int32* direction) {
  HOST_FAULT(kATETextFrameSuite, "GetStoryDirection");
  Art* art = LiveFrameOf(frame);
  if (art == nullptr) return kStaleHandleErr;
  if (direction == nullptr) return kBadParameterErr;
  *direction = art->As<TextFrameData>()->storyDirection;
  return kNoErr;
}

AIErr SetStoryDirection(ATETextFrameRef frame, ai_int32 direction) {
  HOST_FAULT(kATETextFrameSuite, "SetStoryDirection");
  Art* art = LiveFrameOf(frame);
  if (art == nullptr) return kStaleHandleErr;
  // Only 0 and 1 are accepted, and anything else is refused before the frame is touched.
  if (direction != 0 && direction != 1) return kBadParameterErr;
  // The value is stored with the frame's own data, so frames sharing one story can hold different
  // directions.
  art->As<TextFrameData>()->storyDirection = direction;
  return kNoErr;
}

const ATETextFrameSuite kSuite = {
    .AddRef = AddRef,
    .Release = Release,
    .GetStory = GetStory,
    .GetTextRange = GetTextRange,
    .CountLines = CountLines,
    .GetLineRange = GetLineRange,
    .GetStoryDirection = GetStoryDirection,
    .SetStoryDirection = SetStoryDirection,
};

}  // namespace

void PublishATETextFrameSuite(SuiteRegistry& registry) {
  registry.Publish(kATETextFrameSuite, kATETextFrameSuiteVersion, &kSuite);
}

}  // namespace hostapp
