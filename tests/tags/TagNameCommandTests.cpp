// "tagsToName", "nameToTags", "validateTagSearches" and "testTokens".
#include <gtest/gtest.h>

#include "PluginHost.h"
#include "TagDocument.h"

namespace {

using nlohmann::json;
using tagtest::Tags;

// Checks the commands that write art names from tags and tags from names, and those that judge
// searches and An+B texts. Tests set names and tags through doc, send a command through Panel, and
// compare the reply or what the art holds afterwards. host must come before doc, which is built
// from host.App().
class TagNameTest : public testing::Test {
 protected:
  json Panel(const std::string& command, const json& payload) { return host.PanelReply(command, payload); }

  testing_support::PluginHost host;
  tagtest::TagDocument doc{host.App()};
};

TEST_F(TagNameTest, TagsToNameJoinsNormalisedTagsInHostOrder) {
  hostapp::Art& g = doc.Group(doc.Layer(0), "G");
  doc.Path(g, "A", {"b", "a"});
  doc.Path(g, "Plain");
  doc.SetName("Plain", "kept");
  // Tag stores the text as it stands, so "mixed_case" in the name below comes from normalising
  // while the name is written. "b" ahead of "a" shows that the tags aren't sorted.
  doc.Tag(doc["A"], "Mixed Case");
  doc.Select({"A"});
  EXPECT_EQ(Panel("tagsToName", {{"uid", "n"}}),
            json::parse(R"({"eventType":"tagsToName","tagSearch":"","selected":false,"uid":"n"})"));
  EXPECT_EQ(doc["A"].name, "b, a, mixed_case");
  // A was selected before the command; with selected left at false it no longer is.
  EXPECT_FALSE(doc["A"].Has(kArtSelected));
  EXPECT_EQ(doc["Plain"].name, "kept");
  EXPECT_EQ(doc["G"].name, "");

  doc.Path(doc.Layer(0), "S", {"s"});
  doc.Select({"S"});
  Panel("tagsToName", {{"selected", true}});
  EXPECT_EQ(doc["S"].name, "s");
  EXPECT_TRUE(doc["S"].Has(kArtSelected));
  EXPECT_EQ(Panel("tagsToName", {{"tagSearch", "nothing"}})["error"], "No artwork found");
}

TEST_F(TagNameTest, NameToTagsSplitsHyphenatesAndNormalises) {
  doc.Path(doc.Layer(0), "P", {"old"});
  doc.SetName("P", "Big Red, small,, x y z");
  doc.Path(doc.Layer(0), "Default", {"d"});
  Panel("nameToTags", json::object());
  // The comma splits, the empty piece in ",," is dropped, and spaces inside a piece become
  // hyphens: "x y z" gives "x-y-z", where setTags would write underscores. "old" stays because
  // replace is off by default.
  EXPECT_EQ(doc.TagValues("P"), (Tags{"old", "big-red", "small", "x-y-z"}));
  EXPECT_EQ(doc.TagValues("Default"), Tags{"d"});
  EXPECT_TRUE(doc["P"].Has(kArtSelected) == false);

  doc.SetName("P", ",");
  // P is still found by "old". Its name "," yields no tags, but replace takes the old ones away
  // all the same.
  EXPECT_EQ(Panel("nameToTags", {{"tagSearch", "old"}, {"replace", true}, {"selected", false}}),
            json::parse(R"({"eventType":"nameToTags","tagSearch":"old","selected":false,"replace":true})"));
  EXPECT_TRUE(doc.TagValues("P").empty());
}

TEST_F(TagNameTest, NamesWrittenFromTagsGiveTheSameTagsBack) {
  doc.Path(doc.Layer(0), "P", {"alpha", "beta_gamma", "x-y"});
  Panel("tagsToName", json::object());
  // The name in between is "alpha, beta_gamma, x-y". replace drops the old tags, so the ones
  // checked below must come from the name.
  Panel("nameToTags", {{"replace", true}});
  EXPECT_EQ(doc.TagValues("P"), (Tags{"alpha", "beta_gamma", "x-y"}));
}

TEST_F(TagNameTest, ValidateTagSearchesAnswersValidityAndExistence) {
  doc.Path(doc.Layer(0), "P", {"p"});
  // Answers stand at the index of their search, repeats included. "p p" is valid but exists
  // nowhere, since two operands without an operator give no result; "P" finds the tag "p".
  EXPECT_EQ(Panel("validateTagSearches", {{"tagSearches", {"", "nothing", "p", "p|", "p p", "P", "p"}}}),
            json::parse(R"({"eventType":"validateTagSearches","valid":[false,true,true,false,true,true,true],
                            "exists":[false,false,true,false,false,true,true]})"));
  EXPECT_EQ(Panel("validateTagSearches", json::object()),
            json::parse(R"({"eventType":"validateTagSearches","valid":[],"exists":[]})"));
}

// The document is read once for all the searches of one request: a host
// whose match query works only once still answers every search.
TEST_F(TagNameTest, ValidateTagSearchesReadsTheDocumentOnce) {
  doc.Path(doc.Layer(0), "P", {"p"});
  // The first match query succeeds and later ones fail, so reading the document again for the
  // second search would lose the matches of the third and fourth.
  host.App().FaultInjection().Fail("AI Matching Art Suite", "GetMatchingArt", kInjectedFaultErr, -1, 1);
  const json reply = Panel("validateTagSearches", {{"tagSearches", {"p", "!p", "p|p", "none|p"}}});
  host.App().FaultInjection().Clear();
  // P is the only art, so "!p" rightly finds nothing.
  EXPECT_EQ(reply["exists"], json({true, false, true, true}));
}

// Validity is the syntax alone; a search too long to evaluate is still
// valid, exists nowhere, and the reply says why.
TEST_F(TagNameTest, ValidateTagSearchesKeepsValiditySyntacticPastTheLimits) {
  doc.Path(doc.Layer(0), "P", {"p"});
  std::string longSearch = "p";
  while (longSearch.size() <= 256 * 1024) longSearch += "|p";
  // The long search is "p|p|p..." and would match P, so its false under exists comes from the
  // length alone. The short "p" beside it is still evaluated.
  const json reply = Panel("validateTagSearches", {{"tagSearches", {longSearch, "p", "p|"}}});
  EXPECT_EQ(reply["valid"], json({true, true, false}));
  EXPECT_EQ(reply["exists"], json({false, true, false}));
  EXPECT_EQ(reply["error"], "Tag search too long");
}

TEST_F(TagNameTest, TestTokensAnswersTheAnPlusBReading) {
  // The answer holds whether the text could be read, the step and the offset: "2N+1" gives 1, 2
  // and 1. A bare "-n" counts as step 0, so "-n+3" means position 3 alone. "2nx" can't be read but
  // still shows the step 2 met before the "x".
  const std::pair<const char*, const char*> cases[] = {
      {"2N+1", "1 2 1"}, {"-n+3", "1 0 3"}, {"2nx", "0 2 0"}, {"odd", "0 0 0"}, {"3", "1 0 3"}, {"", "1 0 0"},
  };
  for (const auto& [text, answer] : cases) {
    EXPECT_EQ(Panel("testTokens", {{"tagSearch", text}, {"uid", "not echoed"}}),
              json({{"eventType", "testTokens"}, {"tagSearch", answer}}))
        << text;
  }
  EXPECT_EQ(Panel("testTokens", json::object())["tagSearch"], "1 0 0");
}

}  // namespace
