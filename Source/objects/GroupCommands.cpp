// "groupObjects", "makeClipGroup", "releaseClipGroup" and "clipping".
#include <array>
#include <string_view>

#include "common/Layers.h"
#include "core/PayloadReaders.h"
#include "core/TeskUtilsPlugin.h"
#include "objects/AnchorNames.h"
#include "objects/ClipGroups.h"
#include "objects/FrontDoor.h"
#include "objects/ResultTags.h"
#include "tags/TagSearch.h"

namespace {

// The codes are those of FittingMethod in Fitting.h.
struct FittingWord {
  std::string_view word;
  uint32_t code;
};

// "file" keeps the size, as "original" does elsewhere.
constexpr std::array<FittingWord, 4> kClipFittingWords = {{{"file", 0}, {"fill", 1}, {"fit", 2}, {"bounds", 3}}};

// "fit" gives 2. A word not in the table, the empty one included, gives 4, which FittingScale
// answers with factors of 1.
uint32_t ClipFittingMethod(const std::string& word) {
  for (const FittingWord& entry : kClipFittingWords) {
    if (entry.word == word) return entry.code;
  }
  return 4;
}

// Keeps an empty search from reaching FindArtByTagSearch, so the commands here answer it with "No
// artwork found".
ArtList Found(const std::string& tagSearch) { return tagSearch.empty() ? ArtList{} : FindArtByTagSearch(tagSearch); }

}  // namespace

std::string TeskUtilsPlugin::GroupObjects(std::string payload) {
  const json request = ParsePayload(payload);
  const std::string tagSearch = ReadStrictString(request, "tagSearch").value_or("");
  // Read before anything is grouped, so that the request is fully parsed before the document
  // changes.
  const ResultTags resultTags = ReadResultTags(request);
  json reply = NewReply("groupObjects", request);
  reply["tagSearch"] = tagSearch;

  const ArtList found = Found(tagSearch);
  if (found.empty()) {
    reply["error"] = "No artwork found";
  } else if (AIArtHandle group = GroupArtList(found)) {
    // The tags go on the new group, not on the art inside it.
    AddResultTags(group, resultTags);
  } else {
    reply["error"] = "Can't group objects";
  }
  return DumpReply(reply);
}

// Works in two ways: on the contents of a layer when one is found, otherwise on the art found by
// tagSearch. The whole request is read first, so a field of the wrong type ends the command before
// the document is touched.
std::string TeskUtilsPlugin::MakeClipGroup(std::string payload) {
  const json request = ParsePayload(payload);
  const std::string tagSearch = ReadStrictString(request, "tagSearch").value_or("");
  const std::string clipSearch = ReadStrictString(request, "clipObject").value_or("");
  const ResultTags resultTags = ReadResultTags(request);
  const std::string fitting = ReadStrictString(request, "fittingMethod").value_or("");
  const std::optional<std::string> alignmentName = ReadStrictString(request, "alignment");
  const int32_t layerNumber = ReadStrictInt(request, "layerNumber").value_or(-1);
  const std::string layerName = ReadStrictString(request, "layerName").value_or("");
  ClipOptions options;
  // The presence of a fitting word switches fitting on, even a word the table doesn't know; the
  // method is then 4, so the contents are aligned at most and not scaled.
  options.fitContents = !fitting.empty();
  options.keepBackground = ReadStrictBool(request, "keepBackround").value_or(false);
  options.compoundPath = ReadStrictBool(request, "compoundPath").value_or(true);
  options.unite = ReadStrictBool(request, "unite").value_or(true);
  const uint32_t method = ClipFittingMethod(fitting);
  // Code 4 is the middle: 4 / 3 gives column 1 and 4 % 3 gives row 1.
  const uint32_t alignment = alignmentName ? AlignmentFromName(*alignmentName) : 4;
  json reply = NewReply("makeClipGroup", request);
  reply["tagSearch"] = tagSearch;

  const AILayerHandle layer = FindLayer(layerNumber, layerName);
  AIArtHandle clipObject = nullptr;
  if (!clipSearch.empty()) {
    const ArtList clips = FindArtByTagSearch(clipSearch);
    // The first match is the clip object. When nothing matches it stays null, just as when no
    // clipObject is given.
    if (!clips.empty()) clipObject = clips.front();
  }
  // The layer takes precedence: tagSearch is not run and no result tags are added on this path.
  if (layer != nullptr) {
    // A failure is reported: the layer's art would otherwise stay unclipped
    // behind a reply of success.
    if (ClipLayerContents(layer, clipObject, method, alignment, options) == nullptr) {
      reply["error"] = "Can't make a clip group";
    }
    return DumpReply(reply);
  }
  const ArtList found = Found(tagSearch);
  if (found.empty()) {
    reply["error"] = "No artwork found";
  } else if (AIArtHandle group = MakeClipGroupFromList(found, clipObject, method, alignment, options)) {
    AddResultTags(group, resultTags);
  } else {
    reply["error"] = "Can't make a clip group";
  }
  return DumpReply(reply);
}

std::string TeskUtilsPlugin::Clipping(std::string payload) {
  const json request = ParsePayload(payload);
  // Stays in place when the request has no mode, so clipping makes a group by default.
  std::string mode = "make";
  ReadField(request, "mode", &mode);
  // At most one of the two commands runs. The other string stays empty, which is fine because
  // FrontDoorReply parses only the reply for the mode; for an unknown mode neither runs.
  const std::string make = mode == "make" ? MakeClipGroup(payload) : std::string{};
  const std::string release = mode == "release" ? ReleaseClipGroup(payload) : std::string{};
  return FrontDoorReply("clipping", payload, mode, make, release);
}
