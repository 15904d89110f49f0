#pragma once
// What the export of one file and its preparation share: scopes around a
// writer or a preparation step, the single artboard of all art, bounds and
// scale, and collections over art and layers.
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Suites.h"
#include "objects/ArtboardSpec.h"
#include "sdk/AppContext.h"
#include "tags/ArtCollection.h"

// Around a writer. The stand-in host has no per-document context to hand
// out, so the scope holds nothing but keeps the place of one.
class DocumentContext {
 public:
  DocumentContext() = default;
  DocumentContext(const DocumentContext&) = delete;
  DocumentContext& operator=(const DocumentContext&) = delete;
};

// Reverts what this item changed since its mark, and nothing before it.
class ItemUndo {
 public:
  ItemUndo() { marked_ = sAIUndo->SetMark() == kNoErr; }
  ItemUndo(const ItemUndo&) = delete;
  ItemUndo& operator=(const ItemUndo&) = delete;
  ~ItemUndo() {
    if (marked_) sAIUndo->ClearMark();
  }
  // Without a mark an undo could reach changes made before the item.
  void Undo() {
    if (marked_) sAIDocument->Undo();
  }

 private:
  bool marked_ = false;
};

// The plug-in's application context for the length of the scope.
class PluginDocumentContext {
 public:
  PluginDocumentContext();
  PluginDocumentContext(const PluginDocumentContext&) = delete;
  PluginDocumentContext& operator=(const PluginDocumentContext&) = delete;

 private:
  std::unique_ptr<ai::AppContext> context_;
};

// With "exportAsSingleArtboard" true: the first artboard fitted to all art,
// the others deleted; false when that fails (no art). True otherwise.
bool ExportAsSingleArtboard(const nlohmann::json& item);
bool FitFirstArtboardToRect(const AIRealRect& rect);
// The size of the rectangle, centred on its centre.
ArtboardSpec ArtboardSpecFromRect(const AIRealRect& rect);
// The bounds of all top-level art, strokes included; false without art.
bool ExportArtBounds(AIRealRect& rect);
// "scale", else "width" or "height" (ruler units) over the size; false for
// a scale not above 0 or a size that is not positive.
bool GetExportScale(const nlohmann::json& item, AIReal width, AIReal height, double& scale);
// The top-level layers of the art, each once, in first-seen order.
std::vector<AILayerHandle> LayersOfArt(const ArtList& art);
std::vector<AILayerHandle> ListTopLevelLayers();
// The leaves a transform of the art would move, united.
ArtSet UnionOfTransformTargets(const ArtList& art);
