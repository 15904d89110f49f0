#pragma once
// The stand-in application: the state behind every suite, the plug-in
// loader and the notifications. One Application is current at a time; the
// suites' C functions reach it through App().
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Faults.h"
#include "HandleTable.h"
#include "Preferences.h"
#include "RecentEntries.h"
#include "SuiteRegistry.h"
#include "Theme.h"
#include "actions/ActionParams.h"
#include "color/PaintHandles.h"
#include "color/SwatchLibraries.h"
#include "files/RasterExports.h"
#include "model/DocumentList.h"
#include "text/EngineObjects.h"
#include "plugins/LoadedPlugin.h"
#include "suites/AITypes.h"

namespace hostapp {

// A host string keeps whichever form it was given (UTF-8 bytes or UTF-16
// units) and makes the other when it is asked for, once per change, so
// handing out text that a plug-in reads as bytes converts nothing. A short
// valid UTF-8 text may also be given as a block of kShortRoom bytes (a tag
// value handed out for every tag a search reads): that is kept as it came,
// with no string's bookkeeping, and the other forms are made from it.
struct HostString {
  static constexpr size_t kShortRoom = 16;
  std::u16string units;  // valid while unitsValid
  std::string bytes;     // valid UTF-8 while bytesValid
  char shortBytes[kShortRoom] = {};  // NUL-terminated valid UTF-8 while shortValid
  uint8_t shortSize = 0;
  bool shortValid = false;
  bool unitsValid = true;
  bool bytesValid = true;
};

// Sets a string from UTF-8 text; invalid sequences read as U+FFFD.
void SetHostString(HostString& string, std::string_view utf8);
// The same for text known to be valid UTF-8 (text the host wrote itself).
inline void SetValidHostString(HostString& string, std::string_view utf8) {
  string.bytes.assign(utf8);  // reuses the string's buffer
  string.bytesValid = true;
  string.unitsValid = false;
  string.shortValid = false;
}
// The same for a valid text of `size` bytes, size < kShortRoom, at the
// start of `room`: kShortRoom readable bytes with a NUL at `size`.
inline void SetShortValidHostString(HostString& string, const char* room, size_t size) {
  std::memcpy(string.shortBytes, room, HostString::kShortRoom);
  string.shortSize = static_cast<uint8_t>(size);
  string.shortValid = true;
  string.bytesValid = false;
  string.unitsValid = false;
}
// The UTF-16 form, for reading.
const std::u16string& HostStringUnits(HostString& string);
// The UTF-16 form, for changing in place: the byte forms are dropped.
std::u16string& MutableUnits(HostString& string);
// The UTF-8 form; inline, since plug-ins read most strings as bytes.
const std::string& MakeHostStringBytes(HostString& string);
inline const std::string& HostStringBytes(HostString& string) {
  return string.bytesValid ? string.bytes : MakeHostStringBytes(string);
}
// The UTF-8 form as handed to a plug-in: NUL-terminated, valid until the
// string changes.
inline std::string_view HostStringByteView(HostString& string) {
  if (string.shortValid) return {string.shortBytes, string.shortSize};
  return HostStringBytes(string);
}

struct HostFilePath {
  std::string native;  // POSIX path; empty for the empty path
  std::string root;    // "/", a drive's folder, or empty for a relative path
};

struct Notifier {
  SPPluginRef plugin = nullptr;
  std::string name;
  std::string type;
  bool active = true;
};

struct ScriptResult {
  AIErr error = kNoErr;
  std::string reply;
};

class StyleParsers;

class Application {
 public:
  Application();
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application* Current();

  // Suites and faults.
  SuiteRegistry& Suites() { return suites_; }
  Faults& FaultInjection() { return faults_; }
  AIErr Fault(const char* suite, const char* function) { return faults_.Check(suite, function); }

  // Plug-ins. Load reads the PiPL and the module; Start runs the start-up
  // order of a real application start: "Startup", the panel library's setup
  // notification, then the application-started notification.
  SPPluginRef LoadPlugin(const std::string& modulePath, std::string& reason);
  AIErr StartPlugin(SPPluginRef plugin);
  AIErr SendStartup(SPPluginRef plugin);
  // Application shutdown notification, "Shutdown", then the module unloads.
  AIErr ShutdownPlugin(SPPluginRef plugin);
  // "SP Access"/"Unload" then "Reload": the plug-in rebuilds its object in
  // place (the module stays mapped).
  AIErr ReloadPlugin(SPPluginRef plugin);
  AIErr SendMessage(SPPluginRef plugin, const char* caller, const char* selector, SPMessageData* message);
  ScriptResult SendScriptMessage(SPPluginRef plugin, const std::string& selector, const std::string& payload);
  SPPlugin* Resolve(SPPluginRef plugin) const;

  // Notifications: every active notifier of the type receives one message.
  // Answers the first error a plug-in returned.
  AIErr Notify(const std::string& type);
  const std::vector<std::unique_ptr<Notifier>>& Notifiers() const { return notifiers_; }
  AINotifierHandle AddNotifier(Notifier notifier);
  Notifier* ResolveNotifier(AINotifierHandle handle);
  void SetBrightness(double brightness);  // sends the brightness notification
  // The model marks a selection change; the notification goes out once the
  // plug-in's message or panel event has returned.
  void MarkSelectionChanged() { selectionChanged_ = true; }
  bool SelectionChangePending() const { return selectionChanged_; }
  void FlushNotifications();

