/*
 * Fits text to its frames or frames to their text as a JSON request asks, and replies in JSON,
 * where "error" holds the last failure. FitText gathers the frames that can be fitted, optionally
 * narrows the work by a search, and then handles either the found paragraphs or whole stories.
 * Sizes are measured before each text fit, so that a result outside the font size limits can be
 * scaled back. A failure on one item does not stop the others.
 */
#include "text/TextFitting.h"

#include <algorithm>

#include "common/ScopeGuards.h"
#include "core/PayloadReaders.h"
#include "core/Suites.h"
#include "tags/TagSearch.h"
#include "text/ParagraphFitting.h"
#include "text/Regex.h"
#include "text/StoryRanges.h"
#include "text/StoryText.h"
#include "text/TextTemplates.h"

namespace {

constexpr const char* kUnknownMethod = "Unknown fitting method";
constexpr const char* kNothingToFit = "No text to fit found";
constexpr const char* kUnknownSearchMode = "Unknown search mode";
constexpr const char* kCantFitParagraph = "Can't fit a paragraph width";
constexpr const char* kCantFitRange = "Can't fit a text range";
constexpr const char* kCantFitFrame = "Can't fit a frame to text";

// The first two follow the same path; they differ only when a line limit is given, where
// FitParagraph passes the choice on.
constexpr const char* kFitToFrame = "fitToFrame";
constexpr const char* kShrinkToFrame = "shrinkToFrame";
constexpr const char* kFitFrameToText = "fitFrameToText";

// Skips the search although search text was given and takes the whole story of each frame.
constexpr int32_t kNoSearchMode = 4;
constexpr int32_t kAsWholeTextMode = 5;  // searches as mode 0 does
constexpr char32_t kParagraphBreak = U'\r';

// What the payload asks of the fitting of one range.
struct FitOptions {
  std::string method;
  double minFontSize = 0;
  double maxFontSize = 0;
  // Zero or less means no line limit.
  int32_t lines = -1;
};

// Disposes of a scratch art when the scope ends.
struct ScratchArt {
  // The handle is null until a copy has been made, so a failed duplication disposes of nothing.
  // Copying is deleted so that the art is disposed of once.
  ScratchArt() = default;
  ScratchArt(const ScratchArt&) = delete;
  ScratchArt& operator=(const ScratchArt&) = delete;
  ~ScratchArt() {
    if (art != nullptr) sAIArt->DisposeArt(art);
  }
  AIArtHandle art = nullptr;
};

// Fits one paragraph: to its line limit when one is given, else keeping
// its line count.
bool FitParagraph(const ATE::ITextRange& range, const FitOptions& options) {
  if (options.lines > 0) return FitParagraphToLines(range, options.lines, options.method == kShrinkToFrame);
  return FitParagraphToFrame(range);
}

// A fit that broke the size limits goes back to the sizes it started from.
bool KeepWithinLimits(const ATE::ITextRange& range, const FitOptions& options, double largestBefore) {
  // The scale undoes the growth of the largest size: if it was 12 and the fit made it 18, the text
  // is scaled by 12/18. One factor for the whole range keeps mixed sizes in proportion. A largest
  // size of 0 is skipped to avoid dividing by it. The result is false even after scaling back, so
  // the caller still reports an error.
  if (IsFontSizeWithin(range, options.minFontSize, options.maxFontSize)) return true;
  double smallest = 0, largest = 0;
  if (GetFontSizeRange(range, smallest, largest) && largest != 0) ScaleTextSize(range, largestBefore / largest);
  return false;
}

// Every failure overwrites "error" and the next range goes on.
void FitParagraphs(const std::vector<ATE::ITextRange>& ranges, const FitOptions& options, json& reply) {
  for (const ATE::ITextRange& range : ranges) {
    double smallest = 0, largest = 0;
    // The sizes must be read before the fit changes them; the order of the two conditions ensures
    // that, and a range whose sizes can't be read is not fitted.
    if (!GetFontSizeRange(range, smallest, largest) || !FitParagraph(range, options)) {
      reply["error"] = kCantFitParagraph;
      continue;
    }
    if (!KeepWithinLimits(range, options, largest)) reply["error"] = kCantFitParagraph;
  }
}

std::vector<ATE::ITextRange> WholeStoryRanges(const ArtList& art) {
  std::vector<ATE::ITextRange> ranges;
  for (AIArtHandle item : art) {
    ATE::ITextRange story;
    uint32_t storyId = 0;
    if (GetArtStoryRange(item, story, storyId) && !story.IsNull()) ranges.push_back(story);
  }
  return ranges;
}

// Whole stories, one per frame (a threaded story once for each of its
// frames in the list).
void FitWholeFrames(const ArtList& art, const FitOptions& options, json& reply) {
  const std::vector<ATE::ITextRange> ranges = WholeStoryRanges(art);
  if (ranges.empty()) {
    reply["error"] = kNothingToFit;
    return;
  }
  for (const ATE::ITextRange& range : ranges) {
    double smallest = 0, largest = 0;
    if (!GetFontSizeRange(range, smallest, largest)) {
      reply["error"] = kCantFitRange;
      continue;
    }
    if (!FitParagraph(range, options)) reply["error"] = kCantFitParagraph;
    // Runs even after a failed fit, so sizes it may have left outside the limits are scaled back
    // too. This error then replaces the one above.
    if (!KeepWithinLimits(range, options, largest)) reply["error"] = kCantFitRange;
  }
}

// Area text that does not grow with its text, and text on a path; never
// point text.
ArtList FramesToFit(const ArtList& art) {
  ArtList frames;
  for (AIArtHandle item : art) {
    ai_int32 type = 0;
    if (sAITextFrame->GetType(item, &type) != kNoErr) continue;
    if (type == kInPathTextType) {
      bool autoSizing = false;
      // A frame whose test could not be made is left out just like one that grows.
      if (!IsAutoSizingAreaText(item, autoSizing) || autoSizing) continue;
    } else if (type != kOnPathTextType) {
      continue;
    }
    frames.push_back(item);
  }
  return frames;
}

// The first token of the mode's kinds in the art's stored template whose
// value matches, as a span of the story text. Without a stored template
// nothing is found: the story text is not cut into tokens here.
bool FindInStoredTemplate(AIArtHandle art, const std::u32string& search, const std::string& regExFlag, int32_t mode,
                          uint64_t& position, uint64_t& length) {
  TemplateTokens tokens;
  return ReadTemplateTokens(art, tokens) && FindInTemplateTokens(tokens, search, regExFlag, mode, position, length);
}

// The paragraph with that number (from 1) of the story.
bool NthParagraph(const ATE::ITextRange& story, size_t number, ATE::ITextRange& paragraph) {
  // False when the number lies past the last paragraph.
  ATE::IParagraphsIterator paragraphs = story.GetParagraphsIterator();
  if (paragraphs.IsNull() || paragraphs.IsEmpty()) return false;
  for (size_t n = 1; paragraphs.IsNotDone(); paragraphs.Next(), ++n) {
    if (n == number) {
      const ATE::IParagraph found = paragraphs.Item();
      if (found.IsNull()) return false;
      paragraph = found.GetTextRange();
      return !paragraph.IsNull();
    }
  }
  return false;
}

}  // namespace

