// The quick reader follows the full reader (NativeReader.cpp) step for step
// on the parts it knows, in the same order, so that the document comes out
// the same. Where the two parsers see a text differently (nlohmann keeps the
// last of repeated keys, reads integers past 64 bits as reals and nests
// without limit), this one declines.
#include "files/NativeQuickReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>
#include <optional>
#include <set>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include "files/NativeFormat.h"
#include "files/NativeNames.h"
#include "files/NativePaint.h"
#include "files/NativeStyles.h"
#include "model/ArtTags.h"
#include "model/ArtTree.h"
#include "model/Artboards.h"
#include "model/ContentReferences.h"
#include "model/PathShapes.h"
#include "suites/TagSuite.h"

namespace hostapp {
namespace {

namespace dom = simdjson::dom;
using json = nlohmann::json;

static_assert(kQuickReadPadding >= simdjson::SIMDJSON_PADDING);
static_assert(std::is_trivially_copyable_v<dom::element> && std::is_trivially_destructible_v<dom::element>);

// Thrown on anything this reader leaves to the full one.
struct Declined {};

[[noreturn]] void Decline() { throw Declined{}; }

template <typename T>
T Get(simdjson::simdjson_result<T> result) {
  T value;
  if (std::move(result).get(value) != simdjson::SUCCESS) Decline();
  return value;
}

dom::object ObjectOf(dom::element value) { return Get(value.get_object()); }
dom::array ArrayOf(dom::element value) { return Get(value.get_array()); }
std::string_view TextOf(dom::element value) { return Get(value.get_string()); }
bool FlagOf(dom::element value) { return Get(value.get_bool()); }

// Integers as reals, as nlohmann reads them. A negative zero may be "-0" (an
// integer to nlohmann) or "-0.0": declined.
double RealValue(dom::element value) {
  const double number = Get(value.get_double());
  if (number == 0 && std::signbit(number)) Decline();
  return number;
}

double RealOf(dom::element value) {
  const double number = RealValue(value);
  if (!std::isfinite(number)) Decline();
  return number;
}

int64_t IntegerOf(dom::element value, int64_t low, int64_t high) {
  int64_t number = 0;
  if (value.type() == dom::element_type::INT64) {
    number = Get(value.get_int64());
  } else if (value.type() == dom::element_type::UINT64) {
    if (Get(value.get_uint64()) > static_cast<uint64_t>(high)) Decline();
    number = static_cast<int64_t>(Get(value.get_uint64()));
  } else {
    Decline();
  }
  if (number < low || number > high) Decline();
  return number;
}

template <size_t count>
std::array<double, count> NumbersOf(dom::element value) {
  const dom::array array = ArrayOf(value);
  if (array.size() != count) Decline();
  std::array<double, count> numbers{};
  size_t i = 0;
  for (dom::element item : array) numbers[i++] = RealOf(item);
  return numbers;
}

// Read as two reals kept in registers: built through an array (or returned
// from a call) the pair is stored half by half and read back whole, which
// stalls the processor once for every point of every path.
[[gnu::always_inline]] inline AIRealPoint PointOf(dom::element value) {
  const dom::array array = ArrayOf(value);
  if (array.size() != 2) Decline();
  auto at = array.begin();
  const double h = RealOf(*at);
  ++at;
  const double v = RealOf(*at);
  return AIRealPoint{h, v};
}

AIRealRect RectOf(dom::element value) {
  const auto n = NumbersOf<4>(value);
  return AIRealRect{n[0], n[1], n[2], n[3]};
}

AIRealMatrix MatrixOf(dom::element value) {
  const auto n = NumbersOf<6>(value);
  return AIRealMatrix{n[0], n[1], n[2], n[3], n[4], n[5]};
}

// A value handed to one of the full reader's functions, as nlohmann's parser
// would have made it (non-negative integers unsigned, the last repeated key kept).
json JsonOf(dom::element value) {
  switch (value.type()) {
    case dom::element_type::ARRAY: {
      json array = json::array();
      for (dom::element item : ArrayOf(value)) array.push_back(JsonOf(item));
      return array;
    }
    case dom::element_type::OBJECT: {
      json object = json::object();
      for (dom::key_value_pair field : ObjectOf(value)) object[std::string(field.key)] = JsonOf(field.value);
      return object;
    }
    case dom::element_type::INT64: {
      const int64_t number = Get(value.get_int64());
      return number >= 0 ? json(static_cast<uint64_t>(number)) : json(number);
    }
    case dom::element_type::UINT64:
      return json(Get(value.get_uint64()));
    case dom::element_type::DOUBLE:
      return json(RealValue(value));
    case dom::element_type::STRING:
      return json(std::string(TextOf(value)));
    case dom::element_type::BOOL:
      return json(FlagOf(value));
    case dom::element_type::NULL_VALUE:
      return json(nullptr);
  }
  Decline();
}

// Keys and words are short: compared as two loads from each end (which
// overlap for shorter texts), without a call or a loop a byte.
template <typename Word>
Word WordAt(const char* text) {
  Word word;
  std::memcpy(&word, text, sizeof word);
  return word;
}

template <typename Word>
bool SameEnds(const char* a, const char* b, size_t size) {
  const size_t last = size - sizeof(Word);
  return WordAt<Word>(a) == WordAt<Word>(b) && WordAt<Word>(a + last) == WordAt<Word>(b + last);
}

[[gnu::always_inline]] inline bool SameText(std::string_view a, std::string_view b) {
  const size_t size = a.size();
  if (size != b.size()) return false;
  if (size >= 8) return size <= 16 ? SameEnds<uint64_t>(a.data(), b.data(), size) : a == b;
  if (size >= 4) return SameEnds<uint32_t>(a.data(), b.data(), size);
  if (size >= 2) return SameEnds<uint16_t>(a.data(), b.data(), size);
  return size == 0 || a[0] == b[0];
}

// The keys an object may have. A key is found by a hash of its length and
// end bytes in a table of four slots a key, so at most a few are compared.
template <size_t count>
class KeyTable {
 public:
  static constexpr size_t kNone = count;

