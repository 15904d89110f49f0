// "remove" disposes the art a tag search picks; "rotate" turns each of
// them about the centre of its own bounds.
#include "core/PayloadReaders.h"
#include "core/Suites.h"
#include "core/TeskUtilsPlugin.h"
#include "objects/ArtBounds.h"
#include "objects/ArtTransforms.h"
#include "objects/RectMath.h"
#include "tags/TagSearch.h"

std::string TeskUtilsPlugin::Remove(std::string payload) {
  const json request = ParsePayload(payload);
  const std::string tagSearch = ReadStrictString(request, "tagSearch").value_or("");
  json reply = NewReply("remove", request);
  reply["tagSearch"] = tagSearch;
  const ArtList art = FindArtByTagSearch(tagSearch);
  if (art.empty()) reply["error"] = "No artwork found";
  for (AIArtHandle item : art) {
    // Art inside art removed before it went with it.
    if (sAIArt->ValidArt(item, false)) sAIArt->DisposeArt(item);
  }
  return DumpReply(reply);
}

std::string TeskUtilsPlugin::Rotate(std::string payload) {
  const json request = ParsePayload(payload);
  const std::string tagSearch = ReadStrictString(request, "tagSearch").value_or("");
  const double rotation = ReadStrictDouble(request, "rotation").value_or(0);
  json reply = NewReply("rotate", request);
  reply["tagSearch"] = tagSearch;
  reply["rotation"] = rotation;
  const ArtList art = FindArtByTagSearch(tagSearch);
  if (art.empty()) {
    reply["error"] = "No artwork found";
    return DumpReply(reply);
  }
  AIRealMatrix turn;
  sAIRealMath->AIRealMatrixSetRotate(&turn, rotation / 180 * 3.141592653589793);
  for (AIArtHandle item : art) {
    AIRealRect bounds;
    // Without bounds there is no centre to turn about.
    if (!GetArtBoundsOf(item, false, bounds)) continue;
    // One matrix about the centre: a turn about the origin alone could take
    // art far from it off the canvas on the way.
    const AIRealMatrix aboutCentre = MakeMatrixAboutPoint(turn, RectCenter(bounds));
    ArtList targets;
    CollectTransformTargets(item, targets);
    TransformTargetsAndGroups(targets, {}, aboutCentre, 1.0, kTransformObjects);
  }
  return DumpReply(reply);
}
