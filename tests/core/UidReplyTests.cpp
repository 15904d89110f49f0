// A request's "uid" comes back in an "Invalid payload" reply whenever it
// could be read, on the panel and script roads, whatever the command.
#include <gtest/gtest.h>

#include "CommandNames.h"
#include "DocumentBuilder.h"
#include "PluginHost.h"

using testing_support::DocumentBuilder;
using testing_support::json;
using testing_support::PluginHost;

namespace {

// Keys most commands read, each of a type none of them takes.
const char* const kWrongTypes[] = {
    R"({"uid":"u","tagSearch":5})",     R"({"uid":"u","tags":5})",          R"({"uid":"u","mode":5})",
    R"({"uid":"u","filePath":5})",      R"({"uid":"u","seriesTag":5})",     R"({"uid":"u","name":5})",
    R"({"uid":"u","targetTagSearch":5})", R"({"uid":"u","data":5})",       R"({"uid":"u","method":5})",
};

bool InvalidPayload(const json& reply) {
  return reply.is_object() && reply.contains("error") && reply["error"].is_string() &&
         reply["error"].get<std::string>().rfind("Invalid payload", 0) == 0;
}

TEST(UidReply, EveryInvalidPayloadReplyKeepsTheUid) {
  PluginHost host;
  DocumentBuilder doc(host.App());
  doc.Tag(doc.AddRect(doc.FirstLayer(), {0, 10, 10, 0}), "a");
  std::vector<std::string> scripted = kScriptTable;
  scripted.insert(scripted.end(), kScriptExtras.begin(), kScriptExtras.end());
  for (const char* payload : kWrongTypes) {
    for (const std::string& command : kPanelEvents) {
      const auto events = host.Send(command, payload);
      // Panel-only lists answer XML-framed text, not JSON.
      const json reply = events.empty() ? json() : json::parse(events.front().data, nullptr, false);
      if (InvalidPayload(reply)) EXPECT_EQ(reply.value("uid", ""), "u") << "panel " << command << " " << payload;
    }
    for (const std::string& command : scripted) {
      const json reply = json::parse(host.ScriptText(command, payload), nullptr, false);
      if (InvalidPayload(reply)) EXPECT_EQ(reply.value("uid", ""), "u") << "script " << command << " " << payload;
    }
  }
}

TEST(UidReply, PlaceKeepsItWhenItsSearchIsNoText) {
  PluginHost host;
  DocumentBuilder doc(host.App());
  const json expected = {{"eventType", "place"}, {"uid", "u"}, {"error", "Invalid payload: \"tagSearch\" must be a string"}};
  EXPECT_EQ(host.PanelReply("place", {{"tagSearch", 5}, {"uid", "u"}}), expected);
  EXPECT_EQ(json::parse(host.ScriptText("place", R"({"tagSearch":5,"uid":"u"})")), expected);
}

}  // namespace
