// "text": search and replace in stories through the roads.
#include "TextRoad.h"

namespace text_test {
namespace {

// Drives search and replace through the panel's "text" command and then compares the story's text,
// character looks and paragraph features. Frame adds a tagged text frame to the fixture's
// document, Run sends the payload and Text reads the story back. Run finds its frames by tag, so a
// frame has to be tagged before the command goes out. The tables of replacements build a new
// document for each case, so one case's edits don't become the next one's input.
class TextCommand : public TextRoad {
 protected:
  AIArtHandle Frame(const std::string& text, const std::string& tag = "t") {
    AIArtHandle frame = doc.AddTextFrame(doc.FirstLayer(), text, {0, 0});
    doc.Tag(frame, tag);
    return frame;
  }
  std::string Text(AIArtHandle frame) { return doc.StoryText(frame); }
  json Run(json payload) {
    // A payload that names its own "tagSearch" keeps it, even when it is empty or of the wrong
    // type; the error cases rely on that.
    if (!payload.contains("tagSearch")) payload["tagSearch"] = "t";
    return Panel("text", payload);
  }
};

// The story starts as "abc abc". Mode 0 replaces each match and mode 4 the whole text, while modes
// 5, 7 and -1 change nothing and give no error. In the group case each "abc" sets $1 to "a" and $2
// to "b", so "$2$1$2$1" writes "baba". In the last case mode 4 makes $& the whole story.
TEST_F(TextCommand, ModesOnOneStory) {
  struct Case {
    json payload;
    std::string story;
  } cases[] = {
      {{{"searchText", "b"}, {"replaceText", "X"}, {"mode", 0}}, "aXc aXc"},
      {{{"searchText", "b"}, {"replaceText", "X"}, {"mode", 4}}, "X"},
      {{{"searchText", "b"}, {"replaceText", ""}, {"mode", 4}}, "abc abc"},  // both empty: options only
      {{{"searchText", "b"}, {"replaceText", "X"}, {"mode", 5}}, "abc abc"},
      {{{"searchText", "b"}, {"replaceText", "X"}, {"mode", 7}}, "abc abc"},
      {{{"searchText", "b"}, {"replaceText", "X"}, {"mode", -1}}, "abc abc"},
      {{{"searchText", "b"}, {"mode", 0}}, "abc abc"},  // no replacement: the search text itself
      {{{"replaceText", ""}}, ""},                      // the story walk deletes the text
      {{{"searchText", "b+"}, {"replaceText", "[$&]"}, {"mode", 0}, {"regExFlag", "n"}}, "a[b]c a[b]c"},
      {{{"searchText", "x*"}, {"replaceText", "-"}, {"mode", 0}, {"regExFlag", "n"}}, "abc abc"},
      {{{"searchText", "(b"}, {"replaceText", "-"}, {"mode", 0}, {"regExFlag", "n"}}, "abc abc"},
      {{{"searchText", "(\\w)(\\w)c"}, {"replaceText", "$2$1$2$1"}, {"mode", 0}, {"regExFlag", "n"}},
       "baba baba"},
      {{{"searchText", "abc"}, {"replaceText", "$&!"}, {"mode", 4}, {"regExFlag", "n"}}, "abc abc!"},
  };
  for (const Case& c : cases) {
    DocumentBuilder fresh(host.App());
    AIArtHandle frame = fresh.AddTextFrame(fresh.FirstLayer(), "abc abc", {0, 0});
    fresh.Tag(frame, "t");
    const json reply = Run(c.payload);
    EXPECT_FALSE(reply.contains("error")) << c.payload << reply;
    EXPECT_EQ(fresh.StoryText(frame), c.story) << c.payload;
  }
}

TEST_F(TextCommand, ReplacementsLandAtTheRightPlace) {
  AIArtHandle a = Frame("aaa");
  // Each replacement contains the search text, so the result of six letters shows that inserted
  // text isn't searched again.
  Run({{"searchText", "a"}, {"replaceText", "aa"}, {"mode", 0}});
  EXPECT_EQ(Text(a), "aaaaaa");
  // The earlier frames stay in the document, so each new one gets its own tag to keep the next
  // command away from them.
  AIArtHandle b = Frame("aaaa", "b");
  // Matches don't overlap: "aaaa" holds "aa" at 0 and at 2, which gives "bb".
  Run({{"tagSearch", "b"}, {"searchText", "aa"}, {"replaceText", "b"}, {"mode", 0}});
  EXPECT_EQ(Text(b), "bb");
  // The emoji is one code point but two UTF-16 units, so "cat" starts at 2 by one count and at 3
  // by the other. Mixing the two would put "dog" in the wrong place.
  AIArtHandle emoji = Frame("\xF0\x9F\x98\x80 cat", "e");
  Run({{"tagSearch", "e"}, {"searchText", "cat"}, {"replaceText", "dog"}, {"mode", 0}});
  EXPECT_EQ(Text(emoji), "\xF0\x9F\x98\x80 dog");
  AIArtHandle breaks = Frame("one\rtwo\rthree", "n");
  // Stories separate paragraphs with "\r"; both "\n" and "\r\n" in the search text match it, and
  // "\n" in the replacement becomes one.
  Run({{"tagSearch", "n"}, {"searchText", "one\ntwo\r\nthree"}, {"replaceText", "1\n2"}, {"mode", 0}});
  EXPECT_EQ(Text(breaks), "1\r2");
}

TEST_F(TextCommand, AReplacedWordKeepsItsLookAndTakesTheFeatures) {
  AIArtHandle frame = Frame("a bold word");
  // The range is half open: characters 2 to 5 are the word "bold".
  doc.StyleText(frame, 2, 6, FontAt(u"LiberationSans-Bold", 12));
  Run({{"searchText", "bold"}, {"replaceText", "strong"}, {"mode", 0}, {"textFeatures", {{"tracking", 25}}}});
  hostapp::Story& story = StoryOf(frame);
  ASSERT_EQ(Text(frame), "a strong word");
  // "strong" is two letters longer than "bold" and fills 2 to 7; the added letters need the look
  // and the tracking as well.
  for (size_t i = 2; i < 8; ++i) {
    EXPECT_EQ(story.chars[i]->local.font, InstalledFont(u"LiberationSans-Bold")) << i;
    EXPECT_EQ(story.chars[i]->local.values[kATETracking], 25) << i;
  }
  // Character 1 is the space before the word and 9 the "w" after it; neither may pick up anything
  // from the replacement.
  EXPECT_EQ(story.chars[1]->local.font, nullptr);
  EXPECT_FALSE(story.chars[9]->local.values[kATETracking].has_value());
}

TEST_F(TextCommand, ReplacingEveryMatchKeepsEachLookAndEveryParagraph) {
  // Three paragraphs, the second centred; the first is bold.
  const auto bold = InstalledFont(u"LiberationSans-Bold");
  struct Case {
    json payload;
    std::string text;
  };
  const Case cases[] = {
      {{{"searchText", "a"}, {"replaceText", "bc"}, {"mode", 0}}, "xbcxbc\rbcybcy\rzbcbcz"},
      {{{"searchText", "a+"}, {"replaceText", "<$&>"}, {"mode", 0}, {"regExFlag", "n"}},
       "x<a>x<a>\r<a>y<a>y\rz<aa>z"},
      {{{"searchText", "a"}, {"replaceText", ""}, {"mode", 0}}, "xx\ryy\rzz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.payload.dump());
    DocumentBuilder fresh(host.App());
    // The matches include one just before a break (3), one just after a break (5) and two side by
    // side (11 and 12), where a shifted offset would carry a look or a paragraph feature across.
    AIArtHandle f = fresh.AddTextFrame(fresh.FirstLayer(), "xaxa\rayay\rzaaz", {0, 0});
    fresh.StyleText(f, 0, 4, FontAt(u"LiberationSans-Bold", 12)).Tag(f, "each");
    hostapp::Story& s = *hostapp::StoryOf(fresh.Model(f));
    s.paragraphs[1].local.values[kATEJustification] = 2;
    json payload = c.payload;
    payload["tagSearch"] = "each";
    EXPECT_FALSE(Run(payload).contains("error"));
    ASSERT_EQ(fresh.StoryText(f), c.text);
    // The paragraphs are indexed below, so a lost or added one has to stop the test here.
    ASSERT_EQ(s.paragraphs.size(), 3u);
    EXPECT_FALSE(s.paragraphs[0].local.values[kATEJustification].has_value());
    EXPECT_EQ(s.paragraphs[1].local.values[kATEJustification], 2);
    EXPECT_FALSE(s.paragraphs[2].local.values[kATEJustification].has_value());
    // The first paragraph is bold throughout, the rest plain.
    const size_t firstBreak = c.text.find('\r');
    // Checks both directions: bold before the first break, plain from the break on. The break
    // itself was outside the styled range 0 to 4.
    for (size_t i = 0; i < s.Size(); ++i) EXPECT_EQ(s.chars[i]->local.font == bold, i < firstBreak) << i;
  }
}

TEST_F(TextCommand, ReplacingThirtyThousandMatchesReplacesEachOnce) {
  AIArtHandle frame = Frame(std::string(30000, 'a'));
  EXPECT_FALSE(Run({{"searchText", "a"}, {"replaceText", "b"}, {"mode", 0}}).contains("error"));
  EXPECT_EQ(Text(frame), std::string(30000, 'b'));
  // The replacement "[b]" contains the match, so searching it again would nest the brackets. The
  // story grows from 30000 to 90000 characters, and each match must still land at its own place.
  Run({{"searchText", "b"}, {"replaceText", "[$&]"}, {"mode", 0}, {"regExFlag", "n"}});
  std::string expected;
  for (int i = 0; i < 30000; ++i) expected += "[b]";
  EXPECT_EQ(Text(frame), expected);
}

TEST_F(TextCommand, WholeTextModeTakesTheTextLiterally) {
  AIArtHandle frame = Frame("yes|no (net) $5");
  // "x" doesn't occur in the story, yet mode 4 replaces the text. The story's own "|", "(" and
  // "$5" must come through $& unchanged, neither read as a pattern nor expanded as a format.
  Run({{"searchText", "x"}, {"replaceText", "[$&]"}, {"mode", 4}, {"regExFlag", "n"}});
  EXPECT_EQ(Text(frame), "[yes|no (net) $5]");
}

TEST_F(TextCommand, ThreadedFramesAreReplacedOnce) {
  AIArtHandle first = doc.AddAreaText(doc.FirstLayer(), {0, 100, 200, 0}, "a", "first");
  AIArtHandle second = doc.AddAreaText(doc.FirstLayer(), {300, 100, 500, 0}, "", "second");
  // Both frames carry the tag, so the search meets the same story twice. A replacement for each
  // frame would give "aaaa".
  doc.Thread(first, second).Tag(first, "t").Tag(second, "t");
  Run({{"searchText", "a"}, {"replaceText", "aa"}, {"mode", 0}});
  EXPECT_EQ(Text(first), "aa");
}

TEST_F(TextCommand, NewlyOversetStoriesWarn) {
  AIArtHandle frame = MonoArea({0, 23.33, 60.01, 0}, "short", 10, "t");
  // The frame holds 20 characters, so 30 overflow it where "short" did not.
  EXPECT_EQ(Run({{"searchText", "short"}, {"replaceText", std::string(30, 'x')}, {"mode", 0}})["warning"],
            "Some text is overset because a text was replaced");
  // The story keeps its 30 characters and was overset before the command, so there is nothing new
  // to warn about.
  EXPECT_FALSE(Run({{"searchText", "x"}, {"replaceText", "y"}, {"mode", 0}}).contains("warning"));
  (void)frame;
}

TEST_F(TextCommand, ErrorsComeFirstAndChangeNothing) {
  Frame("abc");
  // Taken once before the cases and compared after them, so a change made by any of the refused
  // commands would show.
  const json before = doc.Dump();
  struct Case {
    json payload;
    std::string error;
  } cases[] = {
      {{{"tagSearch", ""}}, "No search string and no search text found"},
      {{{"mode", 0}}, "No search text found"},
      {{{"tagSearch", "none"}, {"searchText", "a"}}, "No artwork found"},
      {{{"tagSearch", 3}}, "Invalid payload: \"tagSearch\" must be a string"},
      {{{"searchText", "a"}, {"mode", "0"}}, "Invalid payload: \"mode\" must be a number"},
      {{{"searchText", "a"}, {"mode", 1e12}}, "Invalid payload: \"mode\" must be a 32-bit integer"},
      {{{"searchText", "a"}, {"clearOverridesChar", 1}}, "Invalid payload: \"clearOverridesChar\" must be a boolean"},
  };
  for (const Case& c : cases) {
    const json reply = Run(c.payload);
    EXPECT_EQ(reply.value("error", ""), c.error) << c.payload;
  }
  EXPECT_EQ(doc.Dump(), before);
  // The fitting phase's error takes the place of the search phase's.
  EXPECT_EQ(Panel("text", {{"fittingMethod", "x"}}), (json{{"eventType", "text"}, {"tagSearch", ""}, {"error", "No text to fit found"}}));
}

}  // namespace
}  // namespace text_test
