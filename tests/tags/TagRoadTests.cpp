// The tag commands through the three roads (panel events, script messages,
// batches), their answers to bad payloads, and hostsim with a document file.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "HostsimRun.h"
#include "PluginHost.h"
#include "TagDocument.h"
#include "tags/TagStorage.h"

namespace {

using nlohmann::json;
using tagtest::Tags;

// Checks that a tag command answers and acts alike on each road it can come by, and that the
// separate hostsim program handles a document from disk. SetUp makes a group G holding A, and
// beside it B, the only selected art. ViaBatch wraps one command as a batch and takes its answer
// out again, so that it can be compared with the panel's. The last test uses no fixture: it runs
// hostsim on a file of requests and reads the printed replies and the saved document.
class TagRoadTest : public testing::Test {
 protected:
  void SetUp() override {
    hostapp::Art& g = doc.Group(doc.Layer(0), "G", {"g"});
    doc.Path(g, "A", {"a"});
    doc.Path(doc.Layer(0), "B", {"b"});
    doc.Select({"B"});
  }

  json ViaBatch(const std::string& command, const json& payload) {
    // An entry names its command by the full event type. In the reply the outer data lists the
    // entries, and the data within an entry is the command's own answer.
    const json reply = host.Batch(json::array({{{"eventType", "com.zavik.event." + command}, {"data", payload}}}));
    return reply["data"][0]["data"];
  }

