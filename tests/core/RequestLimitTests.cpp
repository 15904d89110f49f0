// The limits that keep one request from taking the host down: past each,
// the command answers its error, the document is as it was, and the host
// answers the next request.
#include <gtest/gtest.h>

#include <string>

#include "DocumentBuilder.h"
#include "PluginHost.h"

namespace {

using json = nlohmann::json;
using testing_support::DocumentBuilder;
using testing_support::PluginHost;

// `levels` arrays one inside the other, around a number.
std::string NestedArrays(size_t levels) { return std::string(levels, '[') + "1" + std::string(levels, ']'); }

// Each test gets a fresh host and document. The row group holds the red rectangle and an inner
// group with one more rectangle, dot. Two art therefore carry the tag red, and row with its
// contents counts as 4 art.
class RequestLimits : public ::testing::Test {
 protected:
  void SetUp() override {
    row = doc.AddGroup(doc.FirstLayer(), "row");
    doc.Tag(row, "row");
    red = doc.AddRect(row, {0, 10, 10, 0}, "red");
    doc.Tag(red, "red");
    AIArtHandle inner = doc.AddGroup(row, "inner");
    doc.Tag(doc.AddRect(inner, {20, 10, 30, 0}, "dot"), "red");
  }

  // The document is as it was and the host answers another request.
  void ExpectUnchangedAndAlive(const json& before) {
    // The caller must take the dump before its request, or a change made by that request would go
    // unseen.
    EXPECT_EQ(doc.Dump(), before);
    const json reply = host.ScriptReply("getByTags", {{"tagSearch", "red"}});
    EXPECT_EQ(reply.value("eventType", ""), "getByTags") << reply;
    EXPECT_FALSE(reply.contains("error")) << reply;
  }

  PluginHost host;
  // Built from the host, so it has to stay declared after it: members are constructed in
  // declaration order.
  DocumentBuilder doc{host.App()};
  AIArtHandle row = nullptr;
  AIArtHandle red = nullptr;
};

TEST_F(RequestLimits, DeepPayloadsAreRefusedOnEveryRoad) {
  const json before = doc.Dump();
  // Far beyond the limit of 512, and deep enough that reading it by plain recursion could exhaust
  // the stack.
  const std::string deep = NestedArrays(125000);
  struct Row {
    const char* command;
    std::string payload;
  };
  // The deep value sits in a different field for each command, once inside a batch item. The
  // refusal must be the same in all of them, so it can't depend on whether a command reads that
  // field.
  const Row rows[] = {
      {"editLayer", R"({"mode":"add","name":)" + deep + "}"},
      {"editArtboards", R"({"mode":"add","x":)" + deep + "}"},
      {"setTags", R"({"tagSearch":"red","tags":)" + deep + "}"},
      {"removeTags", R"({"tagSearch":"red","tags":)" + deep + "}"},
      {"z-order", R"({"tagSearch":"red","tags":)" + deep + "}"},
      {"validateTagSearches", R"({"tagSearches":)" + deep + "}"},
      {"batchCall", R"({"data":[{"eventType":"com.zavik.event.setTags","data":{"tags":)" + deep + "}}]}"},
  };
  const std::string refusal = "Invalid payload: nested deeper than 512 levels";
  // This row is a table entry and hides the fixture's group handle of the same name inside the
  // loop.
  for (const Row& row : rows) {
    const json script = json::parse(host.ScriptText(row.command, row.payload));
    // A reply without an error key yields an empty string here, so an accepted payload fails the
    // comparison.
    EXPECT_EQ(script.value("error", ""), refusal) << row.command;
    const json panel = json::parse(host.Panel().SendForReply(row.command, row.payload));
    EXPECT_EQ(panel.value("error", ""), refusal) << row.command;
  }
  ExpectUnchangedAndAlive(before);
}

TEST_F(RequestLimits, NestingUpToTheLimitIsRead) {
  // The payload's own object is the first level.
  const json reply = json::parse(
      host.ScriptText("setTags", R"({"tagSearch":"red","tags":["ok"],"x":)" + NestedArrays(511) + "}"));
  // The text is cut to 200 characters to keep a failure message readable if the nested value is
  // echoed.
  EXPECT_FALSE(reply.contains("error")) << reply.dump().substr(0, 200);
  // Two hits show that the command really ran at 512 levels (1 + 511) and tagged both red art.
  EXPECT_EQ(json::parse(host.ScriptText("getByTags", R"({"tagSearch":"ok"})"))["uuid"].size(), 2u);
}

TEST_F(RequestLimits, AnOversizedPayloadIsRefused) {
  const json before = doc.Dump();
  std::string payload = R"({"uid":"big","tagSearch":"red","tags":["x"],"pad":")";
  // The padding alone is 64 MiB, or 67108864 bytes, so the few characters around it put the
  // payload just over the limit.
  payload.append((size_t{64} << 20), 'a');
  payload += "\"}";
  const json reply = json::parse(host.ScriptText("setTags", payload));
  EXPECT_EQ(reply.value("error", ""), "Invalid payload: larger than 64 MiB");
  // The command name is still reported although the payload was refused.
  EXPECT_EQ(reply.value("eventType", ""), "setTags");
  ExpectUnchangedAndAlive(before);
}

