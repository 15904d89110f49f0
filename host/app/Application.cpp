/*
 * Runs plug-ins as a host would: it loads a module, sends it messages and keeps the strings,
 * notifiers and memory blocks it is handed. All traffic, including scripts and notifications,
 * passes through SendMessage, which carries the plug-in's globals from one call to the next and
 * tracks nesting. A script message is bracketed by BeginCommand and EndCommand, and the latter
 * commits changes before pending notifications go out. The host string functions at the end
 * convert between UTF-8 and UTF-16 on demand.
 */
#include "Application.h"

#include "text/Fonts.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "import/PlacedDrawing.h"
#include "model/StyleParser.h"
#include "suites/NotifierSuite.h"
#include "suites/UndoSuite.h"
#include "text/Utf.h"

namespace hostapp {
namespace detail {

Application* gCurrentApplication = nullptr;

void NoApplication() {
  std::fputs("hostapp: no current application\n", stderr);
  std::abort();
}

}  // namespace detail

namespace {

// Another name for the pointer that the inline App() reads, so an assignment here takes effect
// there at once.
Application*& gCurrent = detail::gCurrentApplication;

}  // namespace

// The earlier current application is remembered before this one replaces it. Nested applications
// must therefore be destroyed in reverse order, or the destructor restores the wrong one.
Application::Application()
    : parsers_(std::make_unique<StyleParsers>(documents_.Handles())), previous_(gCurrent) {
  gCurrent = this;
  PublishAllSuites(suites_);
  import::DrawPlacedFiles();
}

// Shuts down every plug-in before closing any module, because a shutdown notification also reaches
// the notifiers of other plug-ins, whose code must still be mapped.
Application::~Application() {
  for (auto& plugin : plugins_) {
    if (plugin->started) ShutdownPlugin(plugin.get());
  }
  for (auto& plugin : plugins_) {
    if (plugin->module) dlclose(plugin->module);
  }
  FontCatalog::Installed().RemoveTestFonts();
  gCurrent = previous_;
}

Application* Application::Current() { return gCurrent; }

SPPluginRef Application::LoadPlugin(const std::string& modulePath, std::string& reason) {
  std::error_code error;
  const std::string absolute = std::filesystem::absolute(modulePath, error).lexically_normal().string();
  if (!std::filesystem::is_regular_file(absolute, error)) {
    reason = "cannot load " + absolute + ": no such module";
    return nullptr;
  }
  PiPL pipl;
  if (!ReadPiPL(absolute, pipl, reason)) return nullptr;
  // RTLD_NOW makes unresolved symbols fail here, with a reason, and not at some later call;
  // RTLD_LOCAL keeps the module's symbols from resolving those of modules loaded later.
  void* module = dlopen(absolute.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    reason = std::string("cannot load ") + absolute + ": " + dlerror();
    return nullptr;
  }
  auto entry = reinterpret_cast<PluginMainFn>(dlsym(module, pipl.entryPoint.c_str()));
  if (entry == nullptr) {
    reason = "module " + absolute + " exports no " + pipl.entryPoint;
    dlclose(module);
    return nullptr;
  }
  auto plugin = std::make_unique<SPPlugin>();
  plugin->name = pipl.name;
  plugin->modulePath = absolute;
  plugin->module = module;
  plugin->entry = entry;
  // The reference handed out is the SPPlugin's own address, which stays put when the vector grows
  // because the vector holds only pointers.
  plugins_.push_back(std::move(plugin));
  return plugins_.back().get();
}

// Compares addresses without dereferencing the argument, so an unknown or null reference gives
// null.
SPPlugin* Application::Resolve(SPPluginRef plugin) const {
  for (const auto& p : plugins_) {
    if (p.get() == plugin) return p.get();
  }
  return nullptr;
}

AIErr Application::SendMessage(SPPluginRef plugin, const char* caller, const char* selector, SPMessageData* message) {
  SPPlugin* p = Resolve(plugin);
  if (p == nullptr || p->entry == nullptr) return kStaleHandleErr;
  message->basic = suites_.BasicSuite();
  message->self = p;
  message->globals = p->globals;
  // Only the outermost message starts and ends the paint bookkeeping. If a nested one released
  // styles, the outer message could lose some it is still using.
  if (messageDepth_++ == 0) paintHandles_.MessageStarted();
  const AIErr error = p->entry(caller, selector, message);
  --messageDepth_;
  p->globals = message->globals;
  if (messageDepth_ == 0) paintHandles_.ReleaseUnreferencedStyles();
  return error;
}

AIErr Application::SendStartup(SPPluginRef plugin) {
  SPInterfaceMessage message;
  const AIErr error = SendMessage(plugin, kSPInterfaceCaller, kSPInterfaceStartupSelector, &message.d);
  // Set even when start-up returned an error, so the destructor still sends such a plug-in its
  // shutdown.
  if (SPPlugin* p = Resolve(plugin)) p->started = true;
  return error;
}

AIErr Application::StartPlugin(SPPluginRef plugin) {
  if (AIErr error = SendStartup(plugin)) return error;
  Notify(kAICSXSPlugPlugSetupCompleteNotifier);
  return Notify(kAIApplicationStartedNotifier);
}

AIErr Application::ShutdownPlugin(SPPluginRef plugin) {
  SPPlugin* p = Resolve(plugin);
  if (p == nullptr || !p->started) return kStaleHandleErr;
  // Must go out while the plug-in's notifiers are active, so it precedes the loop below. Notifiers
  // are only deactivated, never erased, which keeps Notify's indexes valid.
  Notify(kAIApplicationShutdownNotifier);
  SPInterfaceMessage message;
  const AIErr error = SendMessage(plugin, kSPInterfaceCaller, kSPInterfaceShutdownSelector, &message.d);
  p->started = false;
  // The plug-in is gone: its notifiers receive nothing any more.
  for (auto& notifier : notifiers_) {
    if (notifier->plugin == plugin) notifier->active = false;
  }
  return error;
}

AIErr Application::ReloadPlugin(SPPluginRef plugin) {
  SPAccessMessage message;
  if (AIErr error = SendMessage(plugin, kSPAccessCaller, kSPAccessUnloadSelector, &message.d)) return error;
  return SendMessage(plugin, kSPAccessCaller, kSPAccessReloadSelector, &message.d);
}

ScriptResult Application::SendScriptMessage(SPPluginRef plugin, const std::string& selector,
                                            const std::string& payload) {
  AIScriptMessage message;
  message.inParam = NewString(payload);
  message.outParam = NewString("");
  BeginCommand();
  ScriptResult result;
  result.error = SendMessage(plugin, kCallerAIScriptMessage, selector.c_str(), &message.d);
  // The reply is copied before its string is disposed of, and read through the message, since the
  // plug-in may have put another string there.
  result.reply = StringBytes(message.outParam);
  strings_.Dispose(message.inParam);
  strings_.Dispose(message.outParam);
  EndCommand();
  return result;
}

AINotifierHandle Application::AddNotifier(Notifier notifier) {
  notifiers_.push_back(std::make_unique<Notifier>(std::move(notifier)));
  return notifierHandles_.HandleOf(notifiers_.back().get());
}

Notifier* Application::ResolveNotifier(AINotifierHandle handle) { return notifierHandles_.Resolve(handle); }

AIErr Application::Notify(const std::string& type) {
  AIErr first = kNoErr;
  // A plug-in may add notifiers while it is notified; walk by index.
  for (size_t i = 0; i < notifiers_.size(); ++i) {
    Notifier* notifier = notifiers_[i].get();
    if (!notifier->active || notifier->type != type) continue;
    AINotifierMessage message;
    message.notifier = notifierHandles_.HandleOf(notifier);
    const std::string typeText = notifier->type;
    message.type = typeText.c_str();
    const AIErr error = SendMessage(notifier->plugin, kCallerAINotify, kSelectorAINotify, &message.d);
    // An error does not stop the round: later notifiers are still called, and only the first error
    // is kept.
    if (first == kNoErr) first = error;
  }
  return first;
}

void Application::EndCommand() {
  documents_.CommitTransactions();
  documents_.Undo().inCommand = false;
  SetUndoKind(kAIStandardUndoContext);
  FlushNotifications();
}

void Application::FlushNotifications() {
  if (!selectionChanged_) return;
  // Cleared before notifying, so a selection change made by a handler stays pending for the next
  // flush and is not wiped out.
  selectionChanged_ = false;
  Notify(kAIArtSelectionChangedNotifier);
}

void Application::SetBrightness(double brightness) {
  theme_.SetBrightness(brightness);
  Notify(kAIUIBrightnessChangedNotifier);
}

AIArtHandle** Application::NewArtHandleBlock(std::vector<AIArtHandle> art) {
  auto block = std::make_unique<ArtHandleBlock>();
  block->art = std::move(art);
  block->data = block->art.data();
  // The block lives on the heap, so this address survives the move into the map, where it is also
  // the key for disposal. It is non-null even for an empty list.
  AIArtHandle** handed = &block->data;
  memoryBlocks_.emplace(handed, std::move(block));
  return handed;
}

bool Application::DisposeMemoryBlock(void* block) { return memoryBlocks_.erase(block) > 0; }

AIUnicodeStringRef Application::NewString(std::string_view utf8) {
  auto string = std::make_unique<HostString>();
  SetHostString(*string, utf8);
  return strings_.Add(std::move(string));
}

std::string Application::StringBytes(AIUnicodeStringRef string) const {
  HostString* s = strings_.Resolve(string);
  return s ? HostStringBytes(*s) : std::string();
}

bool Application::AssignString(AIUnicodeStringRef string, std::string_view utf8) {
  HostString* s = strings_.Resolve(string);
  if (s == nullptr) return false;
  SetHostString(*s, utf8);
  return true;
}

void SetHostString(HostString& string, std::string_view utf8) {
  if (IsValidUtf8(utf8)) {
    SetValidHostString(string, utf8);
  } else {
    // Only the UTF-16 form is kept, so bytes made from it later are valid UTF-8 even though the
    // input was not.
    string.units = Utf8ToUtf16(utf8);
    string.unitsValid = true;
    string.bytesValid = false;
    string.shortValid = false;
  }
}

const std::u16string& HostStringUnits(HostString& string) {
  if (!string.unitsValid) {
    string.units = Utf8ToUtf16(HostStringByteView(string));
    string.unitsValid = true;
  }
  return string.units;
}

std::u16string& MutableUnits(HostString& string) {
  // The units must be made before the byte forms are dropped, or the text would be lost. Finish
  // editing before reading bytes again: that read caches them, and later edits through the same
  // reference would not show.
  HostStringUnits(string);
  string.bytesValid = false;
  string.shortValid = false;
  return string.units;
}

const std::string& MakeHostStringBytes(HostString& string) {
  // The short form comes first because SetShortValidHostString leaves `units` stale.
  if (string.shortValid) {
    string.bytes.assign(string.shortBytes, string.shortSize);
  } else {
    string.bytes = Utf16ToUtf8(string.units);
  }
  string.bytesValid = true;
  return string.bytes;
}

}  // namespace hostapp