  testing_support::PluginHost host;
  tagtest::TagDocument doc{host.App()};
};

TEST_F(TagRoadTest, ReadingCommandsAnswerAlikeOnEveryRoad) {
  // None of these changes the document, so one request can run three times and must answer the
  // same. tagNotify without a mode only asks for the state. Broken searches are included because
  // error answers must agree too.
  const std::pair<const char*, json> requests[] = {
      {"getTags", {{"uid", "1"}}},
      {"getAllTags", {{"contents", false}}},
      {"getByTags", {{"tagSearch", "a | b"}}},
      {"getByTags", {{"tagSearch", "("}}},
      {"validateTagSearches", {{"tagSearches", {"g > a", "g >"}}}},
      {"tagNotify", json::object()},
  };
  for (const auto& [command, payload] : requests) {
    const json panel = host.PanelReply(command, payload);
    EXPECT_EQ(host.ScriptReply(command, payload), panel) << command;
    EXPECT_EQ(ViaBatch(command, payload), panel) << command;
  }
}

TEST_F(TagRoadTest, WritingCommandsChangeTheDocumentOnEveryRoad) {
  // Each road adds a tag of its own, so the list below shows which writes arrived and in what
  // order.
  host.PanelReply("setTags", {{"tagSearch", "a"}, {"tags", {"panel"}}});
  host.ScriptReply("setTags", {{"tagSearch", "a"}, {"tags", {"script"}}});
  ViaBatch("setTags", {{"tagSearch", "a"}, {"tags", {"batch"}}});
  EXPECT_EQ(doc.TagValues("A"), (Tags{"a", "panel", "script", "batch"}));
  host.ScriptReply("removeTags", {{"tags", {"panel"}}});
  // B is the only selected art, so all empties B and leaves A as it is.
  ViaBatch("removeTagsSelected", {{"all", true}});
  EXPECT_EQ(doc.TagValues("A"), (Tags{"a", "script", "batch"}));
  EXPECT_TRUE(doc.TagValues("B").empty());
  host.ScriptReply("selectByTags", {{"tagSearch", "script"}});
  EXPECT_EQ(doc.SelectedLabels(), std::set<std::string>{"A"});
  ViaBatch("tagsToName", {{"tagSearch", "script"}});
  EXPECT_EQ(doc["A"].name, "a, script, batch");
  host.ScriptReply("nameToTags", {{"tagSearch", "script"}, {"replace", true}});
  // The name reads "a, script, batch", but tags taken from a name are stored in sorted order.
  EXPECT_EQ(doc.TagValues("A"), (Tags{"a", "batch", "script"}));
}

TEST_F(TagRoadTest, ABatchRunsItsTagCommandsInOrder) {
  const json reply = host.Batch(json::array({
      {{"eventType", "com.zavik.event.setTags"}, {"data", {{"tagSearch", "g"}, {"tags", {"fresh"}}}}},
      {{"eventType", "com.zavik.event.getByTags"}, {"data", {{"tagSearch", "fresh"}}}},
      {{"eventType", "com.zavik.event.selectByTags"}, {"data", {{"tagSearch", "nothing"}}}},
      {{"eventType", "com.zavik.event.testTokens"}, {"data", {{"tagSearch", "n"}}}},
  }));
  // The search finds the tag that the first entry wrote, so an entry sees the changes of those
  // before it.
  EXPECT_EQ(reply["data"][1]["data"]["uuid"], json({doc.Uuid("G")}));
  EXPECT_EQ(reply["data"][2]["data"]["warning"], "No artwork found");
  // An unknown command has its error on the entry itself, not inside the entry's data as the
  // warning above is. Each kind sets its own flag on the whole reply.
  EXPECT_EQ(reply["data"][3]["error"], "Unknown eventType: testTokens");
  EXPECT_EQ(reply["errorsPresent"], true);
  EXPECT_EQ(reply["warningsPresent"], true);
}

TEST_F(TagRoadTest, TestTokensIsAPanelCommandOnly) {
  EXPECT_EQ(host.PanelReply("testTokens", {{"tagSearch", "2n+1"}})["tagSearch"], "1 2 1");
  // The wording differs from the batch's "Unknown eventType", and the reply carries no eventType.
  EXPECT_EQ(host.ScriptReply("testTokens", {{"tagSearch", "2n+1"}}),
            json::parse(R"({"error":"Unknown event type: testTokens"})"));
}

TEST_F(TagRoadTest, BadPayloadsAreAnsweredAndChangeNothing) {
  struct BadCase {
    const char* command;
    std::string payload;
    const char* error;
  };
  const BadCase cases[] = {
      {"setTags", "{not json", "Invalid payload: not JSON"},
      {"setTags", R"({"tags":"a","uid":"u"})", "Invalid payload: \"tags\" must be an array"},
      {"setTags", R"({"tags":["a",1],"uid":"u"})", "Invalid payload: \"tags\" must be an array of strings"},
      {"setTags", R"({"tagSearch":5,"tags":["x"]})", "Invalid payload: \"tagSearch\" must be a string"},
      {"getTags", R"({"mixed":"yes"})", "Invalid payload: \"mixed\" must be a boolean"},
      {"getByTags", R"({"tagSearch":["a"]})", "Invalid payload: \"tagSearch\" must be a string"},
      {"selectByTags", R"({"tagSearch":"a","add":1})", "Invalid payload: \"add\" must be a boolean"},
      {"removeTags", R"({"all":"true"})", "Invalid payload: \"all\" must be a boolean"},
      {"removeTagsSelected", R"({"tags":{}})", "Invalid payload: \"tags\" must be an array"},
      {"tagsToName", R"({"selected":null})", "Invalid payload: \"selected\" must be a boolean"},
      {"nameToTags", R"({"replace":0})", "Invalid payload: \"replace\" must be a boolean"},
      {"validateTagSearches", R"({"tagSearches":[true]})",
       "Invalid payload: \"tagSearches\" must be an array of strings"},
      {"testTokens", R"({"tagSearch":2})", "Invalid payload: \"tagSearch\" must be a string"},
      {"getAllTags", R"({"uid":3})", "Invalid payload: \"uid\" must be a string"},
  };
  for (const BadCase& c : cases) {
    // The payload goes out as raw text, because PanelReply takes a JSON value and couldn't send
    // "{not json".
    const json reply = json::parse(host.Panel().SendForReply(c.command, c.payload));
    EXPECT_EQ(reply["eventType"], c.command) << c.payload;
    EXPECT_EQ(reply["error"], c.error) << c.payload;
    // The uid is echoed when the payload parses and the uid is a string, even if another field is
    // refused.
    if (c.payload.find("\"uid\":\"u\"") != std::string::npos) {
      EXPECT_EQ(reply["uid"], "u");
    }
    // A script would get the unknown-type error for testTokens before its payload mattered.
    if (std::string(c.command) != "testTokens") {
      EXPECT_EQ(json::parse(host.ScriptText(c.command, c.payload))["error"], c.error) << c.payload;
    }
  }
  // B is selected, so a request carried out in part would show here: ["a", 1] must not leave "a"
  // behind.
  EXPECT_EQ(doc.TagValues("B"), Tags{"b"});
  EXPECT_EQ(doc.SelectedLabels(), std::set<std::string>{"B"});
}

testing_support::HostsimRun Hostsim(const std::string& arguments) {
  return testing_support::RunHostsim(HOSTSIM_PATH, arguments);
}

// Every tag value of the art named `name` in a native document file.
Tags SavedTagsOf(const json& node, const std::string& name) {
  // The type is tested first because value throws on anything but an object.
  if (node.is_object() && node.value("name", "") == name && node.contains("tags")) {
    Tags values;
    for (const json& tag : node["tags"]) {
      if (IsTagName(tag.value("name", ""))) values.push_back(tag.value("value", ""));
    }
    return values;
  }
  if (node.is_object() || node.is_array()) {
    // Iterating a JSON object gives its values, so the search goes down through any layout, depth
    // first. Art of the right name without program tags gives an empty list and the search goes
    // on, so an empty answer can mean no such art or no tags.
    for (const json& child : node) {
      Tags found = SavedTagsOf(child, name);
      if (!found.empty()) return found;
    }
  }
  return {};
}

TEST(TagHostsim, OpensTagsFindsAndSavesADocument) {
  // The process id keeps test runs that go on at the same time out of each other's folder.
  const auto folder = std::filesystem::temp_directory_path() / ("tag-hostsim-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto requests = folder / "requests.jsonl";
  const auto saved = folder / "saved.ai";
  // The stream is a temporary that closes at the end of this statement, so the requests are on
  // disk before hostsim starts. The third request relies on the first, as it searches for the
  // "tagged_row" that one writes.
  std::ofstream(requests) << R"({"event":"setTags","data":{"tagSearch":"row","tags":["Tagged Row"]}})" << "\n"
                          << R"({"event":"getByTags","data":{"tagSearch":"red"}})" << "\n"
                          << R"({"event":"getByTags","data":{"tagSearch":":children(tagged_row) & !red"}})" << "\n";
  const testing_support::HostsimRun run = Hostsim("--open " + std::string(TAG_FIXTURES) + "/tagged-shapes.json --run " +
                                 requests.string() + " --save " + saved.string());
  ASSERT_EQ(run.exitCode, 0) << run.out;
  std::istringstream lines(run.out);
  std::vector<json> replies;
  for (std::string line; std::getline(lines, line);) {
    // A line that isn't JSON makes parse throw, which fails the test.
    if (!line.empty()) replies.push_back(json::parse(line));
  }
  // Guards the indexes below; further output lines are allowed.
  ASSERT_GE(replies.size(), 3u) << run.out;
  EXPECT_EQ(replies[0]["tags"], json({"Tagged Row"}));
  EXPECT_EQ(replies[1]["uuid"].size(), 2u);
  EXPECT_EQ(replies[2]["uuid"].size(), 1u);

  std::ifstream file(saved);
  ASSERT_TRUE(file.good());
  const json document = json::parse(file);
  EXPECT_EQ(SavedTagsOf(document, "row"), (Tags{"row", "tagged_row"}));
  // The art named "blue" carries the tag "red": SavedTagsOf goes by name, the searches above by
  // tag.
  EXPECT_EQ(SavedTagsOf(document, "blue"), Tags{"red"});
  std::filesystem::remove_all(folder);
}

}  // namespace