TEST_F(RequestLimits, ABatchOfTooManyItemsRunsNone) {
  const json before = doc.Dump();
  const std::string item = R"({"eventType":"com.zavik.event.setTags","data":{"tagSearch":"red","tags":["b"]}})";
  std::string payload = R"({"data":[)" + item;
  // Counting starts at 1 because the first item is already in the text, which makes 100001 items,
  // one more than allowed.
  for (int i = 1; i < 100001; ++i) payload += "," + item;
  payload += "]}";
  const json refused = json::parse(host.ScriptText("batchCall", payload));
  EXPECT_EQ(refused.value("error", ""), "Too many batch items: more than 100000");
  // No item left a reply, and the unchanged document below shows that none ran before the count
  // was refused.
  EXPECT_TRUE(refused["data"].empty());
  ExpectUnchangedAndAlive(before);
}

TEST_F(RequestLimits, CopiesPastTheNewArtBudgetAreRefused) {
  const json before = doc.Dump();
  for (const char* command : {"duplicate", "z-order"}) {
    // Two art match, so this asks for 2 * 2147483647 = 4294967294 copies, which no longer fits an
    // int32. The count must be refused without wrapping around.
    const json reply = host.ScriptReply(command, {{"tagSearch", "red"}, {"numberOfCopies", 2147483647}});
    EXPECT_EQ(reply.value("error", ""), "Too many copies: more than 100000 new art") << command;
    // The row group counts with its contents: 4 art a copy.
    const json grouped = host.ScriptReply(command, {{"tagSearch", "row"}, {"numberOfCopies", 25001}});
    // 25001 copies of 4 art make 100004. At 25000 the total would be exactly 100000, so counting
    // only the group itself would let this through.
    EXPECT_EQ(grouped.value("error", ""), "Too many copies: more than 100000 new art") << command;
  }
  ExpectUnchangedAndAlive(before);
  const json within = host.ScriptReply("duplicate", {{"tagSearch", "row"}, {"numberOfCopies", 3}});
  EXPECT_FALSE(within.contains("error")) << within;
  // The first layer now holds the original row and its 3 copies; this request needs 12 new art.
  EXPECT_EQ(doc.Doc().root->children.front()->children.size(), 4u);
}

// Moving art into its own contents would take the copy away with the
// source: such a target is skipped with a warning and the art stays.
TEST_F(RequestLimits, ZOrderIntoItsOwnContentsKeepsTheArt) {
  const json before = doc.Dump();
  // The three ways into the source: targets inside it, the source as its own target, and an inside
  // location with no target search.
  const json payloads[] = {
      {{"tagSearch", "row"}, {"targetTagSearch", "red"}},
      {{"tagSearch", "row"}, {"targetTagSearch", "row"}, {"location", "insideOnTop"}},
      {{"tagSearch", "row"}, {"location", "insideOnBottom"}},
  };
  for (const json& payload : payloads) {
    const json reply = host.ScriptReply("z-order", payload);
    // A skipped target is a warning, not an error, and the dump after the loop proves that nothing
    // was moved.
    EXPECT_EQ(reply.value("warning", ""), "Target artwork inside the source artwork was skipped") << payload;
    EXPECT_FALSE(reply.contains("error")) << reply;
  }
  ExpectUnchangedAndAlive(before);
}

TEST_F(RequestLimits, ACounterPaddingAboveTheLimitIsRefused) {
  const json refused = host.ScriptReply("counters", {{"method", "add"}, {"name", "wide"}, {"padding", 2147483647}});
  EXPECT_EQ(refused.value("error", ""), "Can't add a counter");
  const json accepted = host.ScriptReply("counters", {{"method", "add"}, {"name", "wide"}, {"padding", 255}});
  EXPECT_FALSE(accepted.contains("error")) << accepted;
  // The limit also holds for changes to an existing counter: 255 was accepted above, and 256 is
  // the first value refused.
  const json changed =
      host.ScriptReply("counters", {{"method", "setProperties"}, {"counter", "wide"}, {"padding", 256}});
  EXPECT_EQ(changed.value("error", ""), "Can't set counter properties");
  const json read = host.ScriptReply("counters", {{"method", "getProperties"}, {"counters", {"wide"}}});
  // The refused change must leave the earlier padding in place rather than cut it to the limit.
  EXPECT_EQ(read["counters"].at(0).value("padding", 0), 255) << read;
}

}  // namespace
