#include "suites/CSXSExtensionSuite.h"

#include "EventBus.h"
#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

AIErr IsExtensionLoaded(const char* extensionId, AIBoolean* loaded) {
  HOST_FAULT(kAICSXSExtensionSuite, "IsExtensionLoaded");
  if (extensionId == nullptr || loaded == nullptr) return kBadParameterErr;
  // The stand-in panel is always there once the panel library is.
  *loaded = true;
  return kNoErr;
}

const AICSXSExtensionSuite kSuite = {
    .IsExtensionLoaded = IsExtensionLoaded,
};

}  // namespace

void PublishCSXSExtensionSuite(SuiteRegistry& registry) {
  registry.Publish(kAICSXSExtensionSuite, kAICSXSExtensionSuiteVersion, &kSuite);
}

}  // namespace hostapp
