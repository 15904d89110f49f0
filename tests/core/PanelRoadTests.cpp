// Panel events: reply events, undo context kinds, application context and
// the special roads.
#include <gtest/gtest.h>

#include "PluginHost.h"
#include "suites/UserInterfaceThemeSuite.h"

using testing_support::json;
using testing_support::PluginHost;

namespace {

using Journal = std::vector<std::string>;
// Journals are compared whole, so one extra, missing or reordered host call fails a test, not just
// a wrong undo kind.
const Journal kCommonRoad = {"PushAppContext", "SetUndoKind 0", "PopAppContext"};
// The application context is still pushed and popped here; only the undo step is left out.
const Journal kNoUndoRoad = {"PushAppContext", "PopAppContext"};

// Clearing first limits the result to the host calls of this one command. The journal is returned
// as a copy, so later commands don't change a result already taken.
Journal JournalOf(PluginHost& host, const std::string& command, const std::string& data = "{}") {
  host.App().ClearJournal();
  host.Send(command, data);
  return host.App().Journal();
}

}  // namespace

TEST(PanelRoad, ReplyGoesBackToTheSenderAsResultEvent) {
  PluginHost host;
  // The uid is chosen by the sender and must come back unchanged, which lets a panel match a reply
  // to its request.
  const auto events = host.Send("version", R"({"uid":"u-1"})");
  ASSERT_EQ(events.size(), 1u);
  const plugplug::EventRecord& reply = events[0];
  EXPECT_EQ(reply.type, "com.zavik.event.result");
  EXPECT_EQ(reply.scope, 1);
  EXPECT_EQ(reply.appId, "ILST");
  EXPECT_EQ(reply.extensionId, "com.zavik.panel");
  const json data = json::parse(reply.data);
  EXPECT_EQ(data["eventType"], "version");
  EXPECT_EQ(data["uid"], "u-1");
  EXPECT_EQ(data["version"], "2.0.0.5786");
  EXPECT_EQ(data["SDK"], "28.1");
  EXPECT_EQ(data["filename"], "com.zavik.aip");
  // Compact dump with sorted keys.
  EXPECT_EQ(reply.data, data.dump());  // compact, keys sorted
}

TEST(PanelRoad, OnlyThePluginsOwnPanelsAreServed) {
  PluginHost host;
  // A second panel with its own id sends here, so the reply's extensionId must follow the sender
  // and not a fixed panel.
  hostapp::PanelStandIn utils("com.zavik.TeskUtils");
  const auto events = utils.Send("comment", R"({"uid":"9"})");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].extensionId, "com.zavik.TeskUtils");
  EXPECT_EQ(events[0].data, R"({"eventType":"comment","uid":"9"})");

  hostapp::PanelStandIn stranger("com.example.other");
  // Cleared after both panels exist, so the final check covers only what the stranger sends. A
  // served version command would give one event and three journal entries; an empty journal shows
  // it was dropped before the context was pushed.
  host.App().ClearJournal();
  EXPECT_TRUE(stranger.Send("version", "{}").empty());
  EXPECT_TRUE(stranger.Send("tagNotifyOff", "{}").empty());
  EXPECT_TRUE(host.App().Journal().empty());
}

TEST(PanelRoad, UndoKindAndApplicationContextPerCommand) {
  PluginHost host;
  EXPECT_EQ(JournalOf(host, "version"), kCommonRoad);
  EXPECT_EQ(JournalOf(host, "testTokens"), kCommonRoad);
  EXPECT_EQ(JournalOf(host, "duplicate"), kCommonRoad);
  EXPECT_EQ(JournalOf(host, "z-order"), kCommonRoad);
  for (const char* command : {"getTags", "tagNotify", "getAllTags", "getByTags", "validateTagSearches",
                              "panelready", "applyPaint", "getSymbolList", "getArtStyleList"}) {
    EXPECT_EQ(JournalOf(host, command), kNoUndoRoad) << command;
  }
  // These three must leave the journal fully empty: they run without the application context as
  // well as without an undo step.
  for (const char* command : {"comment", "tagNotifyOn", "tagNotifyOff"}) {
    EXPECT_TRUE(JournalOf(host, command).empty()) << command;
  }
}

