#include "suites/ArtStyleSuite.h"

#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

AIErr GetStyledArt(AIArtHandle art, AIArtHandle* styledArt) {
  HOST_FAULT(kAIArtStyleSuite, "GetStyledArt");
  if (App().Documents().LiveArt(art) == nullptr) return kStaleHandleErr;
  if (styledArt == nullptr) return kBadParameterErr;
  *styledArt = art;
  return kNoErr;
}

const AIArtStyleSuite kSuite = {GetStyledArt};

}  // namespace

void PublishArtStyleSuite(SuiteRegistry& registry) {
  registry.Publish(kAIArtStyleSuite, kAIArtStyleSuiteVersion, &kSuite);
}

}  // namespace hostapp
