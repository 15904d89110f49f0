// Document state to the native format. Values at their defaults are left
// out, so that small documents stay small; UUIDs and layer colours are
// always written.
#include <cmath>

#include "files/Base64.h"
#include "files/NativeFormat.h"
#include "files/NativeNames.h"
#include "files/NativeText.h"
#include "files/NativePaint.h"
#include "files/NativeStyles.h"
#include "model/ArtTree.h"

namespace hostapp {
namespace {

using json = nlohmann::json;

json Point(AIRealPoint p) { return json::array({p.h, p.v}); }
json Rect(const AIRealRect& r) { return json::array({r.left, r.top, r.right, r.bottom}); }
json Matrix(const AIRealMatrix& m) { return json::array({m.a, m.b, m.c, m.d, m.tx, m.ty}); }

bool IsIdentity(const AIRealMatrix& m) {
  return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.tx == 0 && m.ty == 0;
}
bool Same(AIRealPoint a, AIRealPoint b) { return a.h == b.h && a.v == b.v; }

void PutMatrix(json& out, const AIRealMatrix& m) {
  if (!IsIdentity(m)) out["matrix"] = Matrix(m);
}

// A straight corner is just its anchor.
json Segment(const PathSegment& s) {
  if (s.corner && Same(s.anchor, s.in) && Same(s.anchor, s.out)) return Point(s.anchor);
  json out = {{"anchor", Point(s.anchor)}, {"in", Point(s.in)}, {"out", Point(s.out)}};
  if (!s.corner) out["corner"] = false;
  return out;
}


const char* TypeWord(const Art& art) {
  if (art.IsLayerGroup()) return native::kLayerWord;
  for (const auto& entry : native::kTypeWords) {
    if (entry.type == art.type) return entry.word;
  }
  return "foreign";
}

json ArtJson(const Art& art, const Document& document);

json DictionaryJson(const Dictionary& dictionary, const Document& document);

// One typed value: {"integer": 1}, {"unicode": "…"}, {"array": [typed values]}, …
json EntryJson(const DictionaryValue& value, const Document& document) {
  if (const auto* integer = std::get_if<int32_t>(&value)) return {{"integer", *integer}};
  if (const auto* text = std::get_if<std::string>(&value)) return {{"string", *text}};
  if (const auto* unicode = std::get_if<UnicodeText>(&value)) return {{"unicode", unicode->utf8}};
  if (const auto* copy = std::get_if<std::shared_ptr<const Art>>(&value)) return {{"art", ArtJson(**copy, document)}};
  if (const auto* boolean = std::get_if<bool>(&value)) return {{"boolean", *boolean}};
  if (const auto* nested = std::get_if<std::shared_ptr<Dictionary>>(&value)) {
    return {{"dictionary", DictionaryJson(**nested, document)}};
  }
  if (const auto* array = std::get_if<std::shared_ptr<const EntryArray>>(&value)) {
    json items = json::array();
    for (const DictionaryValue& item : (*array)->entries) {
      json written = EntryJson(item, document);
      if (!written.is_null()) items.push_back(std::move(written));
    }
    return {{"array", std::move(items)}};
  }
  return nullptr;  // art dictionaries hold no other kinds
}

json DictionaryJson(const Dictionary& dictionary, const Document& document) {
  json out = json::object();
  for (const auto& [key, value] : dictionary.entries) {
    json written = EntryJson(value, document);
    if (!written.is_null()) out[key] = std::move(written);
  }
  return out;
}

void PutLayer(json& out, const Layer& layer) {
  out["title"] = layer.title;
  out["color"] = json::array({layer.color.red, layer.color.green, layer.color.blue});
  if (!LayerVisible(layer)) out["visible"] = false;
  if (!LayerEditable(layer)) out["editable"] = false;
  if (layer.isTemplate) out["template"] = true;
  if (!layer.printed) out["printed"] = false;
  if (!layer.preview) out["preview"] = false;
  if (layer.dimPlacedImages) out["dimPlacedImages"] = true;
  if (layer.dimmedPercent != 50) out["dimmedPercent"] = layer.dimmedPercent;
}

void PutData(json& out, const Art& art) {
  if (const auto* group = art.As<GroupData>(); group && group->clipped) out["clipped"] = true;
  if (const auto* group = art.As<GroupData>(); group && group->styledAsWhole) out["styledAsWhole"] = true;
  if (const auto* path = art.As<PathData>()) {
    if (path->closed) out["closed"] = true;
    if (path->guide) out["guide"] = true;
    json segments = json::array();
    for (const PathSegment& s : path->segments) segments.push_back(Segment(s));
    out["segments"] = std::move(segments);
  }
  if (const auto* placed = art.As<PlacedData>()) {
    out["file"] = placed->file;
    out["box"] = Rect(placed->box);
    PutMatrix(out, placed->matrix);
  }
  if (const auto* raster = art.As<RasterData>()) {
    out["pixels"] = json::array({raster->pixelWidth, raster->pixelHeight});
    out["colorSpace"] = raster->colorSpace;
    out["bitsPerPixel"] = raster->bitsPerPixel;
    if (raster->pixels) out["data"] = EncodeBase64(*raster->pixels);
    out["box"] = Rect(raster->box);
    PutMatrix(out, raster->matrix);
  }
  PutTextFrame(out, art);
  if (const auto* symbol = art.As<SymbolData>()) {
    out["symbol"] = symbol->symbol;
    PutMatrix(out, symbol->matrix);
  }
  if (const auto* plugin = art.As<PluginData>()) {
    if (plugin->envelope) out["envelope"] = true;
    if (plugin->intertwined) out["intertwined"] = true;
  }
}

// Detached art (dictionary entries, symbol definitions) belongs to no
// document; its colours are the written document's all the same.
json ArtJson(const Art& art, const Document& document) {
  json out = {{"type", TypeWord(art)}};
  out["uuid"] = art.uuid ? json(UuidText(*art.uuid)) : json(nullptr);
  if (art.IsLayerGroup()) PutLayer(out, *art.layer);
  if (!art.name.empty()) out["name"] = art.name;
  // A layer's lock and visibility are written as its own flags.
  const int32_t shown = art.IsLayerGroup() ? art.attributes & ~(kArtLocked | kArtHidden) : art.attributes;
  json words = json::array();
  for (const auto& entry : native::kAttributeWords) {
    if (shown & entry.bit) words.push_back(entry.word);
  }
  if (!words.empty()) out["attributes"] = std::move(words);
  if (!art.note.empty()) out["note"] = art.note;
  if (art.textWrap.offset != 0 || art.textWrap.inside) {
    out["textWrap"] = {{"offset", art.textWrap.offset}, {"inside", art.textWrap.inside}};
  }
  if (!art.tags.empty()) {
    json tags = json::array();
    for (const ArtTag& tag : art.tags) tags.push_back({{"name", std::string(tag.name)}, {"type", std::string(tag.type)}, {"value", std::string(tag.value)}});
    out["tags"] = std::move(tags);
  }
  if (art.dictionary) out["dictionary"] = DictionaryJson(*art.dictionary, document);
  WriteArtStyle(art, document, out);
  PutData(out, art);
  const bool container = art.type == kGroupArt || art.type == kCompoundPathArt || art.type == kPluginArt;
  if (container) {
    json children = json::array();
    for (const auto& child : art.children) children.push_back(ArtJson(*child, document));
    out[art.IsLayerGroup() ? "art" : "children"] = std::move(children);
  }
  return out;
}

json ArtboardJson(const Artboard& artboard) {
  json out = {{"name", artboard.name}, {"bounds", Rect(artboard.bounds)}};
  if (artboard.pixelAspectRatio != 1) out["pixelAspectRatio"] = artboard.pixelAspectRatio;
  if (artboard.displayMarks != 0) out["displayMarks"] = artboard.displayMarks;
  if (!Same(artboard.rulerOrigin, AIRealPoint{})) out["rulerOrigin"] = Point(artboard.rulerOrigin);
  return out;
}

}  // namespace

nlohmann::json NativeDocumentJson(const Document& document) {
  json file = {{"format", kNativeFormatName}, {"version", kNativeFormatVersion}, {"name", document.name},
               {"width", document.width},     {"height", document.height}};
  if (document.scale != 1) file["scale"] = document.scale;
  if (document.rulerUnits != kDefaultRulerUnits) file["rulerUnits"] = document.rulerUnits;
  if (document.colorModel != kDefaultColorModel) file["colorModel"] = document.colorModel;
  if (document.xmpPacket != DefaultXmpPacket()) file["xmp"] = document.xmpPacket;
  json artboards = json::array();
  for (const Artboard& artboard : document.artboards) artboards.push_back(ArtboardJson(artboard));
  file["artboards"] = std::move(artboards);
  if (document.activeArtboard != 0) file["activeArtboard"] = document.activeArtboard;
  json symbols = json::array();
  for (const auto& symbol : document.symbols) {
    if (symbol->definition) {
      symbols.push_back({{"name", symbol->name}, {"art", ArtJson(*symbol->definition, document)}});
    } else {
      symbols.push_back(symbol->name);
    }
  }
  file["symbols"] = std::move(symbols);
  if (document.dictionary && !document.dictionary->entries.empty()) {
    file["dictionary"] = DictionaryJson(*document.dictionary, document);
  }
  if (json styles = TextStylesJson(document.textResources, document); !styles.is_null()) file["textStyles"] = std::move(styles);
  WriteNativePaint(document, file);
  WriteNativeNamedStyles(document, file);
  json layers = json::array();
  for (const auto& group : document.root->children) layers.push_back(ArtJson(*group, document));
  file["layers"] = std::move(layers);
  const std::vector<Layer*> inOrder = document.LayersInOrder();
  for (size_t i = 0; i < inOrder.size(); ++i) {
    if (inOrder[i]->group == document.CurrentLayerGroup() && i != 0) file["currentLayer"] = i;
  }
  return file;
}

}  // namespace hostapp
