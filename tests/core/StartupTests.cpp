// Start-up, shutdown and reload of the plug-in through the host's loader.
#include <gtest/gtest.h>

#include <cstdlib>

#include "CommandNames.h"
#include "PluginHost.h"
#include "suites/CSXSExtensionSuite.h"
#include "suites/NotifierSuite.h"
#include "suites/UndoSuite.h"

using testing_support::PluginHost;
using testing_support::json;

namespace {

// Types in order of registration, so a comparison with kAllNotifiers checks the order as well as
// the presence.
std::vector<std::string> NotifierTypes(hostapp::Application& app) {
  std::vector<std::string> types;
  for (const auto& notifier : app.Notifiers()) types.push_back(notifier->type);
  return types;
}

// Listener type names in the order of kPanelEvents. The tests compare this list exactly with the
// bus, so reordering kPanelEvents changes what a start-up broken off halfway is expected to leave
// behind.
std::vector<std::string> PanelEventTypes() {
  std::vector<std::string> types;
  for (const std::string& command : kPanelEvents) types.push_back("com.zavik.event." + command);
  return types;
}

// Order of registration, the kit's own one included. A start-up that breaks off is compared with a
// prefix of this list, so a new notifier has to be put in at its real position.
const std::vector<std::string> kAllNotifiers = {
    "AI Application Started Notifier",   "AI UI Brightness Changed Notifier",
    "AI CSXS PlugPlug Setup Complete",   "AI Application Shutdown Notifier",
    "GetSymbolListNotifier",             "AI Art Selection Changed Notifier"};

}  // namespace

TEST(Startup, RegistersFiveNotifiersInOrderAndEveryPanelEvent) {
  PluginHost host;
  EXPECT_EQ(NotifierTypes(host.App()), kAllNotifiers);
  std::vector<std::string> names;
  for (const auto& notifier : host.App().Notifiers()) names.push_back(notifier->name);
  EXPECT_EQ(names[2], "Register Event Notify");
  EXPECT_EQ(names[1], "TeskUtilsPlugin");
  EXPECT_EQ(plugplug::EventBus::Instance().ListenerTypes(), PanelEventTypes());
}

// The first three registrations pass and the next one returns the injected error, which Startup
// hands on. What was registered before stays, hence the prefix of three.
TEST(Startup, FailingNotifierStopsStartupAtThatNotifier) {
  PluginHost host(PluginHost::Start::LoadOnly);
  // The kit's own registration and two of the plug-in's go through.
  host.App().FaultInjection().Fail(kAINotifierSuite, "AddNotifier", kInjectedFaultErr, 1, 3);
  EXPECT_EQ(host.Startup(), kInjectedFaultErr);
  EXPECT_EQ(NotifierTypes(host.App()), std::vector<std::string>(kAllNotifiers.begin(), kAllNotifiers.begin() + 3));
  // A plug-in whose start-up failed is not told that the panel library is ready.
  EXPECT_TRUE(plugplug::EventBus::Instance().ListenerTypes().empty());
}

// The suite is withdrawn between load and start-up, which is why the host is built with LoadOnly.
// The error comes back with no notifier left in the host.
TEST(Startup, MissingSuiteFailsStartup) {
  PluginHost host(PluginHost::Start::LoadOnly);
  host.App().Suites().Withdraw(kAIUndoSuite, kAIUndoSuiteVersion);
  EXPECT_EQ(host.Startup(), kSPSuiteNotFoundErr);
  EXPECT_TRUE(NotifierTypes(host.App()).empty());
  EXPECT_TRUE(plugplug::EventBus::Instance().ListenerTypes().empty());
}

// Unlike a failing notifier, a refused panel listener is no start-up error: Startup still answers
// kNoErr. Listeners before "place" stay and reply, while "place" and "version", which would come
// later, stay silent.
TEST(Startup, FailingRegistrationStopsAtThatEvent) {
  PluginHost host(PluginHost::Start::LoadOnly);
  plugplug::EventBus::Instance().FailAddListener("com.zavik.event.place", 1);
  ASSERT_EQ(host.Startup(), kNoErr);
  const auto expected = PanelEventTypes();
  const auto place = std::find(expected.begin(), expected.end(), "com.zavik.event.place");
  EXPECT_EQ(plugplug::EventBus::Instance().ListenerTypes(), std::vector<std::string>(expected.begin(), place));
  EXPECT_FALSE(host.PanelReply("listUndoPoints").is_null());
  EXPECT_TRUE(host.Send("place").empty());
  EXPECT_TRUE(host.Send("version").empty());
}

