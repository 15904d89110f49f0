/*
 * Cuts the open document down to what one item exports, in steps that stop at the first failure.
 * The item's art is collected first, then its layers are looked up, and just after that are other
 * art, layers and artboards deleted, since both lookups need the document whole. Text fitting
 * follows, and the vector route adds outlines, the single artboard and the clean-up of swatches
 * and symbols. Nothing is restored here, so a caller must undo on failure as well as on success.
 */
#include "export/ExportPreparation.h"

#include <algorithm>

#include "common/DocumentClosing.h"
#include "core/JsonFields.h"
#include "core/PayloadReaders.h"
#include "core/Suites.h"
#include "export/ArtboardRangeWalk.h"
#include "export/ArtboardRanges.h"
#include "export/ExportArt.h"
#include "export/ExportGeometry.h"
#include "paint/ColorCallbacks.h"
#include "tags/TagSearch.h"
#include "text/TextFitting.h"
#include "text/TextOutlines.h"

// Expands the kept art and the art of the top-level layer groups in the same way, so membership in
// the first set decides what stays.
void RemoveOtherArt(const ArtList& keep) {
  const ArtSet kept = UnionOfTransformTargets(keep);
  ArtList groups;
  for (AILayerHandle layer : ListTopLevelLayers()) {
    AIArtHandle group = nullptr;
    if (sAIArt->GetFirstArtOfLayer(layer, &group) == kNoErr && group != nullptr) groups.push_back(group);
  }
  for (AIArtHandle art : UnionOfTransformTargets(groups)) {
    if (kept.count(art) != 0) continue;
    if (sAIArt->DisposeArt(art) == kNoErr) continue;
    // A text frame's inner path goes only with its frame.
    AIArtHandle parent = nullptr;
    ai_int16 type = kUnknownArt;
    if (sAIArt->GetArtParent(art, &parent) == kNoErr && parent != nullptr &&
        sAIArt->GetArtType(parent, &type) == kNoErr && type == kTextFrameArt) {
      sAIArt->DisposeArt(parent);
    }
  }
}

void RemoveOtherLayers(const std::vector<AILayerHandle>& keep) {
  std::vector<AILayerHandle> remove;
  for (AILayerHandle layer : ListTopLevelLayers()) {
    // A layer whose visibility can't be read is not treated as hidden; it then stays or goes by
    // the `keep` list alone.
    AIBoolean visible = true;
    const bool hidden = sAILayer->GetLayerVisible(layer, &visible) == kNoErr && !visible;
    if (hidden || std::find(keep.begin(), keep.end(), layer) == keep.end()) remove.push_back(layer);
  }
  for (AILayerHandle layer : remove) sAILayer->DeleteLayer(layer);
}

bool RemoveOtherArtboards(const std::string& range) {
  RangeWalk walk;
  if (!walk.Begin(range)) return false;
  ai::ArtboardList artboards;
  if (!artboards.IsValid()) return false;
  ai_int32 count = 0;
  if (artboards.GetCount(count) != kNoErr || count == 0) return false;
  // Starts with every index and strikes out those the range names; what remains is deleted. With
  // five artboards and a range covering indices 1 and 3, this leaves 0, 2 and 4, deleted as 4, 2,
  // 0.
  std::vector<ai_int32> left;
  for (ai_int32 i = 0; i < count; ++i) left.push_back(i);
  if (!walk.ForEach([&](ai_int32 index) { left.erase(std::remove(left.begin(), left.end(), index), left.end()); })) {
    return false;
  }
  if (left.empty()) return true;
  // Nothing was struck out, so the range names no artboard here; deleting the rest would mean
  // deleting all of them.
  if (static_cast<ai_int32>(left.size()) == count) return false;
  // From the last, so the indices still to delete stay where they are.
  for (auto index = left.rbegin(); index != left.rend(); ++index) {
    if (artboards.Delete(*index) != kNoErr) return false;
  }
  return true;
}

bool OutlineTextOfArt(const std::string& search, std::string& error) {
  const ArtList art = search.empty() ? GetAllArt(false) : FindArtByTagSearch(search);
  if (art.empty()) {
    error = "No artwork found";
    return false;
  }
  for (AIArtHandle a : art) OutlineTextFrames(a);
  return true;
}

bool ReduceDocumentToItem(const json& item, const ArtList& selection, bool collectInContext, std::string& error) {
  const std::string range = ReadStrictString(item, "artboardRange").value_or("");
  const bool selected = ReadStrictBool(item, "exportSelected").value_or(false);
  ArtList art;
  if (selected) {
    art = selection;
  } else if (collectInContext) {
    // The context lasts for the collecting alone and has ended before the removals begin.
    PluginDocumentContext context;
    art = CollectExportArt(item);
  } else {
    art = CollectExportArt(item);
  }
  if (art.empty()) {
    error = "Can't find an art to export";
    return false;
  }
  // Looked up while the document is still whole; failing here means no art or layer has been
  // removed by this function.
  const std::vector<AILayerHandle> layers = LayersOfArt(art);
  if (layers.empty()) {
    error = "Can't find layers to export";
    return false;
  }
  RemoveOtherArt(art);
  RemoveOtherLayers(layers);
  if (!range.empty() && !RemoveOtherArtboards(range)) {
    error = "Can't remove artboards from the document";
    return false;
  }
  std::string fitting;
  // An absent or empty method skips the fitting, and the outcome of FitText doesn't fail the item.
  if (ReadField(item, "fittingMethod", &fitting) && !fitting.empty()) {
    FitText(DumpReply(json{{"fittingMethod", fitting}}));
  }
  return true;
}

bool PrepareVectorExport(const json& item, const ArtList& selection, std::string& error) {
  if (!ReduceDocumentToItem(item, selection, true, error)) return false;
  bool outline = false;
  if (ReadField(item, "outlineText", &outline) && outline) {
    // An item without art to outline is still exported, so the sentence is dropped.
    std::string ignored;
    OutlineTextOfArt("", ignored);
  }
  ExportAsSingleArtboard(item);
  // Swatches are removed just for an explicit false; without the key they stay.
  bool copySwatches = true;
  if (ReadField(item, "copySwatches", &copySwatches) && !copySwatches) RemoveUnusedSwatches();
  RemoveUnusedSymbols();
  return true;
}
