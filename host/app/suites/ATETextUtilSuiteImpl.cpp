/*
 * Measures the bounding box of a text range and offers that as a one-entry suite. The range handle
 * is resolved first, then the arguments are checked, then the story is measured, so the caller's
 * rectangle is written only on success.
 */
#include "suites/ATETextUtilSuite.h"

#include "suites/TextSuiteSupport.h"

namespace hostapp {
namespace {

AIErr GetBoundsFromTextRange(ATETextRangeRef range, AIRealRect* bounds) {
  HOST_FAULT(kAIATETextUtilSuite, "GetBoundsFromTextRange");
  RangeObject* r = LiveRange(range);
  if (r == nullptr) return kStaleHandleErr;
  // An empty range, such as start 4 and end 4, is refused here instead of being answered with a
  // zero-size box.
  if (bounds == nullptr || r->start == r->end) return kBadParameterErr;
  geometry::Rect box;
  if (!TextRangeBounds(*r->story, r->start, r->end, box)) return kATEInvalidBoundsErr;
  *bounds = AIRealRect{box.left, box.top, box.right, box.bottom};
  return kNoErr;
}

const AIATETextUtilSuite kSuite = {
    .GetBoundsFromTextRange = GetBoundsFromTextRange,
};

}  // namespace

void PublishATETextUtilSuite(SuiteRegistry& registry) {
  registry.Publish(kAIATETextUtilSuite, kAIATETextUtilSuiteVersion, &kSuite);
}

}  // namespace hostapp
