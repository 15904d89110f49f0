/*
 * Marks an art, its children and an envelope's contents as selected, walking a stack of frames
 * that each remember the next child to visit. A frame is finished once its children, then itself,
 * then any envelope contents are done.
 */
#include "tags/ArtSelection.h"

#include <vector>

#include "common/ArtCollection.h"
#include "core/Suites.h"

namespace {

struct SelectFrame {
  AIArtHandle art = nullptr;
  AIArtHandle nextChild = nullptr;
  bool selfDone = false;
};

SelectFrame FrameFor(AIArtHandle art) { return SelectFrame{art, FirstChildOf(art), false}; }

}  // namespace

// A stack of its own instead of recursion: nesting depth is the document's.
void SelectArtDeep(AIArtHandle art) {
  if (art == nullptr) return;
  std::vector<SelectFrame> stack{FrameFor(art)};
  while (!stack.empty()) {
    SelectFrame& frame = stack.back();
    if (frame.nextChild != nullptr) {
      AIArtHandle child = frame.nextChild;
      // Advance before pushing: push_back may move the vector's storage and leave frame dangling.
      // For the same reason the code below copies the handle before its own push.
      frame.nextChild = NextSiblingOf(child);
      stack.push_back(FrameFor(child));
      continue;
    }
    if (frame.selfDone) {
      stack.pop_back();
      continue;
    }
    frame.selfDone = true;
    AIArtHandle self = frame.art;
    sAIArt->SetArtUserAttr(self, kArtSelected, kArtSelected);
    AIArtHandle contents = nullptr;
    if (sAIEnvelope->IsEnvelope(self) && sAIEnvelope->GetEnvelopeObject(self, &contents) == kNoErr &&
        contents != nullptr) {
      stack.push_back(FrameFor(contents));
    }
  }
}
