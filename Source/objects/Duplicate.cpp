// "duplicate" and "z-order": copies the chosen art to a place given by
// target art, a target layer or the art itself, possibly in another open
// document, and tags the copies; "z-order" then removes the sources, so
// that the art moves.
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "common/ArtId.h"
#include "common/Documents.h"
#include "common/Layers.h"
#include "core/CommandFailure.h"
#include "core/PayloadReaders.h"
#include "core/Suites.h"
#include "core/TeskUtilsPlugin.h"
#include "objects/AnchorNames.h"
#include "objects/ArtTree.h"
#include "objects/NewArtLimit.h"
#include "tags/TagSearch.h"
#include "tags/TagStorage.h"

namespace {

struct DuplicateRequest {
  std::string tagSearch;
  std::string layerName;
  ai_int32 layerNumber = -1;
  std::string targetTagSearch;
  std::string targetLayerName;
  ai_int32 targetLayerNumber = -1;
  std::string location;
  bool useSingleTarget = true;
  ai_int32 documentNumber = -1;
  std::string documentName;
  ai_int32 numberOfCopies = 0;
  std::optional<json> tags;  // as given, for the reply
  TagSet tagTexts;
  bool replace = false;
  std::string seriesTag;
  ai_int32 seriesStart = 1;
  bool tagOriginal = true;
};

DuplicateRequest ReadRequest(const json& request) {
  DuplicateRequest r;
  r.tagSearch = ReadStrictString(request, "tagSearch").value_or("");
  r.layerName = ReadStrictString(request, "layerName").value_or("");
  r.layerNumber = ReadStrictInt(request, "layerNumber").value_or(-1);
  r.targetTagSearch = ReadStrictString(request, "targetTagSearch").value_or("");
  r.targetLayerName = ReadStrictString(request, "targetLayerName").value_or("");
  r.targetLayerNumber = ReadStrictInt(request, "targetLayerNumber").value_or(-1);
  r.location = ReadStrictString(request, "location").value_or("");
  r.useSingleTarget = ReadStrictBool(request, "useSingleTarget").value_or(true);
  r.documentNumber = ReadStrictInt(request, "documentNumber").value_or(-1);
  r.documentName = ReadStrictString(request, "documentName").value_or("");
  r.numberOfCopies = ReadStrictInt(request, "numberOfCopies").value_or(0);
  r.tags = ReadStrictArray(request, "tags");
  if (r.tags) {
    for (const json& tag : *r.tags) {
      if (!tag.is_string()) throw PayloadError("\"tags\" must hold strings");
      r.tagTexts.insert(tag.get<std::string>());
    }
  }
  r.replace = ReadStrictBool(request, "replace").value_or(false);
  r.seriesTag = ReadStrictString(request, "seriesTag").value_or("");
  r.seriesStart = ReadStrictInt(request, "seriesStart").value_or(1);
  r.tagOriginal = ReadStrictBool(request, "tagOriginal").value_or(true);
  return r;
}

// The request's tags, with the series tag of copy number `number`.
TagSet TagsForNumber(const DuplicateRequest& r, int64_t number) {
  TagSet tags = r.tagTexts;
  if (!r.seriesTag.empty()) tags.insert(r.seriesTag + std::to_string(number));
  return tags;
}

// The art of `all` in `wanted` and, with a layer, that lies on it, in the
// order of `all`.
ArtList ArtAmong(const ArtList& all, const ArtSet& wanted, AILayerHandle layer) {
  ArtList picked;
  for (AIArtHandle art : all) {
    if (wanted.count(art) == 0) continue;
    AILayerHandle artLayer = nullptr;
    if (layer != nullptr && (sAIArt->GetLayerOfArt(art, &artLayer) != kNoErr || artLayer != layer)) continue;
    picked.push_back(art);
  }
  return picked;
}

// Makes another document current for a while; the remembered one is
// current again when Restore runs or the guard goes.
class DocumentSwitch {
 public:
  DocumentSwitch() { sAIDocumentList->GetCurrentDocument(&remembered_); }
  DocumentSwitch(const DocumentSwitch&) = delete;
  DocumentSwitch& operator=(const DocumentSwitch&) = delete;
  ~DocumentSwitch() { Restore(); }

