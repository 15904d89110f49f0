#pragma once
// What the export of one file and its preparation share: scopes around a
// writer or a preparation step, the single artboard of all art, bounds and
// scale, and collections over art and layers.
#include <vector>

#include <nlohmann/json.hpp>

#include "common/ArtCollection.h"
#include "core/Suites.h"
#include "objects/ArtboardSpec.h"

// Around a writer: the host's context of the current document, held for
// the length of the scope. Errors are ignored.
class DocumentContext {
 public:
  DocumentContext();
  ~DocumentContext();
  DocumentContext(const DocumentContext&) = delete;
  DocumentContext& operator=(const DocumentContext&) = delete;

 protected:
  bool Held() const { return context_ != nullptr; }
  // Leaves the context held when the scope ends (the plug-in's scope does
  // when it could not leave its application context).
  void KeepContext() { context_ = nullptr; }

 private:
  AIDocumentHandle document_ = nullptr;
  AIContextHandle context_ = nullptr;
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

// The document's context and, inside it, the plug-in's application
// context; the document's context goes back only when the application
// context could be left.
class PluginDocumentContext : public DocumentContext {
 public:
  PluginDocumentContext();
  ~PluginDocumentContext();

 private:
  AIAppContextHandle appContext_ = nullptr;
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
