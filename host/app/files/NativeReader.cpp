// The native format to a document. The reader is strict: a key it does not
// know, or a value of the wrong JSON type, fails the whole document with the
// place of the fault, so that a mistyped fixture never loads half-read.
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>

#include "files/Base64.h"
#include "files/NativeFormat.h"
#include "files/NativeNames.h"
#include "files/NativePaint.h"
#include "files/NativeReading.h"
#include "files/NativeStyles.h"
#include "files/NativeText.h"
#include "model/ArtTags.h"
#include "model/ArtTree.h"
#include "model/ContentReferences.h"
#include "model/PathShapes.h"
#include "model/RasterPixels.h"
#include "suites/TagSuite.h"

namespace hostapp {
namespace {

using json = nlohmann::json;
using namespace native;

// Keys each kind of item may carry, beyond the common ones.
const std::set<std::string> kCommonKeys = {"type", "uuid", "name", "attributes", "note", "textWrap", "tags",
                                           "dictionary", "artStyle"};
// Checked together with the common keys. "clipped" is here because a layer's art is a group, whose
// data ReadData fills; "children" is not, since a layer lists its contents under "art".
const std::set<std::string> kLayerKeys = {"title",   "color",           "visible",       "editable", "template",
                                          "printed", "dimPlacedImages", "dimmedPercent", "preview",  "art", "clipped"};

// ReadItem passes the result to CheckKeys next to the common keys, so a key that ReadData learns
// to read has to be added here as well, or every file using it fails. Layers don't come through
// here: they use kLayerKeys.
std::set<std::string> KeysOf(AIArtType type) {
  switch (type) {
    case kGroupArt:
      return {"clipped", "styledAsWhole", "children"};
    case kPathArt:
      return {"closed", "guide", "segments", "rect", "style"};
    case kCompoundPathArt:
      return {"children"};
    case kPlacedArt:
      return {"file", "box", "matrix"};
    case kRasterArt:
      return {"pixels", "colorSpace", "bitsPerPixel", "data", "box", "matrix"};
    case kTextFrameArt:
      return {std::begin(kTextFrameKeys), std::end(kTextFrameKeys)};
    case kSymbolArt:
      return {"symbol", "matrix"};
    case kPluginArt:
      return {"envelope", "intertwined", "children"};
    // A type without a case of its own may carry the common keys and nothing more.
    default:
      return {};
  }
}

// A segment has a short and a long form. [10, 20] gives a corner with the anchor and both handles
// at (10, 20). {"anchor": [0, 0], "out": [5, 0]} gives a handle out at (5, 0), while the handle in
// stays on the anchor.
PathSegment SegmentOf(const json& value, const std::string& where) {
  if (value.is_array()) {
    const AIRealPoint p = PointOf(value, where);
    return PathSegment{p, p, p, true};
  }
  const json& object = Object(value, where);
  CheckKeys(object, {"anchor", "in", "out", "corner"}, {}, where);
  const json* anchor = Field(object, "anchor");
  // Fail leaves by an exception, so the pointer can be followed just below.
  if (anchor == nullptr) Fail(At(where, "anchor"), "is missing");
  PathSegment segment;
  segment.anchor = PointOf(*anchor, At(where, "anchor"));
  // Set before "in" and "out" are looked up, so that a handle left out rests on the anchor and not
  // at PathSegment's own default point.
  segment.in = segment.out = segment.anchor;
  IfPresent(object, "in", where, [&](const json& v, const std::string& w) { segment.in = PointOf(v, w); });
  IfPresent(object, "out", where, [&](const json& v, const std::string& w) { segment.out = PointOf(v, w); });
  // Without "corner" the long form keeps PathSegment's default, whereas the short form sets the
  // flag itself.
  IfPresent(object, "corner", where, [&](const json& v, const std::string& w) { segment.corner = Flag(v, w); });
  return segment;
}


template <typename Table>
auto FromWord(const Table& table, const std::string& word, const std::string& where, const char* what) {
  // Works for any table whose entries have a `word`; the matching entry is returned by value, and
  // the caller picks the field it wants (`type`, `bit`, `kind`).
  for (const auto& entry : table) {
    if (word == entry.word) return entry;
  }
  Fail(where, std::string("unknown ") + what + " \"" + word + "\"");
}

// Reads one document. The UUIDs seen, the art waiting for one, the nesting depth and the text
// threads build up over the whole file, so each document needs a Reader of its own. ReadItem and
// ReadCommon carry a `detached` flag for art that belongs to a dictionary or a symbol definition
// and not to the layer tree.
class Reader {
 public:
  explicit Reader(Document& document) : document_(document) {}

