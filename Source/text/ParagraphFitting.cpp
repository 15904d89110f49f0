/*
 * Fits text by trial: change the sizes, let the host lay the story out again, measure, and decide
 * the next factor from the result. The paragraph fits first bring the text wholly into view with
 * ShrinkUntilVisible, then hand over to GrowSearchAndShrink, which looks for the largest size that
 * still passes Fits. FitFrameToText runs the same kind of search on the height of the frame's path
 * and leaves the text alone. No original sizes are stored, so a rejected step is undone by scaling
 * with the inverse factor.
 */
#include "text/ParagraphFitting.h"

#include <cmath>

#include "common/CornerPolicy.h"
#include "common/MatrixMath.h"
#include "core/Suites.h"
#include "text/StoryRanges.h"

namespace {

constexpr double kHalving = 0.5;
constexpr double kGrowing = 2.0;
constexpr double kFinalShrink = 0.995;

// The range fits with `lineLimit` when it can be measured, takes at most
// that many lines and is laid out whole.
bool Fits(const ATE::ITextRange& range, int32_t lineLimit) {
  int32_t lines = 0;
  bool allLaidOut = false;
  return MeasureTextLines(range, lines, allLaidOut) && lines <= lineLimit && allLaidOut;
}

// The one paragraph the range lies in; false when it touches several.
bool SingleParagraph(const ATE::ITextRange& range, ATE::ITextRange& paragraph) {
  try {
    ATE::IParagraphsIterator paragraphs = range.GetParagraphsIterator();
    if (paragraphs.IsNull() || paragraphs.IsEmpty() || !paragraphs.IsNotDone()) return false;
    const ATE::IParagraph first = paragraphs.Item();
    if (first.IsNull()) return false;
    // The first paragraph is already held, so stepping on only serves to find out whether a second
    // one follows.
    paragraphs.Next();
    if (paragraphs.IsNotDone()) return false;
    // Callers scale and measure this range from here on, not the one they were given.
    paragraph = first.GetTextRange();
    return !paragraph.IsNull();
  } catch (...) {
    return false;
  }
}

// Reads the size of each character of the range in turn (the end read
// again every round); false at a size that is unassigned or not positive.
template <typename Visit>
bool ForEachCharacterSize(const ATE::IStory& story, const ATE::ITextRange& range, Visit visit) {
  for (ai_int32 i = range.GetStart(); i < range.GetEnd(); ++i) {
    ATE::ITextRange character = story.GetTextRange(i, i + 1);
    const ATE::ICharFeatures features = character.GetUniqueCharFeatures();
    bool assigned = false;
    const AIReal size = features.GetReal(kATEFontSize, &assigned);
    // Written as a negated comparison so that a NaN size is refused too.
    if (!assigned || !(size > 0)) return false;
    if (!visit(character, features, size)) return false;
  }
  return true;
}

// Doubles while the paragraph fits, then keeps the largest tested multiple
// of the size reached, then shrinks by small steps while the last test
// failed. Shared by both paragraph fits.
bool GrowSearchAndShrink(const ATE::ITextRange& paragraph, int32_t lineLimit) {
  bool fits = Fits(paragraph, lineLimit);
  // Ends on the first size that does not fit, which becomes the upper bound of the search below.
  // Text that still fits after 16 doublings, 65536 times its size, is given up as unbounded.
  for (int doublings = 0; fits; ++doublings) {
    if (doublings == kFitStepBound) return false;
    if (!ScaleTextSize(paragraph, kGrowing)) return false;
    fits = Fits(paragraph, lineLimit);
  }
  // `accepted` is a fraction of the size reached above, with 0 meaning that no fraction has passed
  // yet and the text still stands at the full size. Say 10 pt grew to 20, which fits, and 40,
  // which does not: 0.5 gives 20 and is accepted, 0.75 gives 30 and fails, 0.625 gives 25, and so
  // on.
  double accepted = 0;
  bool lastFit = false;
  double step = 1;
  for (int i = 1; i <= kFitStepBound; ++i) {
    step /= 2;
    const double candidate = accepted + step;
    // Scaling is relative to the current size, so the step from 0.5 to 0.75 is a factor of 1.5.
    // Before anything is accepted the current size is 1 and the candidate itself is the factor.
    const double factor = accepted == 0 ? candidate : candidate / accepted;
    if (!ScaleTextSize(paragraph, factor)) return false;
    lastFit = Fits(paragraph, lineLimit);
    if (lastFit) {
      // The text now stands at the candidate size. In the other branch the inverse factor takes it
      // back to the accepted one, so each round starts from `accepted`.
      accepted = candidate;
    } else if (!ScaleTextSize(paragraph, 1 / factor)) {
      return false;
    }
  }
  // Entered only when the last candidate failed. The text is measured again after each shrink of
  // half a percent, as the sizes have been through a scale and its inverse since they were last
  // tested.
  for (int shrinks = 0; !lastFit && shrinks < kFitStepBound; ++shrinks) {
    if (!ScaleTextSize(paragraph, kFinalShrink)) return false;
    lastFit = Fits(paragraph, lineLimit);
  }
  return true;
}

}  // namespace

