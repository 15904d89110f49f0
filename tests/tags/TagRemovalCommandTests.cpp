// "removeTags" and "removeTagsSelected".
#include <gtest/gtest.h>

#include "PluginHost.h"
#include "TagDocument.h"

namespace {

using nlohmann::json;
using tagtest::Tags;

// Checks which tags a removal takes from which art. SetUp gives G, the path A inside it and B the
// shared tag "foo" plus one of their own, so a removal that reaches too far or stops too early
// shows. B also carries a foreign tag with the value "foo", which must survive.
class TagRemovalTest : public testing::Test {
 protected:
  void SetUp() override {
    hostapp::Art& g = doc.Group(doc.Layer(0), "G", {"foo", "g"});
    doc.Path(g, "A", {"foo", "x"});
    doc.Path(doc.Layer(0), "B", {"foo", "b"});
    doc.RawTag(doc["B"], "other.plugin", "string", "foo");
  }
  json Panel(const std::string& command, const json& payload) { return host.PanelReply(command, payload); }

  testing_support::PluginHost host;
  tagtest::TagDocument doc{host.App()};
};

TEST_F(TagRemovalTest, RemoveTagsComparesTextsByteForByteOnAllArt) {
  // The request is not normalised, so "Foo" doesn't match the stored "foo". The reply keeps the
  // repeat, which setTags would drop.
  EXPECT_EQ(Panel("removeTags", {{"tags", {"Foo", "Foo"}}, {"uid", "9"}}),
            json::parse(R"({"eventType":"removeTags","all":false,"tags":["Foo","Foo"],"uid":"9"})"));
  EXPECT_EQ(doc.TagValues("B"), (Tags{"foo", "b"}));
  Panel("removeTags", {{"tags", {"foo"}}});
  EXPECT_EQ(doc.TagValues("G"), Tags{"g"});
  EXPECT_EQ(doc.TagValues("A"), Tags{"x"});
  EXPECT_EQ(doc.TagValues("B"), Tags{"b"});
  EXPECT_EQ(doc.TagNames("B").back(), "other.plugin");
}

TEST_F(TagRemovalTest, RemoveTagsNarrowedBySearchWithOrWithoutContents) {
  Panel("removeTags", {{"tagSearch", "g"}, {"tags", {"foo"}}, {"applyToContents", false}});
  EXPECT_EQ(doc.TagValues("G"), Tags{"g"});
  EXPECT_EQ(doc.TagValues("A"), (Tags{"foo", "x"}));
  // A value that isn't a boolean is accepted for applyToContents and covers the contents, so A is
  // emptied too. all outweighs the list: no art holds "zzz".
  Panel("removeTags", {{"tagSearch", "g"}, {"all", true}, {"tags", {"zzz"}}, {"applyToContents", "yes"}});
  EXPECT_TRUE(doc.TagValues("G").empty());
  EXPECT_TRUE(doc.TagValues("A").empty());
  EXPECT_EQ(doc.TagValues("B"), (Tags{"foo", "b"}));
  // A search without a match must not widen to all art, which with all set would strip the whole
  // document.
  const json reply = Panel("removeTags", {{"tagSearch", "nothing"}, {"all", true}, {"tags", {"b"}}});
  EXPECT_EQ(reply, json::parse(R"({"eventType":"removeTags","all":true,"tags":[],"error":"No artwork found"})"));
  EXPECT_EQ(doc.TagValues("B"), (Tags{"foo", "b"}));
}

TEST_F(TagRemovalTest, RemoveTagsSelectedWorksOnTheSelectionAndItsContents) {
  // Nothing is selected yet, so even all removes nothing.
  EXPECT_EQ(Panel("removeTagsSelected", {{"all", true}}),
            json::parse(R"({"eventType":"removeTagsSelected","all":true,"tags":[],"contents":true})"));
  EXPECT_EQ(doc.TagValues("G"), (Tags{"foo", "g"}));
  doc.Select({"G", "A"});
  // A is selected itself, but as it lies inside the selected G it counts as contents and is left
  // alone.
  Panel("removeTagsSelected", {{"tags", {"foo"}}, {"contents", false}});
  EXPECT_EQ(doc.TagValues("G"), Tags{"g"});
  EXPECT_EQ(doc.TagValues("A"), (Tags{"foo", "x"}));
  Panel("removeTagsSelected", {{"tags", {"foo", "x", "g"}}});
  EXPECT_TRUE(doc.TagValues("G").empty());
  EXPECT_TRUE(doc.TagValues("A").empty());
  EXPECT_EQ(doc.TagValues("B"), (Tags{"foo", "b"}));
}

}  // namespace
