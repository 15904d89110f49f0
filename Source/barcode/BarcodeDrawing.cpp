/*
 * Turns an encoded zint symbol into one group of Illustrator art. DrawBarcode makes the group
 * first, then draws background, modules and texts into it, so the order of the calls gives the
 * stacking, bottom to top. The modules are recorded as they are drawn, and for a QR Code that list
 * is what the finder and data split works from. Uniting comes after that and naming the group
 * last. When a module is missing, no part was drawn or an exception escapes, the group is disposed
 * and the BarcodeDrawing reset, so the caller gets no handle to removed art.
 */
#include "barcode/BarcodeDrawing.h"

#include <algorithm>
#include <cmath>

#include "barcode/BarcodePaint.h"
#include "barcode/BarcodeScale.h"
#include "barcode/BarcodeText.h"
#include "barcode/QrFinder.h"
#include "barcode/BarcodeSpec.h"
#include "core/Suites.h"
#include "objects/Pathfinder.h"
#include "common/ScopeGuards.h"
#include "tags/TagStorage.h"

// The host's NewRect takes top, left, bottom, right, while AIRealRect is filled as left, top,
// right, bottom; keep both orders apart when changing this call.
AIArtHandle AddRectToGroup(AIArtHandle group, const AIRealRect& rect) {
  if (group == nullptr) return nullptr;
  AIArtHandle art = nullptr;
  if (sAIShapeConstruction->NewRect(rect.top, rect.left, rect.bottom, rect.right, false, &art) != kNoErr ||
      art == nullptr) {
    return nullptr;
  }
  if (sAIArt->ReorderArt(art, kPlaceInsideOnTop, group) != kNoErr) return nullptr;
  return art;
}

AIArtHandle DrawBarcodeBackground(const BarcodeOptions& options, const zint_symbol* symbol, AIArtHandle group) {
  AIArtHandle art = nullptr;
  try {
    const double k = BarcodeScale(options, symbol);
    // zint's y grows downwards and the drawing's upwards, hence the minus: a vector 100 wide and
    // 50 high with k = 2 gives left 0, top 0, right 200, bottom -100.
    const AIRealRect rect{0, 0, static_cast<double>(symbol->vector->width) * k,
                          -static_cast<double>(symbol->vector->height) * k};
    art = AddRectToGroup(group, rect);
    if (art == nullptr) return nullptr;
    PaintBarcodeArt(options.colors.backgroundColor, art);
    NameBarcodePart(options, kBackgroundPart, art);
  } catch (...) {
  }
  return art;
}

AIArtHandle DrawBarcodeSymbol(const BarcodeOptions& options, const zint_symbol* symbol, AIArtHandle group,
                              bool& complete, std::vector<DrawnModule>& modules) {
  complete = true;
  modules.clear();
  // A symbol without rectangles is no failure: `complete` stays true, and DrawBarcode goes on with
  // the background and texts.
  if (symbol->vector->rectangles == nullptr) return nullptr;
  AIArtHandle symbolGroup = nullptr;
  try {
    if (sAIArt->NewArt(kGroupArt, kPlaceInsideOnTop, group, &symbolGroup) != kNoErr || symbolGroup == nullptr) {
      complete = false;
      return nullptr;
    }
    const double k = BarcodeScale(options, symbol);
    BarcodeModulePainter painter(options.colors.moduleColor);
    for (const zint_vector_rect* r = symbol->vector->rectangles; r != nullptr; r = r->next) {
      // zint's own sums, in its single precision.
      const float right = r->x + r->width;
      const float bottom = r->y + r->height;
      // With k = 2, a module at x 3, y 1 that is 2 wide and 4 high becomes left 6, top -2, right
      // 10, bottom -10.
      const AIRealRect rect{r->x * k, -r->y * k, right * k, -bottom * k};
      AIArtHandle art = AddRectToGroup(symbolGroup, rect);
      if (art == nullptr) {
        complete = false;
        return symbolGroup;
      }
      // As the host measures it, corners in any order.
      modules.push_back({art, AIRealRect{std::min(rect.left, rect.right), std::max(rect.top, rect.bottom),
                                         std::max(rect.left, rect.right), std::min(rect.top, rect.bottom)}});
      painter.Paint(art);
    }
    NameBarcodePart(options, kSymbolPart, symbolGroup);
  } catch (...) {
    complete = false;
  }
  return symbolGroup;
}