bool MeasureTextLines(const ATE::ITextRange& range, int32_t& lines, bool& allLaidOut) {
  try {
    const ATE::ITextRange copy = range.Clone();
    if (copy.IsNull()) return false;
    lines = 0;
    const ai_int32 first = copy.GetStart();
    // Inclusive, to match the inclusive line ends in the overlap test below.
    const ai_int32 last = copy.GetEnd() - 1;
    const ATE::ITextFramesIterator frames = copy.GetTextFramesIterator();
    if (frames.IsEmpty()) return false;
    const ATE::ITextFrame frame = frames.Item();
    if (frame.IsNull()) return false;
    ATE::ITextLinesIterator lineList = frame.GetTextLinesIterator();
    if (lineList.IsEmpty()) return false;
    ai_int32 total = 0;
    for (; lineList.IsNotDone(); lineList.Next()) {
      const ATE::ITextLine line = lineList.Item();
      if (line.IsNull()) continue;
      const ATE::ITextRange lineRange = line.GetTextRange();
      if (lineRange.IsNull()) continue;
      const ai_int32 size = lineRange.GetSize();
      if (size == 0) continue;
      if (lineRange.GetEnd() - 1 >= first && lineRange.GetStart() <= last) {
        ++lines;
        // Adds the whole line even if the range covers only part of it. The sum therefore equals
        // the range's size only for text that starts and ends at line boundaries, as a paragraph
        // does: 5 characters inside a 12-character line give 12, not 5.
        total += size;
      }
    }
    // Characters pushed into a later frame or out of sight belong to no line counted here, so the
    // total falls short.
    allLaidOut = total == copy.GetSize();
    return true;
  } catch (...) {
    return false;
  }
}

bool IsStoryStartLaidOut(const ATE::ITextRange& range, bool& laidOut) {
  try {
    ATE::ITextRange start = range.Clone();
    if (start.IsNull() || start.GetSize() == 0) return false;
    // The start moves first; for a range at 50 to 60, an end of 1 would otherwise lie before the
    // start.
    start.SetStart(0);
    start.SetEnd(1);
    AIRealRect bounds;
    const AIErr error = sAIATETextUtil->GetBoundsFromTextRange(start.GetRef(), &bounds);
    // Invalid bounds are the host's answer for text that is not laid out, so they count as a
    // result and not as a failure.
    if (error != kNoErr && error != kATEInvalidBoundsErr) return false;
    laidOut = error == kNoErr;
    return true;
  } catch (...) {
    return false;
  }
}

