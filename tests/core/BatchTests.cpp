// "batchCall": item order, failing items, the flags and nested replies.
#include <gtest/gtest.h>

#include "DocumentBuilder.h"
#include "PluginHost.h"

using testing_support::DocumentBuilder;
using testing_support::json;
using testing_support::PluginHost;

namespace {

// With no second argument an item still carries "data": {}, so an entry that must lack the "data"
// key has to be written out as raw json.
json Item(const std::string& eventType, const json& data = json::object()) {
  return {{"eventType", eventType}, {"data", data}};
}

}  // namespace

TEST(Batch, RunsItemsInOrderAndReportsEachFailure) {
  PluginHost host;
  // The raw entries are ones Item can't build: a number as eventType, no "data" key, and an array
  // where an object is expected. The last item has a well-formed envelope and fails only inside
  // its handler, because its uid is a number.
  const json items = json::array({
      Item("com.zavik.event.comment", {{"uid", "1"}}),
      Item("com.zavik.event."),
      json{{"eventType", 5}, {"data", json::object()}},
      json{{"eventType", "com.zavik.event.version"}},
      json{{"eventType", "com.zavik.event.version"}, {"data", json::array()}},
      Item("com.zavik.event.startContext"),
      Item("other.prefix.version"),
      Item("com.zavik.event.counters", {{"method", "list"}}),
      Item("com.zavik.event.version", {{"uid", 5}}),
  });
  const json reply = host.ScriptReply("batchCall", {{"uid", "b"}, {"data", items}});
  EXPECT_EQ(reply["eventType"], "batchCall");
  EXPECT_EQ(reply["uid"], "b");
  EXPECT_TRUE(reply["errorsPresent"]);
  EXPECT_FALSE(reply["warningsPresent"]);
  const json& data = reply["data"];
  // The reply holds one entry per item, failed ones included, so data[i] answers items[i]. The
  // ASSERT stops the test before a short array would be indexed past its end.
  ASSERT_EQ(data.size(), items.size());
  EXPECT_EQ(data[0], (json{{"eventType", "com.zavik.event.comment"}, {"data", {{"eventType", "comment"}, {"uid", "1"}}}}));
  // The bare prefix leaves no command name after it. Comparing the whole object also proves that
  // no eventType is echoed when none could be read; the numeric type at [2] and the foreign prefix
  // at [6] answer alike.
  EXPECT_EQ(data[1], (json{{"error", "No eventType found"}}));
  EXPECT_EQ(data[2], (json{{"error", "No eventType found"}}));
  // Here the type was readable, so it is echoed in full beside the error, and there is no "data"
  // key.
  EXPECT_EQ(data[3], (json{{"eventType", "com.zavik.event.version"}, {"error", "No event data found"}}));
  EXPECT_EQ(data[4]["error"], "No event data found");
  // startContext is a command scripts can call directly (it is in kScriptExtras), yet a batch
  // refuses it. The message names it without the prefix, while eventType keeps the prefix.
  EXPECT_EQ(data[5], (json{{"eventType", "com.zavik.event.startContext"}, {"error", "Unknown eventType: startContext"}}));
  EXPECT_EQ(data[6], (json{{"error", "No eventType found"}}));
  // A fresh host lists seven built-in counters.
  EXPECT_EQ(data[7]["data"]["counters"].size(), 7u);
  // A handler that fails with an exception is an error of its item, not a success.
  EXPECT_EQ(data[8], (json{{"eventType", "com.zavik.event.version"},
                           {"error", "Invalid payload: \"uid\" must be a string"}}));
}

TEST(Batch, ErrorsInsideItemRepliesSetTheFlag) {
  PluginHost host;
  // Without data, rasterize finds no art and reports that inside its own reply, not as an
  // item-level "error". The flag must therefore look into each item's "data", and the second item
  // still runs.
  const json reply = host.Batch(json::array({Item("com.zavik.event.rasterize"), Item("com.zavik.event.comment")}));
  EXPECT_TRUE(reply["errorsPresent"]);
  EXPECT_EQ(reply["data"][0]["data"]["error"], "Tagged art not found");
  EXPECT_EQ(reply["data"][1]["data"]["eventType"], "comment");

  // The second batch runs on the same host to show that the flag is worked out per call and not
  // carried over.
  const json clean = host.Batch(json::array({Item("com.zavik.event.comment")}));
  EXPECT_FALSE(clean["errorsPresent"]);
}

TEST(Batch, MissingOrEmptyData) {
  PluginHost host;
  // Comparing text pins the key order and spacing too. A batch without items answers an "error" of
  // its own, but errorsPresent stays false because it speaks for the items.
  EXPECT_EQ(host.ScriptText("batchCall", "{}"),
            R"({"data":[],"error":"No data found","errorsPresent":false,"eventType":"batchCall","warningsPresent":false})");
  EXPECT_EQ(host.ScriptReply("batchCall", {{"data", "x"}})["error"], "No data found");
  // An empty array is a valid batch, unlike a missing or non-array "data", so there is no "error"
  // key.
  EXPECT_EQ(host.ScriptText("batchCall", R"({"data":[]})"),
            R"({"data":[],"errorsPresent":false,"eventType":"batchCall","warningsPresent":false})");
}

