/*
 * Declares the plug-in object that ties the host's life-cycle calls to the panel's commands. The
 * host side enters through the overridden Plugin methods, while the command handlers take a
 * payload string and return the reply. Both sides share the fields at the end of the class, such
 * as the panel controller, the undo flag and the tag switch. ReloadState mirrors those fields
 * except the counter list, so a field that must outlive a code reload has to be added there, to
 * SaveReloadState and to the restoring constructor.
 */
#pragma once
// The one program-wide plug-in object.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "sdk/Plugin.h"
#include "sdk/UnicodeString.h"

// A declaration is enough here because the counter list is held through a shared_ptr; code that
// touches the elements must include counters/Counter.h.
struct Counter;
class TeskPanelController;
class TeskUtilsPlugin;

// Set by SetGlobal and null before that.
extern TeskUtilsPlugin* gPlugin;

class TeskUtilsPlugin : public Plugin {
 public:
  explicit TeskUtilsPlugin(SPPluginRef pluginRef);
  ~TeskUtilsPlugin() override;

  // Runs before PostStartup, so it may use only suites that are already available, such as the
  // kit's sAINotifier.
  AIErr Startup(SPInterfaceMessage* message) override;
  AIErr PostStartup() override;
  // Deletes the panel controller and releases the suites, so handlers must not be run after it.
  AIErr Shutdown(SPInterfaceMessage* message) override;
  AIErr Message(const char* caller, const char* selector, void* message) override;
  // Expects a TeskUtilsPlugin: the pointer is cast down without a check.
  AIErr SetGlobal(Plugin* plugin) override;
  AIErr Notify(AINotifierMessage* message) override;

  // Undo context kind for the command that follows: 2 (join the open
  // context) after "startContext", else 0.
  void SetUndoContextKind();
  // Tries every entry of gPostStartupSuites and returns the first error, or kNoErr when all were
  // acquired; failed entries are left null.
  AIErr AcquirePostStartupSuites();
  AIErr ReleasePostStartupSuites();

  // What survives a reload of the plug-in's code: everything but the
  // dispatch table and the counter list.
  struct ReloadState {
    // The base class's part, taken from BaseState() and handed back to the Plugin constructor. It
    // must stay first, because SaveReloadState fills this struct by position.
    Plugin::State base;
    bool tagNotifyEnabled = true;
    bool contextStarted = false;
    uint32_t extensionUID = 0;
    // The bare pointer moves from the old object to the new one. The destructor leaves the
    // controller alone, so it is neither deleted nor made twice during a reload.
    TeskPanelController* panelController = nullptr;
    // The handles are kept because the notifiers aren't registered again after a reload, and
    // Notify still compares incoming messages with them.
    AINotifierHandle brightnessNotifier = nullptr;
    AINotifierHandle plugPlugSetupNotifier = nullptr;
    AINotifierHandle appShutdownNotifier = nullptr;
    AINotifierHandle symbolListNotifier = nullptr;
    AINotifierHandle selectionNotifier = nullptr;
  };
  // Takes over the saved values without calling Startup or PostStartup, so the controller, the
  // handles and the extension id carry on as they were.
  explicit TeskUtilsPlugin(const ReloadState& saved);
  // Copies the fields and leaves the object as it is; the caller must destroy that object without
  // shutting it down, or the copied controller pointer would dangle.
  ReloadState SaveReloadState() const;

