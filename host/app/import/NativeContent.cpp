// A native document placed into another: its layers' art, detached.
#include <filesystem>

#include "files/NativeDocument.h"
#include "model/ArtCopy.h"
#include "model/ArtTree.h"
#include "model/Document.h"
#include "import/VectorContent.h"

namespace hostapp::import {
namespace {

// A file that places itself would show itself inside itself without end.
bool PlacesItself(const Document& document, const std::string& path) {
  bool found = false;
  for (const auto& layerGroup : document.root->children) {
    WalkSubtree(*layerGroup, [&](const Art& art) {
      const auto* placed = art.As<PlacedData>();
      std::error_code error;
      if (placed != nullptr && !found && std::filesystem::equivalent(placed->file, path, error)) found = true;
    });
  }
  return found;
}

}  // namespace

std::optional<VectorContent> ReadNativeContent(const std::string& path) {
  std::string reason;
  std::unique_ptr<Document> document = ReadNativeDocument(path, reason);
  if (!document || PlacesItself(*document, path)) return std::nullopt;
  VectorContent content;
  content.art = NewDetachedArt(kGroupArt);
  // Sublayers give their art too, in stacking order.
  auto take = [&](const Art& layerGroup, auto& self) -> void {
    for (const auto& art : layerGroup.children) {
      if (art->IsLayerGroup()) {
        self(*art, self);
      } else {
        AppendChild(*content.art, DetachedCopy(*art));
      }
    }
  };
  for (const auto& layerGroup : document->root->children) take(*layerGroup, take);
  if (!document->artboards.empty()) {
    content.box = document->artboards.front().bounds;
  } else {
    content.box = {0, static_cast<AIReal>(document->height), static_cast<AIReal>(document->width), 0};
  }
  return content;
}

}  // namespace hostapp::import