TEST(Batch, NestedBatchesAndPanelOnlyCommandsAreNotItems) {
  PluginHost host;
  // The nested batch gets a well-formed empty array, so its refusal can come only from the command
  // name.
  const json reply = host.Batch(json::array({Item("com.zavik.event.batchCall", {{"data", json::array()}}),
                                             Item("com.zavik.event.testTokens"),
                                             Item("com.zavik.event.listUndoPoints")}));
  EXPECT_EQ(reply["data"][0]["error"], "Unknown eventType: batchCall");
  EXPECT_EQ(reply["data"][1]["error"], "Unknown eventType: testTokens");
  EXPECT_EQ(reply["data"][2]["error"], "Unknown eventType: listUndoPoints");
}

TEST(Batch, SameRepliesOnThePanelRoad) {
  PluginHost host;
  const json payload = {{"data", json::array({Item("com.zavik.event.comment", {{"uid", "z"}})})}};
  EXPECT_EQ(host.PanelReply("batchCall", payload), host.ScriptReply("batchCall", payload));
}

// Items whose handler hands its reply over as a value print in the batch's
// text exactly as their own replies do, one by one, on an equal document.
TEST(Batch, ItemRepliesPrintAsTheCommandsOwnReplies) {
  struct Case {
    const char* command;
    json data;
    const char* failure = nullptr;  // the item's error when its handler throws
  };
  // The cases run in this order on one document, so art changed by one case is what the next one
  // meets. Both hosts must see the same sequence for their texts to agree.
  const Case cases[] = {
      {"barcode", {{"format", "QR Code"}, {"ecLevel", "H"}, {"data", "ITEM-0001"}, {"uid", "q"}}},
      {"comment", {{"uid", "c"}}},
      {"barcode", {{"format", "Code 128"}, {"data", "HELLO"}, {"tagSearch", "t"}, {"rotation", 12.5},
                   {"parts", {{"Text", {{"name", "Caption"}}}, {"Symbol", {{"name", "Bars"}, {"tags", {"x"}}}}}}}},
      {"barcode", {{"format", "EAN-13"}, {"data", "12AB"}}},
      {"barcode", {{"format", "QR Code"}, {"data", "HELLO"}, {"dryRun", true}, {"x", 1e300}}},
      {"barcode", {{"data", "A"}, {"uid", 5}}, "Invalid payload: \"uid\" must be a string"},
      {"barcode", {{"format", "DX Film Edge"}, {"data", "77-2"}}},
  };
  // Both hosts get the same art: "t" is on both rectangles, so a search for it matches two
  // objects, while "u" is on the second alone.
  const auto makeDocument = [](PluginHost& host) {
    DocumentBuilder doc(host.App());
    doc.Tag(doc.AddRect(doc.FirstLayer(), {0, 100, 100, 0}, "first"), "t");
    AIArtHandle second = doc.AddRect(doc.FirstLayer(), {200, 100, 400, 0}, "second");
    doc.Tag(second, "t").Tag(second, "u");
  };
  json items = json::array();
  // The expected reply is joined as text, because parsing it would hide differences in key order
  // and number format. "data" and "error" stand before "eventType", as the keys print in
  // alphabetical order.
  std::string expected = R"({"data":[)";
  {
    // One loaded plug-in at a time: this host goes before the batch's.
    PluginHost oneByOne;
    makeDocument(oneByOne);
    for (const Case& c : cases) {
      const std::string eventType = std::string("com.zavik.event.") + c.command;
      items.push_back(Item(eventType, c.data));
      // The item is already pushed, so a size above 1 puts a comma before each entry but the
      // first.
      if (items.size() > 1) expected += ",";
      if (c.failure != nullptr) {
        // A throwing case isn't run on the single host; its entry is composed from the message.
        // dump() adds the outer quotes and escapes the ones around uid.
        expected += std::string(R"({"error":)") + json(c.failure).dump() + R"(,"eventType":")" + eventType + R"("})";
      } else {
        expected += R"({"data":)" + oneByOne.ScriptText(c.command, c.data.dump()) + R"(,"eventType":")" +
                    eventType + R"("})";
      }
    }
  }
  // The case with the numeric uid is enough to make errorsPresent true.
  expected += R"(],"errorsPresent":true,"eventType":"batchCall","warningsPresent":false})";
  PluginHost batchHost;
  makeDocument(batchHost);
  EXPECT_EQ(batchHost.ScriptText("batchCall", json{{"data", items}}.dump()), expected);
}
