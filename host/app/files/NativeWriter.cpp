// Document state to the native format, written as text in one pass. Values
// at their defaults are left out, so that small documents stay small; UUIDs
// and layer colours are always written. Art and the document object stream
// what every art has; the rarer parts are made as small JSON values and
// merged in key order.
#include <cmath>
#include <string_view>

#include "files/Base64.h"
#include "files/JsonStream.h"
#include "files/NativeDocument.h"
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
// The same order of six numbers as the "matrix" that PutTextFrame writes.
json Matrix(const AIRealMatrix& m) { return json::array({m.a, m.b, m.c, m.d, m.tx, m.ty}); }

// Compares exactly, so a matrix that is off by a rounding error is still written.
bool IsIdentity(const AIRealMatrix& m) {
  return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.tx == 0 && m.ty == 0;
}
bool Same(AIRealPoint a, AIRealPoint b) { return a.h == b.h && a.v == b.v; }

// A missing "matrix" stands for the identity.
void PutMatrix(json& out, const AIRealMatrix& m) {
  if (!IsIdentity(m)) out["matrix"] = Matrix(m);
}

const char* TypeWord(const Art& art) {
  // Tested before the table because a layer group also has an ordinary art type, whose word would
  // hide that it is a layer.
  if (art.IsLayerGroup()) return native::kLayerWord;
  for (const auto& entry : native::kTypeWords) {
    if (entry.type == art.type) return entry.word;
  }
  // Types without a word in the table still get one, so "type" is present on all art.
  return "foreign";
}

// Declared early because the calls form a circle: WriteArt writes dictionaries, and a dictionary
// entry can hold art that goes through ArtJson back to WriteArt.
void WriteArt(JsonStream& out, const Art& art, const Document& document);

// Art inside a made value (a dictionary entry) as a JSON value.
json ArtJson(const Art& art, const Document& document) {
  // Streams the art and parses the result, so that art in a dictionary has exactly the form of art
  // in the tree without a second writer to keep in step.
  std::string text;
  JsonStream out(text);
  WriteArt(out, art, document);
  return json::parse(text);
}

// An object whose keys come from two sources, written in ascending order:
// values made beforehand and values the caller streams, key by key, in
// ascending order too.
class MergedObject {
 public:
  // made may be null, which means that there are only streamed keys. It is held by reference with
  // an iterator into it, so it must be complete before this point and outlive the object.
  MergedObject(JsonStream& out, const json& made) : out_(out), made_(made) {
    if (made_.is_object()) next_ = made_.begin();
    out_.BeginObject();
  }
  // The key of the caller's next streamed value.
  void Key(std::string_view key) {
    // With made keys "dictionary" and "textWrap", Key("name") first writes "dictionary", and
    // Key("type") first writes "textWrap". The caller must write the value of its own key before
    // asking for the next.
    WriteMadeBefore(&key);
    out_.Key(key);
  }
  void End() {
    // A null key sets no upper limit, so the made values still left are written before the object
    // closes.
    WriteMadeBefore(nullptr);
    out_.EndObject();
  }

 private:
  void WriteMadeBefore(const std::string_view* key) {
    if (!made_.is_object()) return;
    // Relies on the made object being sorted by key, as the json type keeps it. The comparison is
    // strict, so the two sources must not share a key: an equal made key would be written a second
    // time after the caller's.
    for (; next_ != made_.end() && (key == nullptr || std::string_view(next_.key()) < *key); ++next_) {
      out_.Key(next_.key());
      out_.Value(*next_);
    }
  }

  JsonStream& out_;
  const json& made_;
  // The first made value not yet written; it only moves forward, which is why streamed keys must
  // ascend.
  json::const_iterator next_;
};

void WritePoint(JsonStream& out, AIRealPoint p) {
  out.BeginArray();
  out.Number(p.h);
  out.Number(p.v);
  out.EndArray();
}

// A straight corner is just its anchor.
void WriteSegment(JsonStream& out, const PathSegment& s) {
  // The corner flag has to be set as well: a smooth point whose handles lie on its anchor takes
  // the long form, or its smoothness would be lost.
  if (s.corner && Same(s.anchor, s.in) && Same(s.anchor, s.out)) {
    WritePoint(out, s.anchor);
    return;
  }
  out.BeginObject();
  out.Key("anchor");
  WritePoint(out, s.anchor);
  // A missing "corner" in the long form means true. The keys are streamed directly here, so their
  // ascending order is kept by hand.
  if (!s.corner) {
    out.Key("corner");
    out.Bool(false);
  }
  out.Key("in");
  WritePoint(out, s.in);
  out.Key("out");
  WritePoint(out, s.out);
  out.EndObject();
}