  AIDocumentHandle Remembered() const { return remembered_; }
  bool Switched() const { return switched_; }
  void SwitchTo(AIDocumentHandle document) {
    if (document == remembered_) return;
    sAIDocumentList->Activate(document);
    switched_ = true;
  }
  void Restore() {
    if (!switched_) return;
    sAIDocumentList->Activate(remembered_);
    switched_ = false;
  }

 private:
  AIDocumentHandle remembered_ = nullptr;
  bool switched_ = false;
};

// Whether `art` is `ancestor` or lies somewhere inside it.
bool IsWithin(AIArtHandle art, AIArtHandle ancestor) {
  for (AIArtHandle at = art; at != nullptr;) {
    if (at == ancestor) return true;
    AIArtHandle parent = nullptr;
    if (sAIArt->GetArtParent(at, &parent) != kNoErr) return false;
    at = parent;
  }
  return false;
}

// A move whose copy would land inside its own source loses both when the
// source goes: such targets are dropped. Answers whether any was.
bool DropTargetsInsideSources(const ArtList& sources, ai_int16 order, ArtList& targets) {
  const bool inside = order == kPlaceInsideOnTop || order == kPlaceInsideOnBottom;
  const size_t before = targets.size();
  std::erase_if(targets, [&](AIArtHandle target) {
    for (AIArtHandle source : sources) {
      if (target == source ? inside : IsWithin(target, source)) return true;
    }
    return false;
  });
  return targets.size() != before;
}

// Copies made per source, counted so that "z-order" keeps a source of
// which no copy could be made.
struct CopyResult {
  std::vector<size_t> copiesOfSource;
};

// The art the copies would add, each copy counted with its contents.
double NewArtCount(const DuplicateRequest& r, const ArtList& sources, const ArtList& targets) {
  const double copies = r.numberOfCopies < 1 ? 1 : r.numberOfCopies;
  const double targetCount = r.useSingleTarget && !targets.empty() ? 1 : static_cast<double>(targets.size());
  return ArtWithContents(sources) * copies * targetCount;
}

void MakeCopies(const DuplicateRequest& r, const ArtList& sources, const ArtList& targets, ai_int16 order,
                CopyResult& result) {
  const int64_t copies = r.numberOfCopies < 1 ? 1 : r.numberOfCopies;
  const int64_t first = static_cast<int64_t>(r.seriesStart) + (r.tagOriginal ? 1 : 0);
  // Orders that put each new copy in front of the earlier ones walk
  // backwards, so that the lowest number and the first source end frontmost.
  const bool reversed = order == kPlaceAboveAll || order == kPlaceBelow || order == kPlaceInsideOnTop;
  const size_t targetCount = r.useSingleTarget && !targets.empty() ? 1 : targets.size();
  for (size_t t = 0; t < targetCount; ++t) {
    for (int64_t step = 0; step < copies; ++step) {
      const int64_t number = reversed ? first + copies - 1 - step : first + step;
      ArtList made;
      for (size_t s = 0; s < sources.size(); ++s) {
        const size_t source = reversed ? sources.size() - 1 - s : s;
        AIArtHandle copy = nullptr;
        if (sAIArt->DuplicateArt(sources[source], order, targets[t], &copy) != kNoErr || copy == nullptr) continue;
        made.push_back(copy);
        ++result.copiesOfSource[source];
      }
      SetArtTags(made, TagsForNumber(r, number), r.replace);
    }
  }
}

// The error or warning of the command; both empty on success.
struct Outcome {
  std::string error;
  std::string warning;
};

Outcome Error(std::string text) { return {std::move(text), {}}; }
Outcome Warning(std::string text) { return {{}, std::move(text)}; }

Outcome RunDuplicate(const DuplicateRequest& r, bool move) {
  if (r.tagSearch.empty()) return Error("No source artwork found");
  const ArtList found = FindArtByTagSearch(r.tagSearch);
  if (found.empty()) return Error("No source artwork found");
  const AILayerHandle sourceLayer = FindLayer(r.layerNumber, r.layerName);
  const ArtList sourceDocumentArt = GetAllArt(false);
  const ArtList sources = ArtAmong(sourceDocumentArt, RemoveNestedArt(found), sourceLayer);
  if (sources.empty()) return Error("No source artwork found");

  DocumentSwitch document;
  AIDocumentHandle target = FindOpenDocument(r.documentNumber, r.documentName);
  if (target == nullptr) {
    if (r.documentNumber >= 0 || !r.documentName.empty()) return Error("Target document not found");
    target = document.Remembered();
  }
  document.SwitchTo(target);
  const ArtList targetDocumentArt = document.Switched() ? GetAllArt(false) : sourceDocumentArt;

  const AILayerHandle targetLayer = FindLayer(r.targetLayerNumber, r.targetLayerName);
  if (targetLayer == nullptr && (r.targetLayerNumber >= 0 || !r.targetLayerName.empty())) {
    return Warning("Target layer not found");
  }
  ArtList targets;
  if (!r.targetTagSearch.empty()) {
    const ArtList tagged = FindArtByTagSearch(r.targetTagSearch);
    if (!tagged.empty()) targets = ArtAmong(targetDocumentArt, RemoveNestedArt(tagged), targetLayer);
  }
  ai_int16 order = PaintOrderFromName(r.location);
  if (!targets.empty()) {
    if (order == 0) order = kPlaceAbove;
  } else if (targetLayer != nullptr) {
    if (order == 0) order = kPlaceInsideOnTop;
    AIArtHandle insertion = nullptr;
    if (!LayerInsertionPoint(targetLayer, order, order, insertion)) return Error("No target artwork found");
    targets = {insertion};
  } else {
    if (order == 0) order = kPlaceAboveAll;
    targets = sources;
  }

  Outcome outcome;
  if (move && !document.Switched() && DropTargetsInsideSources(sources, order, targets)) {
    outcome.warning = "Target artwork inside the source artwork was skipped";
    if (targets.empty()) return outcome;
  }

  if (TooManyNewArt(NewArtCount(r, sources, targets))) return Error(TooManyCopiesError());

  CopyResult copies{std::vector<size_t>(sources.size(), 0)};
  MakeCopies(r, sources, targets, order, copies);
  document.Restore();

  if (r.tagOriginal) SetArtTags(sources, TagsForNumber(r, r.seriesStart), r.replace);
  if (move) {
    for (size_t s = 0; s < sources.size(); ++s) {
      if (copies.copiesOfSource[s] > 0) {
        sAIArt->DisposeArt(sources[s]);
      } else {
        outcome.warning = "Some source artwork could not be copied and was left in place";
      }
    }
  }
  return outcome;
}

}  // namespace

std::string TeskUtilsPlugin::Duplicate(std::string payload, bool move) {
  const json request = ParsePayload(payload);
  const DuplicateRequest r = ReadRequest(request);
  json reply = NewReply(move ? "move" : "duplicate", request);
  reply["tagSearch"] = r.tagSearch;
  reply["targetTagSearch"] = r.targetTagSearch;
  reply["tags"] = r.tags ? *r.tags : json(nullptr);
  reply["replace"] = r.replace;
  const Outcome outcome = RunDuplicate(r, move);
  if (!outcome.error.empty()) reply["error"] = outcome.error;
  if (!outcome.warning.empty()) reply["warning"] = outcome.warning;
  return DumpReply(reply);
}