bool FindParagraphForFitting(AIArtHandle art, const std::u32string& searchText, const std::string& regExFlag,
                             int32_t mode, ATE::ITextRange& paragraph) {
  if (art == nullptr) return false;
  try {
    ATE::ITextRange story;
    uint32_t storyId = 0;
    if (!GetArtStoryRange(art, story, storyId) || story.IsNull()) return false;
    std::u32string text;
    if (!GetTextRangeString(story, text)) return false;
    uint64_t position = 0, length = 0;
    // Mode 0 searches the story's text itself and the other modes its stored template. Either way
    // the result is a position and length within that text.
    const bool found = mode == 0 ? FindInString(text, searchText, regExFlag, position, length)
                                 : FindInStoredTemplate(art, searchText, regExFlag, mode, position, length);
    // A span from the stored template may reach beyond the story's present text, and an iterator
    // past its end would be invalid.
    if (!found || position + length > text.size()) return false;
    // A match that ends with its own break counts the next paragraph.
    const auto end = text.begin() + static_cast<std::ptrdiff_t>(position + length);
    // Counts the breaks before the end of the match. With "one", "two" and "three" as paragraphs,
    // "two" sits at position 4 with length 3; one break precedes its end at 7, which gives
    // paragraph 2. Including the break after "two" moves the end to 8 and gives paragraph 3.
    const size_t number = 1 + static_cast<size_t>(std::count(text.begin(), end, kParagraphBreak));
    return NthParagraph(story, number, paragraph);
  } catch (...) {
    return false;
  }
}

bool FindTextForFitting(const ArtList& art, const std::string& searchText, const std::string& regExFlag,
                        int32_t mode, std::vector<ATE::ITextRange>& ranges, std::string& error) {
  if (art.empty()) {
    error = "No artwork found";
    return false;
  }
  if (searchText.empty()) {
    error = "No search text found";
    return false;
  }
  if (mode < 0 || mode > 3) {
    error = "Unknown template search mode";
    return false;
  }
  const std::u32string search = Utf8ToUtf32(searchText);
  // Found paragraphs are appended to what the caller passed in, so success is judged by growth,
  // not by the list being non-empty.
  const size_t before = ranges.size();
  for (AIArtHandle item : art) {
    ATE::ITextRange paragraph;
    if (item != nullptr && FindParagraphForFitting(item, search, regExFlag, mode, paragraph)) {
      ranges.push_back(paragraph);
    }
  }
  return ranges.size() > before;
}

AIArtHandle GetRangeTextFrameArt(const ATE::ITextRange& range) {
  try {
    const ATE::ITextFrame first = range.GetStory().GetFrame(0);
    AIArtHandle art = nullptr;
    if (sAITextFrame->GetAITextFrame(first.GetRef(), &art) != kNoErr) return nullptr;
    return art;
  } catch (...) {
    return nullptr;
  }
}

