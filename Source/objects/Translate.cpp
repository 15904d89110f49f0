// "translate": moves the art a tag search picks by an offset, given as
// deltas or as a distance in a direction.
#include <cmath>

#include "common/Units.h"
#include "core/PayloadReaders.h"
#include "core/Suites.h"
#include "core/TeskUtilsPlugin.h"
#include "objects/ArtTransforms.h"
#include "objects/RefusedTransforms.h"
#include "tags/TagSearch.h"

// Works out a single offset and applies the same matrix to each found art. Being a difference and
// not a position, it needs no ruler conversion, only units.
std::string TeskUtilsPlugin::Translate(std::string payload) {
  const json request = ParsePayload(payload);
  const std::string units = ReadStrictString(request, "units").value_or("");
  double deltaX = ReadStrictDouble(request, "deltaX").value_or(0);
  double deltaY = ReadStrictDouble(request, "deltaY").value_or(0);
  const auto distance = ReadStrictDouble(request, "distance");
  const auto angle = ReadStrictDouble(request, "angle");
  // The direction form needs both keys; a distance alone leaves the deltas in force. A distance of
  // 10 at 30 degrees gives a deltaX of about 8.66 and a deltaY of 5.
  if (distance && angle) {
    const double radians = *angle / 180 * 3.141592653589793;
    deltaX = *distance * std::cos(radians);
    deltaY = *distance * std::sin(radians);
  }
  const std::string tagSearch = ReadStrictString(request, "tagSearch").value_or("");
  ai_int32 flags = 0;
  const std::pair<const char*, ai_int32> flagKeys[] = {{"transformObjects", kTransformObjects},
                                                       {"changeFillPatterns", kTransformFillPatterns},
                                                       {"changeStrokePattern", kTransformStrokePatterns}};
  // A flag is on unless its key reads as false. There is no key for scaling lines, since a move
  // has no scale.
  for (const auto& [key, flag] : flagKeys) {
    if (ReadStrictBool(request, key).value_or(true)) flags |= flag;
  }

  json reply = NewReply("translate", request);
  reply["tagSearch"] = tagSearch;
  // Still in the units of the request, after a distance has been resolved; the conversion to
  // points comes only when the matrix is built.
  reply["deltaX"] = deltaX;
  reply["deltaY"] = deltaY;
  // Nested art is not dropped: a tagged child of a tagged group moves twice.
  const ArtList art = FindArtByTagSearch(tagSearch);
  if (art.empty()) {
    reply["error"] = "No artwork found";
    return DumpReply(reply);
  }
  AIRealMatrix offset;
  sAIRealMath->AIRealMatrixSetTranslate(&offset, ConvertUnitsToPoints(deltaX, units),
                                        ConvertUnitsToPoints(deltaY, units));
  RefusalTally tally;
  for (AIArtHandle item : art) {
    ArtList targets;
    CollectTransformTargets(item, targets);
    // No groups are passed along, only the collected targets, and the line scale of 1 keeps
    // strokes as they are. Refused art is counted without stopping the rest.
    tally.Count(TransformTargetsAndGroups(targets, {}, offset, 1.0, flags));
  }
  ReportRefusals(tally, kMoveRefusals, reply);
  return DumpReply(reply);
}
