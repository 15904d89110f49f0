// "place": files, symbols, copies of art and text into the frames of
// tagged art, or into the document when no target is named.
#include <algorithm>
#include <cmath>

#include "core/CommandFailure.h"
#include "core/FileUtilities.h"
#include "core/PayloadReaders.h"
#include "core/Suites.h"
#include "core/TeskUtilsPlugin.h"
#include "common/Documents.h"
#include "objects/AnchorNames.h"
#include "objects/Fitting.h"
#include "objects/FrameArt.h"
#include "objects/NewArtLimit.h"
#include "common/Layers.h"
#include "objects/PlaceFiles.h"
#include "objects/PlaceJob.h"
#include "common/ScopeGuards.h"
#include "objects/PlacePaint.h"
#include "paint/Arrowheads.h"
#include "paint/PaintServices.h"
#include "tags/TagSearch.h"
#include "tags/TagStorage.h"
#include "text/StoryRanges.h"
#include "text/TextOutlines.h"

namespace {

constexpr double kDegreesToRadians = 0.017453292519943295;

struct FittingWord {
  const char* word;
  uint32_t code;
};
constexpr FittingWord kFittingWords[] = {{"original", 0}, {"fill", 1}, {"fit", 2}, {"bounds", 3}};

uint32_t FittingMethodFromName(const std::string& word) {
  for (const FittingWord& entry : kFittingWords) {
    if (word == entry.word) return entry.code;
  }
  return kFitNone;
}

PlaceOptions ReadPlaceOptions(const json& request) {
  PlaceOptions o;
  o.tagSearch = ReadStrictString(request, "tagSearch").value_or("");
  o.filePath = ReadStrictString(request, "filePath").value_or("");
  o.textToPlace = ReadStrictString(request, "textToPlace").value_or("");
  o.plainText = ReadStrictBool(request, "plainText").value_or(false);
  o.outlineText = ReadStrictBool(request, "outlineText").value_or(false);
  o.fittingMethod = FittingMethodFromName(ReadStrictString(request, "fittingMethod").value_or(""));
  o.alignment = AlignmentFromName(ReadStrictString(request, "alignment").value_or(""));
  o.clipping = ReadStrictBool(request, "clipping").value_or(true);
  o.unite = ReadStrictBool(request, "unite").value_or(false);
  o.symbolName = ReadStrictString(request, "symbolName").value_or("");
  if (ReadStrictBool(request, "useBounds").value_or(false)) o.mode = "bounds";
  if (auto mode = ReadStrictString(request, "mode")) o.mode = *mode;
  o.placeAsSymbol = ReadStrictBool(request, "placeAsSymbol").value_or(false) || !o.symbolName.empty();
  ReadField(request, "usePreviewBounds", &o.usePreviewBounds);
  ReadField(request, "addBoundingBox", &o.addBoundingBox);
  ReadField(request, "placeAsTemplate", &o.placeAsTemplate);
  o.embed = ReadStrictBool(request, "embed").value_or(true) || o.placeAsSymbol;
  o.tags = ReadResultTags(request);
  if (auto features = ReadStrictObject(request, "textFeatures")) o.textFeatures = TextFeatures(*features);
  o.deselectArt = ReadStrictBool(request, "deselectArt").value_or(true);
  ReadField(request, "placeTagSearch", &o.placeTagSearch);
  ReadField(request, "keepOriginal", &o.keepOriginal);
  o.tagOriginal = ReadStrictBool(request, "tagOriginal");
  ReadField(request, "autoRotate", &o.autoRotate);
  double degrees = 0;
  if (ReadField(request, "rotation", &degrees) && std::isfinite(degrees)) o.rotation = degrees * kDegreesToRadians;
  return o;
}

// The file of "filePath", "~" expanded; false when the host can't find it.
bool ResolveFile(const std::string& text, ai::FilePath& file) {
  if (text.empty()) return false;
  std::string expanded;
  return ToHostFilePath(ExpandHomePath(text, expanded) ? expanded : text, file);
}

void Deselect(AIArtHandle art) { sAIArt->SetArtUserAttr(art, kArtSelected, 0); }

// The redraw, the deselection and the reply every served road ends with.
std::string Finish(const PlaceJob& job, json& reply) {
  sAIDocument->RedrawDocument();
  if (job.options.deselectArt) sAIMatchingArt->DeselectAll();
  if (!job.warning.empty()) reply["warning"] = job.warning;
  return DumpReply(reply);
}

std::string Fail(json& reply, const std::string& error) {
  reply["error"] = error;
  return DumpReply(reply);
}

// A stroked rectangle of the placed art's bounds above it; an error text
// or empty. A new rectangle may carry fewer than the two paint fields the
// reduction without paint removes: its basic appearance is then kept, and
// the stroke's style, which replaces every paint field, drops the rest.
std::string AddBoundingBox(AIArtHandle placed) {
  AIArtHandle box = MakeBoundsRectangle(placed, true);
  if (box == nullptr || sAIArt->ReorderArt(box, kPlaceAbove, placed) != kNoErr ||
      !(ReduceToBasicAppearance(box, false) || ReduceToBasicAppearance(box, true))) {
    return "Can't add a bounding box";
  }
  if (!StrokeBoundingBox(box)) return "Can't change stroke color";
  return {};
}

std::string PlaceAsTemplate(AIArtHandle placed, const ai::FilePath& file) {
  AILayerHandle layer = MakeTemplateLayer(placed);
  if (layer == nullptr) return "Can't add an art as a template";
  std::string name;
  try {
    name = file.GetFileName().as_UTF8();
  } catch (...) {
  }
  if (sAILayer->SetLayerTitle(layer, ai::UnicodeString("Template " + name).Ref()) != kNoErr) {
    return "Can't set a name of a template";
  }
  return {};
}

// Relinks each placed or raster target to the file; the targets it could
// not serve are left in `job.targets`.
void PlaceIntoImages(PlaceJob& job, const ai::FilePath& file) {
  const PlaceOptions& o = job.options;
  ArtList results, unserved;
  for (AIArtHandle target : job.targets) {
    const TagSet tags = ReadArtTags(target);
    AIArtHandle placed = nullptr;
    if (!PlaceFile(target, file, o.embed, o.fittingMethod, o.alignment, placed, o.clipping) || placed == nullptr) {
      unserved.push_back(target);
      continue;
    }
    if (o.rotation != 0) RotateArtAboutCenter(placed, o.rotation, o.usePreviewBounds);
    AddTagsToArt(placed, tags);
    AddTagsToArt(placed, o.tags.tags);
    results.push_back(placed);
    Deselect(placed);
  }
  if (!o.tags.seriesTag.empty()) TagArtSeries(results, o.tags.seriesTag, job.seriesNumber);
  // Targets left to the mask road go on with the numbers after these.
  job.seriesNumber += static_cast<int64_t>(results.size());
  job.targets = std::move(unserved);
}

// The art one placement of the file makes: it is placed once and taken
// away again, as the file's content is known only to the host.
double FilePlacementSize(const ai::FilePath& file, const PlaceOptions& o) {
  AIArtHandle placed = nullptr;
  if (!PlaceFile(nullptr, file, o.embed, o.fittingMethod, o.alignment, placed, o.clipping) || placed == nullptr) {
    return 1;
  }
  const double size = ArtWithContents({placed});
  sAIArt->DisposeArt(placed);
  return size;
}

// The art placing into every target adds at most: a copy of the source (or
// a placement of the file) and a copy of the target for each.
bool TooManyPlacements(const PlaceJob& job, double sourceSize) {
  const bool united = job.options.unite && job.targets.size() >= 2;
  const double containers = united ? 1 : static_cast<double>(job.targets.size());
  return TooManyNewArt(sourceSize * containers + ArtWithContents(job.targets));
}

}  // namespace