  // Command handlers: payload text in, reply text out.
  std::string AlignObjects(std::string payload);
  std::string Arrange(std::string payload);
  std::string Barcode(std::string payload);
  // The reply as a value, for the batch to take without printing it; Barcode
  // prints it.
  nlohmann::json BarcodeReply(const std::string& payload);
  std::string BatchCall(std::string payload);
  std::string CheckTextOverset(std::string payload);
  std::string CleanDocument(std::string payload);
  std::string Clipping(std::string payload);
  std::string CloseDocument(std::string payload);
  std::string Comment(std::string payload);
  std::string CompoundPath(std::string payload);
  std::string CopyFile(std::string payload);
  std::string CopyToDictionary(std::string payload);
  std::string Counters(std::string payload);
  std::string CreateGraphicStyle(std::string payload);
  std::string DistributeObjects(std::string payload);
  // The extra flag doesn't fit the command table's handler shape, which is why DuplicateArt exists
  // beside it.
  std::string Duplicate(std::string payload, bool move);
  std::string EditArtboards(std::string payload);
  std::string EditGraphicStyle(std::string payload);
  std::string EditLayer(std::string payload);
  std::string EditTextStyle(std::string payload);
  std::string Expand(std::string payload);
  std::string ExportFile(std::string payload);
  std::string FitArtboardToBounds(std::string payload);
  std::string GetAllTags(std::string payload);
  std::string GetByTags(std::string payload);
  std::string GetDocumentUnits(std::string payload);
  std::string GetFontList(std::string payload);
  std::string GetGraphicStyle(std::string payload);
  std::string GetObjectAttributes(std::string payload);
  // Besides answering a command, this is called by Notify with "{}" when the selection changes,
  // and the reply goes to the panel as an event. A change to the reply's form therefore reaches
  // both uses.
  std::string GetTags(std::string payload);
  std::string GetTextStyle(std::string payload);
  std::string GroupObjects(std::string payload);
  std::string ListUndoPoints(std::string payload);
  std::string MakeClipGroup(std::string payload);
  std::string MakeCompoundPath(std::string payload);
  std::string MakeSwatch(std::string payload);
  std::string MergeSwatches(std::string payload);
  std::string NameToTags(std::string payload);
  std::string OpenCloudFile(std::string payload);
  std::string OpenFile(std::string payload);
  std::string OutlineText(std::string payload);
  std::string Pathfinder(std::string payload);
  std::string Place(std::string payload);
  std::string Rasterize(std::string payload);
  std::string ReduceToBasicAppearance(std::string payload);
  std::string ReleaseClipGroup(std::string payload);
  std::string ReleaseCompoundPath(std::string payload);
  std::string Remove(std::string payload);
  std::string RemoveTags(std::string payload);
  std::string RemoveTagsSelected(std::string payload);
  std::string RestoreFromDictionary(std::string payload);
  std::string Revert(std::string payload);
  std::string Rotate(std::string payload);
  std::string SaveCloudFile(std::string payload);
  std::string SaveFile(std::string payload);
  std::string SelectByTags(std::string payload);
  std::string SetDocumentColorMode(std::string payload);
  std::string SetObjectAttributes(std::string payload);
  std::string SetTags(std::string payload);
  std::string StartContext(std::string payload);
  std::string TagNotify(std::string payload);
  std::string TagsToName(std::string payload);
  std::string TestTokens(std::string payload);
  std::string Text(std::string payload);
  std::string Transform(std::string payload);
  std::string Translate(std::string payload);
  std::string UndoChanges(std::string payload);
  std::string UngroupObjects(std::string payload);
  std::string ValidateTagSearches(std::string payload);
  std::string Version(std::string payload);

  // Handlers with host strings.
  ai::UnicodeString ApplyPaint(const ai::UnicodeString& payload);
  // Called by Notify too, which sends the list to the panel when the symbol list notifier fires.
  // It takes no payload, so SymbolListForPanel supplies the table's shape.
  ai::UnicodeString GetSymbolList();
  ai::UnicodeString GetArtStyleList();

  // Adapters that give the command table (core/Commands.h) one handler
  // shape per answer.
  std::string DuplicateArt(std::string payload);
  std::string ArrangeZOrder(std::string payload);
  std::string TagNotifyOn(std::string payload);
  std::string TagNotifyOff(std::string payload);
  // Takes a plain std::string where ApplyPaint wants a host string; the answer is a host string in
  // both.
  ai::UnicodeString ApplyPaintFromPanel(std::string payload);
  ai::UnicodeString SymbolListForPanel(std::string payload);
  ai::UnicodeString ArtStyleListForPanel(std::string payload);

  // Gates just the selection branch of Notify; with false, selection changes send no tags while
  // the theme and symbol events go on.
  bool tagNotifyEnabled = true;
  // Read by SetUndoContextKind: true makes the next command join the open undo context, false
  // gives it one of its own.
  bool contextStarted = false;
  // Drawn at random by PostStartup from the whole 32-bit range, so 0 is a possible id and not a
  // reliable sign of "not set".
  uint32_t extensionUID = 0;
  // The counter list; counters/ makes and reads it (PluginCounterList), a
  // reload of the code starts it afresh.
  std::shared_ptr<std::vector<Counter>> counters;
  // Null before Startup and again after Shutdown, so each use in Notify tests it first.
  TeskPanelController* panelController = nullptr;  // owned; deleted by Shutdown
  // Startup has AddNotifier write this and the four handles below through the table of member
  // pointers. Renaming or removing one means changing that table and ReloadState as well.
  AINotifierHandle brightnessNotifier = nullptr;
  AINotifierHandle plugPlugSetupNotifier = nullptr;
  AINotifierHandle appShutdownNotifier = nullptr;
  AINotifierHandle symbolListNotifier = nullptr;
  AINotifierHandle selectionNotifier = nullptr;
};