// EntryJson and DictionaryJson call each other for nested dictionaries.
json DictionaryJson(const Dictionary& dictionary, const Document& document);

// One typed value: {"integer": 1}, {"unicode": "…"}, {"array": [typed values]}, …
json EntryJson(const DictionaryValue& value, const Document& document) {
  // get_if gives null unless the value holds that very type, so at most one branch applies. The
  // shared pointers for art, dictionaries and arrays are followed directly and must not be null.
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
      // An item of a kind with no written form comes back null and is left out, as DictionaryJson
      // does with such a key.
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
  // Flags are written only when they differ from the default: visible, editable, printed and
  // preview are true when missing, template and dimPlacedImages false.
  if (!LayerVisible(layer)) out["visible"] = false;
  if (!LayerEditable(layer)) out["editable"] = false;
  if (layer.isTemplate) out["template"] = true;
  if (!layer.printed) out["printed"] = false;
  if (!layer.preview) out["preview"] = false;
  if (layer.dimPlacedImages) out["dimPlacedImages"] = true;
  // A missing value stands for 50 percent.
  if (layer.dimmedPercent != 50) out["dimmedPercent"] = layer.dimmedPercent;
}

// The data of the kinds of art other than paths (whose segments are streamed).
void PutData(json& out, const Art& art) {
  // As gives null for art of another kind, so these blocks can stand side by side and just the
  // fitting one adds keys.
  if (const auto* group = art.As<GroupData>(); group && group->clipped) out["clipped"] = true;
  if (const auto* group = art.As<GroupData>(); group && group->styledAsWhole) out["styledAsWhole"] = true;
  if (const auto* placed = art.As<PlacedData>()) {
    out["file"] = placed->file;
    out["box"] = Rect(placed->box);
    PutMatrix(out, placed->matrix);
  }
  if (const auto* raster = art.As<RasterData>()) {
    // "pixels" holds the width and height; the image bytes go into "data" as Base64, because JSON
    // strings cannot carry raw bytes. Without bytes the key is left out.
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
void WriteArt(JsonStream& out, const Art& art, const Document& document) {
  // Starts as null and becomes an object with the first key put in, so plain art may leave it
  // null, which MergedObject accepts.
  json made;
  if (art.IsLayerGroup()) PutLayer(made, *art.layer);
  if (art.textWrap.offset != 0 || art.textWrap.inside) {
    made["textWrap"] = {{"offset", art.textWrap.offset}, {"inside", art.textWrap.inside}};
  }
  if (art.dictionary) made["dictionary"] = DictionaryJson(*art.dictionary, document);
  WriteArtStyle(art, document, made);
  // The last step that adds to made. It has to come before the MergedObject below, which starts
  // from the first key present when it is built.
  PutData(made, art);

  const PathData* path = art.As<PathData>();
  // Children are written for these three types alone.
  const bool container = art.type == kGroupArt || art.type == kCompoundPathArt || art.type == kPluginArt;
  const auto writeChildren = [&] {
    out.BeginArray();
    for (const auto& child : art.children) WriteArt(out, *child, document);
    out.EndArray();
  };
  // Keys in ascending order from here on.
  MergedObject object(out, made);
  // Layers name their contents "art" and other containers "children", so the two cases stand at
  // different places to keep the order: "art", "attributes", "children", "closed". A made
  // "artStyle" falls between the first two.
  if (container && art.IsLayerGroup()) {
    object.Key("art");
    writeChildren();
  }
  // A layer's lock and visibility are written as its own flags.
  const int32_t shown = art.IsLayerGroup() ? art.attributes & ~(kArtLocked | kArtHidden) : art.attributes;
  if (shown != 0) {
    // The key is held back until a bit with a word turns up, so attributes made up of bits outside
    // the table produce no empty array.
    bool any = false;
    for (const auto& entry : native::kAttributeWords) {
      if (!(shown & entry.bit)) continue;
      if (!any) {
        object.Key("attributes");
        out.BeginArray();
        any = true;
      }
      out.String(entry.word);
    }
    if (any) out.EndArray();
  }
  if (container && !art.IsLayerGroup()) {
    object.Key("children");
    writeChildren();
  }
  if (path != nullptr && path->closed) {
    object.Key("closed");
    out.Bool(true);
  }
  if (path != nullptr && path->guide) {
    object.Key("guide");
    out.Bool(true);
  }
  if (!art.name.empty()) {
    object.Key("name");
    out.String(art.name);
  }
  if (!art.note.empty()) {
    object.Key("note");
    out.String(art.note);
  }
  // A path gets this key even with no segments, as an empty array.
  if (path != nullptr) {
    object.Key("segments");
    out.BeginArray();
    for (const PathSegment& s : path->segments) WriteSegment(out, s);
    out.EndArray();
  }
  if (!art.tags.empty()) {
    object.Key("tags");
    out.BeginArray();
    for (const ArtTag& tag : art.tags) {
      // A tag's keys go straight to the stream, outside MergedObject, so name, type and value are
      // put in ascending order here.
      out.BeginObject();
      out.Key("name");
      out.String(tag.name);
      out.Key("type");
      out.String(tag.type);
      out.Key("value");
      out.String(tag.value);
      out.EndObject();
    }
    out.EndArray();
  }
  object.Key("type");
  out.String(TypeWord(art));
  object.Key("uuid");
  // Art without a UUID gets an explicit null, so the key is there either way.
  if (art.uuid) {
    out.String(UuidText(*art.uuid));
  } else {
    out.Null();
  }
  object.End();
}

json ArtboardJson(const Artboard& artboard) {
  json out = {{"name", artboard.name}, {"bounds", Rect(artboard.bounds)}};
  if (artboard.pixelAspectRatio != 1) out["pixelAspectRatio"] = artboard.pixelAspectRatio;
  if (artboard.displayMarks != 0) out["displayMarks"] = artboard.displayMarks;
  // Compared with a zero point, so a missing "rulerOrigin" means (0, 0).
  if (!Same(artboard.rulerOrigin, AIRealPoint{})) out["rulerOrigin"] = Point(artboard.rulerOrigin);
  return out;
}

}  // namespace

// Gathers the small values in made first, then streams the large parts, layers and symbols,
// between them in key order.
std::string NativeDocumentText(const Document& document) {
  json made = {{"format", kNativeFormatName}, {"version", kNativeFormatVersion}, {"name", document.name},
               {"width", document.width},     {"height", document.height}};
  if (document.scale != 1) made["scale"] = document.scale;
  if (document.rulerUnits != kDefaultRulerUnits) made["rulerUnits"] = document.rulerUnits;
  if (document.colorModel != kDefaultColorModel) made["colorModel"] = document.colorModel;
  if (document.xmpPacket != DefaultXmpPacket()) made["xmp"] = document.xmpPacket;
  json artboards = json::array();
  for (const Artboard& artboard : document.artboards) artboards.push_back(ArtboardJson(artboard));
  made["artboards"] = std::move(artboards);
  if (document.activeArtboard != 0) made["activeArtboard"] = document.activeArtboard;
  if (document.dictionary && !document.dictionary->entries.empty()) {
    made["dictionary"] = DictionaryJson(*document.dictionary, document);
  }
  // TextStylesJson returns null when there is nothing to store, and the key is then left out.
  if (json styles = TextStylesJson(document.textResources, document); !styles.is_null()) made["textStyles"] = std::move(styles);
  WriteNativePaint(document, made);
  WriteNativeNamedStyles(document, made);
  const std::vector<Layer*> inOrder = document.LayersInOrder();
  for (size_t i = 0; i < inOrder.size(); ++i) {
    // The number is an index into LayersInOrder. Index 0 is not written, so a missing
    // "currentLayer" stands for the first layer.
    if (inOrder[i]->group == document.CurrentLayerGroup() && i != 0) made["currentLayer"] = i;
  }

  std::string text;
  JsonStream out(text);
  // From here on made must not change. "height" is written before "layers", "name" and "styles"
  // between "layers" and "symbols", and "textStyles", "version" and "width" by End.
  MergedObject file(out, made);
  file.Key("layers");
  out.BeginArray();
  // Writes the top-level groups; layers nested in them follow through WriteArt's own recursion.
  for (const auto& group : document.root->children) WriteArt(out, *group, document);
  out.EndArray();
  file.Key("symbols");
  out.BeginArray();
  for (const auto& symbol : document.symbols) {
    // A symbol without a definition is written as its bare name, any other as an object with "art"
    // and "name", so a reader tells them apart by JSON type.
    if (!symbol->definition) {
      out.String(symbol->name);
      continue;
    }
    out.BeginObject();
    out.Key("art");
    WriteArt(out, *symbol->definition, document);
    out.Key("name");
    out.String(symbol->name);
    out.EndObject();
  }
  out.EndArray();
  file.End();
  text += '\n';
  return text;
}

// Parses the finished text instead of building a tree separately, so both forms hold the same
// content.
nlohmann::json NativeDocumentJson(const Document& document) { return json::parse(NativeDocumentText(document)); }

}  // namespace hostapp
