// "expand": the tagged art's fills, strokes and objects become plain art
// through the host's expand operation; what it makes can be numbered.
#include "core/PayloadReaders.h"
#include "core/RequestLimits.h"
#include "core/Suites.h"
#include "core/TeskUtilsPlugin.h"
#include "objects/ArtTree.h"
#include "objects/NewArtLimit.h"
#include "objects/Pathfinder.h"
#include "objects/ResultTags.h"
#include "objects/SymbolCopies.h"
#include "tags/TagSearch.h"

namespace {

// Or-ed into flags for each request, whichever kinds of art are chosen, because ReadExpandRequest
// starts from it.
constexpr ai_int32 kExpandAlways = 0x10000;
constexpr ai_int32 kExpandObjects = 0x1C3;
constexpr ai_int32 kExpandFills = 0x8;
constexpr ai_int32 kExpandGradientsToMesh = 0x10;
constexpr ai_int32 kExpandGradientsToPaths = 0x20;
constexpr ai_int32 kExpandStrokes = 0x4;
constexpr ai_int32 kMaxGradientSteps = 255;

ExpandRequest ReadExpandRequest(const json& request) {
  ExpandRequest r{.flags = kExpandAlways};
  // Fills and strokes are expanded unless the request turns them off. Gradients become paths
  // unless gradientMesh asks for a mesh.
  bool fill = true, stroke = true, mesh = false;
  ReadField(request, "object", &r.object);
  ReadField(request, "fill", &fill);
  ReadField(request, "stroke", &stroke);
  ReadField(request, "gradientMesh", &mesh);
  if (r.object) r.flags |= kExpandObjects;
  // Just one of the two gradient flags is ever set, and neither when fill is off.
  if (fill) r.flags |= kExpandFills | (mesh ? kExpandGradientsToMesh : kExpandGradientsToPaths);
  if (stroke) r.flags |= kExpandStrokes;
  // Only a number counts, its integer part; one outside 32 bits is not given.
  if (HasKey(request, "gradientSteps") && request["gradientSteps"].is_number()) {
    // Converted through a local, so that a failed conversion leaves r.steps at its default.
    int32_t steps = 0;
    if (JsonToInt32(request["gradientSteps"], &steps)) r.steps = steps;
  }
  // A count out of range becomes the maximum, not the nearest limit: 0 and 400 both give 255. It
  // applies to gradients turned into paths; otherwise the count passes through as read.
  if ((r.flags & kExpandGradientsToPaths) != 0 && (r.steps < 1 || r.steps > kMaxGradientSteps)) {
    r.steps = kMaxGradientSteps;
  }
  return r;
}

// Without the object option the art itself is expanded. With it, the art's styled art is fetched
// and each member of that tree is expanded.
void ExpandOne(AIArtHandle art, const ExpandRequest& r) {
  if (!r.object) {
    sAIExpand->Expand(art, r.flags, r.steps);
    return;
  }
  AIArtHandle styled = nullptr;
  // Art without styled art is skipped silently, and the rest of the found art still goes on.
  if (sAIArtStyle->GetStyledArt(art, &styled) != kNoErr || styled == nullptr) return;
  for (AIArtHandle member : GetArtTree(styled)) sAIExpand->Expand(member, r.flags, r.steps);
}

}  // namespace

std::string TeskUtilsPlugin::Expand(std::string payload) {
  const json request = ParsePayload(payload);
  const std::string tagSearch = ReadStrictString(request, "tagSearch").value_or("");
  const ResultTags series = ReadResultTags(request, false);
  const ExpandRequest expand = ReadExpandRequest(request);
  json reply = NewReply("expand", request);
  reply["tagSearch"] = tagSearch;

  // An empty search counts as no match here and is not passed on to the search.
  const ArtList found = tagSearch.empty() ? ArtList{} : FindArtByTagSearch(tagSearch);
  if (found.empty()) {
    reply["error"] = "No artwork found";
    return DumpReply(reply);
  }
  // Symbol instances become copies of their definitions: counted first, so
  // that a refused expand changes nothing.
  if (TooManyNewArt(CountSymbolCopies(found, expand, static_cast<double>(kMaxNewArtPerCommand)))) {
    reply["error"] = TooManyCopiesError();
    return DumpReply(reply);
  }
  // Has to be taken before the first ExpandOne, because CollectNewlySelectedArt is given this list
  // to compare the result with.
  const ArtList before = GetAllArt(false);
  for (AIArtHandle art : found) ExpandOne(art, expand);
  NumberResultSeries(KeepTopmostArt(CollectNewlySelectedArt(before)), series);
  return DumpReply(reply);
}