AIArtHandle UnitePartArt(const ArtList& list) {
  // The pathfinder's unite, as the "pathfinder" command runs it: tags read
  // first, text outlined, the result found among the newly selected art.
  std::string error;
  return CombineArt(list, "unite", error);
}

namespace {

// The QR Code's finder patterns redrawn and its data modules united; any
// failure leaves the symbol part as far as it got.
void DrawQrParts(const BarcodeOptions& options, const std::vector<DrawnModule>& modules) {
  // Catches everything itself, because an exception reaching DrawBarcode's outer handler would
  // dispose the whole barcode.
  try {
    AIArtHandle finder = nullptr;
    AIArtHandle data = nullptr;
    double module = 0;
    if (!SplitQrFinderAndData(options, modules, finder, data, module)) return;
    RedrawQrFinders(options, finder, module);
    UnitePartArt({data});
  } catch (...) {
  }
}

void Dispose(AIArtHandle& art) {
  if (art != nullptr) sAIArt->DisposeArt(art);
  art = nullptr;
}

}  // namespace

bool DrawBarcode(const BarcodeOptions& options, const zint_symbol* symbol, BarcodeDrawing& drawing) {
  drawing = BarcodeDrawing{};
  if (symbol == nullptr || symbol->vector == nullptr) return false;
  ArtStateGuard layers;
  // Must be alive before DrawBarcodeSymbol makes its painter and until the finder patterns are
  // redrawn, so that painters of the module colour share one memo.
  const BarcodePaintScope paints(options.colors.moduleColor);
  if (sAIArt->NewArt(kGroupArt, kPlaceAboveAll, nullptr, &drawing.group) != kNoErr || drawing.group == nullptr) {
    drawing.group = nullptr;
    return false;
  }
  try {
    bool symbolComplete = true;
    std::vector<DrawnModule> modules;
    drawing.background = DrawBarcodeBackground(options, symbol, drawing.group);
    drawing.symbol = DrawBarcodeSymbol(options, symbol, drawing.group, symbolComplete, modules);
    drawing.text = DrawBarcodeText(options, symbol, drawing.group);
    // A code with modules missing reads wrong or not at all: no barcode.
    if (!symbolComplete) {
      Dispose(drawing.group);
      drawing = BarcodeDrawing{};
      return false;
    }
    // The request's own data is drawn as text when zint's texts gave no art. The inner try keeps a
    // failure here from reaching the handler below, which would throw the finished symbol away.
    if (options.addHRT.value_or(false) && drawing.text == nullptr) {
      try {
        drawing.text =
            DrawBarcodeDataText(options, symbol, drawing.group, drawing.background, drawing.symbol);
      } catch (...) {
      }
    }
    // Runs before the symbol is united, since it needs the separate rectangles whose handles are
    // in `modules`.
    if (symbol->symbology == kQrCodeSymbology && drawing.symbol != nullptr) DrawQrParts(options, modules);
    // The handle is replaced by what the unite returns, as the old one names the art that went
    // into it.
    if (drawing.symbol != nullptr && options.uniteBars) drawing.symbol = UnitePartArt({drawing.symbol});
    if (drawing.text != nullptr && options.uniteText) drawing.text = UnitePartArt({drawing.text});
    NameBarcodePart(options, kBarcodePart, drawing.group);
  } catch (...) {
    // Disposing the group takes its children along. The exception then goes on to the command,
    // which answers with OK false.
    Dispose(drawing.group);
    drawing = BarcodeDrawing{};
    throw;
  }
  // Without this check an empty group would stay in the document.
  if (drawing.background == nullptr && drawing.symbol == nullptr && drawing.text == nullptr) {
    Dispose(drawing.group);
    drawing = BarcodeDrawing{};
    return false;
  }
  return true;
}
