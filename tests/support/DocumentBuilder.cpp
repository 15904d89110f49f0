/*
 * Builds and changes host documents for tests by writing to the model directly instead of sending
 * commands. Callers hold handles, which Model and Container turn into live objects, throwing
 * std::logic_error for one they can't resolve. The Add methods create art and return its handle;
 * the setters return the builder so that calls can be chained. The builder keeps plain pointers to
 * the application and the document and owns neither, so both must outlive it.
 */
#include "DocumentBuilder.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "files/NativeFormat.h"
#include "files/NativeStyles.h"
#include "model/ArtCopy.h"
#include "model/ArtNames.h"
#include "model/ArtTree.h"
#include "model/PathShapes.h"
#include "model/RasterPixels.h"
#include "text/TextFrames.h"
#include "text/Utf.h"

namespace testing_support {

using namespace hostapp;

namespace {

// Reflected CRC-32 of polynomial 0xEDB88320, started at 0x80000000, with
// no final inversion: the checksum behind the plug-in's tag names.
uint32_t TagChecksum(const std::string& bytes) {
  uint32_t crc = 0x80000000u;
  // The unsigned type keeps bytes above 0x7F from being sign-extended into the upper bits of the
  // checksum.
  for (unsigned char byte : bytes) {
    crc ^= byte;
    // 0u - 1 is all ones and 0u - 0 is zero, so the polynomial is mixed in only when the bit
    // shifted out is 1.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc;
}

}  // namespace

// Opens a new document in the application and keeps the address of the one the application holds.
DocumentBuilder::DocumentBuilder(Application& app, double width, double height)
    : app_(&app), document_(&app.Documents().New({}, width, height)) {}

// Wraps a document that already exists and leaves it unchanged.
DocumentBuilder::DocumentBuilder(Application& app, Document& document) : app_(&app), document_(&document) {}

// For a document opened by other means, such as a command under test. Throws when none is current,
// so a builder never starts with a null document.
DocumentBuilder DocumentBuilder::OfCurrent(Application& app) {
  Document* current = app.Documents().Current();
  if (current == nullptr) throw std::logic_error("DocumentBuilder::OfCurrent: no current document");
  return DocumentBuilder(app, *current);
}

AIArtHandle DocumentBuilder::HandleOf(Art& art) const { return app_->Documents().HandleOf(&art); }

// Returns the live object, so changes through the reference take effect in the document at once.
Art& DocumentBuilder::Model(AIArtHandle art) const {
  Art* a = app_->Documents().Handles().art.Resolve(art);
  if (a == nullptr) throw std::logic_error("DocumentBuilder: unknown art handle");
  return *a;
}

// A target is either a layer or a piece of art, and a layer is looked at first. A layer's content
// hangs below its group art, so both cases end in an Art that can take children.
Art& DocumentBuilder::Container(Into into) const {
  if (into.layer != nullptr) {
    Layer* layer = app_->Documents().LiveLayer(into.layer);
    if (layer == nullptr) throw std::logic_error("DocumentBuilder: stale layer handle");
    return *layer->group;
  }
  return Model(into.art);
}

// Needs a document whose root has at least one child, as front() on an empty list is undefined.
AILayerHandle DocumentBuilder::FirstLayer() const {
  return app_->Documents().HandleOf(document_->root->children.front()->layer);
}

AILayerHandle DocumentBuilder::AddLayer(const std::string& title) {
  // The current layer is saved and put back, so adding a layer to a test document does not change
  // where new work would go.
  Layer* current = document_->currentLayer;
  Layer& layer = document_->NewLayer(AtBack(*document_->root), title);
  document_->currentLayer = current;
  return app_->Documents().HandleOf(&layer);
}

AILayerHandle DocumentBuilder::AddSublayer(AILayerHandle parent, const std::string& title) {
  Layer* current = document_->currentLayer;
  // The parent's group serves as the container, so the sublayer goes behind whatever that group
  // already holds.
  Layer& layer = document_->NewLayer(AtBack(Container(parent)), title);
  document_->currentLayer = current;
  return app_->Documents().HandleOf(&layer);
}

AIArtHandle DocumentBuilder::LayerGroup(AILayerHandle layer) const { return HandleOf(Container(layer)); }

// Locking is an attribute of the layer's group art, so this goes through the same Lock as ordinary
// art; HideLayer works alike.
DocumentBuilder& DocumentBuilder::LockLayer(AILayerHandle layer, bool locked) {
  Lock(LayerGroup(layer), locked);
  return *this;
}

DocumentBuilder& DocumentBuilder::HideLayer(AILayerHandle layer, bool hidden) {
  Hide(LayerGroup(layer), hidden);
  return *this;
}

DocumentBuilder& DocumentBuilder::MakeCurrent(AILayerHandle layer) {
  // Goes from the handle to the layer's group and back to its layer, which brings in Container's
  // check for a stale handle.
  document_->currentLayer = Container(layer).layer;
  return *this;
}

AIArtHandle DocumentBuilder::Add(Into into, AIArtType type, const std::string& name) {
  // New art goes behind its siblings: adding A and then B leaves A in front, so tests list art
  // from front to back.
  Art& art = document_->NewArt(type, AtBack(Container(into)));
  art.name = name;
  return HandleOf(art);
}

AIArtHandle DocumentBuilder::AddGroup(Into into, const std::string& name) { return Add(into, kGroupArt, name); }

AIArtHandle DocumentBuilder::AddClipGroup(Into into, const std::string& name) {
  AIArtHandle group = Add(into, kGroupArt, name);
  // This marks the group only; the child that does the clipping is marked separately with
  // ClipMask.
  Model(group).As<GroupData>()->clipped = true;
  return group;
}

AIArtHandle DocumentBuilder::AddCompoundPath(Into into, const std::string& name) {
  return Add(into, kCompoundPathArt, name);
}

AIArtHandle DocumentBuilder::AddRect(Into into, const AIRealRect& rect, const std::string& name) {
  AIArtHandle path = Add(into, kPathArt, name);
  // Replaces the path data that Add created with the finished rectangle.
  Model(path).data = RectanglePath(rect);
  return path;
}

AIArtHandle DocumentBuilder::AddPath(Into into, const std::vector<AIRealPoint>& corners, bool closed,
                                     const std::string& name) {
  AIArtHandle path = Add(into, kPathArt, name);
  PathData& data = *Model(path).As<PathData>();
  // All three points of a segment coincide, so the sides are straight. With closed set there is no
  // need to repeat the first corner.
  for (AIRealPoint p : corners) data.segments.push_back(PathSegment{p, p, p, true});
  data.closed = closed;
  return path;
}

AIArtHandle DocumentBuilder::AddTextFrame(Into into, const std::string& text, AIRealPoint at,
                                          const std::string& name) {
  AIArtHandle frame = Add(into, kTextFrameArt, name);
  TextFrameData& data = *Model(frame).As<TextFrameData>();
  // Stories hold UTF-16, so the UTF-8 text of the test is converted on the way in; StoryText
  // converts it back.
  data.story->Insert(0, hostapp::Utf8ToUtf16(text));
  // The position is stored as the translation of the frame's matrix; its other entries are left
  // alone.
  data.matrix.tx = at.h;
  data.matrix.ty = at.v;
  return frame;
}

AIArtHandle DocumentBuilder::AddAreaText(Into into, const AIRealRect& area, const std::string& text,
                                         const std::string& name) {
  // Starts as a text frame at the origin and is then switched to area text. The translation stays
  // zero, and the position comes from the rectangle instead.
  AIArtHandle frame = AddTextFrame(into, text, {}, name);
  Art& art = Model(frame);
  TextFrameData& data = *art.As<TextFrameData>();
  data.kind = TextKind::Area;
  // The outline is a separate path object made for this frame, not a child added to the layer.
  data.pathObject = document_->NewPathObject(art, RectanglePath(area));
  return frame;
}

AIArtHandle DocumentBuilder::AddPathText(Into into, const std::vector<AIRealPoint>& path, const std::string& text,
                                         const std::string& name) {
  // Made like area text, at the origin first, with the given corners as the path the text runs
  // along.
  AIArtHandle frame = AddTextFrame(into, text, {}, name);
  Art& art = Model(frame);
  TextFrameData& data = *art.As<TextFrameData>();
  data.kind = TextKind::OnPath;
  PathData shape;
  for (AIRealPoint p : path) shape.segments.push_back(PathSegment{p, p, p, true});
  data.pathObject = document_->NewPathObject(art, std::move(shape));
  return frame;
}

DocumentBuilder& DocumentBuilder::Thread(AIArtHandle previous, AIArtHandle next) {
  hostapp::ThreadFrame(Model(previous), Model(next));
  return *this;
}

DocumentBuilder& DocumentBuilder::SetAutoSize(AIArtHandle frame, bool autoSize) {
  Model(frame).As<TextFrameData>()->autoSize = autoSize;
  return *this;
}

DocumentBuilder& DocumentBuilder::StyleText(AIArtHandle frame, size_t start, size_t end,
                                            const hostapp::CharFeatures& local, const std::string& charStyle) {
  hostapp::Story& story = *Model(frame).As<TextFrameData>()->story;
  // Covers start up to but not including end and stops at the story's length: 2 to 10 in a story
  // of 5 styles positions 2, 3 and 4. Positions count UTF-16 units, so a character outside the
  // basic plane takes two.
  for (size_t i = start; i < end && i < story.Size(); ++i) story.SetChar(i, hostapp::CharAttributes{local, charStyle});
  return *this;
}

std::string DocumentBuilder::StoryText(AIArtHandle frame) const {
  return hostapp::Utf16ToUtf8(Model(frame).As<TextFrameData>()->story->text);
}

AIArtHandle DocumentBuilder::AddPlaced(Into into, const std::string& file, const AIRealRect& box,
                                       const std::string& name) {
  AIArtHandle placed = Add(into, kPlacedArt, name);
  PlacedData& data = *Model(placed).As<PlacedData>();
  // Only the path is recorded; the file is not opened here.
  data.file = file;
  data.box = box;
  return placed;
}

AIArtHandle DocumentBuilder::AddRaster(Into into, const AIRealRect& box, int pixelWidth, int pixelHeight,
                                       const std::string& name) {
  // Sets the box and the pixel size but no pixels; SetRasterPixels supplies those and checks them
  // against this size.
  AIArtHandle raster = Add(into, kRasterArt, name);
  RasterData& data = *Model(raster).As<RasterData>();
  data.box = box;
  data.pixelWidth = pixelWidth;
  data.pixelHeight = pixelHeight;
  return raster;
}

DocumentBuilder& DocumentBuilder::SetRasterPixels(AIArtHandle raster, int32_t colorSpace, std::vector<uint8_t> bytes) {
  RasterData* data = Model(raster).As<RasterData>();
  if (data == nullptr) throw std::logic_error("DocumentBuilder::SetRasterPixels: not a raster");
  data->colorSpace = colorSpace;
  // Eight bits per channel, so three channels give 24 bits per pixel.
  data->bitsPerPixel = hostapp::RasterChannels(colorSpace) * 8;
  // The expected size is worked out from the raster's own fields, so the colour space and depth
  // must be set before this check.
  if (bytes.size() != hostapp::RasterByteCount(*data)) {
    throw std::logic_error("DocumentBuilder::SetRasterPixels: wrong number of bytes");
  }
  data->pixels = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
  return *this;
}

AIArtHandle DocumentBuilder::AddArt(Into into, AIArtType type, const std::string& name) {
  return Add(into, type, name);
}

AIArtHandle DocumentBuilder::AddSymbolInstance(Into into, const std::string& symbol, const std::string& name) {
  bool known = false;
  // A symbol is added only when the name is new, so several instances of one name share one
  // definition.
  for (const auto& s : document_->symbols) known = known || s->name == symbol;
  if (!known) document_->AddSymbol(symbol);
  AIArtHandle instance = Add(into, kSymbolArt, name);
  Model(instance).As<SymbolData>()->symbol = symbol;
  return instance;
}

DocumentBuilder& DocumentBuilder::DefineSymbol(const std::string& symbol, AIArtHandle art) {
  Symbol* defined = nullptr;
  for (const auto& s : document_->symbols) {
    if (s->name == symbol) defined = s;
  }
  // An instance may have created the symbol already; then its definition is filled in instead of
  // adding a second symbol of that name.
  if (defined == nullptr) defined = &document_->AddSymbol(symbol);
  // The definition is a detached copy, so changing the source art later does not change the
  // symbol.
  defined->definition = DetachedCopy(Model(art));
  return *this;
}

AIArtHandle DocumentBuilder::AddEnvelope(Into into, const std::string& name) {
  AIArtHandle envelope = Add(into, kPluginArt, name);
  // An envelope is plug-in art told apart by this flag; AddIntertwine does the same with its own
  // flag.
  Model(envelope).As<PluginData>()->envelope = true;
  return envelope;
}

AIArtHandle DocumentBuilder::AddIntertwine(Into into, const std::string& name) {
  AIArtHandle intertwine = Add(into, kPluginArt, name);
  Model(intertwine).As<PluginData>()->intertwined = true;
  return intertwine;
}

DocumentBuilder& DocumentBuilder::SetArtStyle(AIArtHandle art, const nlohmann::json& nativeStyle) {
  // The JSON is read against this document, so whatever the style refers to there must be added
  // first.
  Model(art).style = hostapp::ReadNativeArtStyle(nativeStyle, *document_, "artStyle");
  return *this;
}

DocumentBuilder& DocumentBuilder::AddNamedStyle(const std::string& name, const nlohmann::json& nativeStyle,
                                                bool defaultName) {
  auto named = std::make_unique<hostapp::NamedStyle>();
  named->name = name;
  named->style = hostapp::ReadNativeArtStyle(nativeStyle, *document_, "styles");
  named->defaultName = defaultName;
  // Appended, so styles keep the order in which a test adds them.
  document_->styles.push_back(std::move(named));
  return *this;
}

DocumentBuilder& DocumentBuilder::Stroke(AIArtHandle path, double width) {
  PathData* data = Model(path).As<PathData>();
  if (data == nullptr) throw std::logic_error("DocumentBuilder::Stroke: not a path");
  Art& art = Model(path);
  // The full style is reduced to a simple view, changed there and written back as a new style, so
  // the fill settings in the view carry over.
  hostapp::PathStyle view = hostapp::PathStyleOf(*art.style);
  view.stroke = true;
  view.strokeWidth = width;
  art.style = hostapp::WithPathStyle(*art.style, view, document_->colorModel);
  return *this;
}

DocumentBuilder& DocumentBuilder::Unstroke(AIArtHandle path) {
  PathData* data = Model(path).As<PathData>();
  if (data == nullptr) throw std::logic_error("DocumentBuilder::Unstroke: not a path");
  Art& art = Model(path);
  hostapp::PathStyle view = hostapp::PathStyleOf(*art.style);
  // Only the stroke switch is changed; the rest of the view goes back as it was read.
  view.stroke = false;
  art.style = hostapp::WithPathStyle(*art.style, view, document_->colorModel);
  return *this;
}

namespace {

// The art's style with the focus fill or stroke (made when missing) in the colour.
hostapp::StyleRef WithColor(const hostapp::ArtStyle& style, const hostapp::Color& color, bool fill,
                            int16_t colorModel) {
  // Switching the fill or stroke on in the view makes WithPathStyle supply the field when it is
  // missing, so there is one to colour.
  hostapp::PathStyle view = hostapp::PathStyleOf(style);
  (fill ? view.fill : view.stroke) = true;
  hostapp::ArtStyle painted = *hostapp::WithPathStyle(style, view, colorModel);
  // Asked of the new style and not the old one, since a field just added may have moved the
  // positions.
  const int index = fill ? painted.FocusFillIndex() : painted.FocusStrokeIndex();
  hostapp::PaintField& field = painted.paintFields[static_cast<size_t>(index)];
  (fill ? field.fill.color : field.stroke.color) = color;
  // Wrapped as a new shared object, so other art that uses the old style keeps its colours.
  return std::make_shared<const hostapp::ArtStyle>(std::move(painted));
}

}  // namespace

DocumentBuilder& DocumentBuilder::FillColor(AIArtHandle art, const hostapp::Color& color) {
  Art& a = Model(art);
  a.style = WithColor(*a.style, color, true, document_->colorModel);
  return *this;
}

DocumentBuilder& DocumentBuilder::StrokeColor(AIArtHandle art, const hostapp::Color& color) {
  Art& a = Model(art);
  a.style = WithColor(*a.style, color, false, document_->colorModel);
  return *this;
}

DocumentBuilder& DocumentBuilder::SetMatrix(AIArtHandle art, const AIRealMatrix& matrix) {
  Art& a = Model(art);
  // As gives null when the art holds another kind of data, so the kinds are tried in turn. The
  // whole matrix is replaced, which for text also overwrites the position given to AddTextFrame.
  if (auto* placed = a.As<PlacedData>()) {
    placed->matrix = matrix;
  } else if (auto* raster = a.As<RasterData>()) {
    raster->matrix = matrix;
  } else if (auto* text = a.As<TextFrameData>()) {
    text->matrix = matrix;
  } else if (auto* symbol = a.As<SymbolData>()) {
    symbol->matrix = matrix;
  } else {
    throw std::logic_error("DocumentBuilder::SetMatrix: art without a matrix");
  }
  return *this;
}

int32_t DocumentBuilder::AddArtboard(const std::string& name, const AIRealRect& bounds) {
  Artboard artboard;
  artboard.name = name;
  artboard.bounds = bounds;
  document_->artboards.push_back(artboard);
  // The zero-based index of the new artboard, in the form SetActiveArtboard takes.
  return static_cast<int32_t>(document_->artboards.size() - 1);
}

DocumentBuilder& DocumentBuilder::SetActiveArtboard(int32_t index) {
  // The sign is tested before the cast, because a negative index would turn into a huge unsigned
  // one.
  if (index < 0 || static_cast<size_t>(index) >= document_->artboards.size()) {
    throw std::out_of_range("DocumentBuilder::SetActiveArtboard: no such artboard");
  }
  document_->activeArtboard = static_cast<size_t>(index);
  return *this;
}

DocumentBuilder& DocumentBuilder::SetScale(double scale) {
  document_->scale = scale;
  return *this;
}

DocumentBuilder& DocumentBuilder::SetRulerUnits(int16_t units) {
  document_->rulerUnits = units;
  return *this;
}

DocumentBuilder& DocumentBuilder::SetColorModel(int16_t model) {
  document_->colorModel = model;
  return *this;
}

DocumentBuilder& DocumentBuilder::SetFilePath(const std::string& path) {
  // Records the path only; nothing is written to disk.
  document_->filePath = path;
  return *this;
}

DocumentBuilder& DocumentBuilder::MakeCurrentDocument() {
  app_->Documents().Activate(document_);
  return *this;
}

DocumentBuilder& DocumentBuilder::Name(AIArtHandle art, const std::string& name) {
  Model(art).name = name;
  return *this;
}

DocumentBuilder& DocumentBuilder::Select(AIArtHandle art, bool selected) {
  // The second argument picks the bit to change and the third gives its value, so the other
  // attributes are kept. Lock and Hide follow the same pattern.
  document_->SetAttributes(Model(art), kArtSelected, selected ? kArtSelected : 0);
  return *this;
}

DocumentBuilder& DocumentBuilder::Lock(AIArtHandle art, bool locked) {
  document_->SetAttributes(Model(art), kArtLocked, locked ? kArtLocked : 0);
  return *this;
}

DocumentBuilder& DocumentBuilder::Hide(AIArtHandle art, bool hidden) {
  document_->SetAttributes(Model(art), kArtHidden, hidden ? kArtHidden : 0);
  return *this;
}

DocumentBuilder& DocumentBuilder::ClipMask(AIArtHandle art) {
  document_->SetAttributes(Model(art), kArtIsClipMask, kArtIsClipMask);
  return *this;
}

std::string DocumentBuilder::TagName(const std::string& text) {
  // Eight hex digits and the terminating zero; %08x pads short checksums with zeros, so the name
  // has a fixed length.
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08x", TagChecksum(text));
  return std::string("_v_tag_") + digits;
}

DocumentBuilder& DocumentBuilder::Tag(AIArtHandle art, const std::string& text) {
  // The name is derived from the text and the text is also the value, so tagging art twice with
  // the same text leaves a single tag.
  return SetTag(art, TagName(text), "string", text);
}

DocumentBuilder& DocumentBuilder::SetTag(AIArtHandle art, const std::string& name, const std::string& type,
                                         const std::string& value) {
  Art& a = Model(art);
  // A tag of the same name is overwritten in place, which keeps its position and keeps names
  // unique as long as tags are added here.
  for (ArtTag& tag : a.tags) {
    if (tag.name == name) {
      tag.type = type;
      tag.value = value;
      return *this;
    }
  }
  a.tags.push_back(ArtTag{name, type, value});
  return *this;
}

DocumentBuilder& DocumentBuilder::SetUuid(AIArtHandle art, const std::string& text) {
  const auto uuid = ParseUuid(text);
  // Text that does not parse throws before the art is touched, so its present UUID stays.
  if (!uuid) throw std::invalid_argument("DocumentBuilder::SetUuid: not a UUID: " + text);
  Model(art).uuid = *uuid;
  return *this;
}

DocumentBuilder& DocumentBuilder::ClearUuid(AIArtHandle art) {
  Model(art).uuid.reset();
  return *this;
}

DocumentBuilder& DocumentBuilder::Isolate(AIArtHandle group) {
  // A plain pointer to the group is stored, so the group must stay alive for as long as the
  // document is isolated on it. EditPattern has the same need.
  document_->isolatedArt = &Model(group);
  return *this;
}

DocumentBuilder& DocumentBuilder::EditPattern(AIArtHandle group) {
  document_->patternArt = &Model(group);
  return *this;
}

AIArtHandle DocumentBuilder::Find(const std::string& name) const {
  for (Art* art : DocumentOrder(*document_)) {
    // Compares display names and returns the first match in document order, so art with a repeated
    // name is hidden behind the earlier one. No match gives null instead of an exception.
    if (ArtDisplayName(*art) == name) return HandleOf(*art);
  }
  return nullptr;
}

std::string DocumentBuilder::NameOf(AIArtHandle art) const { return ArtDisplayName(Model(art)); }

std::vector<std::string> DocumentBuilder::NamesOf(const std::vector<AIArtHandle>& art) const {
  std::vector<std::string> names;
  for (AIArtHandle a : art) names.push_back(NameOf(a));
  return names;
}

std::vector<std::string> DocumentBuilder::DocumentOrderNames() const {
  std::vector<std::string> names;
  for (Art* art : DocumentOrder(*document_)) names.push_back(ArtDisplayName(*art));
  return names;
}

// The whole document in its native JSON form, for comparing or printing a complete state.
nlohmann::json DocumentBuilder::Dump() const { return NativeDocumentJson(*document_); }

}  // namespace testing_support
