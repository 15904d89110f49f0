/*
 * Lets plug-ins read and set how much user interaction the application allows; the level is one
 * application-wide value, and each successful change is logged.
 */
#include "suites/UserInteractionSuite.h"

#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

AIErr GetInteractionAllowed(ai_int32* level) {
  HOST_FAULT(kASUserInteractionSuite, "GetInteractionAllowed");
  if (level == nullptr) return kBadParameterErr;
  *level = App().InteractionLevel();
  return kNoErr;
}

AIErr SetInteractionAllowed(ai_int32 level) {
  HOST_FAULT(kASUserInteractionSuite, "SetInteractionAllowed");
  // The check relies on the levels being numbered in order, with kASInteractWithNone lowest and
  // kASInteractWithAll highest. A refused level leaves the old one in force.
  if (level < kASInteractWithNone || level > kASInteractWithAll) return kBadParameterErr;
  App().SetInteractionLevel(level);
  App().Log("SetInteractionAllowed " + std::to_string(level));
  return kNoErr;
}

const ASUserInteractionSuite kSuite = {
    .GetInteractionAllowed = GetInteractionAllowed,
    .SetInteractionAllowed = SetInteractionAllowed,
};

}  // namespace

void PublishUserInteractionSuite(SuiteRegistry& registry) {
  registry.Publish(kASUserInteractionSuite, kASUserInteractionSuiteVersion, &kSuite);
}

}  // namespace hostapp
