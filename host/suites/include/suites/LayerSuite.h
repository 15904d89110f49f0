#pragma once
// Layers of the current document. Top-level layers are listed from the top
// (index 0) down; sublayers live inside their parent's layer group. Every
// function taking a layer answers kStaleHandleErr for a stale handle.
#include "suites/ArtTypes.h"

constexpr const char* kAILayerSuite = "AI Layer Suite";
constexpr ai_int32 kAILayerSuiteVersion = 13;

struct AILayerSuite {
  // Number of top-level layers, and the one at a 0-based position.
  AIErr (*CountLayers)(ai_int32* count);
  AIErr (*GetNthLayer)(ai_int32 index, AILayerHandle* layer);
  // The top layer; null when the document has none.
  AIErr (*GetFirstLayer)(AILayerHandle* first);
  // The next layer down on the same level (the next top-level layer for a
  // top-level one, the next sibling sublayer for a sublayer); null after
  // the last.
  AIErr (*GetNextLayer)(AILayerHandle layer, AILayerHandle* next);
  // The first layer (sublayers included, in layer order) with that title.
  // Errors: kNotFoundErr.
  AIErr (*GetLayerByTitle)(AILayerHandle* layer, AIUnicodeStringRef title);
  // Null for a top-level layer.
  AIErr (*GetLayerParent)(AILayerHandle layer, AILayerHandle* parent);
  AIErr (*GetCurrentLayer)(AILayerHandle* layer);
  AIErr (*SetCurrentLayer)(AILayerHandle layer);

  // A new top-level layer, above all (5) or below all (6) when `prep` is
  // null, else relative to it (1 above, 2 below, 3 and 4 as its sublayer on
  // top or at the bottom). The new layer is titled "Layer N" and becomes
  // the current layer.
  AIErr (*InsertLayer)(AILayerHandle prep, ai_int16 paintOrder, AILayerHandle* layer);
  // A new layer relative to an art with a paint order (orders 1-6; inside
  // a layer group it is a sublayer).
  AIErr (*InsertLayerAtArt)(AIArtHandle art, ai_int16 paintOrder, AILayerHandle* layer);
  // Deletes the layer with its art and sublayers. Errors: kBadParameterErr
  // for the document's last layer.
  AIErr (*DeleteLayer)(AILayerHandle layer);

  AIErr (*GetLayerTitle)(AILayerHandle layer, AIUnicodeStringRef title);
  AIErr (*SetLayerTitle)(AILayerHandle layer, AIUnicodeStringRef title);
  AIErr (*GetLayerEditable)(AILayerHandle layer, AIBoolean* editable);
  AIErr (*SetLayerEditable)(AILayerHandle layer, AIBoolean editable);
  AIErr (*GetLayerVisible)(AILayerHandle layer, AIBoolean* visible);
  AIErr (*SetLayerVisible)(AILayerHandle layer, AIBoolean visible);

  // The layer's colour (selection colour in the layer list), 16-bit
  // channels.
  AIErr (*SetLayerColor)(AILayerHandle layer, uint16_t red, uint16_t green, uint16_t blue);
  // The template flag, the printed flag, and preview (true) or outline
  // (false) display.
  AIErr (*SetLayerIsTemplate)(AILayerHandle layer, AIBoolean isTemplate);
  AIErr (*SetLayerPrinted)(AILayerHandle layer, AIBoolean printed);
  AIErr (*SetLayerPreview)(AILayerHandle layer, AIBoolean preview);
  // Whether placed images on the layer are shown dimmed, and how much
  // (0..100 percent). Errors: kBadParameterErr for a percent outside 0..100.
  AIErr (*SetLayerDimPlacedImages)(AILayerHandle layer, AIBoolean dim);
  AIErr (*SetLayerDimmedPercent)(AILayerHandle layer, ai_int32 percent);

  // Every layer in layer order, sublayers included (a layer, then its
  // sublayers, then the next layer); start from GetFirstLayer; null after
  // the last.
  AIErr (*GetNextPreorderLayer)(AILayerHandle layer, AILayerHandle* next);
};
