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

struct ModeWord {
  const char* word;
  PlaceMode mode;
};
constexpr ModeWord kModeWords[] = {
    {"image", PlaceMode::kImage}, {"bounds", PlaceMode::kBounds}, {"mask", PlaceMode::kMask}};

// None for any other word: the file's kind then chooses.
std::optional<PlaceMode> PlaceModeFromName(const std::string& word) {
  for (const ModeWord& entry : kModeWords) {
    if (word == entry.word) return entry.mode;
  }
  return std::nullopt;
}

// A raster file goes into images, anything else into masks; text never
// goes into images.
PlaceMode ResolvePlaceMode(std::optional<PlaceMode> asked, const std::string& kind) {
  const PlaceMode mode = asked.value_or(kind == "raster" ? PlaceMode::kImage : PlaceMode::kMask);
  return mode == PlaceMode::kImage && kind == "text" ? PlaceMode::kMask : mode;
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
  if (ReadStrictBool(request, "useBounds").value_or(false)) o.mode = PlaceMode::kBounds;
  if (auto mode = ReadStrictString(request, "mode")) o.mode = PlaceModeFromName(*mode);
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

// What the request names, found before anything in the document changes.
struct PlaceRequest {
  ai::FilePath file;
  bool fileFound = false;
  std::string kind;             // the file's kind by its extension; empty without a file
  AIArtHandle found = nullptr;  // the art of "placeTagSearch"
  bool tagOriginal = false;     // the found art takes the series tag's start number
};

// How the placement ends: with an error alone, or with the reply after the
// redraw, the deselection and the warning, or with the reply as it stands.
struct PlaceOutcome {
  std::string error;
  bool finish = true;
};

// Reads the request and finds the file, the targets and the art it names;
// an error text, or empty.
std::string ReadPlaceRequest(const std::string& payload, json& reply, PlaceJob& job, PlaceRequest& in) {
  try {
    const json request = ParsePayload(payload);
    reply = NewReply("place", request);
    const std::string tagSearch = ReadStrictString(request, "tagSearch").value_or("");
    reply["tagSearch"] = tagSearch;
    job.options = ReadPlaceOptions(request);
  } catch (const PayloadError& error) {
    return std::string("Invalid payload: ") + error.what();
  }
  const PlaceOptions& o = job.options;

  in.fileFound = ResolveFile(o.filePath, in.file);
  in.kind = in.fileFound ? ClassifyFileByExtension(in.file) : std::string();
  job.mode = ResolvePlaceMode(o.mode, in.kind);

  job.targets = FindArtByTagSearch(o.tagSearch);
  if (!o.tagSearch.empty() && job.targets.empty()) return "Can't find an art specified by search string";
  job.placeText = in.kind == "text" || !o.textToPlace.empty();

  if (!o.placeTagSearch.empty()) {
    const ArtList art = FindArtByTagSearch(o.placeTagSearch);
    if (art.empty()) return "Can't find an art specified by placeTagSearch";
    in.found = art.front();
  }
  in.tagOriginal = o.tagOriginal.value_or(in.found != nullptr);
  job.seriesNumber = static_cast<int64_t>(o.tags.seriesStart) + (in.tagOriginal ? 1 : 0);
  return {};
}

// Checked before the first placement, so that a refused command changes
// nothing. A raster file places as one art; a vector file's art is counted
// by placing it once. An error text, or empty.
std::string CheckPlacementCount(const PlaceJob& job, const PlaceRequest& in) {
  if (job.mode == PlaceMode::kImage && job.targets.size() > 1 && in.fileFound && !job.placeText) {
    double sourceSize = in.kind == "raster" ? 1 : FilePlacementSize(in.file, job.options);
    if (in.found != nullptr) sourceSize = std::max(sourceSize, ArtWithContents({in.found}));
    if (TooManyPlacements(job, sourceSize)) return TooManyCopiesError();
  }
  if (in.found != nullptr && !job.targets.empty() && TooManyPlacements(job, ArtWithContents({in.found}))) {
    return TooManyCopiesError();
  }
  return {};
}

// Makes `job.source`: an instance of the named symbol, a copy of the found
// art or the placed file; none for text from the payload. An outcome when
// the command ends here.
std::optional<PlaceOutcome> MakeSource(PlaceJob& job, const PlaceRequest& in) {
  const PlaceOptions& o = job.options;
  if (o.placeAsSymbol && !o.symbolName.empty() && !in.fileFound) {
    AIPatternHandle symbol = FindArrowheadSymbol(o.symbolName);
    if (symbol == nullptr ||
        sAISymbol->NewInstanceCenteredOnArtboard(symbol, kPlaceAboveAll, nullptr, &job.source) != kNoErr ||
        job.source == nullptr) {
      return PlaceOutcome{"Cant't get a symbol by name"};
    }
  } else if (in.found != nullptr) {
    if (sAIArt->DuplicateArt(in.found, kPlaceAboveAll, nullptr, &job.source) != kNoErr || job.source == nullptr) {
      return PlaceOutcome{"Cant't duplicate an art specified by placeTagSearch"};
    }
    if (in.tagOriginal && !o.tags.seriesTag.empty()) {
      AddTagsToArt(in.found, {SeriesTagOf(o.tags.seriesTag, o.tags.seriesStart)});
    }
    if (!o.keepOriginal && sAIArt->DisposeArt(in.found) != kNoErr) {
      return PlaceOutcome{"Cant't remove an art specified by placeTagSearch"};
    }
  } else if (o.textToPlace.empty()) {
    if (!in.fileFound) return PlaceOutcome{"filePath not found"};
    AIArtHandle placed = nullptr;
    if (!PlaceFile(nullptr, in.file, o.embed, o.fittingMethod, o.alignment, placed, o.clipping)) {
      return PlaceOutcome{"Cant't place the image"};
    }
    if (placed == nullptr) placed = GetTopArtOfLayer(nullptr);
    if (placed == nullptr) return PlaceOutcome{"No image handle"};
    if (!job.targets.empty() && TooManyPlacements(job, ArtWithContents({placed}))) {
      sAIArt->DisposeArt(placed);
      return PlaceOutcome{TooManyCopiesError()};
    }
    job.source = placed;
    // A bounding box or a template ends the command with the file placed.
    if (o.placeAsSymbol) {
      if (!MakeSymbolFromArt(job.source, o.symbolName, in.file)) return PlaceOutcome{"Can't create a symbol"};
    } else if (o.addBoundingBox) {
      return PlaceOutcome{AddBoundingBox(placed), false};
    } else if (o.placeAsTemplate) {
      return PlaceOutcome{PlaceAsTemplate(placed, in.file), false};
    }
  }
  return std::nullopt;
}

// The source placed on its own, where no target takes it.
void FinishLoneSource(PlaceJob& job) {
  const PlaceOptions& o = job.options;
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

// Places the file, symbol, art or text into the image targets, then into
// the rest as containers, or on its own without targets.
PlaceOutcome PlaceSource(PlaceJob& job, const PlaceRequest& in) {
  if (std::string error = CheckPlacementCount(job, in); !error.empty()) return {error};

  if (job.mode == PlaceMode::kImage && !job.targets.empty()) {
    if (job.placeText) return {.error = {}, .finish = false};
    if (!in.fileFound) return {"filePath not found"};
    PlaceIntoImages(job, in.file);
    if (job.targets.empty()) return {};
    job.mode = PlaceMode::kMask;
  }

  if (std::optional<PlaceOutcome> end = MakeSource(job, in)) return *end;

  if (job.placeText) {
    const size_t before = job.targets.size();
    job.targets = CollectTextContainers(job.targets, {kGroupArt, kPathArt, kTextFrameArt});
    if (job.targets.size() != before) job.warning = "Text container must be a non-compound path.";
  }

  if (!job.targets.empty()) return {PlaceIntoContainers(job)};
  if (job.source != nullptr) FinishLoneSource(job);
  return {};
}

// The reply the outcome asks for.
std::string Answer(const PlaceJob& job, const PlaceOutcome& outcome, json& reply) {
  if (!outcome.error.empty()) return Fail(reply, outcome.error);
  return outcome.finish ? Finish(job, reply) : DumpReply(reply);
}

}  // namespace

std::string TeskUtilsPlugin::Place(std::string payload) {
  json reply = {{"eventType", "place"}};
  PlaceJob job;
  PlaceRequest in;
  if (const std::string error = ReadPlaceRequest(payload, reply, job, in); !error.empty()) return Fail(reply, error);
  // Locked and hidden layers take placements; the guard outlives the answer.
  ArtStateGuard editable;
  const PlaceOutcome outcome = PlaceSource(job, in);
  return Answer(job, outcome, reply);
}