// Doubles the text size on a duplicate and checks whether the outline moved. The return value says
// only whether the test worked; autoSizing is written just before a true return and is otherwise
// untouched.
bool IsAutoSizingAreaText(AIArtHandle art, bool& autoSizing) {
  ai_int32 type = 0;
  if (sAITextFrame->GetType(art, &type) != kNoErr || type != kInPathTextType) return false;
  // Declared outside the try block so that each later return, and an exception too, disposes of
  // the copy.
  ScratchArt copy;
  if (sAIArt->DuplicateArt(art, kPlaceAbove, art, &copy.art) != kNoErr || copy.art == nullptr) return false;
  try {
    ATETextFrameRef frameRef = nullptr;
    if (sAITextFrame->GetATETextFrame(copy.art, &frameRef) != kNoErr || frameRef == nullptr) return false;
    const ATE::ITextFrame frame(frameRef);
    const ATE::ITextRange story = frame.GetStory().GetTextRange();
    if (story.IsNull()) return false;
    AIArtHandle path = nullptr;
    if (sAITextFrame->GetPathObject(copy.art, &path) != kNoErr || path == nullptr) return false;
    AIRealRect before, after;
    // Must be measured before the scaling. Strokes are left out, so only the path's own outline is
    // compared.
    if (sAIArt->GetArtBounds(path, nullptr, kNoStrokeBounds, &before) != kNoErr) return false;
    if (!ScaleTextSize(story, 2.0)) return false;
    if (sAIArt->GetArtBounds(path, nullptr, kNoStrokeBounds, &after) != kNoErr) return false;
    autoSizing = before.left != after.left || before.top != after.top || before.right != after.right ||
                 before.bottom != after.bottom;
    return true;
  } catch (...) {
    return false;
  }
}

std::string FitText(const std::string& payload) {
  const json request = ParsePayload(payload);
  json reply = NewReply("text", request);
  const std::string tagSearch = ReadStrictString(request, "tagSearch").value_or("");
  reply["tagSearch"] = tagSearch;
  std::string searchText, regExFlag;
  FitOptions options;
  ReadField(request, "searchText", &searchText);
  ReadField(request, "regExFlag", &regExFlag);
  ReadField(request, "fittingMethod", &options.method);
  // Only a missing method or "none" is refused here; other unknown names are caught at the end,
  // once whole frames are to be fitted.
  if (options.method.empty() || options.method == "none") {
    reply["error"] = kUnknownMethod;
    return DumpReply(reply);
  }
  // Defaults to true without search text, but the payload can override it. It matters only when
  // there is search text: true then fits the whole stories in which a match was found, not just
  // the paragraphs.
  bool allText = searchText.empty();
  ReadField(request, "allText", &allText);
  ReadField(request, "minFontSize", &options.minFontSize);
  ReadField(request, "maxFontSize", &options.maxFontSize);

  // Comes before the frames are gathered, since that step already duplicates art to test it, and
  // lasts until the reply is returned.
  const ArtUnlockGuard unlocked;
  ArtList art = FramesToFit(tagSearch.empty() ? GetAllArt(false) : FindArtByTagSearch(tagSearch));
  if (art.empty()) {
    reply["error"] = kNothingToFit;
    return DumpReply(reply);
  }
  ReadField(request, "lines", &options.lines);

  if (!searchText.empty()) {
    // Used when the payload gives no mode.
    int32_t mode = 3;
    ReadField(request, "mode", &mode);
    if (mode < 0 || mode > 5) {
      reply["error"] = kUnknownSearchMode;
      return DumpReply(reply);
    }
    std::vector<ATE::ITextRange> ranges;
    if (mode == kNoSearchMode) {
      allText = true;
      ranges = WholeStoryRanges(art);
    } else {
      std::string error;
      if (!FindTextForFitting(art, searchText, regExFlag, mode == kAsWholeTextMode ? 0 : mode, ranges, error)) {
        // An empty error means the search ran but matched nothing.
        reply["error"] = error.empty() ? kNothingToFit : error;
        return DumpReply(reply);
      }
    }
    if (!allText) {
      // Any method name fits the found paragraphs as "fitToFrame" does.
      FitParagraphs(ranges, options, reply);
      return DumpReply(reply);
    }
    // The frames of the found stories, as often as they were found.
    art.clear();
    // Each story is represented by its first frame, so a match in a later frame of a threaded
    // story leads back to the first. Ranges without a known frame are dropped.
    for (const ATE::ITextRange& range : ranges) {
      if (AIArtHandle frame = GetRangeTextFrameArt(range)) art.push_back(frame);
    }
  }

  if (options.method == kFitToFrame || options.method == kShrinkToFrame) {
    FitWholeFrames(art, options, reply);
  } else if (options.method == kFitFrameToText) {
    for (AIArtHandle item : art) {
      // Goes on after a failure, so one frame that can't be fitted doesn't keep the rest from it.
      if (!FitFrameToText(item)) reply["error"] = kCantFitFrame;
    }
  } else {
    reply["error"] = kUnknownMethod;
  }
  return DumpReply(reply);
}