std::string SeriesTagOf(const std::string& seriesTag, int64_t number) {
  return SeriesTagName(seriesTag, static_cast<int32_t>(static_cast<uint64_t>(number)));
}

std::string TeskUtilsPlugin::Place(std::string payload) {
  json request;
  PlaceJob job;
  json reply = {{"eventType", "place"}};
  try {
    request = ParsePayload(payload);
    reply = NewReply("place", request);
    const std::string tagSearch = ReadStrictString(request, "tagSearch").value_or("");
    reply["tagSearch"] = tagSearch;
    job.options = ReadPlaceOptions(request);
  } catch (const PayloadError& error) {
    return Fail(reply, std::string("Invalid payload: ") + error.what());
  }
  PlaceOptions& o = job.options;

  ai::FilePath file;
  const bool fileFound = ResolveFile(o.filePath, file);
  const std::string kind = fileFound ? ClassifyFileByExtension(file) : std::string();
  if (o.mode != "image" && o.mode != "bounds" && o.mode != "mask") o.mode = kind == "raster" ? "image" : "mask";
  if (o.mode == "image" && kind == "text") o.mode = "mask";

  job.targets = FindArtByTagSearch(o.tagSearch);
  if (!o.tagSearch.empty() && job.targets.empty()) return Fail(reply, "Can't find an art specified by search string");
  job.placeText = kind == "text" || !o.textToPlace.empty();

  AIArtHandle found = nullptr;
  if (!o.placeTagSearch.empty()) {
    const ArtList art = FindArtByTagSearch(o.placeTagSearch);
    if (art.empty()) return Fail(reply, "Can't find an art specified by placeTagSearch");
    found = art.front();
  }
  const bool tagOriginal = o.tagOriginal.value_or(found != nullptr);
  job.seriesNumber = static_cast<int64_t>(o.tags.seriesStart) + (tagOriginal ? 1 : 0);
  ArtStateGuard editable;

  // Checked before the first placement, so that a refused command changes
  // nothing. A raster file places as one art; a vector file's art is counted
  // by placing it once.
  if (o.mode == "image" && job.targets.size() > 1 && fileFound && !job.placeText) {
    double sourceSize = kind == "raster" ? 1 : FilePlacementSize(file, o);
    if (found != nullptr) sourceSize = std::max(sourceSize, ArtWithContents({found}));
    if (TooManyPlacements(job, sourceSize)) return Fail(reply, TooManyCopiesError());
  }
  if (found != nullptr && !job.targets.empty() && TooManyPlacements(job, ArtWithContents({found}))) {
    return Fail(reply, TooManyCopiesError());
  }

  if (o.mode == "image" && !job.targets.empty()) {
    if (job.placeText) return DumpReply(reply);
    if (!fileFound) return Fail(reply, "filePath not found");
    PlaceIntoImages(job, file);
    if (job.targets.empty()) return Finish(job, reply);
    o.mode = "mask";
  }

  if (o.placeAsSymbol && !o.symbolName.empty() && !fileFound) {
    AIPatternHandle symbol = FindArrowheadSymbol(o.symbolName);
    if (symbol == nullptr ||
        sAISymbol->NewInstanceCenteredOnArtboard(symbol, kPlaceAboveAll, nullptr, &job.source) != kNoErr ||
        job.source == nullptr) {
      return Fail(reply, "Cant't get a symbol by name");
    }
  } else if (found != nullptr) {
    if (sAIArt->DuplicateArt(found, kPlaceAboveAll, nullptr, &job.source) != kNoErr || job.source == nullptr) {
      return Fail(reply, "Cant't duplicate an art specified by placeTagSearch");
    }
    if (tagOriginal && !o.tags.seriesTag.empty()) {
      AddTagsToArt(found, {SeriesTagOf(o.tags.seriesTag, o.tags.seriesStart)});
    }
    if (!o.keepOriginal && sAIArt->DisposeArt(found) != kNoErr) {
      return Fail(reply, "Cant't remove an art specified by placeTagSearch");
    }
  } else if (o.textToPlace.empty()) {
    if (!fileFound) return Fail(reply, "filePath not found");
    AIArtHandle placed = nullptr;
    if (!PlaceFile(nullptr, file, o.embed, o.fittingMethod, o.alignment, placed, o.clipping)) {
      return Fail(reply, "Cant't place the image");
    }
    if (placed == nullptr) placed = GetTopArtOfLayer(nullptr);
    if (placed == nullptr) return Fail(reply, "No image handle");
    if (!job.targets.empty() && TooManyPlacements(job, ArtWithContents({placed}))) {
      sAIArt->DisposeArt(placed);
      return Fail(reply, TooManyCopiesError());
    }
    job.source = placed;
    if (o.placeAsSymbol) {
      if (!MakeSymbolFromArt(job.source, o.symbolName, file)) return Fail(reply, "Can't create a symbol");
    } else if (o.addBoundingBox) {
      const std::string error = AddBoundingBox(placed);
      return error.empty() ? DumpReply(reply) : Fail(reply, error);
    } else if (o.placeAsTemplate) {
      const std::string error = PlaceAsTemplate(placed, file);
      return error.empty() ? DumpReply(reply) : Fail(reply, error);
    }
  }

  if (job.placeText) {
    const size_t before = job.targets.size();
    job.targets = CollectTextContainers(job.targets, {kGroupArt, kPathArt, kTextFrameArt});
    if (job.targets.size() != before) job.warning = "Text container must be a non-compound path.";
  }

  if (!job.targets.empty()) {
    const std::string error = PlaceIntoContainers(job);
    if (!error.empty()) return Fail(reply, error);
    return Finish(job, reply);
  }

  if (job.source != nullptr) {
    if (job.placeText) {
      ATE::ITextRange range;
      uint32_t storyId = 0;
      if (o.textFeatures.HasAny() && GetArtStoryRange(job.source, range, storyId)) {
        ApplyTextFeatures(o.textFeatures, range);
      }
      if (o.outlineText) job.source = OutlineTextFrames(job.source);
    }
    if (job.source != nullptr && o.rotation != 0) RotateArtAboutCenter(job.source, o.rotation, o.usePreviewBounds);
    if (job.source != nullptr) {
      AddTagsToArt(job.source, o.tags.tags);
      if (!o.tags.seriesTag.empty()) AddTagsToArt(job.source, {SeriesTagOf(o.tags.seriesTag, job.seriesNumber)});
    }
  }
  return Finish(job, reply);
}
