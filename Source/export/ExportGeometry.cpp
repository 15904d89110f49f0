/*
 * Holds host contexts around the work on a file and computes the artboard, bounds, scale and
 * collections that work needs. The two context scopes nest: the base takes the document's context
 * first and gives it back last, with the application context pushed and popped in between. For a
 * single artboard, the bounds of all art become a spec that is applied to the first artboard
 * before the others are deleted.
 */
#include "export/ExportGeometry.h"

#include <algorithm>
#include <cmath>

#include "common/Layers.h"
#include "common/Units.h"
#include "core/JsonFields.h"
#include "core/Suites.h"
#include "core/TeskUtilsPlugin.h"
#include "objects/ArtBounds.h"
#include "objects/ArtTransforms.h"

DocumentContext::DocumentContext() {
  if (sAIDocumentList->GetCurrentDocument(&document_) != kNoErr) return;
  // The null makes Held() false and keeps the destructor from releasing a context that was not
  // acquired.
  if (sAIContext->AcquireContext(&context_) != kNoErr) context_ = nullptr;
}

DocumentContext::~DocumentContext() {
  if (document_ != nullptr && context_ != nullptr) sAIContext->ReleaseContext(document_, context_);
}

PluginDocumentContext::PluginDocumentContext() {
  // The base constructor has already run, so Held() tells whether there is a document context to
  // work inside.
  if (!Held() || gPlugin == nullptr) return;
  if (sAIAppContext->PushAppContext(gPlugin->GetPluginRef(), &appContext_) != kNoErr) appContext_ = nullptr;
}

PluginDocumentContext::~PluginDocumentContext() {
  if (appContext_ == nullptr) return;
  // This body runs before the base destructor, so clearing the handle now still prevents the
  // release there.
  if (sAIAppContext->PopAppContext(appContext_) != kNoErr) KeepContext();
}

bool ExportAsSingleArtboard(const json& item) {
  bool single = false;
  ReadField(item, "exportAsSingleArtboard", &single);
  if (!single) return true;
  AIRealRect bounds{};
  if (!ArtListBounds(GetAllArt(false), bounds, true, false)) return false;
  return FitFirstArtboardToRect(bounds);
}

bool FitFirstArtboardToRect(const AIRealRect& rect) {
  AIDocumentHandle document = nullptr;
  if (sAIDocumentList->GetCurrentDocument(&document) != kNoErr || document == nullptr) return false;
  ai::ArtboardList artboards;
  if (!artboards.IsValid()) return false;
  ai_int32 count = 0;
  // Artboard 0 is the one that gets resized, so an empty list cannot be handled.
  if (artboards.GetCount(count) != kNoErr || count == 0) return false;
  ai::ArtboardProperties properties = artboards.GetArtboardProperties(0);
  if (!properties.IsValid()) return false;
  ApplyArtboardSpec(ArtboardSpecFromRect(rect), properties);
  if (artboards.Update(0, properties) != kNoErr) return false;
  // From the last, so the indices still to delete stay where they are.
  for (ai_int32 index = count - 1; index >= 1; --index) {
    if (artboards.Delete(index) != kNoErr) return false;
  }
  return true;
}

ArtboardSpec ArtboardSpecFromRect(const AIRealRect& rect) {
  // The absolute differences keep the size positive whichever way the axes run. Left 10, right
  // 110, top 200 and bottom 150 give 100 by 50 around (60, 175).
  return ArtboardSpec(std::fabs(rect.left - rect.right), std::fabs(rect.top - rect.bottom), "C",
                      (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

bool ExportArtBounds(AIRealRect& rect) {
  const ArtSet top = GetTopLevelArt();
  if (top.empty()) return false;
  return ArtListBounds(ArtList(top.begin(), top.end()), rect, true, false);
}

bool GetExportScale(const json& item, AIReal width, AIReal height, double& scale) {
  // A given "scale" decides alone, so the size is not even looked at. The negated comparison also
  // refuses a value that is not a number.
  if (HasKey(item, "scale")) {
    double given = 1.0;
    ReadField(item, "scale", &given);
    if (!(given > 0)) return false;
    scale = given;
    return true;
  }
  if (!(width > 0 && height > 0)) return false;
  double wanted = 0;
  double tall = 0;
  ReadField(item, "width", &wanted);
  ReadField(item, "height", &tall);
  // Both wishes are converted to points before they are divided by the size. A width of 200 points
  // over a size of 100 gives 2.0; a positive width wins over a height, and with neither the scale
  // is 1.0.
  wanted = RulerValueToPoints(wanted, true);
  tall = RulerValueToPoints(tall, true);
  if (wanted > 0) scale = wanted / width;
  else if (tall > 0) scale = tall / height;
  else scale = 1.0;
  return true;
}

std::vector<AILayerHandle> LayersOfArt(const ArtList& art) {
  std::vector<AILayerHandle> layers;
  for (AIArtHandle a : art) {
    AILayerHandle layer = GetTopLevelLayer(a);
    if (layer != nullptr && std::find(layers.begin(), layers.end(), layer) == layers.end()) layers.push_back(layer);
  }
  return layers;
}

std::vector<AILayerHandle> ListTopLevelLayers() {
  std::vector<AILayerHandle> layers;
  AILayerHandle layer = nullptr;
  if (sAILayer->GetFirstLayer(&layer) != kNoErr) return layers;
  while (layer != nullptr) {
    layers.push_back(layer);
    AILayerHandle next = nullptr;
    // An error ends the walk and returns the layers found so far.
    if (sAILayer->GetNextLayer(layer, &next) != kNoErr) break;
    layer = next;
  }
  return layers;
}

ArtSet UnionOfTransformTargets(const ArtList& art) {
  // The set merges targets that several entries of the list share.
  ArtSet united;
  for (AIArtHandle a : art) {
    ArtList targets;
    CollectTransformTargets(a, targets);
    united.insert(targets.begin(), targets.end());
  }
  return united;
}
