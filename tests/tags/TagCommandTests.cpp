// "setTags", "getTags", "tagNotify", "getAllTags", "getByTags" and
// "selectByTags" as the panel sends them.
#include <gtest/gtest.h>

#include "PluginHost.h"
#include "TagDocument.h"

namespace {

using nlohmann::json;
using tagtest::Labels;
using tagtest::Tags;

// Drives the tag commands end to end: tests put art into the host's document through doc, send a
// command with a JSON payload through Panel, and check the reply, the stored tags or the
// selection. Replies are compared as parsed JSON, so the order of keys in the text doesn't matter.
// host must stay declared before doc, because doc is built from host.App() and members are built
// in order of declaration. googletest makes a new fixture for each test, so no labels, tags or
// notify state carry over.
class TagCommandTest : public testing::Test {
 protected:
  json Panel(const std::string& command, const json& payload) { return host.PanelReply(command, payload); }

  testing_support::PluginHost host;
  tagtest::TagDocument doc{host.App()};
};

TEST_F(TagCommandTest, SetTagsEchoesTheSetAndNormalisesOnTheArt) {
  doc.Path(doc.Layer(0), "P");
  const json payload = {{"tags", {"Red", "red", "B", "red"}}, {"uid", "7"}};
  // The four tags come back as three, without the repeat and in byte order, where capitals sort
  // before small letters. "Red" and "red" are still two tags here; only on the art do they become
  // one "red".
  EXPECT_EQ(Panel("setTags", payload), json::parse(R"({"eventType":"setTags","replace":false,"tagSearch":"",
                                                      "tags":["B","Red","red"],"uid":"7"})"));
  EXPECT_TRUE(doc.TagValues("P").empty());  // nothing selected
  doc.Select({"P"});
  // Without a tagSearch the command writes to the selected art, so the payload that left P bare
  // above now tags it.
  Panel("setTags", payload);
  EXPECT_EQ(doc.TagValues("P"), (Tags{"b", "red"}));
  // An empty list with replace takes the old tags away and adds none, which clears the art.
  Panel("setTags", {{"tags", json::array()}, {"replace", true}});
  EXPECT_TRUE(doc.TagValues("P").empty());
}

// A NUL inside a tag text is reserved: value and name come from one text,
// so the tag can be found and removed by it.
TEST_F(TagCommandTest, NulInATagTextIsReplacedLikeTheReservedCharacters) {
  doc.Path(doc.Layer(0), "P");
  doc.Select({"P"});
  // The raw string hands the backslash sequence to the JSON parser, which turns it into a real NUL
  // byte between "a" and "b".
  Panel("setTags", json::parse(R"({"tags":["a\u0000b"]})"));
  EXPECT_EQ(doc.TagValues("P"), Tags{"a_b"});
  EXPECT_EQ(doc.LabelsOfUuids(Panel("getByTags", {{"tagSearch", "a_b"}})["uuid"]), Labels{"P"});
  Panel("removeTags", {{"tags", {"a_b"}}});
  EXPECT_TRUE(doc.TagValues("P").empty());
}

// A search whose work passes the budget, or whose text passes the length
// limit, is answered with its own error; nothing changes and the next
// request is answered as usual.
TEST_F(TagCommandTest, SearchesPastTheLimitsAnswerTheirErrorAndChangeNothing) {
  for (int i = 0; i < 4000; ++i) doc.Path(doc.Layer(0), "P" + std::to_string(i), {"a"});
  std::string costly;
  // Each round adds three bytes, so the text ends at 30000 * 3 + 1 = 90001 bytes, well under the
  // length limit. With 4000 art to negate over, it is the work that must be refused here, not the
  // length.
  for (int i = 0; i < 30000; ++i) costly += "!a|";
  costly += "a";
  ASSERT_LT(costly.size(), 256u * 1024u);
  json reply = Panel("setTags", {{"tagSearch", costly}, {"tags", {"b"}}, {"uid", "1"}});
  EXPECT_EQ(reply["error"], "Tag search too costly");
  EXPECT_EQ(reply["uid"], "1");
  // "b" was to be added to all art the search found; P0 still holding just "a" shows that nothing
  // was written.
  EXPECT_EQ(doc.TagValues("P0"), Tags{"a"});

  // One byte past 256 * 1024, and a single plain word, so neither syntax nor cost can be the
  // reason for the refusal.
  const std::string tooLong(256 * 1024 + 1, 'a');
  EXPECT_EQ(Panel("getByTags", {{"tagSearch", tooLong}})["error"], "Tag search too long");
  EXPECT_EQ(Panel("selectByTags", {{"tagSearch", tooLong}})["error"], "Tag search too long");
  EXPECT_EQ(Panel("getByTags", {{"tagSearch", "a"}})["uuid"].size(), 4000u);
}

TEST_F(TagCommandTest, SetTagsBySearchReplacesOrAdds) {
  doc.Path(doc.Layer(0), "A", {"a", "old"});
  doc.Path(doc.Layer(0), "B", {"b"});
  // Nothing is selected: with a tagSearch the command writes to the art found. The new tag goes
  // after those the art already has.
  Panel("setTags", {{"tagSearch", "a | b"}, {"tags", {"New One"}}});
  EXPECT_EQ(doc.TagValues("A"), (Tags{"a", "old", "new_one"}));
  EXPECT_EQ(doc.TagValues("B"), (Tags{"b", "new_one"}));
  // Only A holds "old". replace drops all its earlier tags, the one that matched the search
  // included.
  const json reply = Panel("setTags", {{"tagSearch", "old"}, {"tags", {"x"}}, {"replace", true}});
  EXPECT_EQ(reply["replace"], true);
  EXPECT_EQ(doc.TagValues("A"), Tags{"x"});
  // "a|" lacks its right operand, so the search finds no art and "never" must not reach B.
  Panel("setTags", {{"tagSearch", "a|"}, {"tags", {"never"}}});
  EXPECT_EQ(doc.TagValues("B"), (Tags{"b", "new_one"}));
}

TEST_F(TagCommandTest, GetTagsUnitesOrIntersectsTheSelection) {
  // The empty payload shows the defaults: contents is on, which puts contentTags into the reply,
  // and an empty selection counts as mixed.
  EXPECT_EQ(Panel("getTags", json::object()),
            json::parse(R"({"eventType":"getTags","tags":[],"mixed":true,"contents":true,"contentTags":[]})"));
  doc.Path(doc.Layer(0), "P1", {"a", "b"});
  doc.Path(doc.Layer(0), "P2", {"a"});
  doc.Select({"P1", "P2"});
  // mixed in the request asks for the union: {a, b} and {a} give a and b. With contents off the
  // reply has no contentTags key.
  json reply = Panel("getTags", {{"mixed", true}, {"contents", false}});
  EXPECT_EQ(reply, json::parse(R"({"eventType":"getTags","tags":["a","b"],"mixed":true,"contents":false})"));
  // Now the intersection is asked for, which leaves a. The mixed in the reply is no echo of the
  // request: it says that the selected art differ, so it stays true.
  reply = Panel("getTags", {{"mixed", false}});
  EXPECT_EQ(reply["tags"], json({"a"}));
  EXPECT_EQ(reply["mixed"], true);
}

TEST_F(TagCommandTest, GetTagsIsNotMixedWhenEverySelectedArtCarriesTheSameTags) {
  doc.Path(doc.Layer(0), "P1", {"a"});
  doc.Path(doc.Layer(0), "P2", {"a"});
  doc.Path(doc.Layer(0), "P3", {"b"});
  doc.Select({"P1", "P2"});
  EXPECT_EQ(Panel("getTags", json::object())["mixed"], false);
  // Select only adds, so P1 and P2 are still selected beside P3.
  doc.Select({"P3"});
  EXPECT_EQ(Panel("getTags", json::object())["mixed"], true);  // same count, other tags
}

TEST_F(TagCommandTest, GetTagsOfAGroupSeparatesItsOwnFromItsContents) {
  hostapp::Art& g = doc.Group(doc.Layer(0), "G", {"group"});
  doc.Path(g, "A", {"inner"});
  doc.Path(g, "B", {"other"});
  doc.Select({"G", "A", "B"});
  // A and B are selected themselves but lie inside the selected G, so their tags go to
  // contentTags. mixed looks at G alone and is false, although "inner" and "other" differ.
  const json reply = Panel("getTags", json::object());
  EXPECT_EQ(reply["tags"], json({"group"}));
  EXPECT_EQ(reply["contentTags"], json({"inner", "other"}));
  EXPECT_EQ(reply["mixed"], false);
}

TEST_F(TagCommandTest, TagNotifyTurnsTheReportOnAndOffAndAnswersItsState) {
  // A request with a known mode, in either case, sets the state and gets no mode back; other
  // requests leave the state alone and are told what it is. The lines build on each other: On at
  // the start, then off, then on again.
  EXPECT_EQ(Panel("tagNotify", json::object()), json::parse(R"({"eventType":"tagNotify","mode":"On"})"));
  EXPECT_EQ(Panel("tagNotify", {{"mode", "OFF"}, {"uid", "u"}}), json::parse(R"({"eventType":"tagNotify","uid":"u"})"));
  // A mode of the wrong type counts as a question here, not as a bad payload.
  EXPECT_EQ(Panel("tagNotify", {{"mode", 1}})["mode"], "Off");
  EXPECT_EQ(Panel("tagNotify", {{"mode", "ON"}}).contains("mode"), false);
  EXPECT_EQ(Panel("tagNotify", {{"mode", "maybe"}})["mode"], "On");
}

TEST_F(TagCommandTest, SelectionChangesReportTheNewSelectionsTagsWhileNotifying) {
  doc.Path(doc.Layer(0), "A", {"a"});
  doc.Path(doc.Layer(0), "B", {"b"});
  // Selects by search and gathers the getTags results that arrive without being asked for. Results
  // of other commands can come under the same event type, so the eventType inside the data
  // decides.
  auto reports = [&](const std::string& search) {
    std::vector<json> getTagsReplies;
    for (const auto& event : host.Send("selectByTags", json{{"tagSearch", search}}.dump())) {
      if (event.type != "com.zavik.event.result") continue;
      const json data = json::parse(event.data);
      if (data["eventType"] == "getTags") {
        EXPECT_EQ(event.extensionId, "ILST");
        getTagsReplies.push_back(data);
      }
    }
    return getTagsReplies;
  };
  const auto on = reports("a");
  // Reports are on in a new host, and one change of selection gives one report. ASSERT stops the
  // test before on[0] would read an empty vector.
  ASSERT_EQ(on.size(), 1u);
  EXPECT_EQ(on[0]["tags"], json({"a"}));
  host.Send("tagNotifyOff");
  EXPECT_TRUE(reports("b").empty());
  host.Send("tagNotifyOn");
  const auto again = reports("a | b");
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0]["tags"], json({"a", "b"}));
}

