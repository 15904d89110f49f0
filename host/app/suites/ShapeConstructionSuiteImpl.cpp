/*
 * Builds rectangle path art in the current document: the arguments are checked first, then a place
 * is found, and only then is the art made and handed back as a handle.
 */
#include "suites/ShapeConstructionSuite.h"

#include <cmath>

#include "model/PathShapes.h"
#include "model/Placement.h"
#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

AIErr NewRect(AIReal top, AIReal left, AIReal bottom, AIReal right, AIBoolean reversed, AIArtHandle* path) {
  HOST_FAULT(kAIShapeConstructionSuite, "NewRect");
  if (path == nullptr) return kBadParameterErr;
  // A corner at infinity or NaN is no rectangle.
  for (AIReal side : {top, left, bottom, right}) {
    if (!std::isfinite(side)) return kBadParameterErr;
  }
  Document* d = App().Documents().Current();
  if (d == nullptr) return kNoDocumentErr;
  Place place;
  // No art has been made before this point, so a refused place adds none.
  if (AIErr error = PlaceErrorCode(InsertionPlace(*d, Placing{kPathArt}, place))) return error;
  Art& art = d->NewArt(kPathArt, place);
  // AIRealRect is filled as left, top, right, bottom, which is not the order of the parameters.
  art.data = RectanglePath(AIRealRect{left, top, right, bottom}, reversed != 0);
  *path = App().Documents().HandleOf(&art);
  return kNoErr;
}

const AIShapeConstructionSuite kSuite = {
    .NewRect = NewRect,
};

}  // namespace

void PublishShapeConstructionSuite(SuiteRegistry& registry) {
  registry.Publish(kAIShapeConstructionSuite, kAIShapeConstructionSuiteVersion, &kSuite);
}

}  // namespace hostapp