TEST(PanelRoad, StartContextJoinsLaterCommandsUntilUndoChangesOrExport) {
  PluginHost host;
  EXPECT_EQ(JournalOf(host, "startContext"), kCommonRoad);  // sets kind 0 itself
  // The joined state shows as kind 2 in place of kind 0; the push and pop around it stay the same.
  EXPECT_EQ(JournalOf(host, "version"), (Journal{"PushAppContext", "SetUndoKind 2", "PopAppContext"}));
  // undoChanges sets no undo kind itself but ends the joined state, so the next version is back at
  // kind 0.
  EXPECT_EQ(JournalOf(host, "undoChanges"), kNoUndoRoad);
  EXPECT_EQ(JournalOf(host, "version"), kCommonRoad);

  // Needed again because undoChanges has just ended the first context.
  host.Send("startContext");
  // Kind 0 rather than 2 shows that the context ends before the export picks its own undo step.
  // The version after it confirms that the state stays ended.
  EXPECT_EQ(JournalOf(host, "exportFile"), kCommonRoad);  // ends the context first
  EXPECT_EQ(JournalOf(host, "version"), kCommonRoad);
}

TEST(PanelRoad, PanelReadyAnswersWithTheStartupEventOnly) {
  PluginHost host;
  // The text is not JSON, which version would answer with an error reply. Here the startup event
  // must come back regardless of the payload.
  const auto events = host.Send("panelready", "anything at all");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, "com.zavik.event.startup_callback");
  EXPECT_EQ(events[0].scope, 1);
  EXPECT_EQ(events[0].appId, "ILST");
  // Without an extension id the event is not addressed to a single panel, unlike a command reply.
  EXPECT_FALSE(events[0].extensionId.has_value());
  EXPECT_EQ(events[0].data, "<payload><pluginInfo>TeskUtils Plugin v.0.0.1</pluginInfo></payload>");
}

TEST(PanelRoad, TagNotificationSwitchesSendNothing) {
  PluginHost host;
  // The same notifier is fired after each switch, so the only difference between silence and one
  // event is the switch itself.
  EXPECT_TRUE(host.Send("tagNotifyOff").empty());
  host.App().Notify("AI Art Selection Changed Notifier");
  EXPECT_TRUE(host.Panel().Take().empty());

  EXPECT_TRUE(host.Send("tagNotifyOn").empty());
  host.App().Notify("AI Art Selection Changed Notifier");
  const auto events = host.Panel().Take();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, "com.zavik.event.result");
  // This event answers no request: it has no uid, and its extension id holds the value that
  // replies carry as appId.
  EXPECT_EQ(events[0].extensionId, "ILST");
  EXPECT_FALSE(json::parse(events[0].data).contains("uid"));
}

TEST(PanelRoad, ThemeEventCarriesTheFiveColoursAsXml) {
  PluginHost host;
  auto& theme = host.App().UITheme();
  // Components are given as alpha, red, green, blue. Alpha is written as it is, while the others
  // are scaled by 255 and cut, not rounded: 0.5 gives 127.5 and prints 127, 0.25 gives 63.75 and
  // prints 63.
  theme.SetColor(kAIUIBackgroundColor, {1, 0.5, 0.25, 1});
  theme.SetColor(kAIUITextColor, {0.5, 1, 1, 1});
  theme.SetColor(kAIUIFocusColor, {1, 0, 0, 0});
  theme.SetColor(kAIUIInputTextColor, {1, 0.2, 0.2, 0.2});
  theme.SetColor(kAIUIInputBackgroundColor, {1, 0.9, 0.9, 0.9});
  host.App().Notify("AI UI Brightness Changed Notifier");
  const auto events = host.Panel().Take();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, "com.adobe.csxs.events.BrightnessChange");
  EXPECT_FALSE(events[0].extensionId.has_value());
  // The order of elements is fixed by the payload, not by the calls above: the input background
  // comes before the input text although it was set after it. The comparison is on exact text, so
  // spacing and number format count too.
  EXPECT_EQ(events[0].data,
            "<payload><theme>"
            "<backgroundColor><color><alpha>1</alpha><red>127</red><green>63</green><blue>255</blue></color>"
            "</backgroundColor>"
            "<textColor><color><alpha>0.5</alpha><red>255</red><green>255</green><blue>255</blue></color>"
            "</textColor>"
            "<focusColor><color><alpha>1</alpha><red>0</red><green>0</green><blue>0</blue></color></focusColor>"
            "<inputBackgroundColor><color><alpha>1</alpha><red>229</red><green>229</green><blue>229</blue>"
            "</color></inputBackgroundColor>"
            "<inputTextColor><color><alpha>1</alpha><red>51</red><green>51</green><blue>51</blue></color>"
            "</inputTextColor>"
            "</theme></payload>");
}

TEST(PanelRoad, FailingColourQueryLeavesOpaqueBlackAndIsReported) {
  PluginHost host;
  host.App().FaultInjection().Fail(kAIUIThemeSuite, "GetUIThemeColor");
  // The failure is returned to the notifying host, yet the event is still sent, so both the error
  // and the event are checked.
  EXPECT_EQ(host.App().Notify("AI UI Brightness Changed Notifier"), kInjectedFaultErr);
  const auto events = host.Panel().Take();
  ASSERT_EQ(events.size(), 1u);
  const std::string black = "<color><alpha>1</alpha><red>0</red><green>0</green><blue>0</blue></color>";
  // "<payload>" has 9 characters and "<theme>" has 7, so position 16 means the background colour
  // is the first element and holds the black fallback.
  EXPECT_EQ(events[0].data.find("<backgroundColor>" + black), 16u);
}