  // Preferences, theme, documents.
  Preferences& Prefs() { return preferences_; }
  Theme& UITheme() { return theme_; }
  DocumentList& Documents() { return documents_; }
  HandleTable<AIDocumentHandle, Document>& DocumentHandles() { return documentHandles_; }
  HandleTable<AIPatternHandle, Symbol>& SymbolHandles() { return symbolHandles_; }
  // Swatches, swatch lists, custom colours and gradients; the libraries.
  PaintHandles& Paint() { return paintHandles_; }
  SwatchLibraries& Libraries() { return swatchLibraries_; }
  // Style parsers handed to plug-ins and their entries.
  StyleParsers& Parsers() { return *parsers_; }

  // Memory blocks handed to plug-ins (match lists): an array of art
  // handles behind the returned AIArtHandle**. Dispose answers false for a
  // block that was not handed out or is already freed.
  AIArtHandle** NewArtHandleBlock(std::vector<AIArtHandle> art);
  bool DisposeMemoryBlock(void* block);
  size_t LiveMemoryBlocks() const { return memoryBlocks_.size(); }

  // Host-owned strings and file paths handed to plug-ins.
  OwningHandleTable<AIUnicodeStringRef, HostString>& Strings() { return strings_; }
  OwningHandleTable<AIFilePathRef, HostFilePath>& FilePaths() { return filePaths_; }
  AIUnicodeStringRef NewString(std::string_view utf8);
  std::string StringBytes(AIUnicodeStringRef string) const;
  // Replaces the text of an existing string; false for an unknown one.
  bool AssignString(AIUnicodeStringRef string, std::string_view utf8);
  // The same for text known to be valid UTF-8, checked when it was stored.
  bool AssignValidString(AIUnicodeStringRef string, std::string_view utf8) {
    HostString* s = strings_.Resolve(string);
    if (s == nullptr) return false;
    SetValidHostString(*s, utf8);
    return true;
  }

  // Parameter blocks of actions and the record of the actions played.
  ActionRecorder& Actions() { return actions_; }
  // The raster exports asked for, and the byte order of TIFF files.
  RasterExports& RasterExportLog() { return rasterExports_; }

  // The text engine's objects handed to plug-ins.
  TextEngineObjects& TextObjects() { return textObjects_; }

  // Application context and undo.
  std::vector<SPPluginRef>& ContextStack() { return contextStack_; }
  // Document contexts plug-ins hold (Context suite): a new number for the
  // document, and its release, false unless held for that document.
  uintptr_t HoldContext(const Document& document) {
    heldContexts_[++lastContext_] = &document;
    return lastContext_;
  }
  bool ReleaseContext(uintptr_t context, const Document& document) {
    const auto held = heldContexts_.find(context);
    if (held == heldContexts_.end() || held->second != &document) return false;
    heldContexts_.erase(held);
    return true;
  }
  size_t HeldContextCount() const { return heldContexts_.size(); }
  int UndoKind() { return documents_.Undo().kind; }
  void SetUndoKind(int kind) { documents_.Undo().kind = kind; }
  // A script message or panel event starts: changes are recorded.
  void BeginCommand() { documents_.Undo().inCommand = true; }
  // A script message or panel event has returned: every document's running
  // transaction ends, the undo kind is standard again, and pending
  // notifications go out.
  void EndCommand();
  // How much the application may ask the user (User Interaction suite).
  int InteractionLevel() const { return interactionLevel_; }
  void SetInteractionLevel(int level) { interactionLevel_ = level; }

  // A journal of the host calls whose order tests check ("PushAppContext",
  // "SetUndoKind 0", "PopAppContext"): the newest few thousand entries.
  void Log(const std::string& entry) { journal_.Add(entry); }
  const std::vector<std::string>& Journal() const { return journal_.Entries(); }
  void ClearJournal() { journal_.Clear(); }

 private:
  SuiteRegistry suites_;
  Faults faults_;
  Preferences preferences_;
  Theme theme_;
  DocumentList documents_;
  HandleTable<AIDocumentHandle, Document> documentHandles_;
  HandleTable<AIPatternHandle, Symbol> symbolHandles_;
  PaintHandles paintHandles_;
  std::unique_ptr<StyleParsers> parsers_;
  SwatchLibraries swatchLibraries_;
  OwningHandleTable<AIUnicodeStringRef, HostString> strings_;
  OwningHandleTable<AIFilePathRef, HostFilePath> filePaths_;
  TextEngineObjects textObjects_;
  ActionRecorder actions_;
  RasterExports rasterExports_;
  std::vector<std::unique_ptr<SPPlugin>> plugins_;
  std::vector<std::unique_ptr<Notifier>> notifiers_;  // in the order they were added
  HandleTable<AINotifierHandle, Notifier> notifierHandles_;
  std::vector<SPPluginRef> contextStack_;
  std::map<uintptr_t, const Document*> heldContexts_;
  uintptr_t lastContext_ = 0;
  int messageDepth_ = 0;  // plug-in messages running (one may send another)
  int interactionLevel_ = 2;
  bool selectionChanged_ = false;
  RecentEntries<std::string, 4096> journal_;
  struct ArtHandleBlock {
    std::vector<AIArtHandle> art;
    AIArtHandle* data = nullptr;
  };
  std::map<const void*, std::unique_ptr<ArtHandleBlock>> memoryBlocks_;  // by the address handed out
  Application* previous_ = nullptr;
};

namespace detail {
extern Application* gCurrentApplication;
[[noreturn]] void NoApplication();
}  // namespace detail

// The current application; aborts when there is none.
inline Application& App() {
  Application* app = detail::gCurrentApplication;
  if (app == nullptr) [[unlikely]] detail::NoApplication();
  return *app;
}

// Publishes every suite of the stand-in into the registry.
void PublishAllSuites(SuiteRegistry& registry);

}  // namespace hostapp
