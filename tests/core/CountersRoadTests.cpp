// The "counters" command on the plug-in object's counter list, through the
// roads: the list lives as long as the plug-in and is shared by them.
#include <gtest/gtest.h>

#include "PluginHost.h"

using testing_support::json;
using testing_support::PluginHost;

TEST(CountersRoad, ChangesMadeByOneRoadAreSeenByTheOthers) {
  PluginHost host;
  // Indexing a missing key of this temporary reply yields null, so equality with nullptr means no
  // error was reported.
  EXPECT_EQ(host.PanelReply("counters", {{"method", "add"}, {"name", "Row Count"}, {"start", 5}})["error"], nullptr);
  // "Row Count", "row count" and "row_count" all reach one counter, stored as "row_count".
  EXPECT_EQ(host.ScriptReply("counters", {{"method", "increment"}, {"counters", {"row count"}}}).value("error", ""), "");
  const json props = host.Batch(json::array(
      {{{"eventType", "com.zavik.event.counters"},
        {"data", {{"method", "getProperties"}, {"counters", {"row_count"}}}}}}))["data"][0]["data"];
  ASSERT_EQ(props["counters"].size(), 1u);
  EXPECT_EQ(props["counters"][0]["name"], "row_count");
  // Adding the counter and incrementing it once gives a count of 2; the start value of 5 is not
  // part of it.
  EXPECT_EQ(props["counters"][0]["count"], 2);

  // The hard reset drops row_count as well, so the list afterwards is the seven built-in names in
  // their fixed order.
  EXPECT_EQ(host.ScriptReply("counters", {{"method", "hardReset"}})["method"], "hardReset");
  EXPECT_EQ(host.PanelReply("counters", {{"method", "list"}})["counters"],
            json({"artboard", "file", "row_file", "running_file", "template_file", "job", "export"}));
}

TEST(CountersRoad, ErrorsComeBackInTheReply) {
  PluginHost host;
  EXPECT_EQ(host.PanelReply("counters", {{"uid", "q"}}),
            (json{{"error", "No method found"}, {"eventType", "counters"}, {"uid", "q"}}));
  EXPECT_EQ(host.PanelReply("counters", {{"method", "bogus"}})["error"], "Unknown method");
  // The reply isn't checked here; the list on the next line shows the outcome, with "file" still
  // second after "artboard".
  host.PanelReply("counters", {{"method", "remove"}, {"counters", {"file"}}});
  EXPECT_EQ(host.PanelReply("counters", {{"method", "list"}})["counters"][1], "file");  // built-in: kept
}
