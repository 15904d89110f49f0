/*
 * Lets a caller make a parameter dictionary and look up installed live effects in both directions,
 * name to handle and handle to name. The effects and the dictionaries come from the one registry
 * held by the application's paint state, so handles found by name resolve against the same
 * registry later. Results are written only on success.
 */
#include "suites/LiveEffectSuite.h"

#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

LiveEffects& Effects() { return App().Paint().liveEffects; }

AIErr CreateLiveEffectParameters(AIDictionaryRef* parameters) {
  HOST_FAULT(kAILiveEffectSuite, "CreateLiveEffectParameters");
  if (parameters == nullptr) return kBadParameterErr;
  Dictionary& made = Effects().NewDictionary();
  // The count starts at one for the handle about to be given out.
  made.references = 1;
  *parameters = App().Documents().Handles().dictionaries.HandleOf(&made);
  return kNoErr;
}

AIErr GetLiveEffectByName(const char* name, AILiveEffectHandle* effect) {
  HOST_FAULT(kAILiveEffectSuite, "GetLiveEffectByName");
  if (name == nullptr || effect == nullptr) return kBadParameterErr;
  AILiveEffectHandle found = Effects().Find(name);
  if (found == nullptr) return kNotFoundErr;
  *effect = found;
  return kNoErr;
}

AIErr GetLiveEffectName(AILiveEffectHandle effect, const char** name) {
  HOST_FAULT(kAILiveEffectSuite, "GetLiveEffectName");
  if (name == nullptr) return kBadParameterErr;
  const InstalledEffect* installed = Effects().Resolve(effect);
  // The name is a pointer into the installed effect's own string, so it lasts no longer than that
  // string.
  if (installed == nullptr) return kStaleHandleErr;
  *name = installed->name.c_str();
  return kNoErr;
}

const AILiveEffectSuite kSuite = {
    .CreateLiveEffectParameters = CreateLiveEffectParameters,
    .GetLiveEffectByName = GetLiveEffectByName,
    .GetLiveEffectName = GetLiveEffectName,
};

}  // namespace

void PublishLiveEffectSuite(SuiteRegistry& registry) {
  registry.Publish(kAILiveEffectSuite, kAILiveEffectSuiteVersion, &kSuite);
}

}  // namespace hostapp
