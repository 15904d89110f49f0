// "text" in the template modes: placeholders cut out of the story, kept in
// the art's dictionary and replaced again by name.
#include "TextRoad.h"

#include <optional>

#include "files/NativeFormat.h"

namespace text_test {
namespace {

// Runs the "text" command on tagged frames and compares the story with the template stored under
// this dictionary key. A run cuts the story into plain pieces and placeholders, replaces those
// whose name matches, and keeps the names beside the current text. A later run can therefore find
// a placeholder whose braces are long gone from the story. The stored template holds only while
// its pieces still describe the story, and some modes remove it.
constexpr const char* kTemplateKey = "com.zavik.TeskUtils_Text_Template_Tag";

// Type 0 is plain text, 1 a {{name}} and 2 a ((name)). For a placeholder `value` keeps the bare
// name while `text` is what the story shows now: {"name", 1, "Ann"}. For plain text the two are
// equal.
struct Token {
  std::string value;
  int type = 0;
  std::string text;
  bool operator==(const Token&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Token;
// failures then print the tokens readably.
void PrintTo(const Token& t, std::ostream* out) { *out << "(" << t.value << ", " << t.type << ", " << t.text << ")"; }

class TextTemplates : public TextRoad {
 protected:
  AIArtHandle Frame(const std::string& text, const std::string& tag = "t") {
    AIArtHandle frame = doc.AddTextFrame(doc.FirstLayer(), text, {0, 0});
    doc.Tag(frame, tag);
    return frame;
  }
  // Takes the payload by value because it may add the tag; the default "t" matches the one Frame()
  // gives.
  json Run(json payload) {
    if (!payload.contains("tagSearch")) payload["tagSearch"] = "t";
    return Panel("text", payload);
  }
  // The stored template as the host keeps it; nullopt when there is none.
  std::optional<std::vector<Token>> Stored(AIArtHandle frame) {
    const hostapp::Art& art = doc.Model(frame);
    // The dictionary pointer may be null, so it is tested before the key is looked up.
    if (!art.dictionary || !art.dictionary->entries.count(kTemplateKey)) return std::nullopt;
    const auto& array = std::get<std::shared_ptr<const hostapp::EntryArray>>(art.dictionary->entries.at(kTemplateKey));
    std::vector<Token> tokens;
    const auto& entries = array->entries;
    // The array is flat, three entries to a token: six entries give tokens at 0 and 3. The bound
    // skips an incomplete last group and holds for an empty array.
    for (size_t i = 0; i + 2 < entries.size(); i += 3) {
      tokens.push_back({std::get<hostapp::UnicodeText>(entries[i]).utf8, std::get<int32_t>(entries[i + 1]),
                        std::get<hostapp::UnicodeText>(entries[i + 2]).utf8});
    }
    return tokens;
  }
};

TEST_F(TextTemplates, APlaceholderIsReplacedAgainByItsName) {
  AIArtHandle frame = Frame("Dear {{name}}, see ((page)).");
  EXPECT_FALSE(Run({{"searchText", "name"}, {"replaceText", "Ann"}, {"mode", 1}}).contains("error"));
  EXPECT_EQ(doc.StoryText(frame), "Dear Ann, see ((page)).");
  const std::vector<Token> stored = {
      {"Dear ", 0, "Dear "}, {"name", 1, "Ann"}, {", see ", 0, ", see "}, {"page", 2, "((page))"}, {".", 0, "."}};
  EXPECT_EQ(Stored(frame), stored);

  // "{{name}}" is no longer in the story; the match comes from the stored name.
  Run({{"searchText", "name"}, {"replaceText", "Bob"}, {"mode", 3}});
  EXPECT_EQ(doc.StoryText(frame), "Dear Bob, see ((page)).");
  Run({{"searchText", "page"}, {"replaceText", "7"}});  // mode 3 by default
  EXPECT_EQ(doc.StoryText(frame), "Dear Bob, see 7.");

  // Mode 0 drops the template even though "zzz" matches nothing.
  Run({{"searchText", "zzz"}, {"replaceText", "-"}, {"mode", 0}});
  EXPECT_EQ(Stored(frame), std::nullopt);
  // With the names gone, the story is cut again and has no placeholders, so it is stored as one
  // plain token.
  Run({{"searchText", "name"}, {"replaceText", "Cy"}, {"mode", 3}});
  EXPECT_EQ(doc.StoryText(frame), "Dear Bob, see 7.");
  EXPECT_EQ(Stored(frame), (std::vector<Token>{{"Dear Bob, see 7.", 0, "Dear Bob, see 7."}}));
}

TEST_F(TextTemplates, WhichPlaceholdersAModeReplaces) {
  // Mode 1 takes {{ }}, mode 2 (( )), and the default both. The search must cover the whole name,
  // also as a regular expression: "na(me)" matches "name", and "[$1]" gives "[me]". The first
  // closing pair ends a placeholder, so "{{a {{b}} c}}" has the name "a {{b". An empty name or one
  // with a line break leaves the text plain. The emoji takes two UTF-16 units, which would expose
  // a slip in offsets.
  struct Case {
    std::string story;
    json payload;
    std::string after;
  } cases[] = {
      {"{{name}} ((name))", {{"searchText", "name"}, {"replaceText", "X"}, {"mode", 2}}, "{{name}} X"},
      {"{{name}} ((name))", {{"searchText", "name"}, {"replaceText", "X"}, {"mode", 1}}, "X ((name))"},
      {"{{name}}", {{"searchText", "nam"}, {"replaceText", "X"}, {"mode", 1}}, "{{name}}"},  // the whole name
      {"{{name}}", {{"searchText", "na(me)"}, {"replaceText", "[$1]"}, {"regExFlag", "n"}}, "[me]"},
      {"{{x}} and {{x}}", {{"searchText", "x"}, {"replaceText", "yy"}}, "yy and yy"},
      {"{{}} (())", {{"searchText", "{{}}"}, {"replaceText", "X"}}, "{{}} (())"},
      {"{{a\rb}}", {{"searchText", "a\rb"}, {"replaceText", "X"}}, "{{a\rb}}"},
      {"{{a {{b}} c}}", {{"searchText", "a {{b"}, {"replaceText", "X"}}, "X c}}"},
      {"{{{x}}", {{"searchText", "{x"}, {"replaceText", "X"}}, "X"},
      {"((a {{b}} c))", {{"searchText", "b"}, {"replaceText", "X"}}, "((a X c))"},
      {"\xF0\x9F\x98\x80 {{n}}!", {{"searchText", "n"}, {"replaceText", "\xC3\xA9"}}, "\xF0\x9F\x98\x80 \xC3\xA9!"},
  };
  for (const Case& c : cases) {
    // A document for each case, so a template stored for one story plays no part in the next.
    DocumentBuilder fresh(host.App());
    AIArtHandle frame = fresh.AddTextFrame(fresh.FirstLayer(), c.story, {0, 0});
    fresh.Tag(frame, "t");
    const json reply = Run(c.payload);
    EXPECT_FALSE(reply.contains("error")) << c.payload << reply;
    EXPECT_EQ(fresh.StoryText(frame), c.after) << c.story << " " << c.payload;
  }
}

TEST_F(TextTemplates, AnUnchangedPlaceholderTakesTheFeaturesOnly) {
  AIArtHandle frame = Frame("a {{name}} b");
  Run({{"searchText", "name"}, {"replaceText", "N"}});
  const auto stored = Stored(frame);
  // Replacing a name by itself leaves the shown "N" and the stored template alone and applies only
  // the features.
  Run({{"searchText", "name"}, {"replaceText", "name"}, {"textFeatures", {{"tracking", 40}}}});
  EXPECT_EQ(doc.StoryText(frame), "a N b");
  EXPECT_EQ(Stored(frame), stored);
  hostapp::Story& story = StoryOf(frame);
  // In "a N b" index 2 is the replaced "N"; 0 and 4 are its plain neighbours and must stay
  // untouched.
  EXPECT_EQ(story.chars[2]->local.values[kATETracking], 40);
  EXPECT_FALSE(story.chars[0]->local.values[kATETracking].has_value());
  EXPECT_FALSE(story.chars[4]->local.values[kATETracking].has_value());
}

TEST_F(TextTemplates, AStoryEditedSinceIsCutAfresh) {
  AIArtHandle frame = Frame("x {{a}} y");
  Run({{"searchText", "a"}, {"replaceText", "AAAA"}});
  // Edited by hand: the stored lengths no longer describe the story.
  hostapp::Story& story = StoryOf(frame);
  // The edit goes straight to the story, past the command, so the stored template stays behind.
  // Its pieces add up to 8 characters ("x ", "AAAA", " y"), while the new story has 14.
  story.Remove(0, story.Size());
  story.Insert(0, u"new {{a}} text");
  Run({{"searchText", "a"}, {"replaceText", "B"}});
  EXPECT_EQ(doc.StoryText(frame), "new B text");
}

TEST_F(TextTemplates, ModesFourAndFiveDropTheTemplate) {
  for (int mode : {4, 5}) {
    DocumentBuilder fresh(host.App());
    AIArtHandle frame = fresh.AddTextFrame(fresh.FirstLayer(), "{{a}}", {0, 0});
    fresh.Tag(frame, "t");
    Run({{"searchText", "a"}, {"replaceText", "b"}});
    ASSERT_TRUE(fresh.Model(frame).dictionary->entries.count(kTemplateKey)) << mode;
    // The story reads "b" by now, so "a" is nowhere in it, yet the template must still go.
    Run({{"searchText", "a"}, {"replaceText", "b"}, {"mode", mode}});
    EXPECT_FALSE(fresh.Model(frame).dictionary->entries.count(kTemplateKey)) << mode;
  }
}

TEST_F(TextTemplates, TheStoredTemplateSurvivesSavingAndTheScriptRoad) {
  AIArtHandle frame = Frame("Hi {{who}}");
  // The replacement starts with U+2028, a line separator: not allowed inside a placeholder's name,
  // but kept in its text.
  Script("text", {{"tagSearch", "t"}, {"searchText", "who"}, {"replaceText", "\xE2\x80\xA8you"}});
  EXPECT_EQ(doc.StoryText(frame), "Hi \xE2\x80\xA8you");
  const json written = doc.Dump();
  std::string reason;
  // A second application shares no state with the host, so equal JSON shows that the file alone
  // carries the template.
  hostapp::Application fresh;
  auto read = hostapp::DocumentFromNativeJson(written, reason);
  ASSERT_TRUE(read) << reason;
  EXPECT_EQ(hostapp::NativeDocumentJson(fresh.Documents().Add(std::move(read))), written);
}

}  // namespace
}  // namespace text_test