bool ShrinkUntilVisible(const ATE::ITextRange& range) {
  if (range.IsNull()) return false;
  // A story whose first character is hidden is never fitted.
  bool laidOut = false;
  if (!IsStoryStartLaidOut(range, laidOut) || !laidOut) return false;
  int32_t lines = 0;
  bool allLaidOut = false;
  if (!MeasureTextLines(range, lines, allLaidOut) || lines == 0) return false;
  // Zero lines is checked after every halving as well, because without a visible line there is
  // nothing to judge the fit by.
  for (int halvings = 0; !allLaidOut; ++halvings) {
    if (halvings == kFitStepBound) return false;
    if (!ScaleTextSize(range, kHalving)) return false;
    if (!MeasureTextLines(range, lines, allLaidOut) || lines == 0) return false;
  }
  return true;
}

bool ScaleTextSize(const ATE::ITextRange& range, double factor) {
  if (!(factor > 0)) return false;
  try {
    ATE::IStory story = range.GetStory();
    story.SuspendReflow();
    bool scaled = false;
    // The inner try makes sure ResumeReflow is reached even if a character throws; otherwise the
    // story would stay suspended.
    try {
      scaled = ForEachCharacterSize(story, range, [factor](ATE::ITextRange& character,
                                                           const ATE::ICharFeatures& features, AIReal size) {
        bool leadingAssigned = false;
        const AIReal leading = features.GetReal(kATELeading, &leadingAssigned);
        ATE::ICharFeatures scaledFeatures = features.Clone();
        scaledFeatures.SetReal(kATEFontSize, size * factor);
        // Leading grows with the size so that line spacing keeps its proportion: 10 on 12 pt
        // doubled becomes 20 on 24.
        if (leadingAssigned) scaledFeatures.SetReal(kATELeading, leading * factor);
        character.ReplaceOrAddLocalCharFeatures(scaledFeatures);
        return true;
      });
    } catch (...) {
      scaled = false;
    }
    story.ResumeReflow();
    return scaled;
  } catch (...) {
    return false;
  }
}

bool GetFontSizeRange(const ATE::ITextRange& range, double& smallest, double& largest) {
  try {
    bool any = false;
    const bool read = ForEachCharacterSize(range.GetStory(), range,
                                           [&](ATE::ITextRange&, const ATE::ICharFeatures&, AIReal size) {
                                             // The first size seeds both ends, so the caller's
                                             // initial values don't matter. An empty range never
                                             // sets `any` and is reported as a failure.
                                             smallest = any ? std::min(smallest, size) : size;
                                             largest = any ? std::max(largest, size) : size;
                                             any = true;
                                             return true;
                                           });
    return read && any;
  } catch (...) {
    return false;
  }
}

bool IsFontSizeWithin(const ATE::ITextRange& range, double minFontSize, double maxFontSize) {
  double smallest = 0, largest = 0;
  // Sizes that can't be read count as outside the limits.
  if (!GetFontSizeRange(range, smallest, largest)) return false;
  if (minFontSize > 0 && smallest < minFontSize) return false;
  if (maxFontSize > 0 && largest > maxFontSize) return false;
  return true;
}

bool FitParagraphToFrame(const ATE::ITextRange& range) {
  ATE::ITextRange paragraph;
  if (!SingleParagraph(range, paragraph)) return false;
  // The line count is taken before any change: a paragraph partly hidden at
  // the start counts only its lines in the first frame.
  int32_t lines = 0;
  bool allLaidOut = false;
  if (!MeasureTextLines(paragraph, lines, allLaidOut) || lines == 0) return false;
  // Shrinking may leave fewer lines than were counted; the search then grows the text again up to
  // the original count.
  if (!ShrinkUntilVisible(paragraph)) return false;
  return GrowSearchAndShrink(paragraph, lines);
}

