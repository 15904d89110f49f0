/*
 * Converts a point in place between art coordinates and the ruler coordinates of the current
 * document's active artboard. Heights grow upward in the first and downward in the second.
 */
#include "suites/HardSoftSuite.h"

#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

// The active artboard's ruler origin in art coordinates.
AIRealPoint RulerOrigin(const Document& document) {
  const Artboard& board = document.artboards.at(document.activeArtboard);
  // With the board's left at 100, its top at 700 and a ruler origin of (10, 20), the result is
  // (110, 680).
  return {board.bounds.left + board.rulerOrigin.h, board.bounds.top - board.rulerOrigin.v};
}

bool Known(ai_int32 system) { return system == kAIArtCoordinates || system == kAIArtboardRulerCoordinates; }

AIErr ConvertCoordinates(AIRealPoint* point, ai_int32 from, ai_int32 to, ai_int32) {
  HOST_FAULT(kAIHardSoftSuite, "ConvertCoordinates");
  const Document* document = App().Documents().Current();
  if (document == nullptr) return kNoDocumentErr;
  if (point == nullptr || !Known(from) || !Known(to)) return kBadParameterErr;
  // Needed for correctness, as the formula below would reflect the point even between equal
  // systems.
  if (from == to) return kNoErr;
  // With the origin at (110, 680), ruler point (5, 30) becomes art point (115, 650), and the way
  // back gives 115 - 110 = 5 and 680 - 650 = 30.
  const AIRealPoint origin = RulerOrigin(*document);
  // Both directions are the same reflection about the origin's level.
  *point = AIRealPoint{from == kAIArtboardRulerCoordinates ? origin.h + point->h : point->h - origin.h,
                       origin.v - point->v};
  return kNoErr;
}

const AIHardSoftSuite kSuite = {
    .ConvertCoordinates = ConvertCoordinates,
};

}  // namespace

void PublishHardSoftSuite(SuiteRegistry& registry) {
  registry.Publish(kAIHardSoftSuite, kAIHardSoftSuiteVersion, &kSuite);
}

}  // namespace hostapp
