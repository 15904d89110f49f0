/*
 * Tells callers whether a piece of art is plugin art marked as intertwined. With no code to
 * return, it answers false for a fault, a dead handle and other kinds of art alike.
 */
#include "suites/IntertwineSuite.h"

#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

AIBoolean IsIntertwinedObject(AIArtHandle art) {
  if (App().Fault(kAIIntertwineSuite, "IsIntertwinedObject") != kNoErr) return false;
  const Art* a = App().Documents().LiveArt(art);
  const PluginData* plugin = a != nullptr ? a->As<PluginData>() : nullptr;
  return plugin != nullptr && plugin->intertwined;
}

const AIIntertwineSuite kSuite = {
    .IsIntertwinedObject = IsIntertwinedObject,
};

}  // namespace

void PublishIntertwineSuite(SuiteRegistry& registry) {
  registry.Publish(kAIIntertwineSuite, kAIIntertwineSuiteVersion, &kSuite);
}

}  // namespace hostapp