  void ReadDocument(const json& file);

 private:
  // Items go into the document, or into a detached copy (document null).
  Art& MakeNode(AIArtType type, bool layer, Art& container, bool detached, const std::string& where);
  void ReadItem(const json& value, Art& container, bool detached, const std::string& where);
  void ReadCommon(const json& item, Art& art, bool detached, const std::string& where);
  void ReadLayer(const json& item, Art& group, const std::string& where);
  void ReadData(const json& item, Art& art, const std::string& where);
  std::unique_ptr<Dictionary> ReadDictionary(const json& value, const std::string& where);
  DictionaryValue ReadEntry(const json& value, const std::string& where);

  Document& document_;
  // Filled by ReadCommon and emptied of its purpose at the end of ReadDocument, which gives each
  // one a UUID. The pointers must stay valid until then, so art already read may not be removed or
  // replaced meanwhile.
  std::vector<Art*> withoutUuid_;  // in document order
  // Detached art is not entered here, so a copy in a dictionary may carry the same UUID as art in
  // a layer.
  std::set<Uuid> uuids_;           // of the document's art read so far
  int depth_ = 0;                  // items being read, one inside the other
  // Collects the text frames as ReadData meets them; ReadDocument joins them after the layers.
  TextThreads threads_;
};

// Checks that the item may stand in its container, then makes it there; the container owns the
// result. Nothing is made when a rule is broken. The node has no content yet: ReadItem fills it
// through ReadCommon, ReadLayer and ReadData.
Art& Reader::MakeNode(AIArtType type, bool layer, Art& container, bool detached, const std::string& where) {
  // The holder of a detached item is never the root, so the rule that only layers stand at the top
  // doesn't touch detached art.
  const bool atTop = &container == document_.root.get();
  // Tested ahead of the container rules, so that a detached layer is refused for this reason and
  // not for the kind of container it is in.
  if (layer && detached) Fail(where, "a dictionary can't hold a layer");
  if (layer && !atTop && !container.IsLayerGroup()) Fail(where, "a layer can only stand in a layer");
  if (!layer && atTop) Fail(where, "only layers stand at the top level");
  if (container.type == kCompoundPathArt && type != kPathArt) Fail(where, "a compound path holds paths only");
  if (detached) {
    auto node = std::make_unique<Art>();
    node->type = type;
    node->data = DefaultArtData(type);
    // Written without a style it has the style new art of its type has.
    node->style = DefaultArtStyle(type, document_.colorModel);
    // Set by hand, since no document function makes this node. For the outermost item of a copy
    // this is a temporary holder, and the caller clears the pointer after taking the item out.
    node->parent = &container;
    return container.children.Insert(std::move(node), nullptr);
  }
  // Made without a UUID, because only ReadCommon knows whether the file gives one, asks for none
  // with null, or leaves it to the reader.
  if (layer) return *document_.NewLayer(AtBack(container), {}, UuidChoice::None).group;
  return document_.NewArt(type, AtBack(container), UuidChoice::None);
}

// Reads one item and, by recursion, all it holds. The type is settled first because it decides the
// allowed keys; the node is made before its children are read because they are put into it. A
// failure part way leaves a half-filled tree, which is dropped with the whole document.
void Reader::ReadItem(const json& value, Art& container, bool detached, const std::string& where) {
  // The reading recurses per level: a bound keeps the stack safe.
  struct Level {
    // A reference to depth_ itself, which ++depth_ yields. The destructor therefore takes the
    // level off again on every way out, including the exceptions thrown by Fail.
    int& depth;
    ~Level() { --depth; }
  } level{++depth_};
  // The count starts at 0, so a top-level layer is level 1 and level kMaxNativeNesting is still
  // accepted. Art inside a dictionary counts on from the item that holds the dictionary.
  if (depth_ > kMaxNativeNesting) Fail(where, "nested deeper than " + std::to_string(kMaxNativeNesting) + " levels");
  const json& item = Object(value, where);
  const bool atTop = &container == document_.root.get();
  const json* typeValue = Field(item, "type");
  // Only an item directly under "layers" may leave out its type, and it is then a layer. Art in a
  // dictionary or a symbol has to name its type.
  if (typeValue == nullptr && !atTop) Fail(At(where, "type"), "is missing");
  const std::string word = typeValue != nullptr ? Text(*typeValue, At(where, "type")) : native::kLayerWord;
  const bool layer = word == native::kLayerWord;
  // The layer word is dealt with before the table is searched, because a layer has no art type of
  // its own: it is a group with a Layer attached.
  const AIArtType type = layer ? kGroupArt : FromWord(native::kTypeWords, word, At(where, "type"), "art type").type;
  CheckKeys(item, kCommonKeys, layer ? kLayerKeys : KeysOf(type), where);

  Art& art = MakeNode(type, layer, container, detached, where);
  // The order matters for a path that has both "artStyle" and "style": ReadCommon sets the style
  // from the first, then ReadData overwrites it from the second.
  ReadCommon(item, art, detached, where);
  if (layer) ReadLayer(item, art, where);
  ReadData(item, art, where);
  const char* childrenKey = layer ? "art" : "children";
  IfPresent(item, childrenKey, where, [&](const json& v, const std::string& w) {
    const json& children = Array(v, w);
    for (size_t i = 0; i < children.size(); ++i) ReadItem(children[i], art, detached, At(w, i));
  });
}

// Reads the keys every kind of item may have. For art in the document the UUID has four outcomes:
// a new one in the file is kept, a repeated one is replaced, a missing one is made at the end, and
// null leaves the art without any.
void Reader::ReadCommon(const json& item, Art& art, bool detached, const std::string& where) {
  if (const json* uuid = Field(item, "uuid")) {
    if (!uuid->is_null()) {
      const auto parsed = ParseUuid(Text(*uuid, At(where, "uuid")));
      if (!parsed) Fail(At(where, "uuid"), "must be a UUID in 8-4-4-4-12 form, or null");
      if (detached) {
        // Kept as written, with no check for repeats and no note to the document. A detached copy
        // without a "uuid" is not given one either.
        art.uuid = *parsed;
      } else if (uuids_.insert(*parsed).second) {
        art.uuid = *parsed;
        document_.NoteUuid(*parsed);
      } else {
        withoutUuid_.push_back(&art);  // a UUID names one art: a repeat gets a new one
      }
    }
  } else if (!detached) {
    withoutUuid_.push_back(&art);
  }
  IfPresent(item, "name", where, [&](const json& v, const std::string& w) { art.name = Text(v, w); });
  IfPresent(item, "note", where, [&](const json& v, const std::string& w) { art.note = Text(v, w); });
  IfPresent(item, "attributes", where, [&](const json& v, const std::string& w) {
    const json& words = Array(v, w);
    for (size_t i = 0; i < words.size(); ++i) {
      // Bits are added to those the art already has, so naming an attribute twice changes nothing.
      art.attributes |= FromWord(native::kAttributeWords, Text(words[i], At(w, i)), At(w, i), "attribute").bit;
    }
    // The bits were set straight on the art, so the document is told once they are all in place.
    // Detached art has no document to tell.
    if (art.document != nullptr) art.document->ListIfSelected(art);
  });
  IfPresent(item, "textWrap", where, [&](const json& v, const std::string& w) {
    CheckKeys(Object(v, w), {"offset", "inside"}, {}, w);
    IfPresent(v, "offset", w, [&](const json& x, const std::string& xw) { art.textWrap.offset = Real(x, xw); });
    IfPresent(v, "inside", w, [&](const json& x, const std::string& xw) { art.textWrap.inside = Flag(x, xw); });
  });
  IfPresent(item, "tags", where, [&](const json& v, const std::string& w) {
    const json& tags = Array(v, w);
    for (size_t i = 0; i < tags.size(); ++i) {
      const std::string at = At(w, i);
      const json& tag = Object(tags[i], at);
      CheckKeys(tag, {"name", "type", "value"}, {}, at);
      // A tag without "type" is a string tag and one without "value" is empty. A missing name
      // stays empty too, and so fails the check below just as "" does.
      ArtTag read{"", kAITagTypeString, ""};
      IfPresent(tag, "name", at, [&](const json& x, const std::string& xw) { read.name = Text(x, xw); });
      IfPresent(tag, "type", at, [&](const json& x, const std::string& xw) { read.type = Text(x, xw); });
      IfPresent(tag, "value", at, [&](const json& x, const std::string& xw) { read.value = Text(x, xw); });
      if (read.name.empty()) Fail(At(at, "name"), "must be a non-empty string");
      // Searches the tags already added to this art, which is why each is appended only after its
      // check. With two tags named "a", the second fails and the error points at its "name".
      if (FindArtTag(art, read.name) != std::string::npos) {
        Fail(At(at, "name"), "\"" + read.name + "\" is already a tag of this art");
      }
      art.tags.push_back(std::move(read));
    }
  });
  // A dictionary can hold art, which can hold a dictionary in turn: this leads back into ReadItem
  // with `detached` set.
  IfPresent(item, "dictionary", where,
            [&](const json& v, const std::string& w) { art.dictionary = ReadDictionary(v, w); });
  IfPresent(item, "artStyle", where,
            [&](const json& v, const std::string& w) { art.style = ReadNativeArtStyle(v, document_, w); });
}

// Shared by both failures of ReadEntry: a number of keys other than one, and a single key that is
// not a known kind.
constexpr const char* kEntryKinds =
    "must hold exactly one of \"integer\", \"string\", \"unicode\", \"boolean\", \"dictionary\", \"array\" or "
    "\"art\"";

// Each value must be an object that names its kind, such as {"width": {"integer": 5}}; a plain
// {"width": 5} fails in ReadEntry.
std::unique_ptr<Dictionary> Reader::ReadDictionary(const json& value, const std::string& where) {
  auto dictionary = std::make_unique<Dictionary>();
  for (const auto& entry : Object(value, where).items()) {
    dictionary->entries[entry.key()] = ReadEntry(entry.value(), At(where, entry.key()));
  }
  return dictionary;
}

// The single key tells the kind of the value, so the order of the tests below has no effect on the
// result. Dictionaries and arrays recurse, and "art" goes through ReadItem.
DictionaryValue Reader::ReadEntry(const json& value, const std::string& at) {
  const json& object = Object(value, at);
  // Refuses {} as well as {"integer": 1, "string": "a"}, where the first test to match would
  // otherwise silently win.
  if (object.size() != 1) Fail(at, kEntryKinds);
  if (const json* integer = Field(object, "integer")) {
    return static_cast<int32_t>(
        Integer(*integer, At(at, "integer"), std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  }
  if (const json* text = Field(object, "string")) return Text(*text, At(at, "string"));
  // Wrapped in a type of its own so that it stays distinct from the plain text of "string" in the
  // DictionaryValue.
  if (const json* unicode = Field(object, "unicode")) return UnicodeText{Text(*unicode, At(at, "unicode"))};
  if (const json* art = Field(object, "art")) {
    // ReadItem puts an item into a container, so a temporary one stands in. The item is released
    // from it before the holder goes out of scope and would destroy it.
    Art holder;
    ReadItem(*art, holder, true, At(at, "art"));
    std::unique_ptr<Art> copy = holder.children.Release(*holder.children.front());
    // It still points at the holder, which is about to be destroyed.
    copy->parent = nullptr;
    return std::shared_ptr<const Art>(std::move(copy));
  }
  if (const json* boolean = Field(object, "boolean")) {
    if (!boolean->is_boolean()) Fail(At(at, "boolean"), "must be a boolean");
    return boolean->get<bool>();
  }
  if (const json* nested = Field(object, "dictionary")) {
    return std::shared_ptr<Dictionary>(ReadDictionary(*nested, At(at, "dictionary")));
  }
  if (const json* items = Field(object, "array")) {
    if (!items->is_array()) Fail(At(at, "array"), "must be an array of typed values");
    auto array = std::make_shared<EntryArray>();
    // Elements are typed like dictionary entries: {"array": [{"integer": 1}, {"string": "a"}]}.
    for (size_t i = 0; i < items->size(); ++i) array->entries.push_back(ReadEntry((*items)[i], At(At(at, "array"), i)));
    return std::shared_ptr<const EntryArray>(std::move(array));
  }
  Fail(at, kEntryKinds);
}

// Call only for a group made by NewLayer in MakeNode, as `group.layer` is followed without a
// check.
void Reader::ReadLayer(const json& item, Art& group, const std::string& where) {
  Layer& layer = *group.layer;
  IfPresent(item, "title", where, [&](const json& v, const std::string& w) { layer.title = Text(v, w); });
  IfPresent(item, "color", where, [&](const json& v, const std::string& w) {
    // The size is checked before the components are read, since indexing a const json array past
    // its end is undefined.
    if (!v.is_array() || v.size() != 3) Fail(w, "must be an array of 3 integers from 0 to 65535");
    layer.color = LayerColor{static_cast<uint16_t>(Integer(v[0], At(w, 0), 0, 65535)),
                             static_cast<uint16_t>(Integer(v[1], At(w, 1), 0, 65535)),
                             static_cast<uint16_t>(Integer(v[2], At(w, 2), 0, 65535))};
  });
  // Stored the other way round, as a hidden bit on the layer's group. False sets the bit, but true
  // doesn't clear one that "attributes" has already set; "editable" and the locked bit work alike.
  IfPresent(item, "visible", where, [&](const json& v, const std::string& w) {
    if (!Flag(v, w)) group.attributes |= kArtHidden;
  });
  IfPresent(item, "editable", where, [&](const json& v, const std::string& w) {
    if (!Flag(v, w)) group.attributes |= kArtLocked;
  });
  IfPresent(item, "template", where, [&](const json& v, const std::string& w) { layer.isTemplate = Flag(v, w); });
  IfPresent(item, "printed", where, [&](const json& v, const std::string& w) { layer.printed = Flag(v, w); });
  IfPresent(item, "preview", where, [&](const json& v, const std::string& w) { layer.preview = Flag(v, w); });
  IfPresent(item, "dimPlacedImages", where,
            [&](const json& v, const std::string& w) { layer.dimPlacedImages = Flag(v, w); });
  IfPresent(item, "dimmedPercent", where,
            [&](const json& v, const std::string& w) { layer.dimmedPercent = Real(v, w); });
}

// Picks the branch by the data MakeNode gave the art, which matches its type. Keys that are absent
// leave the defaults of that data standing. CheckKeys has already refused keys of other kinds, so
// they need no test here.
void Reader::ReadData(const json& item, Art& art, const std::string& where) {
  auto matrix = [&](AIRealMatrix& m) {
    IfPresent(item, "matrix", where, [&](const json& v, const std::string& w) { m = MatrixOf(v, w); });
  };
  auto box = [&](AIRealRect& r) {
    IfPresent(item, "box", where, [&](const json& v, const std::string& w) { r = RectOf(v, w); });
  };
  // Layers come this way too, for "clipped"; "styledAsWhole" is not among their keys and never
  // gets this far.
  if (auto* group = art.As<GroupData>()) {
    IfPresent(item, "clipped", where, [&](const json& v, const std::string& w) { group->clipped = Flag(v, w); });
    IfPresent(item, "styledAsWhole", where,
              [&](const json& v, const std::string& w) { group->styledAsWhole = Flag(v, w); });
  } else if (auto* path = art.As<PathData>()) {
    // Together they would mix: the segments would be appended to those of the rectangle.
    if (Field(item, "rect") != nullptr && Field(item, "segments") != nullptr) {
      Fail(where, "a path has \"segments\" or \"rect\", not both");
    }
    // Replaces the whole path, flags included, so it has to run before "closed" and "guide" are
    // read.
    IfPresent(item, "rect", where,
              [&](const json& v, const std::string& w) { *path = RectanglePath(RectOf(v, w)); });
    IfPresent(item, "segments", where, [&](const json& v, const std::string& w) {
      const json& segments = Array(v, w);
      for (size_t i = 0; i < segments.size(); ++i) path->segments.push_back(SegmentOf(segments[i], At(w, i)));
    });
    IfPresent(item, "closed", where, [&](const json& v, const std::string& w) { path->closed = Flag(v, w); });
    IfPresent(item, "guide", where, [&](const json& v, const std::string& w) { path->guide = Flag(v, w); });
    IfPresent(item, "style", where,
              [&](const json& v, const std::string& w) { art.style = ReadShortPathStyle(v, document_, w); });
  } else if (auto* placed = art.As<PlacedData>()) {
    IfPresent(item, "file", where, [&](const json& v, const std::string& w) { placed->file = Text(v, w); });
    box(placed->box);
    matrix(placed->matrix);
  } else if (auto* raster = art.As<RasterData>()) {
    // The size, colour space and depth are read before "data", whose length is checked against
    // them. The order of the keys in the file doesn't matter, as each is looked up by name.
    IfPresent(item, "pixels", where, [&](const json& v, const std::string& w) {
      if (!v.is_array() || v.size() != 2) Fail(w, "must be an array of 2 integers");
      constexpr int64_t kMaxPixels = std::numeric_limits<int>::max();
      raster->pixelWidth = static_cast<int>(Integer(v[0], At(w, 0), 0, kMaxPixels));
      raster->pixelHeight = static_cast<int>(Integer(v[1], At(w, 1), 0, kMaxPixels));
    });
    IfPresent(item, "colorSpace", where, [&](const json& v, const std::string& w) {
      raster->colorSpace = static_cast<int32_t>(Integer(v, w, 0, std::numeric_limits<int32_t>::max()));
    });
    IfPresent(item, "bitsPerPixel", where, [&](const json& v, const std::string& w) {
      raster->bitsPerPixel = static_cast<int32_t>(Integer(v, w, 1, 1024));
    });
    IfPresent(item, "data", where, [&](const json& v, const std::string& w) {
      std::optional<std::vector<uint8_t>> bytes = DecodeBase64(Text(v, w));
      if (!bytes) Fail(w, "must be base64 text");
      // Compares with the raster as read so far; pixels that are too few or too many both fail, so
      // the stored bytes match the size the raster declares.
      if (bytes->size() != RasterByteCount(*raster)) Fail(w, "must hold the raster's pixels exactly");
      raster->pixels = std::make_shared<const std::vector<uint8_t>>(std::move(*bytes));
    });
    box(raster->box);
    matrix(raster->matrix);
  } else if (auto* text = art.As<TextFrameData>()) {
    IfPresent(item, "kind", where, [&](const json& v, const std::string& w) {
      text->kind = FromWord(native::kTextKindWords, Text(v, w), w, "text kind").kind;
    });
    matrix(text->matrix);
    try {
      // Gets the whole item, because the text keys are read there and not here, and keeps track of
      // the frame for the later Join.
      threads_.ReadTextFrame(item, art, document_, where);
    } catch (const NativeTextError& error) {
      // Turned into the error DocumentFromNativeJson catches. ReadTextFrame was given the place,
      // so none is added here.
      Fail("", error.what());
    }
  } else if (auto* symbol = art.As<SymbolData>()) {
    IfPresent(item, "symbol", where, [&](const json& v, const std::string& w) { symbol->symbol = Text(v, w); });
    matrix(symbol->matrix);
  } else if (auto* plugin = art.As<PluginData>()) {
    IfPresent(item, "envelope", where, [&](const json& v, const std::string& w) { plugin->envelope = Flag(v, w); });
    IfPresent(item, "intertwined", where,
              [&](const json& v, const std::string& w) { plugin->intertwined = Flag(v, w); });
  }
}

const std::set<std::string> kDocumentKeys = {"format",     "version",    "name",      "width",
                                             "height",     "scale",      "rulerUnits", "colorModel",
                                             "artboards",  "activeArtboard", "symbols", "layers", "dictionary",
                                             "currentLayer", "xmp", "textStyles", "customColors", "gradients",
                                             "patterns", "swatches", "styles"};

// "bounds" is the one required key; the others keep Artboard's defaults when absent.
Artboard ArtboardOf(const json& value, const std::string& where) {
  const json& object = Object(value, where);
  CheckKeys(object, {"name", "bounds", "pixelAspectRatio", "displayMarks", "rulerOrigin"}, {}, where);
  Artboard artboard;
  if (Field(object, "bounds") == nullptr) Fail(At(where, "bounds"), "is missing");
  IfPresent(object, "name", where, [&](const json& v, const std::string& w) { artboard.name = Text(v, w); });
  IfPresent(object, "bounds", where, [&](const json& v, const std::string& w) {
    artboard.bounds = RectOf(v, w);
    // Being off the canvas has its own message; every other bounds error falls to the default.
    switch (CheckArtboardBounds(artboard.bounds)) {
      case ArtboardError::None:
        break;
      case ArtboardError::Limit:
        Fail(w, "lies off the canvas (beyond 8191.5 points from the origin)");
      default:
        Fail(w, "must have a right above its left and a top above its bottom");
    }
  });
  IfPresent(object, "pixelAspectRatio", where,
            [&](const json& v, const std::string& w) { artboard.pixelAspectRatio = Real(v, w); });
  IfPresent(object, "displayMarks", where, [&](const json& v, const std::string& w) {
    artboard.displayMarks = static_cast<int32_t>(Integer(v, w, 0, 7));
  });
  IfPresent(object, "rulerOrigin", where,
            [&](const json& v, const std::string& w) { artboard.rulerOrigin = PointOf(v, w); });
  return artboard;
}

// Fills the document in a fixed order, whatever the order in the file. Settings and paint come
// first, as styles and art are read against them; then symbols, artboards and layers; then the
// defaults for what is still empty; then the indices, which need the final lists; and new UUIDs
// last.
void Reader::ReadDocument(const json& file) {
  Object(file, "");
  CheckKeys(file, kDocumentKeys, {}, "");
  const json* format = Field(file, "format");
  // The type is tested before get, which would throw nlohmann's own error, without the place, for
  // a value that isn't a string.
  if (format == nullptr || !format->is_string() || format->get<std::string>() != kNativeFormatName) {
    Fail("format", std::string("must be \"") + kNativeFormatName + "\"");
  }
  // Only checked, not stored. A file without a version is accepted, and one above
  // kNativeFormatVersion is refused.
  IfPresent(file, "version", "", [&](const json& v, const std::string& w) {
    Integer(v, w, 1, kNativeFormatVersion);
  });
  IfPresent(file, "name", "", [&](const json& v, const std::string& w) { document_.name = Text(v, w); });
  // Makes the reading function for one side. `out` refers to the document's own field, so the
  // returned lambda may use it after this one has returned.
  const auto side = [](double& out) {
    return [&out](const json& v, const std::string& w) {
      out = Real(v, w);
      if (!DocumentSideFits(out)) Fail(w, "must be above 0 and at most 8191.5 points");
    };
  };
  IfPresent(file, "width", "", side(document_.width));
  IfPresent(file, "height", "", side(document_.height));
  IfPresent(file, "scale", "", [&](const json& v, const std::string& w) {
    document_.scale = Real(v, w);
    // Written as a negation so that NaN is refused along with 0 and negative numbers.
    if (!(document_.scale > 0)) Fail(w, "must be above 0");
  });
  IfPresent(file, "rulerUnits", "", [&](const json& v, const std::string& w) {
    document_.rulerUnits = static_cast<int16_t>(Integer(v, w, 0, 11));
  });
  // Has to be set before any detached art is read, because MakeNode picks the default style by it.
  IfPresent(file, "colorModel", "", [&](const json& v, const std::string& w) {
    document_.colorModel = static_cast<int16_t>(Integer(v, w, 0, 2));
  });
  IfPresent(file, "xmp", "", [&](const json& v, const std::string& w) { document_.xmpPacket = Text(v, w); });
  // Colours can refer to custom colours, gradients and patterns by name, so these are in the
  // document before the named styles, symbols and layers that may use them.
  ReadNativePaint(file, document_);
  ReadNativeNamedStyles(file, document_);
  IfPresent(file, "symbols", "", [&](const json& v, const std::string& w) {
    const json& symbols = Array(v, w);
    for (size_t i = 0; i < symbols.size(); ++i) {
      const std::string at = At(w, i);
      if (!symbols[i].is_object()) {
        // A plain string makes a symbol with a name and no definition.
        document_.AddSymbol(Text(symbols[i], at));
        continue;
      }
      // A symbol with its art: {"name": …, "art": item}.
      const json& object = symbols[i];
      CheckKeys(object, {"name", "art"}, {}, at);
      const json* name = Field(object, "name");
      if (name == nullptr) Fail(At(at, "name"), "is missing");
      Symbol& symbol = document_.AddSymbol(Text(*name, At(at, "name")));
      IfPresent(object, "art", at, [&](const json& art, const std::string& where) {
        // The same temporary holder as in ReadEntry: the item is taken out and its parent cleared
        // before the holder goes.
        Art holder;
        ReadItem(art, holder, true, where);
        std::unique_ptr<Art> copy = holder.children.Release(*holder.children.front());
        copy->parent = nullptr;
        symbol.definition = std::shared_ptr<const Art>(std::move(copy));
      });
    }
    // Waits until all symbols are read, since the art of one may place a symbol that is listed
    // further down.
    if (const std::optional<std::string> name = SelfReferringSymbol(document_)) {
      Fail(w, "symbol \"" + *name + "\" holds an instance of itself");
    }
  });
  IfPresent(file, "dictionary", "",
            [&](const json& v, const std::string& w) { document_.dictionary = ReadDictionary(v, w); });
  IfPresent(file, "artboards", "", [&](const json& v, const std::string& w) {
    const json& artboards = Array(v, w);
    // Exactly kMaxArtboards is still allowed; the check comes before any of them is read.
    if (artboards.size() > kMaxArtboards) Fail(w, "holds more than " + std::to_string(kMaxArtboards) + " artboards");
    for (size_t i = 0; i < artboards.size(); ++i) document_.artboards.push_back(ArtboardOf(artboards[i], At(w, i)));
  });
  try {
    IfPresent(file, "textStyles", "", [&](const json& v, const std::string& w) {
      ReadTextStyles(v, document_, w);
    });
  } catch (const NativeTextError& error) {
    Fail("", error.what());
  }
  IfPresent(file, "layers", "", [&](const json& v, const std::string& w) {
    const json& layers = Array(v, w);
    for (size_t i = 0; i < layers.size(); ++i) ReadItem(layers[i], *document_.root, false, At(w, i));
  });
  try {
    // Joining works across frames, so it comes after the last layer has been read.
    threads_.Join();
  } catch (const NativeTextError& error) {
    Fail("", error.what());
  }

  // A document always has a layer and an artboard.
  if (document_.root->children.empty()) document_.NewLayer(AtBack(*document_.root));
  // Uses the width and height read above. A document 612 wide and 792 high gets the bounds {0,
  // 792, 612, 0}: left, top, right, bottom, with the top above the bottom.
  if (document_.artboards.empty()) {
    document_.artboards.push_back(
        Artboard{"Artboard 1", AIRealRect{0, document_.height, document_.width, 0}, 1, 0, AIRealPoint{}});
  }
  // Read after the default artboard is added, so there is at least index 0 to choose. With three
  // artboards, 0 to 2 are accepted.
  IfPresent(file, "activeArtboard", "", [&](const json& v, const std::string& w) {
    document_.activeArtboard = static_cast<size_t>(Integer(v, w, 0, static_cast<int64_t>(document_.artboards.size()) - 1));
  });
  // Never empty here, as a layer was added above if there was none. The list includes layers
  // inside layers: with A holding B, followed by C, "currentLayer": 2 is C.
  const std::vector<Layer*> layers = document_.LayersInOrder();
  document_.currentLayer = layers.front();
  IfPresent(file, "currentLayer", "", [&](const json& v, const std::string& w) {
    document_.currentLayer = layers[static_cast<size_t>(Integer(v, w, 0, static_cast<int64_t>(layers.size()) - 1))];
  });
  // Done last, when every UUID in the file's layers has been noted in the document, and in
  // document order.
  for (Art* art : withoutUuid_) art->uuid = document_.NewUuid();
}

}  // namespace

// Returns null and sets `reason` when the file can't be read; on success `reason` is left as it
// was. The partly filled document is freed on failure, so the caller never sees it. Exceptions
// other than these two kinds pass through to the caller.
std::unique_ptr<Document> DocumentFromNativeJson(const nlohmann::json& file, std::string& reason) {
  auto document = std::make_unique<Document>();
  try {
    Reader(*document).ReadDocument(file);
  } catch (const ReadError& error) {
    reason = error.what();
    return nullptr;
  } catch (const json::exception& error) {
    reason = error.what();
    return nullptr;
  }
  return document;
}

}  // namespace hostapp
