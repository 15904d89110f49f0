/*
 * Loads the panel event library at run time and forwards calls to it. The constructor opens the
 * library and looks up five functions, which the methods then call with the stored extension id or
 * the caller's arguments. Where a function pointer is null, the method returns an error code
 * instead.
 */
#include "sdk/HtmlUIController.h"

#include <dlfcn.h>

#include <cstdlib>

namespace {

// Equal to kEventErrorCode_OperationFailed, so the code alone doesn't tell a caller whether the
// library is missing or the call failed.
constexpr int32_t kNotLoaded = 1;

// The library is normally part of the host process already; an explicit
// path lets a host point the kit at another copy.
const char* PlugPlugLibraryPath() {
  const char* configured = std::getenv("PLUGPLUG_LIBRARY");
  // A variable set to empty text counts as unset.
  return (configured && *configured) ? configured : kPlugPlugLibraryName;
}

template <typename Fn>
Fn Lookup(void* library, const char* name) {
  // dlsym gives null for a missing name, so each method tests its own pointer before calling.
  return reinterpret_cast<Fn>(dlsym(library, name));
}

}  // namespace

HtmlUIController::HtmlUIController(const char* extensionId) : extensionId_(extensionId ? extensionId : "") {
  // RTLD_NOW makes unresolved functions fail here rather than at a later call; RTLD_LOCAL keeps
  // the library's names out of symbol resolution for libraries loaded afterwards.
  library_ = dlopen(PlugPlugLibraryPath(), RTLD_NOW | RTLD_LOCAL);
  if (library_ == nullptr) return;
  loadExtension_ = Lookup<PlugPlugLoadExtensionFn>(library_, kPlugPlugLoadExtensionName);
  unloadExtension_ = Lookup<PlugPlugUnloadExtensionFn>(library_, kPlugPlugUnloadExtensionName);
  addEventListener_ = Lookup<PlugPlugAddEventListenerFn>(library_, kPlugPlugAddEventListenerName);
  removeEventListener_ = Lookup<PlugPlugRemoveEventListenerFn>(library_, kPlugPlugRemoveEventListenerName);
  dispatchEvent_ = Lookup<PlugPlugDispatchEventFn>(library_, kPlugPlugDispatchEventName);
}

HtmlUIController::~HtmlUIController() {
  if (library_ != nullptr) dlclose(library_);
}

int32_t HtmlUIController::LoadExtension() {
  return loadExtension_ ? loadExtension_(extensionId_.c_str()) : kNotLoaded;
}

int32_t HtmlUIController::UnloadExtension() {
  return unloadExtension_ ? unloadExtension_(extensionId_.c_str()) : kNotLoaded;
}

int32_t HtmlUIController::AddEventListener(const char* type, csxs::event::EventListenerFn listener, void* context) {
  return addEventListener_ ? addEventListener_(type, listener, context) : kNotLoaded;
}

int32_t HtmlUIController::RemoveEventListener(const char* type, csxs::event::EventListenerFn listener,
                                              void* context) {
  return removeEventListener_ ? removeEventListener_(type, listener, context) : kNotLoaded;
}

int32_t HtmlUIController::DispatchEvent(const csxs::event::Event* event) {
  return dispatchEvent_ ? dispatchEvent_(event) : kNotLoaded;
}
