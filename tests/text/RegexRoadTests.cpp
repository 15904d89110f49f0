// "text" with "regExFlag": the regular expressions' meaning as users meet it
// through the panel, each case with the story before and after.
#include "TextRoad.h"

namespace text_test {
namespace {

class RegexRoad : public TextRoad {};

TEST_F(RegexRoad, SearchAndReplaceFollowTheStandardMeaning) {
  struct Case {
    const char* story;
    const char* search;
    const char* replacement;
    const char* flags;
    const char* after;
  } cases[] = {
      // \v is U+000B alone: paragraph breaks and line separators stay.
      {"one\rtwo\xE2\x80\xA8three\rfour", "\\v", "", "n", "one\rtwo\xE2\x80\xA8three\rfour"},
      // \s holds the no-break space inside a class as outside.
      {"a\xC2\xA0" "b c", "[\\S]+", "x", "n", "x\xC2\xA0x x"},
      {"a\xC2\xA0" "b", "[\\s]", "_", "n", "a_b"},
      // Lookbehind of any length.
      {"aab b", "(?<=a+)b", "X", "n", "aaX b"},
      {"x12y", "(?<=(\\d+))y", "[$1]", "n", "x12[12]"},
      // The v mode's set difference and intersection.
      {"aBcD\xCE\xA3", "[\\p{L}--[a-z]]", "_", "v", "a_c__"},
      {"a1b2", "[\\w&&\\d]", "#", "v", "a#b#"},
      {"abcd", "[\\q{bc|d}]", "-", "v", "a--"},
      // Syntax of other dialects does not compile: the story stays.
      {"aa\rA", "\\R", "-", "n", "aa\rA"},
      {"aa\rA", "a++", "-", "n", "aa\rA"},
      {"aa\rA", "(?i)a", "-", "n", "aa\rA"},
      {"aa\rA", "(?>a)", "-", "n", "aa\rA"},
      {"aa\rA", "\\Aa", "-", "n", "aa\rA"},
      {"aa\rA", "a\\Z", "-", "n", "aa\rA"},
      // Named groups in the replacement; "$<" stays literal without them.
      {"2024-05", "(?<y>\\d+)-(?<m>\\d+)", "$<m>/$<y>", "n", "05/2024"},
      {"abc", "b", "$<x>", "n", "a$<x>c"},
      // A runaway pattern stops at the step budget and changes nothing.
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "(a+)+$", "-", "n", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab"},
  };
  for (const Case& c : cases) {
    DocumentBuilder fresh(host.App());
    AIArtHandle frame = fresh.AddTextFrame(fresh.FirstLayer(), c.story, {0, 0});
    fresh.Tag(frame, "t");
    const json payload = {{"tagSearch", "t"}, {"searchText", c.search}, {"replaceText", c.replacement},
                          {"mode", 0}, {"regExFlag", c.flags}};
    const json reply = Panel("text", payload);
    EXPECT_FALSE(reply.contains("error")) << payload << reply;
    EXPECT_EQ(fresh.StoryText(frame), c.after) << payload;
  }
}

}  // namespace
}  // namespace text_test
