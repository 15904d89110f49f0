// Overset: layout by hand on Liberation Mono, threads, point and path text.
#include "TextRoad.h"

namespace text_test {
namespace {

// Liberation Mono: advance 1229/2048 em, ascender 1705/2048, descender
// 615/2048. 60.01 pt holds ten characters at 10 pt (60.009); 23.33 pt holds
// two lines (8.3252 + 12 + 3.0029 = 23.328).
constexpr AIRealRect kTwoLines{0, 23.33, 60.01, 0};

// At 10 pt a line holds ten characters and the frame two lines, so 20 characters fill it and the
// 21st has no place. In the spaced cases line one takes "aaaa aaaa " with its last space, which
// leaves line two for nine letters (fits) or eleven (does not). A final break with nothing behind
// it needs no third line; a letter behind it does.
TEST_F(TextRoad, TheTwentyFirstCharacterOfTwoMonoLinesIsOverset) {
  struct Case {
    std::string text;
    bool overset;
  } cases[] = {
      {std::string(20, 'a'), false},
      {std::string(21, 'a'), true},
      {"aaaa aaaa aaaaaaaaa", false},  // breaks after the space
      {"aaaa aaaa aaaaaaaaaaa", true},  // the second word is too long for line two
      {"a\ra\r", false},
      {"a\ra\ra", true},
  };
  for (const Case& c : cases) {
    DocumentBuilder fresh(host.App());
    AIArtHandle frame = fresh.AddAreaText(fresh.FirstLayer(), kTwoLines, c.text, "f");
    // The width sums hold only for this font at this size, so the whole text is styled before the
    // check. The texts are ASCII, so the byte count is also the character count.
    fresh.StyleText(frame, 0, c.text.size(), FontAt(u"LiberationMono", 10)).Tag(frame, "f");
    const json reply = Panel("checkTextOverset", {{"tagSearch", "f"}});
    // The fallback is the opposite of the expected answer, so a reply without "oversetText" fails
    // in both kinds of case.
    EXPECT_EQ(reply.value("oversetText", !c.overset), c.overset) << c.text;
  }
}

TEST_F(TextRoad, LinesBreakAfterSpacesAndInsideLongWords) {
  AIArtHandle frame = MonoArea(kTwoLines, "aaaa aaaa aaaaaaaaaaaa", 10, "f");
  hostapp::Story& story = StoryOf(frame);
  const hostapp::StoryLayout& layout = hostapp::LayoutOf(story);
  // Stops here if the count is wrong, because the lines below index without a bounds check.
  ASSERT_EQ(layout.frames.at(0).lines.size(), 2u);
  EXPECT_EQ(layout.frames[0].lines[0].end, 10u);  // "aaaa aaaa " with its hanging space
  EXPECT_EQ(layout.frames[0].lines[1].end, 20u);  // ten characters of the long word
  // The text has 22 characters: ten on line one, ten on line two, and two letters left over.
  EXPECT_EQ(layout.laidOut, 20u);
  // The y axis points up: the first baseline lies one ascent (1705/2048 of 10 pt) below the
  // frame's top, and the next one 12 pt lower.
  EXPECT_NEAR(layout.frames[0].lines[0].baseline, 23.33 - 8.3251953125, 1e-9);
  EXPECT_NEAR(layout.frames[0].lines[1].baseline, 23.33 - 8.3251953125 - 12, 1e-9);
}

TEST_F(TextRoad, ThreadedFramesShareTheOversetOfTheirStory) {
  AIArtHandle first = MonoArea(kTwoLines, std::string(30, 'b'), 10, "t");
  AIArtHandle second = doc.AddAreaText(doc.FirstLayer(), {100, 23.33, 160.01, 0}, "", "second");
  doc.Thread(first, second);
  EXPECT_EQ(Panel("checkTextOverset", {{"tagSearch", "t"}})["oversetText"], false);
  // 30 + 11 = 41 characters, one more than the two frames of 20 hold together.
  StoryOf(first).Insert(0, std::u16string(11, u'b'));
  EXPECT_EQ(Panel("checkTextOverset", {{"tagSearch", "t"}})["oversetText"], true);
  // The first frame keeps characters 0 to 19, so the second starts at 20 whichever frame the story
  // is reached through.
  EXPECT_EQ(hostapp::LayoutOf(StoryOf(second)).frames.at(1).start, 20u);
}

TEST_F(TextRoad, PointTextIsNeverOversetAndEmptyFramesCannotBeTested) {
  // Both frames carry the tag "p", so a single false reply has to hold for the long point text and
  // for the empty area frame.
  doc.Tag(doc.AddTextFrame(doc.FirstLayer(), std::string(500, 'x') + "\ry", {10, 10}), "p");
  doc.Tag(doc.AddAreaText(doc.FirstLayer(), {0, 1, 1, 0}, ""), "p");
  EXPECT_EQ(Panel("checkTextOverset", {{"tagSearch", "p"}})["oversetText"], false);
}

TEST_F(TextRoad, PathTextIsOneLineAlongItsPath) {
  AIArtHandle frame = doc.AddPathText(doc.FirstLayer(), {{0, 0}, {60.01, 0}}, std::string(11, 'c'), "p");
  doc.StyleText(frame, 0, 11, FontAt(u"LiberationMono", 10)).Tag(frame, "p");
  EXPECT_EQ(Panel("checkTextOverset", {{"tagSearch", "p"}})["oversetText"], true);
  // The path is as long as a line of the frame, so ten characters fit; taking out the eleventh
  // ends the overset.
  StoryOf(frame).Remove(10, 11);
  EXPECT_EQ(Panel("checkTextOverset", {{"tagSearch", "p"}})["oversetText"], false);
}

TEST_F(TextRoad, CheckTextOversetRepliesAsTheCommandSays) {
  MonoArea(kTwoLines, std::string(21, 'a'), 10, "f");
  EXPECT_EQ(Panel("checkTextOverset", {{"uid", "7"}}),
            json::parse(R"({"eventType":"checkTextOverset","uid":"7","tagSearch":"","oversetText":true})"));
  // The uid comes back only when it was sent, while "tagSearch" is in the reply either way.
  EXPECT_EQ(Panel("checkTextOverset", {{"tagSearch", "nothing"}}),
            json::parse(R"({"eventType":"checkTextOverset","tagSearch":"nothing","error":"No artwork found"})"));
  EXPECT_EQ(Script("checkTextOverset", {{"tagSearch", 5}}).value("error", ""),
            "Invalid payload: \"tagSearch\" must be a string");
}

TEST_F(TextRoad, AChangeLaysOutOnlyItsOwnStory) {
  AIArtHandle a = MonoArea(kTwoLines, "one", 10, "a");
  AIArtHandle b = MonoArea({0, 100, 60, 0}, "two", 10, "b");
  // Both stories are laid out before the counter is read, so the one extra layout expected below
  // can only come from the change to the first story.
  hostapp::LayoutOf(StoryOf(a));
  hostapp::LayoutOf(StoryOf(b));
  const uint64_t before = doc.Doc().textLayouts;
  StoryOf(a).Insert(0, u"x");
  Panel("checkTextOverset", {});
  EXPECT_EQ(doc.Doc().textLayouts, before + 1);
}

}  // namespace
}  // namespace text_test
