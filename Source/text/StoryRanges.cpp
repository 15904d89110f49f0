/*
 * Finds the story behind a piece of text-frame art and tests whether the end of that story can
 * still be laid out. The overset test goes from art to story range to the bounds of the last
 * character. Engine exceptions in the range functions become a false result. Outlining walks a
 * list gathered beforehand, so each handle is checked again before use.
 */
#include "text/StoryRanges.h"

#include "common/ArtId.h"
#include "core/Suites.h"
#include "tags/TagSearch.h"
#include "tags/TagStorage.h"

bool GetArtStoryRange(AIArtHandle art, ATE::ITextRange& range, uint32_t& storyId) {
  try {
    ai_int16 type = kUnknownArt;
    if (sAIArt->GetArtType(art, &type) != kNoErr || type != kTextFrameArt) return false;
    ATETextFrameRef frameRef = nullptr;
    if (sAITextFrame->GetATETextFrame(art, &frameRef) != kNoErr) return false;
    const ATE::ITextFrame frame(frameRef);
    const ATE::IStory story = frame.GetStory();
    // Threaded frames share one story, so taking the id from frame 0 gives the same id whichever
    // frame was passed in.
    const ATE::ITextFrame first = story.GetFrame(0);
    AIArtHandle firstArt = nullptr;
    if (sAITextFrame->GetAITextFrame(first.GetRef(), &firstArt) != kNoErr) return false;
    storyId = static_cast<uint32_t>(GetArtId(firstArt));
    range = story.GetTextRange();
    return true;
  } catch (...) {
    return false;
  }
}

bool IsRangeOverset(const ATE::ITextRange& range, bool& overset) {
  try {
    const ai_int32 size = range.GetSize();
    if (size == 0) return false;
    ATE::ITextRange last = range.Clone();
    // A range of size 5 becomes [4, 5), the last character alone.
    last.SetStart(size - 1);
    last.SetEnd(size);
    AIRealRect bounds;
    const AIErr error = sAIATETextUtil->GetBoundsFromTextRange(last.GetRef(), &bounds);
    // This one error is the answer "overset"; other errors mean the test failed.
    if (error == kATEInvalidBoundsErr) {
      overset = true;
      return true;
    }
    if (error != kNoErr) return false;
    overset = false;
    return true;
  } catch (...) {
    return false;
  }
}

bool IsArtTextOverset(AIArtHandle art, bool& overset) {
  ATE::ITextRange range;
  uint32_t storyId = 0;
  if (!GetArtStoryRange(art, range, storyId)) return false;
  return IsRangeOverset(range, overset);
}

bool OutlineTextOfTaggedArt(const std::string& tagSearch, ArtList& outlines, std::string& error) {
  const ArtList art = tagSearch.empty() ? GetAllArt(false) : FindArtByTagSearch(tagSearch);
  if (art.empty()) {
    error = "No artwork found";
    return false;
  }
  for (AIArtHandle item : art) {
    // Outlining a group earlier in the list may have taken this art with it.
    if (!sAIArt->ValidArt(item, false)) continue;
    if (AIArtHandle result = OutlineTextFrames(item)) outlines.push_back(result);
  }
  return true;
}
