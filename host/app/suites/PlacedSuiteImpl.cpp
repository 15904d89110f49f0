/*
 * Places files into documents as new art or in exchange for existing art, and reads and changes
 * the placing options kept on placed and raster art. A place request is checked in full, then its
 * file is read, and only then is the document handed to the import code. The option calls share
 * one helper that finds the options inside either kind of art. Results go back through the request
 * or the output pointers, and only on success.
 */
#include "suites/PlacedSuite.h"

#include "import/PlaceRequest.h"
#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

// Returns a pointer into the art's own data, so writing through it changes the art. Null means the
// art is neither placed nor raster, and callers use that as their test of the kind.
PlaceOptions* OptionsOf(Art& art) {
  if (auto* placed = art.As<PlacedData>()) return &placed->options;
  if (auto* raster = art.As<RasterData>()) return &raster->options;
  return nullptr;
}

AIErr ExecPlaceRequest(AIPlaceRequestData* request) {
  HOST_FAULT(kAIPlacedSuite, "ExecPlaceRequest");
  if (request == nullptr) return kBadParameterErr;
  if (request->placeMode != kPlaceNewArt && request->placeMode != kPlaceReplaceArt) return kBadParameterErr;
  if (request->fileMethod != kPlaceEmbed && request->fileMethod != kPlaceLink) return kBadParameterErr;
  const HostFilePath* path = App().FilePaths().Resolve(request->filePath);
  if (path == nullptr || path->native.empty()) return kBadParameterErr;
  Document* document = App().Documents().Current();
  Art* target = nullptr;
  // When replacing, the document is the target's own, so the art need not belong to the current
  // document and no current document is required.
  if (request->placeMode == kPlaceReplaceArt) {
    target = App().Documents().LiveArt(request->artToReplace);
    if (target == nullptr) return kStaleHandleErr;
    if (OptionsOf(*target) == nullptr) return kBadParameterErr;
    document = target->document;
  }
  if (document == nullptr) return kNoDocumentErr;

  import::ReadFailure failure = import::ReadFailure::None;
  // Reading comes before either import call, so a missing or unreadable file returns without the
  // document having been passed on.
  const std::optional<import::PlacedContent> content = import::ReadPlacedFile(path->native, failure);
  App().Log("ExecPlaceRequest " + path->native);
  // Only a missing file gives kNotFoundErr; a file that exists but cannot be read as content gives
  // kBadParameterErr.
  if (!content) return failure == import::ReadFailure::Missing ? kNotFoundErr : kBadParameterErr;
  // Text can only be embedded.
  const bool link = request->fileMethod == kPlaceLink && !std::holds_alternative<import::TextFile>(content->content);
  Art* placed = target != nullptr ? import::ReplaceWithContent(*document, *target, *content, path->native, link)
                                  : import::PlaceAsNewArt(*document, *content, path->native, link);
  // newArt is written only after this check, so a failed request keeps the value the caller put
  // there.
  if (placed == nullptr) return kBadParameterErr;
  request->newArt = App().Documents().HandleOf(placed);
  return kNoErr;
}

AIErr SetPlaceOptions(AIArtHandle art, ai_int32 method, ai_int32 alignment, AIBoolean clip) {
  HOST_FAULT(kAIPlacedSuite, "SetPlaceOptions");
  Art* a = App().Documents().LiveArt(art);
  if (a == nullptr) return kStaleHandleErr;
  // Alignment runs from 0 to 8 inclusive. The method test is a range test, so it depends on the
  // numeric order of the kPlace constants.
  if (OptionsOf(*a) == nullptr || method < kPlaceAsIs || method > kPlaceTransform || alignment < 0 || alignment > 8) {
    return kBadParameterErr;
  }
  // Edit comes after the checks and before the write, so a refused call does not reach it.
  a->document->Edit(*a);
  *OptionsOf(*a) = PlaceOptions{method, alignment, clip != 0};
  return kNoErr;
}

AIErr GetPlaceOptions(AIArtHandle art, ai_int32* method, ai_int32* alignment, AIBoolean* clip) {
  HOST_FAULT(kAIPlacedSuite, "GetPlaceOptions");
  Art* a = App().Documents().LiveArt(art);
  if (a == nullptr) return kStaleHandleErr;
  const PlaceOptions* options = OptionsOf(*a);
  if (options == nullptr || method == nullptr || alignment == nullptr || clip == nullptr) return kBadParameterErr;
  *method = options->method;
  *alignment = options->alignment;
  *clip = options->clip;
  return kNoErr;
}

AIErr GetPlacedFilePath(AIArtHandle placed, AIUnicodeStringRef path) {
  HOST_FAULT(kAIPlacedSuite, "GetPlacedFilePath");
  Art* a = App().Documents().LiveArt(placed);
  if (a == nullptr) return kStaleHandleErr;
  HostString* text = App().Strings().Resolve(path);
  // Raster art has options but no PlacedData, so it passes SetPlaceOptions yet is refused here.
  if (a->As<PlacedData>() == nullptr || text == nullptr) return kBadParameterErr;
  SetHostString(*text, a->As<PlacedData>()->file);
  return kNoErr;
}

const AIPlacedSuite kSuite = {
    .ExecPlaceRequest = ExecPlaceRequest,
    .SetPlaceOptions = SetPlaceOptions,
    .GetPlaceOptions = GetPlaceOptions,
    .GetPlacedFilePath = GetPlacedFilePath,
};

}  // namespace

void PublishPlacedSuite(SuiteRegistry& registry) { registry.Publish(kAIPlacedSuite, kAIPlacedSuiteVersion, &kSuite); }

}  // namespace hostapp
