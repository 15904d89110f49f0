// Text in the native format: a styled, threaded document reopens unchanged,
// and stories that don't fit are refused with their place.
#include "TextRoad.h"

#include "files/NativeFormat.h"

namespace text_test {
namespace {

// Checks that the native document format reads back what it wrote and that it refuses stories
// whose parts contradict each other. Reopened loads the JSON into an Application of its own and
// writes it out again, so a comparison sees whatever got lost on the way. A refused document comes
// back as null, with the cause in reason. The last test turns to the model in memory and checks
// that a duplicated frame doesn't share its source's story.
json Reopened(const json& written, std::string& reason) {
  hostapp::Application fresh;
  auto read = hostapp::DocumentFromNativeJson(written, reason);
  if (!read) return nullptr;
  return hostapp::NativeDocumentJson(fresh.Documents().Add(std::move(read)));
}

TEST_F(TextRoad, AStyledThreadedDocumentReopensUnchanged) {
  auto title = std::make_unique<hostapp::CharStyle>();
  title->features = FontAt(u"DejaVuSans-Bold", 18);
  // The style is registered under its name before StyleText refers to "Title"; the move leaves the
  // local pointer empty, so its features are set first.
  doc.Doc().textResources.charStyles["Title"] = std::move(title);
  AIArtHandle first = doc.AddAreaText(doc.FirstLayer(), {0, 50, 80, 0}, "Heading\rBody text that flows on", "a");
  AIArtHandle second = doc.AddAreaText(doc.FirstLayer(), {100, 50, 180, 0}, "", "b");
  doc.Thread(first, second).SetAutoSize(second);
  doc.StyleText(first, 0, 7, {}, "Title");
  hostapp::CharFeatures tracked;
  tracked.values[kATETracking] = 50;
  // "Heading" is 0 to 6 and its break 7, so this range covers the word "Body" in the second
  // paragraph.
  doc.StyleText(first, 8, 12, tracked);
  StoryOf(first).paragraphs[1].local.values[kATEJustification] = 2;
  doc.AddPathText(doc.FirstLayer(), {{0, 0}, {50, 10}}, "on a path");
  const json written = doc.Dump();
  std::string reason;
  EXPECT_EQ(Reopened(written, reason), written) << reason;
  const json& art = written["layers"][0]["art"];
  // Both frames name the same story, and the second one gives its place in the thread instead of
  // repeating the text.
  EXPECT_EQ(art[1]["story"], art[0]["story"]);
  EXPECT_EQ(art[1]["thread"], 1);
  EXPECT_FALSE(art[1].contains("text"));
}

TEST_F(TextRoad, StoriesThatDoNotFitAreRefusedWithTheirPlace) {
  // The text has four characters, break included, and two paragraphs. Runs of 3 and 9 therefore
  // miss its end on either side, while a run of 4 gets past the length check to its features.
  const json base = json::parse(R"({"format":"hostsim-document","layers":[{"art":[
    {"type":"textFrame","kind":"point","text":"ab\rc"}]}]})");
  struct Case {
    const char* patch;
    const char* reason;
  } cases[] = {
      {R"({"characters":[{"length":3}]})", "layers/0/art/0/characters: must cover the whole text"},
      {R"({"characters":[{"length":9}]})", "layers/0/art/0/characters/0: runs past the end of the text"},
      {R"({"paragraphs":[{}]})", "layers/0/art/0/paragraphs: must hold one entry for each of the text's 2 paragraphs"},
      {R"({"characters":[{"length":4,"features":{"font":"Nope"}}]})",
       "layers/0/art/0/characters/0/features/font: no installed font is named \"Nope\""},
      {R"({"characters":[{"length":4,"features":{"fontSize":2000}}]})",
       "layers/0/art/0/characters/0/features/fontSize: must lie between 0.1 and 1296"},
      {R"({"kind":"area"})", "layers/0/art/0: area and path text need a \"shape\""},
      {R"({"story":1,"thread":1})", "layers/0/art/0/text: only the story's first frame holds text"},
  };
  for (const Case& c : cases) {
    json file = base;
    // A merge patch adds or replaces just the members it names, so the rest of the frame stays
    // valid and the patch alone causes the refusal. The copy keeps base unchanged for the next
    // case.
    file["layers"][0]["art"][0].merge_patch(json::parse(c.patch));
    std::string reason;
    EXPECT_EQ(hostapp::DocumentFromNativeJson(file, reason), nullptr) << c.patch;
    EXPECT_EQ(reason, c.reason);
  }
}

TEST_F(TextRoad, ADuplicatedFrameGetsItsOwnStory) {
  AIArtHandle frame = doc.AddTextFrame(doc.FirstLayer(), "one", {0, 0});
  doc.Tag(frame, "d");
  Panel("duplicate", {{"tagSearch", "d"}});
  const hostapp::Art& layer = doc.Model(doc.LayerGroup(doc.FirstLayer()));
  ASSERT_EQ(layer.children.size(), 2u);
  hostapp::Story* a = hostapp::StoryOf(*layer.children.front());
  hostapp::Story* b = hostapp::StoryOf(*layer.children.back());
  ASSERT_NE(a, b);
  // Different pointers alone don't prove separate content, so one story is edited and the other
  // must not follow.
  a->Insert(0, u"x");
  EXPECT_NE(a->text, b->text);
}

}  // namespace
}  // namespace text_test