TEST_F(TagCommandTest, GetAllTagsReadsTopLevelArtAndTheirContents) {
  hostapp::Art& g = doc.Group(doc.Layer(0), "G", {"top"});
  doc.Path(g, "A", {"inner"});
  hostapp::Art& sub = doc.AddSublayer(doc.Layer(0), "Sub");
  doc.Tag(sub, "layer tag");
  doc.Path(sub, "S", {"in sublayer"});
  // S counts as top-level art although it lies in a sublayer, and the sublayer's own "layer tag"
  // is not listed. A, inside the group G, goes to contentTags.
  EXPECT_EQ(Panel("getAllTags", json::object()),
            json::parse(R"({"eventType":"getAllTags","tags":["in sublayer","top"],"contents":true,
                            "contentTags":["inner"]})"));
  EXPECT_FALSE(Panel("getAllTags", {{"contents", false}}).contains("contentTags"));
}

TEST_F(TagCommandTest, GetByTagsAnswersUuidsInResultOrder) {
  doc.Path(doc.Layer(0), "A", {"a"});
  doc.Path(doc.Layer(0), "B", {"a"});
  const json reply = Panel("getByTags", {{"tagSearch", "A"}, {"uid", "1"}});
  Labels labels = doc.LabelsOfUuids(reply["uuid"]);
  // Results come in the order of ids, not of creation, so the labels are sorted before the
  // comparison.
  std::sort(labels.begin(), labels.end());
  EXPECT_EQ(labels, (Labels{"A", "B"}));
  EXPECT_EQ(reply["tagSearch"], "A");
  EXPECT_EQ(Panel("getByTags", json::object()),
            json::parse(R"({"eventType":"getByTags","tagSearch":"","error":"No search string"})"));
  EXPECT_EQ(Panel("getByTags", {{"tagSearch", "zzz"}})["error"], "No artwork found");
  // A search that can't be parsed gets the same error as one without a match; selectByTags tells
  // the two apart.
  EXPECT_EQ(Panel("getByTags", {{"tagSearch", "a|"}})["error"], "No artwork found");
}

