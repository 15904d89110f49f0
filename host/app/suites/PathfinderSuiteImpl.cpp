/*
 * Runs boolean operations on a list of art handles supplied by the caller. The entry points differ
 * only in their operation and name; Run checks the input, resolves the handles, runs the operation
 * and passes the outcome back through the same data record.
 */
#include "suites/PathfinderSuite.h"

#include "model/PathBooleans.h"
#include "suites/ArtSuite.h"
#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

AIErr ErrorOf(PathfinderError error) {
  switch (error) {
    case PathfinderError::None:
      return kNoErr;
    case PathfinderError::Locked:
      return kArtLockedErr;
    // Errors other than a lock are all reported as a bad parameter.
    default:
      return kBadParameterErr;
  }
}

AIErr Run(const char* function, PathfinderOperation operation, AIPathfinderData* data) {
  HOST_FAULT(kAIPathfinderSuite, function);
  // A null list is fine when the count is zero; the operation then receives no operands and
  // decides the outcome itself.
  if (data == nullptr || data->fSelectedArtCount < 0 || (data->fSelectedArt == nullptr && data->fSelectedArtCount > 0)) {
    return kBadParameterErr;
  }
  std::vector<Art*> operands;
  for (ai_int32 i = 0; i < data->fSelectedArtCount; ++i) {
    Art* art = App().Documents().LiveArt(data->fSelectedArt[i]);
    // One stale handle stops the call before the operation has run, so no art has changed yet.
    if (art == nullptr) return kStaleHandleErr;
    operands.push_back(art);
  }
  const PathfinderResult result = RunPathfinder(std::move(operands), operation);
  // Must come before the result's art is read below.
  if (result.error != PathfinderError::None) return ErrorOf(result.error);
  if (result.selectionChanged) App().MarkSelectionChanged();
  // Only a group is handed back. For other results the caller's field keeps the value it had.
  if (result.art->type == kGroupArt) data->result = App().Documents().HandleOf(result.art);
  return kNoErr;
}

// Defines one entry point, turning its name into the string passed to Run. The message argument is
// ignored.
#define PATHFINDER_OPERATION(Function, operation) \
  AIErr Function(AIPathfinderData* data, AIPathfinderMessage*) { return Run(#Function, operation, data); }

PATHFINDER_OPERATION(DoUniteEffect, PathfinderOperation::Unite)
PATHFINDER_OPERATION(DoIntersectEffect, PathfinderOperation::Intersect)
PATHFINDER_OPERATION(DoExcludeEffect, PathfinderOperation::Exclude)
PATHFINDER_OPERATION(DoMinusFrontEffect, PathfinderOperation::MinusFront)
PATHFINDER_OPERATION(DoMinusBackEffect, PathfinderOperation::MinusBack)
PATHFINDER_OPERATION(DoDivideEffect, PathfinderOperation::Divide)
PATHFINDER_OPERATION(DoTrimEffect, PathfinderOperation::Trim)
PATHFINDER_OPERATION(DoMergeEffect, PathfinderOperation::Merge)
PATHFINDER_OPERATION(DoCropEffect, PathfinderOperation::Crop)
PATHFINDER_OPERATION(DoOutlineEffect, PathfinderOperation::Outline)

const AIPathfinderSuite kSuite = {
    .DoUniteEffect = DoUniteEffect,
    .DoIntersectEffect = DoIntersectEffect,
    .DoExcludeEffect = DoExcludeEffect,
    .DoMinusFrontEffect = DoMinusFrontEffect,
    .DoMinusBackEffect = DoMinusBackEffect,
    .DoDivideEffect = DoDivideEffect,
    .DoTrimEffect = DoTrimEffect,
    .DoMergeEffect = DoMergeEffect,
    .DoCropEffect = DoCropEffect,
    .DoOutlineEffect = DoOutlineEffect,
};

}  // namespace

void PublishPathfinderSuite(SuiteRegistry& registry) {
  registry.Publish(kAIPathfinderSuite, kAIPathfinderSuiteVersion, &kSuite);
}

}  // namespace hostapp
