#include "suites/TransformArtSuite.h"

#include <cmath>

#include "model/ArtTransform.h"
#include "model/Placement.h"
#include "suites/ArtSuite.h"
#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

bool Finite(const AIRealMatrix& m) {
  for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

// Without kTransformObjects the geometry stays where it is; kScaleLines
// still scales the strokes. The pattern flags and kPreserveCorners have
// nothing to act on.
AIErr TransformArt(AIArtHandle art, const AIRealMatrix* matrix, AIReal lineScale, ai_int32 flags) {
  HOST_FAULT(kAITransformArtSuite, "TransformArt");
  Art* a = App().Documents().LiveArt(art);
  if (a == nullptr) return kStaleHandleErr;
  if (matrix == nullptr || !Finite(*matrix) || !std::isfinite(lineScale)) return kBadParameterErr;
  if (InLockedLayer(*a)) return kArtLockedErr;
  TransformOptions options;
  options.objects = (flags & kTransformObjects) != 0;
  options.scaleLines = (flags & kScaleLines) != 0;
  options.lineScale = lineScale;
  hostapp::TransformArt(*a, *matrix, options);
  return kNoErr;
}

const AITransformArtSuite kSuite = {TransformArt};

}  // namespace

void PublishTransformArtSuite(SuiteRegistry& registry) {
  registry.Publish(kAITransformArtSuite, kAITransformArtSuiteVersion, &kSuite);
}

}  // namespace hostapp
