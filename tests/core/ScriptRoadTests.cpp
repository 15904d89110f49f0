// Script messages: the command table, the commands next to it, the
// unknown-command reply and the context steps.
#include <gtest/gtest.h>

#include "CommandNames.h"
#include "PluginHost.h"

using testing_support::json;
using testing_support::PluginHost;

namespace {

using Journal = std::vector<std::string>;

// The reply text is dropped on purpose; only the host calls of this one command are returned, as a
// copy.
Journal ScriptJournal(PluginHost& host, const std::string& command, const std::string& payload = "{}") {
  host.App().ClearJournal();
  host.ScriptText(command, payload);
  return host.App().Journal();
}

}  // namespace

TEST(ScriptRoad, ReachesAllSeventyTwoCommands) {
  PluginHost host;
  // A copy, so that appending the extras leaves the shared table as it is.
  std::vector<std::string> commands = kScriptTable;
  commands.insert(commands.end(), kScriptExtras.begin(), kScriptExtras.end());
  // Adding or removing a command in either list has to be matched by this number.
  ASSERT_EQ(commands.size(), 72u);
  for (const std::string& command : commands) {
    // An empty object may well earn an error for a missing field. Only the unknown-event text
    // counts as not reached. One host runs them all, so later commands see the state left by
    // earlier ones.
    const std::string reply = host.ScriptText(command, "{}");
    EXPECT_EQ(reply.find("Unknown event type"), std::string::npos) << command << ": " << reply;
  }
}

TEST(ScriptRoad, PanelOnlyAndUnknownCommandsAnswerUnknownEventType) {
  PluginHost host;
  // The first five names are commands that panels can send; foo is known on neither road. Both
  // kinds must answer alike, with no eventType key.
  for (const char* command : {"panelready", "testTokens", "applyPaint", "getSymbolList", "getArtStyleList", "foo"}) {
    const json expected = {{"error", std::string("Unknown event type: ") + command}};
    EXPECT_EQ(host.ScriptText(command), expected.dump());
  }
}

TEST(ScriptRoad, EmptyInputRunsWithAnEmptyObject) {
  PluginHost host;
  // No text at all is read as {} and not as malformed JSON.
  EXPECT_EQ(host.ScriptText("comment", ""), R"({"eventType":"comment"})");
  EXPECT_EQ(host.ScriptText("version", R"({"uid":"7"})").find(R"("uid":"7")") != std::string::npos, true);
}

TEST(ScriptRoad, FlagCommandsWriteAnEmptyOutput) {
  PluginHost host;
  EXPECT_EQ(host.ScriptText("tagNotifyOff"), "");
  // The reply says nothing, so the notifier is used to show that the switch took effect.
  host.App().Notify("AI Art Selection Changed Notifier");
  EXPECT_TRUE(host.Panel().Take().empty());
  EXPECT_EQ(host.ScriptText("tagNotifyOn"), "");
  host.App().Notify("AI Art Selection Changed Notifier");
  EXPECT_EQ(host.Panel().Take().size(), 1u);
}

TEST(ScriptRoad, UndoStepsFollowTheTable) {
  PluginHost host;
  const Journal common = {"PushAppContext", "SetUndoKind 0", "PopAppContext"};
  const Journal noUndo = {"PushAppContext", "PopAppContext"};
  EXPECT_EQ(ScriptJournal(host, "version"), common);
  for (const char* command : {"getAllTags", "getByTags", "getTags", "tagNotify", "validateTagSearches"}) {
    EXPECT_EQ(ScriptJournal(host, command), noUndo) << command;
  }
  EXPECT_TRUE(ScriptJournal(host, "comment").empty());
  EXPECT_EQ(ScriptJournal(host, "duplicate"), common);
  EXPECT_EQ(ScriptJournal(host, "z-order"), common);

  // A batch sets the kind once, for all of its items.
  const std::string batch =
      R"({"data":[{"eventType":"com.zavik.event.version","data":{}},{"eventType":"com.zavik.event.comment","data":{}}]})";
  // Alone, version journals three steps and comment none, yet the two together give the steps of
  // one command.
  EXPECT_EQ(ScriptJournal(host, "batchCall", batch), common);

  EXPECT_EQ(ScriptJournal(host, "startContext"), common);
  EXPECT_EQ(ScriptJournal(host, "version"), (Journal{"PushAppContext", "SetUndoKind 2", "PopAppContext"}));
  // The export closes the context before its own undo step, hence kind 0. A new startContext is
  // then needed to test undoChanges.
  EXPECT_EQ(ScriptJournal(host, "exportFile"), common);
  EXPECT_EQ(ScriptJournal(host, "startContext"), common);
  EXPECT_EQ(ScriptJournal(host, "undoChanges"), noUndo);
  EXPECT_EQ(ScriptJournal(host, "version"), common);
}

TEST(ScriptRoad, MalformedPayloadAnswersAnErrorAndReturnsZero) {
  PluginHost host;
  // Sent directly because the returned code is checked as well as the reply text.
  const hostapp::ScriptResult result = host.App().SendScriptMessage(host.Plugin(), "version", "{nope");
  // Bad input is reported inside the reply; the message call itself succeeds.
  EXPECT_EQ(result.error, kNoErr);
  EXPECT_EQ(result.reply, R"({"error":"Invalid payload: not JSON","eventType":"version"})");
  // Here the JSON parses and uid is readable, so it is echoed although another field has the wrong
  // type.
  EXPECT_EQ(host.ScriptText("counters", R"({"uid":"a","method":5})"),
            R"({"error":"Invalid payload: \"method\" must be a string","eventType":"counters","uid":"a"})");
}

TEST(ScriptRoad, OtherCallersAreNotScriptMessages) {
  PluginHost host;
  // The test creates both strings and disposes of them itself, after the output has been read.
  AIScriptMessage message;
  message.inParam = host.App().NewString("{}");
  message.outParam = host.App().NewString("");
  // The selector is a known command, so the refusal can only come from the caller name.
  EXPECT_NE(host.App().SendMessage(host.Plugin(), "Some Other Caller", "version", &message.d), kNoErr);
  // The output string must stay untouched when the message is refused.
  EXPECT_EQ(host.App().StringBytes(message.outParam), "");
  host.App().Strings().Dispose(message.inParam);
  host.App().Strings().Dispose(message.outParam);
}
