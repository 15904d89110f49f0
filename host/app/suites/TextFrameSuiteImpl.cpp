#include "suites/TextFrameSuite.h"

#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

AIErr CreateOutline(AIArtHandle art, AIArtHandle* outline) {
  HOST_FAULT(kAITextFrameSuite, "CreateOutline");
  Art* frame = App().Documents().LiveArt(art);
  if (frame == nullptr) return kStaleHandleErr;
  if (frame->type != kTextFrameArt || outline == nullptr) return kBadParameterErr;
  return kTextLayoutMissingErr;
}

const AITextFrameSuite kSuite = {CreateOutline};

}  // namespace

void PublishTextFrameSuite(SuiteRegistry& registry) {
  registry.Publish(kAITextFrameSuite, kAITextFrameSuiteVersion, &kSuite);
}

}  // namespace hostapp