// After shutdown neither the suites nor the plug-in itself may still be held, and the globals
// pointer must be cleared.
TEST(Startup, ShutdownRemovesListenersAndReleasesEverything) {
  PluginHost host;
  ASSERT_EQ(host.Shutdown(), kNoErr);
  EXPECT_TRUE(plugplug::EventBus::Instance().ListenerTypes().empty());
  EXPECT_EQ(host.App().Suites().TotalHolds(), 0);
  EXPECT_EQ(host.App().Resolve(host.Plugin())->holds, 0);
  EXPECT_EQ(host.App().Resolve(host.Plugin())->globals, nullptr);
}

// StartupOnly leaves both notifications to the test. The first one makes the panel commands
// answer, with the uid still 0; the second one draws the uid.
TEST(Startup, ExtensionUidIsDrawnWhenTheApplicationHasStarted) {
  PluginHost host(PluginHost::Start::StartupOnly);
  host.App().Notify("AI CSXS PlugPlug Setup Complete");
  EXPECT_EQ(host.PanelReply("version")["extensionUID"], 0);
  host.App().Notify("AI Application Started Notifier");
  const uint32_t first = host.PanelReply("version")["extensionUID"];

  PluginHost other;
  const uint32_t second = other.ScriptReply("version")["extensionUID"];
  EXPECT_NE(first, second);  // equal once in 2^32 runs
}

// The result of Startup is left unchecked here, because the point is that a script still gets an
// answer and finds the uid undrawn.
TEST(Startup, FailedPostStartupLeavesExtensionUidAtZero) {
  PluginHost host(PluginHost::Start::LoadOnly);
  host.App().Suites().Withdraw(kAICSXSExtensionSuite, kAICSXSExtensionSuiteVersion);
  host.Startup();
  EXPECT_EQ(host.ScriptReply("version")["extensionUID"], 0);
}

// Eight counters are the seven built-in ones and "batch", and the reload brings the list back to
// seven. The uid and the started context must outlive it.
TEST(Startup, ReloadResetsOnlyTheCounters) {
  PluginHost host;
  host.ScriptText("counters", R"({"method":"add","name":"batch"})");
  ASSERT_EQ(host.ScriptReply("counters", {{"method", "list"}})["counters"].size(), 8u);
  host.ScriptText("startContext");
  const uint32_t uid = host.ScriptReply("version")["extensionUID"];

  ASSERT_EQ(host.App().ReloadPlugin(host.Plugin()), kNoErr);

  EXPECT_EQ(host.ScriptReply("counters", {{"method", "list"}})["counters"].size(), 7u);
  EXPECT_EQ(host.ScriptReply("version")["extensionUID"], uid);
  // Clears the calls made so far, so that the comparison sees just those of the next command.
  host.App().ClearJournal();
  host.ScriptText("version");  // the started context survives: kind 2
  EXPECT_EQ(host.App().Journal(), (std::vector<std::string>{"PushAppContext", "SetUndoKind 2", "PopAppContext"}));
  // Listeners lost or registered twice by the reload would move this number.
  EXPECT_EQ(plugplug::EventBus::Instance().ListenerTypes().size(), 77u);
}

// The variable is set only while the host is constructed, since the library is looked for during
// start-up. A missing library is no error: the plug-in starts, but without panel events.
TEST(Startup, WithoutThePanelLibraryNoEventIsRegistered) {
  setenv("PLUGPLUG_LIBRARY", "/nonexistent/libPlugPlugOwl.so", 1);
  PluginHost host;
  unsetenv("PLUGPLUG_LIBRARY");
  EXPECT_TRUE(host.IsStarted());
  EXPECT_TRUE(plugplug::EventBus::Instance().ListenerTypes().empty());
  EXPECT_TRUE(host.Send("version").empty());
  EXPECT_EQ(host.ScriptReply("comment")["eventType"], "comment");  // scripts still reach it
}
