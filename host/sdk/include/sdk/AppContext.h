#pragma once
// Enters the host's application context for the plug-in for the lifetime of
// the guard; leaves it again when the guard goes, also on failure.
#include "suites/AITypes.h"

namespace ai {

class AppContext {
 public:
  explicit AppContext(SPPluginRef pluginRef);
  ~AppContext();
  AppContext(const AppContext&) = delete;
  AppContext& operator=(const AppContext&) = delete;

 private:
  AIAppContextHandle context_ = nullptr;
};

}  // namespace ai