  constexpr explicit KeyTable(const std::array<std::string_view, count>& keys) : keys_(keys) {
    static_assert(count < 255);
    for (size_t key = 0; key < count; ++key) {
      size_t at = Hash(keys[key]);
      while (slots_[at] != 0) at = (at + 1) & kMask;
      slots_[at] = static_cast<uint8_t>(key + 1);
    }
  }

  std::string_view operator[](size_t key) const { return keys_[key]; }

  // The index of the key; kNone for a text that is none of them.
  size_t Find(std::string_view name) const {
    for (size_t at = Hash(name); slots_[at] != 0; at = (at + 1) & kMask) {
      const size_t key = slots_[at] - 1u;
      if (SameText(keys_[key], name)) return key;
    }
    return kNone;
  }

 private:
  static constexpr size_t kSlots = std::bit_ceil(count * 4);
  static constexpr size_t kMask = kSlots - 1;

  static constexpr size_t Hash(std::string_view text) {
    if (text.empty()) return 0;
    const auto first = static_cast<unsigned char>(text.front());
    const auto last = static_cast<unsigned char>(text.back());
    return (text.size() * 31 + first * 7 + last) & kMask;
  }

  std::array<std::string_view, count> keys_;
  std::array<uint8_t, kSlots> slots_{};  // a key's index + 1; 0: empty
};

// The fields of one object by the index of their key in its table; an
// unknown or repeated key declines.
template <size_t count>
struct Fields {
  // Only the present ones are set: an item's keys are read per art, and
  // clearing all of them would cost more than reading the few it has.
  union Slot {
    Slot() {}  // NOLINT: left unset on purpose
    dom::element value;
  };
  std::array<Slot, count> values;
  uint64_t present = 0;