TEST_F(TagCommandTest, SelectByTagsSelectsDeeplyOrReportsWhy) {
  hostapp::Art& g = doc.Group(doc.Layer(0), "G", {"g"});
  hostapp::Art& inner = doc.Group(g, "I");
  doc.Path(inner, "P");
  doc.Path(doc.Layer(0), "Q", {"q"});
  doc.Select({"Q"});
  // Only G holds "g", but the art inside it is selected too. Without add, Q drops out of the
  // selection.
  EXPECT_EQ(Panel("selectByTags", {{"tagSearch", "g"}}), json::parse(R"({"eventType":"selectByTags","tagSearch":"g",
                                                                         "add":false})"));
  EXPECT_EQ(doc.SelectedLabels(), (std::set<std::string>{"G", "I", "P"}));

  EXPECT_EQ(Panel("selectByTags", {{"tagSearch", "q"}, {"add", true}})["add"], true);
  EXPECT_EQ(doc.SelectedLabels(), (std::set<std::string>{"G", "I", "P", "Q"}));

  // add is missing here as well, yet the four art stay selected: an empty search leaves the
  // selection as it was.
  EXPECT_EQ(Panel("selectByTags", json::object())["error"], "Tag search is empty");
  EXPECT_EQ(doc.SelectedLabels().size(), 4u);
  EXPECT_EQ(Panel("selectByTags", {{"tagSearch", "(g"}, {"add", true}})["error"], "Can't parse the tag search");
  EXPECT_EQ(doc.SelectedLabels().size(), 4u);
  EXPECT_EQ(Panel("selectByTags", {{"tagSearch", "none"}, {"add", true}})["warning"], "No artwork found");
  // The same broken search left the selection alone with add; without add the selection is cleared
  // although no art can be found.
  EXPECT_EQ(Panel("selectByTags", {{"tagSearch", "(g"}})["error"], "Can't parse the tag search");
  EXPECT_TRUE(doc.SelectedLabels().empty());
}

