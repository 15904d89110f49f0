/*
 * Converts art styles to JSON and back, both for a single piece of art and for the document's list
 * of named styles. Writers leave out many values that equal a default, and readers start from
 * default-constructed objects, so each writer and its reader have to change together. Dictionaries
 * recurse in both directions and can carry whole fill and stroke styles. Style comparison also
 * runs through the JSON form, which lets WriteArtStyle choose between writing nothing, a short
 * path form or the full style.
 */
#include "files/NativeStyles.h"

#include <cfloat>
#include <limits>

#include "files/NativePaint.h"
#include "files/NativeReading.h"

namespace hostapp {
namespace {

using json = nlohmann::json;
using namespace native;

// Indexed by the numeric value of PaintKind in FieldJson, so the order must follow that enum.
// ReadField compares against the same words, spelled out again there.
constexpr const char* kKinds[] = {"fill", "stroke", "none"};

// Declared ahead because the dictionary functions below call them for strokes stored as dictionary
// values.
json StrokeJson(const StrokeStyle& s, const Document& d);
StrokeStyle ReadStroke(const json& object, const Document& d, const std::string& where, StrokeStyle stroke);

// Wraps each value in a one-member object that names its type, so an integer 5 under "x" becomes
// {"x": {"integer": 5}} and cannot come back as a real. A value that matches none of the branches
// gets no key.
json DictionaryJson(const Dictionary& dictionary, const Document& d) {
  json out = json::object();
  for (const auto& [key, value] : dictionary.entries) {
    if (const auto* i = std::get_if<int32_t>(&value)) {
      out[key] = {{"integer", *i}};
    } else if (const auto* b = std::get_if<bool>(&value)) {
      out[key] = {{"boolean", *b}};
    } else if (const auto* r = std::get_if<double>(&value)) {
      out[key] = {{"real", *r}};
    } else if (const auto* t = std::get_if<std::string>(&value)) {
      out[key] = {{"string", *t}};
    } else if (const auto* u = std::get_if<UnicodeText>(&value)) {
      out[key] = {{"unicode", u->utf8}};
    } else if (const auto* entry = std::get_if<PaintEntry>(&value)) {
      // The first star follows the pointer from get_if, the second goes through PaintEntry to the
      // paint it holds.
      const DictionaryPaint* p = &**entry;
      if (p->isStroke) {
        out[key] = {{"strokeStyle", StrokeJson(p->stroke, d)}};
      } else {
        json fill = {{"color", NativeColorJson(p->fill.color, d)}};
        // Without the key, the reader keeps what a new DictionaryPaint starts with, so the round
        // trip needs that start to be false.
        if (p->fill.overprint) fill["overprint"] = true;
        out[key] = {{"fillStyle", fill}};
      }
    } else if (const auto* n = std::get_if<std::shared_ptr<Dictionary>>(&value)) {
      out[key] = {{"dictionary", DictionaryJson(**n, d)}};
    }
  }
  return out;
}

// The result is never null: an empty object gives an empty dictionary. Nested dictionaries come
// back through this function with a longer path, so a fault deep inside still names its full
// place.
std::shared_ptr<Dictionary> ReadDictionary(const json& value, const Document& d, const std::string& where) {
  auto dictionary = std::make_shared<Dictionary>();
  for (const auto& entry : Object(value, where).items()) {
    const std::string at = At(where, entry.key());
    const json& object = Object(entry.value(), at);
    // Exactly one member also guarantees that begin() below points at a real entry; on an empty
    // object it could not be read.
    if (object.size() != 1) Fail(at, "must hold exactly one typed value");
    const std::string& kind = object.begin().key();
    const json& v = object.begin().value();
    const std::string w = At(at, kind);
    DictionaryValue read;
    if (kind == "integer") {
      // The range check comes before the cast, so 2147483648 is refused instead of being narrowed
      // to another number.
      read = static_cast<int32_t>(
          Integer(v, w, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    } else if (kind == "boolean") {
      read = Flag(v, w);
    } else if (kind == "real") {
      // Accepts a JSON integer too: {"real": 1} is stored as the double 1.0, since the type name
      // decides and not the way the number is spelled.
      read = Real(v, w);
    } else if (kind == "string") {
      read = Text(v, w);
    } else if (kind == "unicode") {
      read = UnicodeText{Text(v, w)};
    } else if (kind == "fillStyle") {
      const json& fill = Object(v, w);
      CheckKeys(fill, {"color", "overprint"}, {}, w);
      DictionaryPaint paint;
      IfPresent(fill, "color", w, [&](const json& c, const std::string& cw) { paint.fill.color = ReadNativeColor(c, d, cw); });
      IfPresent(fill, "overprint", w, [&](const json& o, const std::string& ow) { paint.fill.overprint = Flag(o, ow); });
      read = paint;
    } else if (kind == "strokeStyle") {
      DictionaryPaint paint;
      paint.isStroke = true;
      paint.stroke = ReadStroke(Object(v, w), d, w, StrokeStyle{});
      read = paint;
    } else if (kind == "dictionary") {
      read = ReadDictionary(v, d, w);
    } else {
      // Reports the entry's own path, because the unknown type name is itself the fault.
      Fail(at, "must hold one of integer, boolean, real, string, unicode, fillStyle, strokeStyle, dictionary");
    }
    dictionary->entries[entry.key()] = std::move(read);
  }
  return dictionary;
}

// Colour is written even when it is the default. Width, cap, join and miter limit are compared
// with a fresh StrokeStyle, the same start the callers of ReadStroke pass in, so an omitted key
// reads back as the value it had. Overprint, dash and offset are tested against false, empty and 0
// instead, which must stay their defaults.
json StrokeJson(const StrokeStyle& s, const Document& d) {
  const StrokeStyle defaults;
  json out = {{"color", NativeColorJson(s.color, d)}};
  if (s.overprint) out["overprint"] = true;
  if (s.width != defaults.width) out["width"] = s.width;
  if (!s.dash.empty()) out["dash"] = s.dash;
  if (s.dashOffset != 0) out["dashOffset"] = s.dashOffset;
  if (s.cap != defaults.cap) out["cap"] = static_cast<int>(s.cap);
  if (s.join != defaults.join) out["join"] = static_cast<int>(s.join);
  if (s.miterLimit != defaults.miterLimit) out["miterLimit"] = s.miterLimit;
  return out;
}

// Holds the keys that StrokeJson writes. A new stroke property needs an entry here, a line in
// StrokeJson and in ReadStroke, and a place in ReadField's list of keys that only strokes may
// have.
const std::set<std::string> kStrokeKeys = {"color", "overprint", "width", "dash", "dashOffset", "cap", "join", "miterLimit"};

// Takes the starting stroke by value and overwrites just the properties whose keys are present.
// Other keys are ignored here, because ReadField passes its whole paint field object, which also
// holds keys such as "kind" and "effects".
StrokeStyle ReadStroke(const json& object, const Document& d, const std::string& where, StrokeStyle stroke) {
  IfPresent(object, "color", where, [&](const json& v, const std::string& w) { stroke.color = ReadNativeColor(v, d, w); });
  IfPresent(object, "overprint", where, [&](const json& v, const std::string& w) { stroke.overprint = Flag(v, w); });
  IfPresent(object, "width", where, [&](const json& v, const std::string& w) {
    stroke.width = Real(v, w);
    if (stroke.width < 0) Fail(w, "must not be negative");
  });
  IfPresent(object, "dash", where, [&](const json& v, const std::string& w) {
    const json& list = Array(v, w);
    if (list.size() > 6) Fail(w, "holds more than 6 lengths");
    // The starting stroke may already have dashes; without the clear, the new lengths would be
    // appended to them.
    stroke.dash.clear();
    for (size_t i = 0; i < list.size(); ++i) stroke.dash.push_back(Real(list[i], At(w, i)));
  });
  IfPresent(object, "dashOffset", where, [&](const json& v, const std::string& w) { stroke.dashOffset = Real(v, w); });
  // Cap and join travel as the enum's number, matching the integer casts in StrokeJson. The bounds
  // are checked first, so 3 fails with its path and never reaches the cast.
  IfPresent(object, "cap", where, [&](const json& v, const std::string& w) { stroke.cap = static_cast<LineCap>(Integer(v, w, 0, 2)); });
  IfPresent(object, "join", where, [&](const json& v, const std::string& w) { stroke.join = static_cast<LineJoin>(Integer(v, w, 0, 2)); });
  IfPresent(object, "miterLimit", where, [&](const json& v, const std::string& w) { stroke.miterLimit = Real(v, w); });
  return stroke;
}

// Array order is the order of the effects and has to be kept by both directions.
json EffectsJson(const std::vector<LiveEffectEntry>& effects, const Document& d) {
  json out = json::array();
  for (const LiveEffectEntry& e : effects) {
    json item = {{"name", e.name}};
    if (!e.visible) item["visible"] = false;
    // Null and empty stay apart: null parameters write no key, while an empty dictionary writes {}
    // and reads back as a non-null empty one.
    if (e.parameters != nullptr) item["parameters"] = DictionaryJson(*e.parameters, d);
    out.push_back(std::move(item));
  }
  return out;
}

std::vector<LiveEffectEntry> ReadEffects(const json& value, const Document& d, const std::string& where) {
  std::vector<LiveEffectEntry> effects;
  const json& list = Array(value, where);
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string at = At(where, i);
    const json& object = Object(list[i], at);
    CheckKeys(object, {"name", "visible", "parameters"}, {}, at);
    LiveEffectEntry effect;
    IfPresent(object, "name", at, [&](const json& v, const std::string& w) { effect.name = Text(v, w); });
    IfPresent(object, "visible", at, [&](const json& v, const std::string& w) { effect.visible = Flag(v, w); });
    IfPresent(object, "parameters", at, [&](const json& v, const std::string& w) { effect.parameters = ReadDictionary(v, d, w); });
    effects.push_back(std::move(effect));
  }
  return effects;
}

// Stroke properties are merged flat beside "kind", giving {"kind": "stroke", "color": ...,
// "width": 2} with no nested object. A field that is neither fill nor stroke writes no colour, so
// SameStyle cannot see a difference there.
json FieldJson(const PaintField& f, const Document& d) {
  json out = {{"kind", kKinds[static_cast<int>(f.kind)]}};
  if (f.IsFill()) {
    out["color"] = NativeColorJson(f.fill.color, d);
    if (f.fill.overprint) out["overprint"] = true;
  } else if (f.IsStroke()) {
    out.update(StrokeJson(f.stroke, d));
  }
  if (f.evenOdd) out["evenOdd"] = true;
  if (!f.visible) out["visible"] = false;
  if (!f.opacityEnabled) out["opacityEnabled"] = false;
  if (f.transparency != nullptr) out["transparency"] = DictionaryJson(*f.transparency, d);
  if (!f.effects.empty()) out["effects"] = EffectsJson(f.effects, d);
  if (!f.infoEffect.empty()) out["infoEffect"] = f.infoEffect;
  if (f.infoParameters != nullptr) out["infoParameters"] = DictionaryJson(*f.infoParameters, d);
  // Eight zeros count as absent, which fits the reader only while a new PaintField starts with
  // zeros.
  if (f.paintData != std::array<double, 8>{}) out["paintData"] = f.paintData;
  return out;
}

PaintField ReadField(const json& value, const Document& d, const std::string& where) {
  const json& object = Object(value, where);
  CheckKeys(object, kStrokeKeys,
            {"kind", "evenOdd", "visible", "opacityEnabled", "transparency", "effects", "infoEffect", "infoParameters",
             "paintData"},
            where);
  PaintField field;
  // The kind has to be read before anything else, since it decides whether colour and overprint go
  // to the stroke or to the fill.
  IfPresent(object, "kind", where, [&](const json& v, const std::string& w) {
    const std::string kind = Text(v, w);
    if (kind == "fill") field.kind = PaintKind::Fill;
    else if (kind == "stroke") field.kind = PaintKind::Stroke;
    else if (kind == "none") field.kind = PaintKind::Neither;
    else Fail(w, "must be \"fill\", \"stroke\" or \"none\"");
  });
  if (field.IsStroke()) {
    field.stroke = ReadStroke(object, d, where, StrokeStyle{});
  } else {
    // CheckKeys accepts the stroke keys for any kind, so they are refused here: {"kind": "fill",
    // "width": 2} fails at its "width". Colour and overprint are missing from the list because
    // fills use them too.
    for (const char* key : {"width", "dash", "dashOffset", "cap", "join", "miterLimit"}) {
      if (Field(object, key) != nullptr) Fail(At(where, key), "is for strokes only");
    }
    IfPresent(object, "color", where, [&](const json& v, const std::string& w) { field.fill.color = ReadNativeColor(v, d, w); });
    IfPresent(object, "overprint", where, [&](const json& v, const std::string& w) { field.fill.overprint = Flag(v, w); });
  }
  IfPresent(object, "evenOdd", where, [&](const json& v, const std::string& w) { field.evenOdd = Flag(v, w); });
  IfPresent(object, "visible", where, [&](const json& v, const std::string& w) { field.visible = Flag(v, w); });
  IfPresent(object, "opacityEnabled", where, [&](const json& v, const std::string& w) { field.opacityEnabled = Flag(v, w); });
  IfPresent(object, "transparency", where, [&](const json& v, const std::string& w) { field.transparency = ReadDictionary(v, d, w); });
  IfPresent(object, "effects", where, [&](const json& v, const std::string& w) { field.effects = ReadEffects(v, d, w); });
  IfPresent(object, "infoEffect", where, [&](const json& v, const std::string& w) { field.infoEffect = Text(v, w); });
  IfPresent(object, "infoParameters", where, [&](const json& v, const std::string& w) { field.infoParameters = ReadDictionary(v, d, w); });
  IfPresent(object, "paintData", where, [&](const json& v, const std::string& w) {
    const auto n = Numbers(v, 8, w);
    for (size_t i = 0; i < 8; ++i) field.paintData[i] = n[i];
  });
  return field;
}

// Two styles are equal if they would be written alike, so a property that the writers skip does
// not count. Each call builds both JSON trees in full.
bool SameStyle(const ArtStyle& a, const ArtStyle& b, const Document& d) {
  return NativeArtStyleJson(a, d) == NativeArtStyleJson(b, d);
}

}  // namespace

// Builds the style in a local object and shares it as const once it is complete, so a fault on the
// way leaves nothing half read behind.
StyleRef ReadNativeArtStyle(const json& value, const Document& d, const std::string& where) {
  const json& object = Object(value, where);
  CheckKeys(object, {"preEffects", "paintFields", "contentsPosition", "postEffects", "blend", "focusStroke"}, {}, where);
  ArtStyle style;
  IfPresent(object, "preEffects", where, [&](const json& v, const std::string& w) { style.preEffects = ReadEffects(v, d, w); });
  // Has to come before contentsPosition and focusStroke, whose upper bounds depend on the number
  // of fields read here. The order of keys in the JSON does not matter, as each is looked up by
  // name.
  IfPresent(object, "paintFields", where, [&](const json& v, const std::string& w) {
    const json& list = Array(v, w);
    for (size_t i = 0; i < list.size(); ++i) style.paintFields.push_back(ReadField(list[i], d, At(w, i)));
  });
  // May equal the field count, one past the last index: with 2 paint fields, 0, 1 and 2 are
  // accepted.
  IfPresent(object, "contentsPosition", where, [&](const json& v, const std::string& w) {
    style.contentsPosition = static_cast<int32_t>(Integer(v, w, 0, static_cast<int64_t>(style.paintFields.size())));
  });
  IfPresent(object, "postEffects", where, [&](const json& v, const std::string& w) { style.postEffects = ReadEffects(v, d, w); });
  IfPresent(object, "blend", where, [&](const json& v, const std::string& w) {
    const json& blend = Object(v, w);
    CheckKeys(blend, {"opacityEnabled", "transparency"}, {}, w);
    BlendField field;
    IfPresent(blend, "opacityEnabled", w, [&](const json& b, const std::string& bw) { field.opacityEnabled = Flag(b, bw); });
    IfPresent(blend, "transparency", w, [&](const json& t, const std::string& tw) { field.transparency = ReadDictionary(t, d, tw); });
    // Set even when the object is empty, so {"blend": {}} yields a blend with default values,
    // unlike a missing key.
    style.blend = field;
  });
  // Here -1 is allowed as the value for no field, and the top is the last index: with 2 paint
  // fields, -1, 0 and 1 pass.
  IfPresent(object, "focusStroke", where, [&](const json& v, const std::string& w) {
    style.focusStroke = static_cast<int32_t>(Integer(v, w, -1, static_cast<int64_t>(style.paintFields.size()) - 1));
  });
  return std::make_shared<const ArtStyle>(std::move(style));
}

// The "paintFields" array is written even when empty, while a contentsPosition of 0 and a negative
// focusStroke are left to the reader's defaults. Keys added here also become part of what
// SameStyle compares.
json NativeArtStyleJson(const ArtStyle& style, const Document& d) {
  json out = json::object();
  if (!style.preEffects.empty()) out["preEffects"] = EffectsJson(style.preEffects, d);
  json fields = json::array();
  for (const PaintField& f : style.paintFields) fields.push_back(FieldJson(f, d));
  out["paintFields"] = std::move(fields);
  if (style.contentsPosition != 0) out["contentsPosition"] = style.contentsPosition;
  if (!style.postEffects.empty()) out["postEffects"] = EffectsJson(style.postEffects, d);
  if (style.blend) {
    json blend = json::object();
    if (!style.blend->opacityEnabled) blend["opacityEnabled"] = false;
    if (style.blend->transparency != nullptr) blend["transparency"] = DictionaryJson(*style.blend->transparency, d);
    out["blend"] = std::move(blend);
  }
  if (style.focusStroke >= 0) out["focusStroke"] = style.focusStroke;
  return out;
}

// Reads the short form that WriteArtStyle puts under "style". Missing keys take PathStyle's own
// defaults, the same ones the writer compares with, and the result is then laid over the default
// style for path art.
StyleRef ReadShortPathStyle(const json& value, const Document& d, const std::string& where) {
  const json& object = Object(value, where);
  CheckKeys(object, {"fill", "stroke", "strokeWidth", "evenOdd"}, {}, where);
  PathStyle view;
  IfPresent(object, "fill", where, [&](const json& v, const std::string& w) { view.fill = Flag(v, w); });
  IfPresent(object, "stroke", where, [&](const json& v, const std::string& w) { view.stroke = Flag(v, w); });
  IfPresent(object, "strokeWidth", where, [&](const json& v, const std::string& w) {
    view.strokeWidth = Real(v, w);
    if (view.strokeWidth < 0) Fail(w, "must not be negative");
  });
  IfPresent(object, "evenOdd", where, [&](const json& v, const std::string& w) { view.evenOdd = Flag(v, w); });
  return WithPathStyle(*DefaultArtStyle(kPathArt, d.colorModel), view, d.colorModel);
}

// Sets at most one of "style" and "artStyle", and neither if the art has no style or its style
// equals the default for its type. A reader must therefore supply that default itself when both
// keys are missing.
void WriteArtStyle(const Art& art, const Document& d, json& out) {
  if (art.style == nullptr) return;
  const ArtStyle& style = *art.style;
  const StyleRef base = DefaultArtStyle(art.type, d.colorModel);
  // The pointer test comes first because it spares building two JSON trees when the art shares the
  // default style object.
  if (art.style == base || SameStyle(style, *base, d)) return;
  if (art.type == kPathArt) {
    const PathStyle view = PathStyleOf(style);
    // Rebuilds a full style from the reduced view and compares it with the real one. Whatever the
    // view cannot carry shows up as a difference, and the style then goes out in full below.
    if (SameStyle(style, *WithPathStyle(*base, view, d.colorModel), d)) {
      const PathStyle defaults;
      // Begins as an object and not as JSON null, because ReadShortPathStyle refuses null when no
      // property ends up being written.
      json shortForm = json::object();
      if (view.fill != defaults.fill) shortForm["fill"] = view.fill;
      if (view.stroke != defaults.stroke) shortForm["stroke"] = view.stroke;
      // Without a stroke the width is dropped, and the reader falls back on PathStyle's default
      // width.
      if (view.stroke && view.strokeWidth != defaults.strokeWidth) shortForm["strokeWidth"] = view.strokeWidth;
      if (view.evenOdd != defaults.evenOdd) shortForm["evenOdd"] = view.evenOdd;
      out["style"] = std::move(shortForm);
      return;
    }
  }
  out["artStyle"] = NativeArtStyleJson(style, d);
}

// Appends to the styles the document already has, in file order. A fault in entry 2 throws after
// entries 0 and 1 were added, so the caller must not take the document as complete after an error.
void ReadNativeNamedStyles(const json& file, Document& document) {
  IfPresent(file, "styles", "", [&](const json& v, const std::string& w) {
    const json& list = Array(v, w);
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string at = At(w, i);
      const json& object = Object(list[i], at);
      CheckKeys(object, {"name", "defaultName", "artStyle"}, {}, at);
      auto named = std::make_unique<NamedStyle>();
      IfPresent(object, "name", at, [&](const json& n, const std::string& nw) { named->name = Text(n, nw); });
      IfPresent(object, "defaultName", at, [&](const json& n, const std::string& nw) { named->defaultName = Flag(n, nw); });
      // Set first so that an entry without "artStyle" still has a style; WriteNativeNamedStyles
      // follows this pointer without a null test.
      named->style = EmptyArtStyle();
      IfPresent(object, "artStyle", at, [&](const json& s, const std::string& sw) { named->style = ReadNativeArtStyle(s, document, sw); });
      document.styles.push_back(std::move(named));
    }
  });
}

// An empty list writes no "styles" key, which the reader treats as nothing to add. Named styles go
// out in the full form, with no comparison against a default style.
void WriteNativeNamedStyles(const Document& document, json& file) {
  if (document.styles.empty()) return;
  json list = json::array();
  for (const auto& named : document.styles) {
    json item = {{"name", named->name}, {"artStyle", NativeArtStyleJson(*named->style, document)}};
    if (named->defaultName) item["defaultName"] = true;
    list.push_back(std::move(item));
  }
  file["styles"] = std::move(list);
}

}  // namespace hostapp
