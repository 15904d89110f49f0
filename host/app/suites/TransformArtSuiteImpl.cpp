#include "suites/TransformArtSuite.h"

#include "model/ArtTransform.h"
#include "model/Placement.h"
#include "suites/ArtSuite.h"
#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

// Without kTransformObjects a path keeps its geometry and kScaleLines still
// scales its stroke; a container then keeps its contents. The pattern flags,
// kPreserveCorners and the flags 32 and 64 have nothing to act on.
AIErr TransformArt(AIArtHandle art, const AIRealMatrix* matrix, AIReal lineScale, ai_int32 flags) {
  HOST_FAULT(kAITransformArtSuite, "TransformArt");
  Art* a = App().Documents().LiveArt(art);
  if (a == nullptr) return kStaleHandleErr;
  if (matrix == nullptr) return kBadParameterErr;
  if (InLockedLayer(*a)) return kArtLockedErr;
  TransformOptions options;
  options.objects = (flags & kTransformObjects) != 0;
  options.scaleLines = (flags & kScaleLines) != 0;
  options.lineScale = lineScale;
  switch (hostapp::TransformArt(*a, *matrix, options)) {
    case TransformResult::Done: return kNoErr;
    case TransformResult::BadMatrix: return kBadParameterErr;
    case TransformResult::OffCanvas: return kTransformOffCanvasErr;
  }
  return kBadParameterErr;
}

const AITransformArtSuite kSuite = {
    .TransformArt = TransformArt,
};

}  // namespace

void PublishTransformArtSuite(SuiteRegistry& registry) {
  registry.Publish(kAITransformArtSuite, kAITransformArtSuiteVersion, &kSuite);
}

}  // namespace hostapp