TEST_F(TagCommandTest, HostQueriesThatFailGiveEmptyResultsNotFailures) {
  doc.Path(doc.Layer(0), "A", {"a"});
  doc.Select({"A"});
  // A is tagged and selected, so without this fault each of the next commands would find it.
  host.App().FaultInjection().Fail("AI Matching Art Suite", "GetMatchingArt");
  EXPECT_EQ(Panel("getByTags", {{"tagSearch", "a"}})["error"], "No artwork found");
  EXPECT_EQ(Panel("getTags", json::object())["tags"], json::array());
  EXPECT_EQ(Panel("getAllTags", json::object())["tags"], json::array());
  EXPECT_EQ(Panel("selectByTags", {{"tagSearch", "a"}})["warning"], "No artwork found");
  EXPECT_EQ(Panel("removeTags", {{"tags", {"a"}}})["error"], "No artwork found");
  host.App().FaultInjection().Clear();
  host.App().FaultInjection().Fail("AI UUID Suite", "UUIDToString");
  // Every art now has id 0: the first art of the document stands for all.
  EXPECT_EQ(Panel("getByTags", {{"tagSearch", "a"}})["uuid"], json({""}));
  host.App().FaultInjection().Clear();
  // TagValues reads the host's model directly, so it shows that the failed removeTags took nothing
  // away.
  EXPECT_EQ(doc.TagValues("A"), Tags{"a"});
}

}  // namespace
