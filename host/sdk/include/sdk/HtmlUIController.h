#pragma once
// Base of a plug-in's HTML panel controller: loads the panel event library
// at run time and forwards to its five functions. Every forwarding operation
// answers 1 without calling anything when the library or the function could
// not be loaded.
#include <string>

#include "PlugPlugApi.h"

class HtmlUIController {
 public:
  explicit HtmlUIController(const char* extensionId);
  virtual ~HtmlUIController();

  HtmlUIController(const HtmlUIController&) = delete;
  HtmlUIController& operator=(const HtmlUIController&) = delete;

  virtual int32_t LoadExtension();
  virtual int32_t UnloadExtension();
  virtual int32_t AddEventListeners() = 0;
  virtual int32_t RemoveEventListeners() = 0;
  virtual int32_t SendData() = 0;
  virtual void ParseData(const std::string& data) = 0;

  const std::string& ExtensionId() const { return extensionId_; }
  bool IsPlugPlugLoaded() const { return library_ != nullptr; }

  int32_t AddEventListener(const char* type, csxs::event::EventListenerFn listener, void* context);
  int32_t RemoveEventListener(const char* type, csxs::event::EventListenerFn listener, void* context);
  int32_t DispatchEvent(const csxs::event::Event* event);

 private:
  std::string extensionId_;
  void* library_ = nullptr;
  PlugPlugLoadExtensionFn loadExtension_ = nullptr;
  PlugPlugUnloadExtensionFn unloadExtension_ = nullptr;
  PlugPlugAddEventListenerFn addEventListener_ = nullptr;
  PlugPlugRemoveEventListenerFn removeEventListener_ = nullptr;
  PlugPlugDispatchEventFn dispatchEvent_ = nullptr;
};
