/*
 * Checks the "counters" command as a whole, from payload text to reply text. Each call gets the
 * list and a JSON payload, picks the operation by "method", and changes the list in place, so
 * later calls in a test see the effect of earlier ones. Problems with the method or the selection
 * come back as an "error" field in the reply, while a payload that cannot be read throws
 * PayloadError. Replies repeat the method and the uid if the request had them. The count-changing
 * methods share one table of cases, run on the same fixture.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/PayloadReaders.h"
#include "counters/CounterList.h"
#include "counters/CountersCommand.h"

namespace {

using nlohmann::json;

// Holds the list that the command works on; GoogleTest builds a new fixture for each test, so no
// change leaks into the next one.
class CountersCommandTest : public testing::Test {
 protected:
  // Sends the text untouched, and a reply that is not JSON throws here and fails the test.
  json Run(const std::string& payload) { return json::parse(CountersCommand(list, payload)); }
  json Run(const json& payload) { return Run(payload.dump()); }

  // The count of each counter, by name.
  json Counts() {
    // Keyed by name, so the comparison does not depend on list order; two counters with one name
    // would show up as a single entry.
    json counts = json::object();
    for (const auto& c : list) counts[c.name] = c.count;
    return counts;
  }

  std::vector<Counter> list = DefaultCounters();
};

// A JSON array, so that it can be compared directly with a reply. CountsOf also relies on its
// order.
const json kBuiltinNames = {"artboard", "file", "row_file", "running_file", "template_file", "job", "export"};

// Compares the raw text, which fixes the compact form and the sorted keys as well as the content.
TEST_F(CountersCommandTest, ListAnswersTheNamesInListOrder) {
  EXPECT_EQ(CountersCommand(list, R"({"method":"list","uid":"u1"})"),
            R"({"counters":["artboard","file","row_file","running_file","template_file","job","export"],)"
            R"("eventType":"counters","method":"list","uid":"u1"})");
}

// The "standard" field only affects this one listing: "job" disappears from "standardCounters" but
// remains in "list". The reply uses its own key and must not carry "counters" too.
TEST_F(CountersCommandTest, StandardsLeavesOutCountersMadeNotStandard) {
  EXPECT_EQ(Run(json{{"method", "standards"}})["standardCounters"], kBuiltinNames);
  const json changed = Run(json{{"method", "setProperties"}, {"counter", "job"}, {"standard", false}});
  EXPECT_FALSE(changed.contains("error"));
  json expected = kBuiltinNames;
  // Position 5 is "job".
  expected.erase(5);
  const json standards = Run(json{{"method", "standards"}});
  EXPECT_EQ(standards["standardCounters"], expected);
  EXPECT_FALSE(standards.contains("counters"));
  EXPECT_EQ(Run(json{{"method", "list"}})["counters"], kBuiltinNames);
}

// Without a selection all counters are described, and named ones come in list order, so "job"
// precedes "export" although it was asked for second. Unknown names give an empty array and no
// error, unlike in the methods that change counts.
TEST_F(CountersCommandTest, GetPropertiesAnswersCounterJsonOfTheSelection) {
  const json all = Run(json{{"method", "getProperties"}});
  ASSERT_EQ(all["counters"].size(), 7u);
  EXPECT_EQ(all["counters"][2],
            json::parse(R"({"builtin":true,"count":1,"erasable":false,"incrementBy":1,"incrementTrigger":"file",
                            "name":"row_file","padding":1,"resetTrigger":"export","standard":true,"start":1})"));

  const json some = Run(json::parse(R"({"method":"getProperties","counters":["Export","job"]})"));
  ASSERT_EQ(some["counters"].size(), 2u);
  EXPECT_EQ(some["counters"][0]["name"], "job");
  EXPECT_EQ(some["counters"][1]["name"], "export");

  EXPECT_EQ(CountersCommand(list, R"({"method":"getProperties","counters":["nope"]})"),
            R"({"counters":[],"eventType":"counters","method":"getProperties"})");
}

// One payload, the counts it should leave, and the error it should answer.
struct ChangeCase {
  const char* what;
  const char* payload;
  json counts;  // artboard, file, row_file, running_file, template_file, job, export
  // Null means that the reply must have no "error" field at all.
  const char* error;
};

// Pairs values with kBuiltinNames by position, so it takes no more values than there are names.
json CountsOf(std::vector<int> values) {
  json counts = json::object();
  for (std::size_t i = 0; i < values.size(); ++i) counts[kBuiltinNames[i].get<std::string>()] = values[i];
  return counts;
}

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CountersChangeTest : public CountersCommandTest, public testing::WithParamInterface<ChangeCase> {};

// Every counter starts at 5 with start value 1 and step 1, so a reset, an
// increment and an untouched counter can be told apart.
TEST_P(CountersChangeTest, ChangesTheSelectedCounts) {
  for (auto& c : list) c.count = 5;
  // The explicit std::string picks the text overload, since a plain character pointer would
  // convert equally well to either and be ambiguous.
  const json reply = Run(std::string(GetParam().payload));
  EXPECT_EQ(Counts(), GetParam().counts);
  if (GetParam().error)
    EXPECT_EQ(reply.value("error", ""), GetParam().error);
  else
    EXPECT_FALSE(reply.contains("error")) << reply.dump();
  // Changing methods answer without the counters, so a caller has to ask for the new values
  // separately.
  EXPECT_FALSE(reply.contains("counters"));
}

// An "incrementBy" of the wrong type or out of range is ignored and the counter's own step used,
// so 5 becomes 6. Names and a trigger word narrow each other: "file" and "job" with the word
// "File" leave only "file". A word that matches nothing is a quiet success, but names that match
// nothing are an error. Resets go to "value" if given, otherwise to the start value 1. An empty
// "counters" array is no selection and means all, before the word is applied.
INSTANTIATE_TEST_SUITE_P(
    Cases, CountersChangeTest,
    testing::Values(
        ChangeCase{"increment_all_by_own_step", R"({"method":"increment"})", CountsOf({6, 6, 6, 6, 6, 6, 6}), nullptr},
        ChangeCase{"increment_named_by_amount", R"({"method":"increment","counters":["job"],"incrementBy":-7})",
                   CountsOf({5, 5, 5, 5, 5, -2, 5}), nullptr},
        ChangeCase{"increment_amount_of_wrong_type", R"({"method":"increment","counters":["job"],"incrementBy":"7"})",
                   CountsOf({5, 5, 5, 5, 5, 6, 5}), nullptr},
        ChangeCase{"increment_amount_out_of_range", R"({"method":"increment","counters":["job"],"incrementBy":3e9})",
                   CountsOf({5, 5, 5, 5, 5, 6, 5}), nullptr},
        ChangeCase{"increment_unknown_names", R"({"method":"increment","counters":["nope"]})",
                   CountsOf({5, 5, 5, 5, 5, 5, 5}), "Can't read counters"},
        ChangeCase{"trigger_increment_file", R"({"method":"triggerIncrement","incrementTrigger":"file"})",
                   CountsOf({5, 6, 6, 6, 5, 5, 5}), nullptr},
        ChangeCase{"trigger_increment_named_and_word",
                   R"({"method":"triggerIncrement","counters":["file","job"],"incrementTrigger":"File"})",
                   CountsOf({5, 6, 5, 5, 5, 5, 5}), nullptr},
        ChangeCase{"trigger_increment_unused_word", R"({"method":"triggerIncrement","incrementTrigger":"never"})",
                   CountsOf({5, 5, 5, 5, 5, 5, 5}), nullptr},
        ChangeCase{"trigger_increment_without_word", R"({"method":"triggerIncrement","counters":["job"]})",
                   CountsOf({5, 5, 5, 5, 5, 6, 5}), nullptr},
        ChangeCase{"reset_named_to_value", R"({"method":"reset","counters":["job"],"value":10})",
                   CountsOf({5, 5, 5, 5, 5, 10, 5}), nullptr},
        ChangeCase{"reset_named_to_start", R"({"method":"reset","counters":["job"]})", CountsOf({5, 5, 5, 5, 5, 1, 5}),
                   nullptr},
        ChangeCase{"reset_all", R"({"method":"reset","all":true})", CountsOf({1, 1, 1, 1, 1, 1, 1}), nullptr},
        ChangeCase{"reset_unknown_names", R"({"method":"reset","counters":["nope"],"value":3})",
                   CountsOf({5, 5, 5, 5, 5, 5, 5}), "Can't read counters"},
        ChangeCase{"trigger_reset_export", R"({"method":"triggerReset","resetTrigger":"export","value":0})",
                   CountsOf({0, 5, 0, 5, 5, 0, 5}), nullptr},
        ChangeCase{"trigger_reset_unused_word", R"({"method":"triggerReset","counters":[],"resetTrigger":"x"})",
                   CountsOf({5, 5, 5, 5, 5, 5, 5}), nullptr},
        ChangeCase{"trigger_reset_unknown_names",
                   R"({"method":"triggerReset","counters":["nope"],"resetTrigger":"export"})",
                   CountsOf({5, 5, 5, 5, 5, 5, 5}), "Can't read counters"}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.what); });

// The sum would be above 2147483647, so the count stops there rather than turning negative.
TEST_F(CountersCommandTest, IncrementStopsAtTheLargestCount) {
  list[5].count = 2147483000;
  Run(json{{"method", "increment"}, {"counters", {"job"}}, {"incrementBy", 2147483647}});
  EXPECT_EQ(list[5].count, 2147483647);
}

// The flags are dropped from the request while the other fields still apply, so a caller can
// neither unprotect "job" nor make a protected counter this way.
TEST_F(CountersCommandTest, SetPropertiesNeverChangesTheProtectionFlags) {
  const json reply = Run(
      json{{"method", "setProperties"}, {"counter", "job"}, {"padding", 3}, {"builtin", false}, {"erasable", true}});
  EXPECT_FALSE(reply.contains("error"));
  EXPECT_EQ(list[5].padding, 3);
  EXPECT_TRUE(list[5].builtin);
  EXPECT_FALSE(list[5].erasable);

  // The same holds when the call creates a counter: "made" gets the flags of an ordinary added
  // one, whatever the request says.
  Run(json{
      {"method", "setProperties"}, {"counter", "nope"}, {"newName", "made"}, {"builtin", true}, {"erasable", false}});
  ASSERT_EQ(list.size(), 8u);
  EXPECT_EQ(list.back().name, "made");
  EXPECT_FALSE(list.back().builtin);
  EXPECT_TRUE(list.back().erasable);

  // Removable, since the flags stayed as a new counter has them.
  EXPECT_FALSE(Run(json{{"method", "remove"}, {"counters", {"made"}}}).contains("error"));
  EXPECT_EQ(list.size(), 7u);
}

// The padding is not applied anywhere, and the reply still names the method that failed.
TEST_F(CountersCommandTest, SetPropertiesWithoutATargetOrNewNameFails) {
  const json reply = Run(json{{"method", "setProperties"}, {"counter", "nope"}, {"padding", 3}});
  EXPECT_EQ(reply, json::parse(R"({"error":"Can't set counter properties","eventType":"counters",
                                   "method":"setProperties"})"));
  EXPECT_EQ(list.size(), 7u);
}

// Here "erasable" is honoured, in contrast to setProperties. "sheet-no" normalises to the stored
// "sheet_no" and is refused as a duplicate, and so is a request with no name.
TEST_F(CountersCommandTest, AddTakesEveryFieldAndRefusesAUsedName) {
  const json reply = Run(json::parse(R"({"method":"add","name":"Sheet No","start":0,"count":0,"padding":4,
                                         "incrementTrigger":"Artboard","erasable":false})"));
  EXPECT_FALSE(reply.contains("error"));
  ASSERT_EQ(list.size(), 8u);
  EXPECT_EQ(list.back().name, "sheet_no");
  EXPECT_EQ(list.back().incrementTrigger, "artboard");
  EXPECT_FALSE(list.back().erasable);

  EXPECT_EQ(Run(json{{"method", "add"}, {"name", "sheet-no"}})["error"], "Can't add a counter");
  EXPECT_EQ(Run(json{{"method", "add"}})["error"], "Can't add a counter");
  EXPECT_EQ(list.size(), 8u);
}

// Naming a built-in counter is accepted but removes nothing, while "all" is an error as long as
// there is nothing removable. Once two counters have been added, the same request succeeds and
// takes just those.
TEST_F(CountersCommandTest, RemoveKeepsBuiltinCounters) {
  EXPECT_FALSE(Run(json{{"method", "remove"}, {"counters", {"file"}}}).contains("error"));
  EXPECT_EQ(list.size(), 7u);
  EXPECT_EQ(Run(json{{"method", "remove"}, {"all", true}})["error"], "Can't remove counters");
  Run(json{{"method", "add"}, {"name", "one"}});
  Run(json{{"method", "add"}, {"name", "two"}});
  EXPECT_FALSE(Run(json{{"method", "remove"}, {"all", true}}).contains("error"));
  EXPECT_EQ(Run(json{{"method", "list"}})["counters"], kBuiltinNames);
}

// Adds, counts and renames first, so that a reset which only restored the counts or only dropped
// added counters would be noticed.
TEST_F(CountersCommandTest, HardResetRestoresTheBuiltinCounters) {
  Run(json{{"method", "add"}, {"name", "extra"}});
  Run(json{{"method", "increment"}, {"incrementBy", 4}});
  Run(json{{"method", "setProperties"}, {"counter", "file"}, {"newName", "renamed"}});
  EXPECT_EQ(Run(json{{"method", "hardReset"}, {"uid", "x"}}),
            json::parse(R"({"eventType":"counters","method":"hardReset","uid":"x"})"));
  EXPECT_EQ(Run(json{{"method", "list"}})["counters"], kBuiltinNames);
  const json properties = Run(json{{"method", "getProperties"}});
  for (const auto& counter : properties["counters"]) EXPECT_EQ(counter["count"], 1);
}

// A payload that is valid JSON but no object is treated like one without a method. Method names
// are compared exactly, so "List" and "hardreset" are unknown; the reply then repeats the name as
// it was sent.
TEST_F(CountersCommandTest, MethodProblemsAreAnsweredInTheReply) {
  EXPECT_EQ(CountersCommand(list, R"({"uid":"u7","counters":["job"]})"),
            R"({"error":"No method found","eventType":"counters","uid":"u7"})");
  EXPECT_EQ(CountersCommand(list, "[1,2]"), R"({"error":"No method found","eventType":"counters"})");
  EXPECT_EQ(CountersCommand(list, "5"), R"({"error":"No method found","eventType":"counters"})");
  EXPECT_EQ(CountersCommand(list, R"({"method":"List"})"),
            R"({"error":"Unknown method","eventType":"counters","method":"List"})");
  EXPECT_EQ(CountersCommand(list, R"({"method":"hardreset"})"),
            R"({"error":"Unknown method","eventType":"counters","method":"hardreset"})");
}

// A uid, a method or a counter name that is not text makes the payload unreadable. In the
// "increment" case a valid "job" stands before the bad element, so the unchanged counts show that
// the names are checked before the first change.
TEST_F(CountersCommandTest, UnreadablePayloadsThrowAndChangeNothing) {
  for (const char* payload :
       {"not json", R"({"method":"list","uid":7})", R"({"method":3})", R"({"method":"increment","counters":["job",1]})",
        R"({"method":"remove","counters":[null]})", R"({"method":"getProperties","counters":[{"name":"job"}]})"}) {
    EXPECT_THROW(CountersCommand(list, payload), PayloadError) << payload;
  }
  EXPECT_EQ(Counts(), CountsOf({1, 1, 1, 1, 1, 1, 1}));
  // "all" makes the names irrelevant.
  EXPECT_NO_THROW(CountersCommand(list, R"({"method":"increment","all":true,"counters":[1]})"));
  EXPECT_EQ(Counts(), CountsOf({2, 2, 2, 2, 2, 2, 2}));
}

TEST_F(CountersCommandTest, NonAsciiNamesAreWrittenAsTheyAre) {
  Run(json::parse("{\"method\":\"add\",\"name\":\"Z\xC3\xA4hler\"}"));
  const std::string reply = CountersCommand(list, "{\"method\":\"getProperties\",\"counters\":[\"z\xC3\xA4hlER\"]}");
  EXPECT_NE(reply.find("\"name\":\"z\xC3\xA4hler\""), std::string::npos) << reply;
}

}  // namespace
