// What fitting asks of the host's text engine, checked in-process through
// the kit: layout that responds monotonically, frames and lines of ranges,
// the hidden story start, frames relaid when their shape changes, auto-size
// frames, independent duplicates, the size limit and one layout a scaling.
#include <gtest/gtest.h>

#include <memory>

#include "DocumentBuilder.h"
#include "KitSuites.h"
#include "core/Suites.h"
#include "model/ArtBounds.h"
#include "text/Fonts.h"
#include "text/ParagraphFitting.h"
#include "text/StoryRanges.h"
#include "text/TextFitting.h"
#include "text/TextFrames.h"

namespace {

using testing_support::DocumentBuilder;

// Features holding just a font and a size. If the catalog has no font of this name, the font stays
// unset and the text keeps the default one, so widths worked out by hand no longer hold.
hostapp::CharFeatures Mono(double size) {
  hostapp::CharFeatures f;
  const hostapp::FontCatalog& fonts = hostapp::FontCatalog::Installed();
  for (size_t i = 0; i < fonts.Count(); ++i) {
    if (fonts.At(i)->Names().fontName == u"LiberationMono") f.font = fonts.At(i);
  }
  f.values[kATEFontSize] = size;
  return f;
}

// Each test gets its own document on the kit's host. The helpers read sizes, shapes and layouts
// straight from the host's model, so a result doesn't rest on the fitting code under test.
class FittingKit : public ::testing::Test {
 protected:
  void SetUp() override { doc = std::make_unique<DocumentBuilder>(kit.App()); }
  // The rectangle is left, top, right, bottom with y pointing up: {0, 60, 90, 0} is 90 pt wide and
  // 60 pt high.
  AIArtHandle Area(const AIRealRect& area, const std::string& text, double size) {
    AIArtHandle frame = doc->AddAreaText(doc->FirstLayer(), area, text);
    doc->StyleText(frame, 0, Story(frame).Size(), Mono(size));
    return frame;
  }
  hostapp::Story& Story(AIArtHandle frame) { return *hostapp::StoryOf(doc->Model(frame)); }
  size_t LaidOut(AIArtHandle frame) { return hostapp::LayoutOf(Story(frame)).laidOut; }
  // EXPECT rather than ASSERT, since ASSERT can't be used in a function that returns a value;
  // after a failure the test goes on with an empty range.
  ATE::ITextRange Range(AIArtHandle frame) {
    ATE::ITextRange range;
    uint32_t id = 0;
    EXPECT_TRUE(GetArtStoryRange(frame, range, id));
    return range;
  }
  // Counts from 1, so number 1 takes no step. The story must have that many paragraphs, as the end
  // isn't checked.
  ATE::ITextRange Paragraph(AIArtHandle frame, size_t number) {
    ATE::IParagraphsIterator paragraphs = Range(frame).GetParagraphsIterator();
    for (size_t n = 1; n < number; ++n) paragraphs.Next();
    return paragraphs.Item().GetTextRange();
  }
  // The path that gives an area frame its shape. Scaling this art, not the frame, changes the room
  // for text and leaves the type size alone.
  AIArtHandle PathOf(AIArtHandle frame) {
    AIArtHandle path = nullptr;
    EXPECT_EQ(sAITextFrame->GetPathObject(frame, &path), kNoErr);
    return path;
  }
  AIRealRect Shape(AIArtHandle frame) {
    return hostapp::ArtBounds(*doc->Model(frame).As<hostapp::TextFrameData>()->pathObject, nullptr).value();
  }
  // The size set on the character itself; 0 means that it has none of its own.
  double SizeAt(AIArtHandle frame, size_t i) { return Story(frame).chars[i]->local.values[kATEFontSize].value_or(0); }