  bool Has(size_t key) const { return (present >> key) & 1; }
  dom::element operator[](size_t key) const { return values[key].value; }
};

// For the objects of one table, the key that came after each key last time
// (and first). A file writes the keys of like objects in one order, so the
// guess is mostly right: one compare, with no hash and table look-up
// waiting on the bytes of the key.
template <size_t count>
struct KeyGuesses {
  KeyGuesses() { after.fill(KeyTable<count>::kNone); }
  std::array<uint8_t, count + 1> after;  // by the key before; [count]: the first
};

template <size_t count>
Fields<count> FieldsOf(dom::element value, const KeyTable<count>& keys, KeyGuesses<count>& guesses) {
  static_assert(count <= 64);
  Fields<count> fields;
  size_t before = count;
  for (dom::key_value_pair field : ObjectOf(value)) {
    size_t key = guesses.after[before];
    if (key == KeyTable<count>::kNone || !SameText(keys[key], field.key)) {
      key = keys.Find(field.key);
      if (key == KeyTable<count>::kNone) Decline();
      guesses.after[before] = static_cast<uint8_t>(key);
    }
    if (fields.Has(key)) Decline();
    fields.present |= uint64_t{1} << key;
    new (&fields.values[key].value) dom::element(field.value);
    before = key;
  }
  return fields;
}

// An object read once, or seldom: nothing to guess from.
template <size_t count>
Fields<count> FieldsOf(dom::element value, const KeyTable<count>& keys) {
  KeyGuesses<count> none;
  return FieldsOf(value, keys, none);
}

template <typename Table>
auto FromWord(const Table& table, std::string_view word) {
  for (const auto& entry : table) {
    if (SameText(word, entry.word)) return entry;
  }
  Decline();
}

// Keys of art items, in ascending order.
enum ItemKey : size_t {
  kArt, kArtStyle, kAttributes, kBox, kChildren, kClipped, kClosed, kColor, kDimPlacedImages, kDimmedPercent,
  kEditable, kEnvelope, kFile, kGuide, kIntertwined, kMatrix, kName, kNote, kPreview, kPrinted, kRect, kSegments,
  kStyle, kStyledAsWhole, kSymbol, kTags, kTemplate, kTextWrap, kTitle, kType, kUuid, kVisible,
  kItemKeyCount
};
constexpr std::array<std::string_view, kItemKeyCount> kItemKeys = {
    "art", "artStyle", "attributes", "box", "children", "clipped", "closed", "color", "dimPlacedImages",
    "dimmedPercent", "editable", "envelope", "file", "guide", "intertwined", "matrix", "name", "note", "preview",
    "printed", "rect", "segments", "style", "styledAsWhole", "symbol", "tags", "template", "textWrap", "title",
    "type", "uuid", "visible"};
constexpr KeyTable kItemTable(kItemKeys);

enum TagKey : size_t { kTagName, kTagType, kTagValue, kTagKeyCount };
constexpr KeyTable<kTagKeyCount> kTagKeys({"name", "type", "value"});

constexpr uint64_t Keys(std::initializer_list<ItemKey> keys) {
  uint64_t mask = 0;
  for (ItemKey key : keys) mask |= uint64_t{1} << key;
  return mask;
}
constexpr uint64_t kCommonKeys = Keys({kType, kUuid, kName, kAttributes, kNote, kTextWrap, kTags, kArtStyle});

// The kinds of item read here; any other declines.
struct ItemKind {
  std::string_view word;
  AIArtType type;
  bool layer;
  uint64_t keys;
};
constexpr ItemKind kItemKinds[] = {
    {std::string_view(native::kLayerWord), kGroupArt, true,
     kCommonKeys | Keys({kTitle, kColor, kVisible, kEditable, kTemplate, kPrinted, kDimPlacedImages,
                         kDimmedPercent, kPreview, kArt, kClipped})},
    {"group", kGroupArt, false, kCommonKeys | Keys({kClipped, kStyledAsWhole, kChildren})},
    {"path", kPathArt, false, kCommonKeys | Keys({kClosed, kGuide, kSegments, kRect, kStyle})},
    {"compoundPath", kCompoundPathArt, false, kCommonKeys | Keys({kChildren})},
    {"placed", kPlacedArt, false, kCommonKeys | Keys({kFile, kBox, kMatrix})},
    {"symbol", kSymbolArt, false, kCommonKeys | Keys({kSymbol, kMatrix})},
    {"plugin", kPluginArt, false, kCommonKeys | Keys({kEnvelope, kIntertwined, kChildren})},
};

PathSegment SegmentOf(dom::element value) {
  if (value.type() == dom::element_type::ARRAY) {
    const AIRealPoint p = PointOf(value);
    return PathSegment{p, p, p, true};
  }
  enum { kAnchor, kCorner, kIn, kOut };
  constexpr KeyTable<4> kSegmentKeys({"anchor", "corner", "in", "out"});
  const auto fields = FieldsOf(value, kSegmentKeys);
  if (!fields.Has(kAnchor)) Decline();
  PathSegment segment;
  segment.anchor = PointOf(fields[kAnchor]);
  segment.in = segment.out = segment.anchor;
  if (fields.Has(kIn)) segment.in = PointOf(fields[kIn]);
  if (fields.Has(kOut)) segment.out = PointOf(fields[kOut]);
  if (fields.Has(kCorner)) segment.corner = FlagOf(fields[kCorner]);
  return segment;
}

Artboard ArtboardOf(dom::element value) {
  enum { kBounds, kDisplayMarks, kBoardName, kPixelAspectRatio, kRulerOrigin };
  constexpr KeyTable<5> kArtboardKeys({"bounds", "displayMarks", "name", "pixelAspectRatio", "rulerOrigin"});
  const auto fields = FieldsOf(value, kArtboardKeys);
  if (!fields.Has(kBounds)) Decline();
  Artboard artboard;
  if (fields.Has(kBoardName)) artboard.name = std::string(TextOf(fields[kBoardName]));
  artboard.bounds = RectOf(fields[kBounds]);
  if (CheckArtboardBounds(artboard.bounds) != ArtboardError::None) Decline();
  if (fields.Has(kPixelAspectRatio)) artboard.pixelAspectRatio = RealOf(fields[kPixelAspectRatio]);
  if (fields.Has(kDisplayMarks)) artboard.displayMarks = static_cast<int32_t>(IntegerOf(fields[kDisplayMarks], 0, 7));
  if (fields.Has(kRulerOrigin)) artboard.rulerOrigin = PointOf(fields[kRulerOrigin]);
  return artboard;
}

// Keys of the document, in ascending order.
enum DocumentKey : size_t {
  kActiveArtboard, kArtboards, kColorModel, kCurrentLayer, kCustomColors, kFormat, kGradients, kHeight, kLayers,
  kDocumentName, kPatterns, kRulerUnits, kScale, kStyles, kSwatches, kSymbols, kVersion, kWidth, kXmp,
  kDocumentKeyCount
};
constexpr std::array<std::string_view, kDocumentKeyCount> kDocumentKeys = {
    "activeArtboard", "artboards", "colorModel", "currentLayer", "customColors", "format", "gradients", "height",
    "layers", "name", "patterns", "rulerUnits", "scale", "styles", "swatches", "symbols", "version", "width", "xmp"};
constexpr KeyTable kDocumentTable(kDocumentKeys);
// What the full reader's paint and named-style functions read.
constexpr DocumentKey kPaintKeys[] = {kCustomColors, kGradients, kPatterns, kSwatches, kStyles};

// The byte order of UUIDs, as two big-endian words: two compares, not a call.
struct UuidOrder {
  static uint64_t BigEndianWord(const Uuid& uuid, size_t at) {
    uint64_t word = 0;
    for (size_t i = 0; i < 8; ++i) word = word << 8 | uuid[at + i];
    return word;
  }
  bool operator()(const Uuid& a, const Uuid& b) const {
    const uint64_t a0 = BigEndianWord(a, 0);
    const uint64_t b0 = BigEndianWord(b, 0);
    return a0 != b0 ? a0 < b0 : BigEndianWord(a, 8) < BigEndianWord(b, 8);
  }
};

// The UUIDs read so far. A saved file lists them in ascending order, so
// most go at the end of a sorted list; the rest into a set.
class UuidsSeen {
 public:
  // False when the UUID was seen before.
  bool Insert(const Uuid& uuid) {
    if (ascending_.empty() || UuidOrder()(ascending_.back(), uuid)) {
      if (!others_.empty() && others_.count(uuid) != 0) return false;
      ascending_.push_back(uuid);
      return true;
    }
    if (std::binary_search(ascending_.begin(), ascending_.end(), uuid, UuidOrder())) return false;
    return others_.insert(uuid).second;
  }