TEST(PanelRoad, SymbolListIsPercentEncodedForThePanelOnly) {
  PluginHost host;
  auto& document = host.App().Documents().New();
  document.AddSymbol("A b");
  // One name mixes the cases: the percent sign becomes %25 and the two UTF-8 bytes of é become
  // %c3%a9, while the comma, < and & pass through unchanged. Hex digits are lower case.
  document.AddSymbol("x%é,<&");
  document.AddSymbol("\xF0\x9F\x98\x80");  // U+1F600, a surrogate pair in UTF-16

  const auto events = host.Send("getSymbolList");
  ASSERT_EQ(events.size(), 1u);
  // The reply goes to this fixed panel although the command came from com.zavik.panel.
  EXPECT_EQ(events[0].extensionId, "com.zavik.TeskUtils");
  EXPECT_EQ(events[0].data, "<payload><result>A%20b,x%25%c3%a9,<&,%f0%9f%98%80</result></payload>");

  // The notifier sends the same list without percent encoding, so the two roads must not share one
  // encoded string.
  host.App().Notify("GetSymbolListNotifier");
  const auto notified = host.Panel().Take();
  ASSERT_EQ(notified.size(), 1u);
  EXPECT_EQ(notified[0].data, "<payload><result>A b,x%é,<&,\xF0\x9F\x98\x80</result></payload>");
}

TEST(PanelRoad, EmptyOrFailingSymbolList) {
  PluginHost host;
  host.App().Documents().New();
  // A document without symbols gives an empty result element, not an error and not a missing
  // event.
  EXPECT_EQ(host.Send("getSymbolList")[0].data, "<payload><result></result></payload>");
  host.App().Documents().Current()->AddSymbol("A");
  host.App().Documents().Current()->AddSymbol("B");
  // The fault hits the read of A only. That symbol is left out and the loop goes on, so B stands
  // alone with no leading comma.
  host.App().FaultInjection().Fail("AI Symbol Suite", "GetNthSymbolPattern", kInjectedFaultErr, 1);
  EXPECT_EQ(host.Send("getSymbolList")[0].data, "<payload><result>B</result></payload>");
}

TEST(PanelRoad, MalformedPayloadsAnswerAnErrorReply) {
  PluginHost host;
  EXPECT_EQ(host.Send("version", "not json")[0].data, R"({"error":"Invalid payload: not JSON","eventType":"version"})");
  // This payload does parse, but its uid has the wrong type, so the reply names the field and
  // carries no uid.
  EXPECT_EQ(host.Send("comment", R"({"uid":5})")[0].data,
            R"({"error":"Invalid payload: \"uid\" must be a string","eventType":"comment"})");
  EXPECT_EQ(host.Send("batchCall", "{")[0].data, R"({"error":"Invalid payload: not JSON","eventType":"batchCall"})");
  // The context is left again after a failing handler.
  EXPECT_EQ(JournalOf(host, "version", "[1,"), kCommonRoad);
}

TEST(PanelRoad, TheLastCommandBuiltAnswersOnThePanelRoad) {
  PluginHost host;
  // Comparing parsed JSON leaves key order out of this check. The searched tags are echoed beside
  // the error.
  EXPECT_EQ(host.PanelReply("setObjectAttributes"),
            json::parse(R"({"error":"No artwork found","eventType":"setObjectAttributes","tagSearch":""})"));
}

TEST(PanelRoad, ALongRunKeepsOnlyTheNewestOfTheHostsJournal) {
  // The journal of host calls is read back for the last commands; kept
  // whole it grew with every request of a long run.
  PluginHost host;
  const Journal one = JournalOf(host, "version");
  ASSERT_FALSE(one.empty());
  const size_t kept = 4096;
  // With 3 entries a request this is 8192 / 3 + 100 = 2830 requests, or 8490 entries. That is more
  // than twice the kept amount, so an untrimmed journal would fail the upper bound.
  const size_t requests = 2 * kept / one.size() + 100;
  for (size_t i = 0; i < requests; ++i) host.Send("version", "{}");
  const Journal& journal = host.App().Journal();
  EXPECT_LT(journal.size(), 2 * kept);
  EXPECT_GE(journal.size(), kept);
  // The tail must equal one full command, which shows that trimming drops entries from the front
  // and leaves the newest intact.
  EXPECT_EQ(Journal(journal.end() - static_cast<std::ptrdiff_t>(one.size()), journal.end()), one);
}