  // Must stay declared before doc: members are destroyed in reverse order, so the document goes
  // while the host it was built on still exists.
  testing_support::KitSuites kit;
  std::unique_ptr<DocumentBuilder> doc;
};

// Three sweeps, each against the count of the step before. Equal counts pass, because many steps
// are too small to push a line out. A search that halves its interval relies on this: once a size
// fails, larger ones fail too.
TEST_F(FittingKit, LargerSizesLeadingsAndSmallerAreasNeverLayOutMore) {
  const std::string text = "Some words that wrap\rover a few lines and then run past the bottom of the frame";
  AIArtHandle frame = Area({0, 60, 90, 0}, text, 4);
  size_t previous = LaidOut(frame);
  for (double size = 4; size <= 40; size += 0.75) {
    doc->StyleText(frame, 0, text.size(), Mono(size));
    EXPECT_LE(LaidOut(frame), previous) << size;
    previous = LaidOut(frame);
  }
  doc->StyleText(frame, 0, text.size(), Mono(6));
  previous = LaidOut(frame);
  for (double leading = 6; leading <= 40; leading += 1.5) {
    hostapp::CharFeatures f = Mono(6);
    // Automatic leading has to be off for the fixed leading in the next line to take effect.
    f.values[kATEAutoLeading] = 0;
    f.values[kATELeading] = leading;
    doc->StyleText(frame, 0, text.size(), f);
    EXPECT_LE(LaidOut(frame), previous) << leading;
    previous = LaidOut(frame);
  }
  doc->StyleText(frame, 0, text.size(), Mono(6));
  // Measured afresh, because the last count belongs to the widest leading and would be too low a
  // bound for this sweep.
  previous = LaidOut(frame);
  for (int step = 0; step < 30; ++step) {
    // Thirty steps of 0.9 take the height from 60 pt to about 2.5 pt, less than one line of 6 pt
    // text needs.
    ASSERT_TRUE(ScaleArtHeight(PathOf(frame), 0.9));
    EXPECT_LE(LaidOut(frame), previous) << step;
    previous = LaidOut(frame);
  }
  // Shows that the sweep did run into overset text; with everything laid out throughout, the
  // checks above would pass without testing much.
  EXPECT_LT(previous, text.size());
}

// A 10 pt letter is about 6.001 pt wide, so 70 pt hold eleven (66.01) and not twelve (72.01).
// Three lines need 8.33 + 2 · 12 + 3.00 = 35.33 pt and fit in 42, a fourth doesn't. The last two
// letters, 25 and 26, go to the second frame.
TEST_F(FittingKit, FramesAndLinesOfARange) {
  // Two threaded frames; the second paragraph flows on into the second.
  AIArtHandle first = Area({0, 42, 70, 0}, "ABCDEFGHIJKLM\rNOPQRSTUVWXYZ", 10);
  AIArtHandle second = doc->AddAreaText(doc->FirstLayer(), {100, 30, 170, 0}, "");
  doc->Thread(first, second);
  ATE::ITextFramesIterator frames = Range(first).GetTextFramesIterator();
  std::vector<AIArtHandle> arts;
  for (; frames.IsNotDone(); frames.Next()) {
    AIArtHandle art = nullptr;
    ASSERT_EQ(sAITextFrame->GetAITextFrame(frames.Item().GetRef(), &art), kNoErr);
    arts.push_back(art);
  }
  EXPECT_EQ(arts, (std::vector<AIArtHandle>{first, second}));
  // The first paragraph, its break included, on two lines of the first frame.
  const ATE::ITextRange one = Paragraph(first, 1);
  EXPECT_EQ(one.GetStart(), 0);
  EXPECT_EQ(one.GetEnd(), 14);
  // The frame's lines: the break ends the paragraph's last one.
  std::vector<std::pair<ai_int32, ai_int32>> lines;
  // Going through the frame gives the frame's lines, not the range's, so the first line of the
  // second paragraph is among them.
  for (ATE::ITextLinesIterator it = one.GetTextFramesIterator().Item().GetTextLinesIterator(); it.IsNotDone();
       it.Next()) {
    lines.emplace_back(it.Item().GetTextRange().GetStart(), it.Item().GetTextRange().GetEnd());
  }
  EXPECT_EQ(lines, (std::vector<std::pair<ai_int32, ai_int32>>{{0, 11}, {11, 14}, {14, 25}}));
  int32_t count = 0;
  bool all = false;
  ASSERT_TRUE(MeasureTextLines(one, count, all));
  // Two, although the frame has three lines: the line at 14 lies outside the range and isn't
  // counted.
  EXPECT_EQ(count, 2);
  EXPECT_TRUE(all);
  // The second paragraph starts in the first frame and ends in the second.
  ASSERT_TRUE(MeasureTextLines(Paragraph(first, 2), count, all));
  EXPECT_FALSE(all);
  // Text laid out nowhere is in no frame.
  doc->StyleText(first, 0, 27, Mono(100));
  // At 100 pt a line needs about 113 pt of height, and the frames have 42 and 30. With no frame to
  // measure in, the measuring itself fails instead of reporting zero lines.
  EXPECT_TRUE(Range(first).GetTextFramesIterator().IsEmpty());
  EXPECT_FALSE(MeasureTextLines(Range(first), count, all));
}

// The frame is 5 pt high and a 10 pt line needs about 11.3. Both fitting calls must give up
// without touching the size.
TEST_F(FittingKit, AStoryWhoseFirstLineDoesNotFitIsNeverFitted) {
  AIArtHandle frame = Area({0, 5, 100, 0}, "ABC", 10);
  // Starts as true so that the false below has to come from the call, whose return value tells
  // only that the question could be answered.
  bool laidOut = true;
  ASSERT_TRUE(IsStoryStartLaidOut(Range(frame), laidOut));
  EXPECT_FALSE(laidOut);
  EXPECT_FALSE(ShrinkUntilVisible(Range(frame)));
  EXPECT_FALSE(FitParagraphToFrame(Range(frame)));
  EXPECT_EQ(SizeAt(frame, 0), 10);
}

TEST_F(FittingKit, FrameKindsAndTheirShapesLayOutAgain) {
  AIArtHandle point = doc->AddTextFrame(doc->FirstLayer(), "point", {0, 0});
  // One line needs 11.3 pt and two need 23.3, so 15 pt hold the first paragraph and leave the
  // second overset.
  AIArtHandle area = Area({0, 15, 100, 0}, "ABC\rDEF", 10);
  AIArtHandle onPath = doc->AddPathText(doc->FirstLayer(), {{0, 0}, {100, 0}}, "path");
  const std::pair<AIArtHandle, ai_int32> kinds[] = {{point, 0}, {area, 1}, {onPath, 2}};
  for (const auto& [art, kind] : kinds) {
    ai_int32 type = -1;
    ASSERT_EQ(sAITextFrame->GetType(art, &type), kNoErr);
    EXPECT_EQ(type, kind);
  }
  bool overset = false;
  ASSERT_TRUE(IsRangeOverset(Range(area), overset));
  EXPECT_TRUE(overset);
  // 15 pt become 45 with the top edge held, so the bottom moves to 15 - 45 = -30. The next call
  // must see the new layout with no explicit request for one.
  ASSERT_TRUE(ScaleArtHeight(PathOf(area), 3));
  ASSERT_TRUE(IsRangeOverset(Range(area), overset));
  EXPECT_FALSE(overset);
  EXPECT_DOUBLE_EQ(Shape(area).top, 15);
  EXPECT_DOUBLE_EQ(Shape(area).bottom, -30);
  // Point text and path text have no area whose height could be fitted, so both are refused.
  EXPECT_FALSE(FitFrameToText(point));
  EXPECT_FALSE(FitFrameToText(onPath));
}

TEST_F(FittingKit, TheAutoSizeTestWorksOnAnIndependentCopy) {
  AIArtHandle grows = Area({0, 100, 100, 80}, "grows", 10);
  doc->SetAutoSize(grows);
  AIArtHandle fixed = Area({0, 200, 100, 180}, "fixed", 10);
  // Compared after both tests, to show that no helper art is left in the document whichever answer
  // was given.
  const size_t artCount = doc->DocumentOrderNames().size();
  bool autoSizing = false;
  ASSERT_TRUE(IsAutoSizingAreaText(grows, autoSizing));
  EXPECT_TRUE(autoSizing);
  ASSERT_TRUE(IsAutoSizingAreaText(fixed, autoSizing));
  EXPECT_FALSE(autoSizing);
  EXPECT_EQ(doc->DocumentOrderNames().size(), artCount);
  EXPECT_EQ(SizeAt(grows, 0), 10);
  EXPECT_EQ(SizeAt(fixed, 0), 10);
  // A duplicate's story is its own, and disposing of it leaves the original.
  AIArtHandle copy = nullptr;
  ASSERT_EQ(sAIArt->DuplicateArt(fixed, kPlaceAbove, fixed, &copy), kNoErr);
  // Tripling the copy to 30 pt must leave the original at 10; a shared story would change both.
  ASSERT_TRUE(ScaleTextSize(Range(copy), 3));
  EXPECT_EQ(SizeAt(fixed, 0), 10);
  EXPECT_EQ(SizeAt(copy, 0), 30);
  ASSERT_EQ(sAIArt->DisposeArt(copy), kNoErr);
  EXPECT_EQ(doc->StoryText(fixed), "fixed");
  EXPECT_EQ(Range(fixed).GetSize(), 5);
  bool point = false;
  // For point text the call fails, which is different from succeeding with the answer false.
  EXPECT_FALSE(IsAutoSizingAreaText(doc->AddTextFrame(doc->FirstLayer(), "p", {0, 0}), point));
}

TEST_F(FittingKit, ScalingLaysTheStoryOutOnceAndStaysWithinTheSizeLimit) {
  AIArtHandle frame = Area({0, 300, 300, 0}, "ABCDEFGHIJ", 10);
  // Settles the layout still due after the styling, so that the counter read next doesn't include
  // it.
  LaidOut(frame);
  const uint64_t layouts = doc->Doc().textLayouts;
  ASSERT_TRUE(ScaleTextSize(Range(frame), 1.5));
  // One layout for ten characters: the changes are gathered, not laid out one by one. A search
  // scales many times, so this governs its cost.
  EXPECT_EQ(doc->Doc().textLayouts, layouts + 1);
  EXPECT_EQ(SizeAt(frame, 9), 15);
  // Factors of 0 and below change nothing; 1 writes every feature locally.
  EXPECT_FALSE(ScaleTextSize(Range(frame), 0));
  EXPECT_FALSE(ScaleTextSize(Range(frame), -2));
  EXPECT_EQ(SizeAt(frame, 0), 15);
  ASSERT_TRUE(ScaleTextSize(Range(frame), 1));
  // The styling set a size and no leading, so a leading on the character itself was written by the
  // scaling.
  EXPECT_TRUE(Story(frame).chars[0]->local.values[kATELeading].has_value());
  // Past 1296 pt the host refuses the size: the scaling fails.
  doc->StyleText(frame, 0, 10, Mono(700));
  // 700 · 2 = 1400 pt is over the limit, and the text keeps its 700 pt.
  EXPECT_FALSE(ScaleTextSize(Range(frame), 2));
  EXPECT_EQ(SizeAt(frame, 0), 700);
  double smallest = 0, largest = 0;
  ASSERT_TRUE(GetFontSizeRange(Range(frame), smallest, largest));
  EXPECT_EQ(smallest, 700);
  // A limit of 0 means no limit at that end, otherwise 700 pt would fail here. Real limits include
  // their own value, as the next check shows.
  EXPECT_TRUE(IsFontSizeWithin(Range(frame), 0, 0));
  EXPECT_TRUE(IsFontSizeWithin(Range(frame), 700, 700));
  EXPECT_FALSE(IsFontSizeWithin(Range(frame), 0, 699.5));
}

}  // namespace