 private:
  std::vector<Uuid> ascending_;
  std::set<Uuid, UuidOrder> others_;
};

class QuickReader {
 public:
  explicit QuickReader(Document& document) : document_(document) {}

  // Whether the file has a name.
  bool ReadDocument(dom::element file);

 private:
  void ReadItem(dom::element value, Art& container, int depth);
  void ReadCommon(const Fields<kItemKeyCount>& item, Art& art);
  void ReadLayer(const Fields<kItemKeyCount>& item, Art& group);
  void ReadData(const Fields<kItemKeyCount>& item, Art& art);

  Document& document_;
  std::vector<Art*> withoutUuid_;  // in document order
  UuidsSeen uuids_;                // of the art read so far
  std::vector<Layer*> layers_;     // in document order
  KeyGuesses<kItemKeyCount> itemGuesses_;
  KeyGuesses<kTagKeyCount> tagGuesses_;
};

void QuickReader::ReadItem(dom::element value, Art& container, int depth) {
  if (++depth > kMaxNativeNesting) Decline();
  const auto item = FieldsOf(value, kItemTable, itemGuesses_);
  const bool atTop = &container == document_.root.get();
  if (!item.Has(kType) && !atTop) Decline();
  const std::string_view word = item.Has(kType) ? TextOf(item[kType]) : std::string_view(native::kLayerWord);
  const ItemKind& kind = FromWord(kItemKinds, word);
  if ((item.present & ~kind.keys) != 0) Decline();
  if (kind.layer && !atTop && !container.IsLayerGroup()) Decline();
  if (!kind.layer && atTop) Decline();
  if (container.type == kCompoundPathArt && kind.type != kPathArt) Decline();

  Art* made = nullptr;
  if (kind.layer) {
    Layer& layer = document_.NewLayer(AtBack(container), {}, UuidChoice::None);
    layers_.push_back(&layer);
    made = layer.group;
  } else {
    made = &document_.NewArt(kind.type, AtBack(container), UuidChoice::None);
  }
  Art& art = *made;
  ReadCommon(item, art);
  if (kind.layer) ReadLayer(item, art);
  ReadData(item, art);
  const ItemKey childrenKey = kind.layer ? kArt : kChildren;
  if (item.Has(childrenKey)) {
    for (dom::element child : ArrayOf(item[childrenKey])) ReadItem(child, art, depth);
  }
}

void QuickReader::ReadCommon(const Fields<kItemKeyCount>& item, Art& art) {
  if (item.Has(kUuid)) {
    if (item[kUuid].type() != dom::element_type::NULL_VALUE) {
      const auto parsed = ParseUuid(TextOf(item[kUuid]));
      if (!parsed) Decline();
      if (uuids_.Insert(*parsed)) {
        art.uuid = *parsed;
        document_.NoteUuid(*parsed);
      } else {
        withoutUuid_.push_back(&art);
      }
    }
  } else {
    withoutUuid_.push_back(&art);
  }
  if (item.Has(kName)) art.name = std::string(TextOf(item[kName]));
  if (item.Has(kNote)) art.note = std::string(TextOf(item[kNote]));
  if (item.Has(kAttributes)) {
    for (dom::element word : ArrayOf(item[kAttributes])) {
      art.attributes |= FromWord(native::kAttributeWords, TextOf(word)).bit;
    }
    if (art.document != nullptr) art.document->ListIfSelected(art);
  }
  if (item.Has(kTextWrap)) {
    enum { kInside, kOffset };
    constexpr KeyTable<2> kWrapKeys({"inside", "offset"});
    const auto wrap = FieldsOf(item[kTextWrap], kWrapKeys);
    if (wrap.Has(kOffset)) art.textWrap.offset = RealOf(wrap[kOffset]);
    if (wrap.Has(kInside)) art.textWrap.inside = FlagOf(wrap[kInside]);
  }
  if (item.Has(kTags)) {
    const dom::array tags = ArrayOf(item[kTags]);
    art.tags.reserve(tags.size());
    for (dom::element value : tags) {
      const auto tag = FieldsOf(value, kTagKeys, tagGuesses_);
      const auto textOr = [&](int key, std::string_view otherwise) {
        return tag.Has(key) ? TextOf(tag[key]) : otherwise;
      };
      const std::string_view name = textOr(kTagName, "");
      if (name.empty() || FindArtTag(art, name) != std::string::npos) Decline();
      art.tags.push_back(ArtTag{name, textOr(kTagType, kAITagTypeString), textOr(kTagValue, "")});
    }
  }
  if (item.Has(kArtStyle)) art.style = ReadNativeArtStyle(JsonOf(item[kArtStyle]), document_, "");
}

void QuickReader::ReadLayer(const Fields<kItemKeyCount>& item, Art& group) {
  Layer& layer = *group.layer;
  if (item.Has(kTitle)) layer.title = std::string(TextOf(item[kTitle]));
  if (item.Has(kColor)) {
    std::array<uint16_t, 3> color{};
    size_t i = 0;
    for (dom::element component : ArrayOf(item[kColor])) {
      if (i == color.size()) Decline();
      color[i++] = static_cast<uint16_t>(IntegerOf(component, 0, 65535));
    }
    if (i != color.size()) Decline();
    layer.color = LayerColor{color[0], color[1], color[2]};
  }
  if (item.Has(kVisible) && !FlagOf(item[kVisible])) group.attributes |= kArtHidden;
  if (item.Has(kEditable) && !FlagOf(item[kEditable])) group.attributes |= kArtLocked;
  if (item.Has(kTemplate)) layer.isTemplate = FlagOf(item[kTemplate]);
  if (item.Has(kPrinted)) layer.printed = FlagOf(item[kPrinted]);
  if (item.Has(kPreview)) layer.preview = FlagOf(item[kPreview]);
  if (item.Has(kDimPlacedImages)) layer.dimPlacedImages = FlagOf(item[kDimPlacedImages]);
  if (item.Has(kDimmedPercent)) layer.dimmedPercent = RealOf(item[kDimmedPercent]);
}

void QuickReader::ReadData(const Fields<kItemKeyCount>& item, Art& art) {
  if (auto* group = art.As<GroupData>()) {
    if (item.Has(kClipped)) group->clipped = FlagOf(item[kClipped]);
    if (item.Has(kStyledAsWhole)) group->styledAsWhole = FlagOf(item[kStyledAsWhole]);
  } else if (auto* path = art.As<PathData>()) {
    if (item.Has(kRect) && item.Has(kSegments)) Decline();
    if (item.Has(kRect)) *path = RectanglePath(RectOf(item[kRect]));
    if (item.Has(kSegments)) {
      const dom::array segments = ArrayOf(item[kSegments]);
      path->segments.reserve(segments.size());
      for (dom::element segment : segments) path->segments.push_back(SegmentOf(segment));
    }
    if (item.Has(kClosed)) path->closed = FlagOf(item[kClosed]);
    if (item.Has(kGuide)) path->guide = FlagOf(item[kGuide]);
    if (item.Has(kStyle)) art.style = ReadShortPathStyle(JsonOf(item[kStyle]), document_, "");
  } else if (auto* placed = art.As<PlacedData>()) {
    if (item.Has(kFile)) placed->file = std::string(TextOf(item[kFile]));
    if (item.Has(kBox)) placed->box = RectOf(item[kBox]);
    if (item.Has(kMatrix)) placed->matrix = MatrixOf(item[kMatrix]);
  } else if (auto* symbol = art.As<SymbolData>()) {
    if (item.Has(kSymbol)) symbol->symbol = std::string(TextOf(item[kSymbol]));
    if (item.Has(kMatrix)) symbol->matrix = MatrixOf(item[kMatrix]);
  } else if (auto* plugin = art.As<PluginData>()) {
    if (item.Has(kEnvelope)) plugin->envelope = FlagOf(item[kEnvelope]);
    if (item.Has(kIntertwined)) plugin->intertwined = FlagOf(item[kIntertwined]);
  }
}

bool QuickReader::ReadDocument(dom::element value) {
  const auto file = FieldsOf(value, kDocumentTable);
  if (!file.Has(kFormat) || TextOf(file[kFormat]) != kNativeFormatName) Decline();
  if (file.Has(kVersion)) IntegerOf(file[kVersion], 1, kNativeFormatVersion);
  if (file.Has(kDocumentName)) document_.name = std::string(TextOf(file[kDocumentName]));
  const auto side = [&](DocumentKey key, double& out) {
    if (!file.Has(key)) return;
    out = RealOf(file[key]);
    if (!DocumentSideFits(out)) Decline();
  };
  side(kWidth, document_.width);
  side(kHeight, document_.height);
  if (file.Has(kScale)) {
    document_.scale = RealOf(file[kScale]);
    if (!(document_.scale > 0)) Decline();
  }
  if (file.Has(kRulerUnits)) document_.rulerUnits = static_cast<int16_t>(IntegerOf(file[kRulerUnits], 0, 11));
  if (file.Has(kColorModel)) document_.colorModel = static_cast<int16_t>(IntegerOf(file[kColorModel], 0, 2));
  if (file.Has(kXmp)) document_.xmpPacket = std::string(TextOf(file[kXmp]));
  // Paint and named styles are read by the full reader's functions from
  // just their keys (a new document's swatches when there are none).
  json paint = json::object();
  for (DocumentKey key : kPaintKeys) {
    if (file.Has(key)) paint[std::string(kDocumentKeys[key])] = JsonOf(file[key]);
  }
  ReadNativePaint(paint, document_);
  ReadNativeNamedStyles(paint, document_);
  if (file.Has(kSymbols)) {
    for (dom::element symbol : ArrayOf(file[kSymbols])) document_.AddSymbol(std::string(TextOf(symbol)));
    if (SelfReferringSymbol(document_)) Decline();
  }
  if (file.Has(kArtboards)) {
    const dom::array artboards = ArrayOf(file[kArtboards]);
    for (dom::element artboard : artboards) {
      if (document_.artboards.size() == kMaxArtboards) Decline();
      document_.artboards.push_back(ArtboardOf(artboard));
    }
  }
  if (file.Has(kLayers)) {
    for (dom::element layer : ArrayOf(file[kLayers])) ReadItem(layer, *document_.root, 0);
  }

  // A document always has a layer and an artboard.
  if (document_.root->children.empty()) document_.NewLayer(AtBack(*document_.root));
  if (document_.artboards.empty()) {
    document_.artboards.push_back(
        Artboard{"Artboard 1", AIRealRect{0, document_.height, document_.width, 0}, 1, 0, AIRealPoint{}});
  }
  if (file.Has(kActiveArtboard)) {
    document_.activeArtboard = static_cast<size_t>(
        IntegerOf(file[kActiveArtboard], 0, static_cast<int64_t>(document_.artboards.size()) - 1));
  }
  // Layers stand only in layers, so they were read in document order.
  const std::vector<Layer*> layers = layers_.empty() ? document_.LayersInOrder() : layers_;
  document_.currentLayer = layers.front();
  if (file.Has(kCurrentLayer)) {
    document_.currentLayer =
        layers[static_cast<size_t>(IntegerOf(file[kCurrentLayer], 0, static_cast<int64_t>(layers.size()) - 1))];
  }
  for (Art* art : withoutUuid_) art->uuid = document_.NewUuid();
  return file.Has(kDocumentName);
}

// Parsed in place unless `copy` (the text has too little room past its end).
QuickRead ParseAndRead(const char* text, size_t size, bool copy) {
  QuickRead read;
  try {
    dom::parser parser;
    dom::element file;
    if (parser.parse(reinterpret_cast<const uint8_t*>(text), size, copy).get(file) != simdjson::SUCCESS) return read;
    auto document = std::make_unique<Document>();
    read.named = QuickReader(*document).ReadDocument(file);
    read.document = std::move(document);
  } catch (...) {
    // Declined, or a fault the full reader will name.
  }
  return read;
}

}  // namespace

QuickRead QuickNativeDocument(const std::string& text) {
  return ParseAndRead(text.data(), text.size(), text.capacity() - text.size() < kQuickReadPadding);
}

QuickRead QuickNativeDocument(const char* text, size_t size) { return ParseAndRead(text, size, false); }

}  // namespace hostapp
