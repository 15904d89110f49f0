#pragma once
// The fixture of the barcode tests: the object-editing road fixture, the
// drawn "Barcode" group read back from the host's model, and zint's own
// encoding of the same data to compare with.
#include <functional>
#include <string>
#include <vector>

#include <zint.h>

#include "../objects/ObjectRoad.h"
#include "geometry/Polygons.h"
#include "model/ArtAreas.h"

namespace barcode_test {

using json = nlohmann::json;

// zint's own rectangles and size for a symbology and data, as the plug-in
// sets its symbol up (height per row), with `setup` for further options.
struct ZintReference {
  int symbology = 0;
  int result = 0;
  float width = 0, height = 0;
  std::vector<AIRealRect> rects;  // zint's (x, y, x + w, y + h), in zint's order
  struct Text {
    float x, y, fsize;
    int length, halign;
    std::string text;
  };
  std::vector<Text> texts;
};

inline ZintReference EncodeWithZint(int symbology, const std::string& data,
                                    const std::function<void(zint_symbol&)>& setup = {}) {
  ZintReference reference;
  reference.symbology = symbology;
  zint_symbol* symbol = ZBarcode_Create();
  symbol->symbology = symbology;
  symbol->input_mode |= HEIGHTPERROW_MODE;
  if (setup) setup(*symbol);
  reference.result = ZBarcode_Encode_and_Buffer_Vector(
      symbol, reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()), 0);
  if (reference.result < 5) {
    reference.width = symbol->vector->width;
    reference.height = symbol->vector->height;
    for (auto* r = symbol->vector->rectangles; r != nullptr; r = r->next) {
      const float right = r->x + r->width, bottom = r->y + r->height;
      reference.rects.push_back({r->x, r->y, right, bottom});
    }
    for (auto* s = symbol->vector->strings; s != nullptr; s = s->next) {
      reference.texts.push_back({s->x, s->y, s->fsize, s->length, s->halign, reinterpret_cast<char*>(s->text)});
    }
  }
  ZBarcode_Delete(symbol);
  return reference;
}

class BarcodeRoad : public objects_test::ObjectRoad {
 protected:
  json Barcode(const json& payload) { return Panel("barcode", payload); }

  AIArtHandle Group() { return doc->Find("Barcode"); }
  AIArtHandle Part(AIArtHandle parent, const std::string& name) {
    for (AIArtHandle child : ChildrenOf(parent)) {
      if (doc->NameOf(child) == name) return child;
    }
    return nullptr;
  }
  // The module rectangles as drawn, in zint's order (each new one went on
  // top, so front to back is the reverse).
  std::vector<AIRealRect> SymbolRects(AIArtHandle symbol) {
    std::vector<AIRealRect> rects;
    for (AIArtHandle art : ChildrenOf(symbol)) rects.insert(rects.begin(), Bounds(art));
    return rects;
  }
  // The area zint's rectangles cover at scale k, less or more what the art
  // covers: 0 when the art covers exactly the modules.
  double CoverageDifference(AIArtHandle art, const ZintReference& reference, double k = 1) {
    using namespace hostapp::geometry;
    std::vector<Polyline> outlines;
    for (const AIRealRect& r : reference.rects) {
      const double l = r.left * k, t = -r.top * k, rr = r.right * k, b = -r.bottom * k;
      outlines.push_back(Polyline{{{l, t}, {l, b}, {rr, b}, {rr, t}}, true});
    }
    const auto drawn = hostapp::AreaOfArt(doc->Model(art));
    EXPECT_TRUE(drawn.has_value());
    if (!drawn) return -1;
    const Region regions[] = {*drawn, AreaOf(outlines, FillRule::NonZero)};
    return Area(Exclude(regions));
  }
  int16_t TypeOf(AIArtHandle art) { return doc->Model(art).type; }
  size_t ArtCount() { return doc->DocumentOrderNames().size(); }
};

}  // namespace barcode_test