bool FitParagraphToLines(const ATE::ITextRange& range, int32_t lineLimit, bool shrinkOnly) {
  if (lineLimit <= 0) return false;
  ATE::ITextRange paragraph;
  if (!SingleParagraph(range, paragraph)) return false;
  int32_t startLines = 0;
  bool allLaidOut = false;
  if (!MeasureTextLines(paragraph, startLines, allLaidOut) || startLines == 0) return false;
  // With a limit of 3, a paragraph of 2 lines stays as it is, while one of exactly 3 still goes
  // through the search.
  if (shrinkOnly && startLines < lineLimit) return true;
  if (!ShrinkUntilVisible(paragraph)) return false;
  if (startLines > lineLimit) {
    bool stopped = false;
    // Halving only has to get below the limit, since the search grows the text back. Losing the
    // measurement or the full layout also ends it, and the search then starts from a size that
    // fails its first test.
    for (int halvings = 0; halvings < kFitStepBound && !stopped; ++halvings) {
      if (!ScaleTextSize(paragraph, kHalving)) return false;
      int32_t lines = 0;
      stopped = !MeasureTextLines(paragraph, lines, allLaidOut) || lines <= lineLimit || !allLaidOut;
    }
    if (!stopped) return false;
  }
  return GrowSearchAndShrink(paragraph, lineLimit);
}

bool FitFrameToText(AIArtHandle art) {
  try {
    ai_int32 type = 0;
    if (sAITextFrame->GetType(art, &type) != kNoErr || type != kInPathTextType) return false;
    ATETextFrameRef frameRef = nullptr;
    if (sAITextFrame->GetATETextFrame(art, &frameRef) != kNoErr || frameRef == nullptr) return false;
    const ATE::ITextFrame frame(frameRef);
    const ATE::IStory story = frame.GetStory();
    // Only the last frame of a threaded story changes.
    ATE::ITextFrame lastFrame;
    // Walks to the end of the thread; the frame kept is the last one visited.
    for (ATE::ITextFramesIterator frames = story.GetTextFramesIterator(); frames.IsNotDone(); frames.Next()) {
      lastFrame = frames.Item();
    }
    if (lastFrame.IsNull()) return false;
    AIArtHandle lastArt = nullptr;
    if (sAITextFrame->GetAITextFrame(lastFrame.GetRef(), &lastArt) != kNoErr || lastArt == nullptr) return false;
    AIArtHandle path = nullptr;
    if (sAITextFrame->GetPathObject(lastArt, &path) != kNoErr || path == nullptr) return false;
    const ATE::ITextRange whole = story.GetTextRange();

    bool overset = false;
    if (!IsRangeOverset(whole, overset)) return false;
    for (int doublings = 0; overset; ++doublings) {
      if (doublings == kFitStepBound) return false;
      if (!ScaleArtHeight(path, kGrowing) || !IsRangeOverset(whole, overset)) return false;
    }
    // Works downwards from the height just reached, which is 1. For a height of 100 the first
    // candidate is 50; if that is overset the frame returns to 100 and 75 is tried, then 62.5 if
    // 75 holds the text. The steps add up to less than 1, so a candidate stays above zero.
    double accepted = 1;
    double step = 1;
    for (int i = 1; i <= kFitStepBound; ++i) {
      step /= 2;
      const double candidate = accepted - step;
      const double factor = candidate / accepted;
      if (!ScaleArtHeight(path, factor) || !IsRangeOverset(whole, overset)) return false;
      if (!overset) {
        accepted = candidate;
      } else if (!ScaleArtHeight(path, 1 / factor)) {
        return false;
      }
    }
    return true;
  } catch (...) {
    return false;
  }
}

bool ScaleArtHeight(AIArtHandle art, double factor) {
  if (art == nullptr || !(factor > 0)) return false;
  AIRealRect bounds;
  if (sAIArt->GetArtBounds(art, nullptr, kNoStrokeBounds, &bounds) != kNoErr) return false;
  // The bounds are read afresh at each call, so the anchor is the current top left corner and only
  // the bottom edge moves.
  const AIRealMatrix matrix = ScaleMatrixAboutPoint(1.0, factor, AIRealPoint{bounds.left, bounds.top});
  return TransformArtWithCornerPolicy(ArtList{art}, matrix);
}
