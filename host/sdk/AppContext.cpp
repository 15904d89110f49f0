/*
 * Pushes the plug-in's application context on construction and pops it on destruction if a context
 * was obtained.
 */
#include "sdk/AppContext.h"

#include "sdk/SuiteList.h"

namespace ai {

AppContext::AppContext(SPPluginRef pluginRef) {
  if (sAIAppContext && sAIAppContext->PushAppContext(pluginRef, &context_) != kNoErr) context_ = nullptr;
}

AppContext::~AppContext() {
  if (sAIAppContext && context_) sAIAppContext->PopAppContext(context_);
}

}  // namespace ai
