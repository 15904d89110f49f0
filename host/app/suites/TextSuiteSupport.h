#pragma once
// What the text suites share: resolving frames, ranges and engine objects.
#include "suites/SuiteSupport.h"
#include "text/EngineObjects.h"
#include "text/TextFrames.h"

namespace hostapp {

inline TextEngineObjects& Engine() { return App().TextObjects(); }

// A live text frame, or null.
inline Art* LiveFrame(AIArtHandle handle) {
  Art* art = App().Documents().LiveArt(handle);
  return art != nullptr && art->As<TextFrameData>() != nullptr ? art : nullptr;
}

inline std::shared_ptr<Story> StoryPointer(const Art& frame) { return frame.As<TextFrameData>()->story; }

inline ATETextRangeRef NewRange(std::shared_ptr<Story> story, size_t start, size_t end) {
  const size_t synced = story->edits.size();
  return Engine().ranges.Add(RangeObject{std::move(story), start, end, synced});
}
inline ATETextFrameRef NewFrameRef(Art* frame) {
  return Engine().frames.Add(FrameObject{App().Documents().HandleOf(frame)});
}
inline ATETextResourcesRef NewTextResourcesRef(Document* document) {
  return Engine().resources.Add(TextResourcesObject{document});
}
inline ATEStoryRef NewStoryRef(std::shared_ptr<Story> story) { return Engine().stories.Add(StoryObject{std::move(story)}); }

// A range whose positions fit its story as it is now.
inline RangeObject* LiveRange(ATETextRangeRef handle) {
  RangeObject* range = Engine().ranges.Resolve(handle);
  if (range == nullptr) return nullptr;
  range->story->Follow(range->synced, range->start, range->end);
  range->end = std::min(range->end, range->story->Size());
  range->start = std::min(range->start, range->end);
  return range;
}

// A frame object whose art is still alive.
inline Art* LiveFrameOf(ATETextFrameRef handle) {
  FrameObject* frame = Engine().frames.Resolve(handle);
  Art* art = frame != nullptr ? App().Documents().Handles().art.Resolve(frame->frame) : nullptr;
  return art != nullptr && art->alive ? art : nullptr;
}

inline Document* DocumentOfStory(const Story& story) {
  for (const Art* frame : story.frames) {
    if (frame->document != nullptr && frame->alive) return frame->document;
  }
  return nullptr;
}

}  // namespace hostapp
