/*
 * Keeps a stack of plug-in contexts in App().ContextStack(). A push hands out the new depth as the
 * handle and a pop accepts only the current depth, so contexts must be popped in reverse order.
 */
#include "suites/AppContextSuite.h"

#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

// The handle of a context is its depth (1 for the outermost).
AIErr PushAppContext(SPPluginRef self, AIAppContextHandle* context) {
  HOST_FAULT(kAIAppContextSuite, "PushAppContext");
  if (self == nullptr || context == nullptr) return kBadParameterErr;
  auto& stack = App().ContextStack();
  // Pushed before the size is read, so the first handle is 1 and not null.
  stack.push_back(self);
  *context = reinterpret_cast<AIAppContextHandle>(stack.size());
  App().Log("PushAppContext");
  return kNoErr;
}

AIErr PopAppContext(AIAppContextHandle context) {
  HOST_FAULT(kAIAppContextSuite, "PopAppContext");
  auto& stack = App().ContextStack();
  // With two contexts on the stack, handle 1 is refused until handle 2 has been popped. The empty
  // test stops a null handle from matching depth 0.
  if (stack.empty() || reinterpret_cast<size_t>(context) != stack.size()) return kBadParameterErr;
  stack.pop_back();
  App().Log("PopAppContext");
  return kNoErr;
}

const AIAppContextSuite kSuite = {
    .PushAppContext = PushAppContext,
    .PopAppContext = PopAppContext,
};

}  // namespace

void PublishAppContextSuite(SuiteRegistry& registry) {
  registry.Publish(kAIAppContextSuite, kAIAppContextSuiteVersion, &kSuite);
}

}  // namespace hostapp
