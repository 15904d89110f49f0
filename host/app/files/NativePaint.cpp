/*
 * Carries a document's paint (custom colours, gradients, patterns and swatches) and single colours
 * between the model and JSON. Reading fills the lists that colours refer to before it reads the
 * swatches, because ReadNativeColor looks names up in those lists. `Color::ref` counts from 1 in
 * them. Writing leaves out values that the reader would assume, up to a whole starter palette.
 * Errors go to Fail with the path of the value at fault; it must not return, since the code after
 * it relies on what was just checked.
 */
#include "files/NativePaint.h"

#include "files/NativeReading.h"

namespace hostapp {
namespace {

using json = nlohmann::json;
using namespace native;

// `count` is how many of a definition's four values the kind uses.
struct KindName {
  CustomKind kind;
  const char* name;
  size_t count;
};
// DefinitionJson indexes this table by the enum's value, so the rows must stay in the order of
// CustomKind.
constexpr KindName kCustomKinds[] = {{CustomKind::Four, "cmyk", 4}, {CustomKind::Three, "rgb", 3}, {CustomKind::Lab, "lab", 3}};

double Unit(const json& value, const std::string& where) {
  const double v = Real(value, where);
  if (v < 0 || v > 1) Fail(where, "must lie between 0 and 1");
  return v;
}

// The array must have exactly `count` entries. Slots past them stay zero: [1, 0, 0] with a count
// of 3 gives {1, 0, 0, 0}.
std::array<double, 4> Units(const json& value, size_t count, const std::string& where) {
  if (!value.is_array() || value.size() != count) Fail(where, "must be an array of " + std::to_string(count) + " numbers");
  std::array<double, 4> out{};
  for (size_t i = 0; i < count; ++i) out[i] = Unit(value[i], At(where, i));
  return out;
}

// A JSON integer is taken as the colour's number, from 1 to the length of the list; a string is
// taken as a name, so 3 and "3" mean different things. The live colour of that name wins; failing
// that, the first entry with the name is used, so a deleted colour can still be referred to.
uint32_t CustomNumber(const json& value, const Document& document, const std::string& where) {
  if (value.is_number_integer()) {
    return static_cast<uint32_t>(Integer(value, where, 1, static_cast<int64_t>(document.paint.customColors.size())));
  }
  const std::string name = Text(value, where);
  if (const CustomColor* live = document.paint.FindCustom(name)) return live->number;
  for (const auto& custom : document.paint.customColors) {
    if (custom->name == name) return custom->number;
  }
  Fail(where, "names no custom colour \"" + name + "\"");
}

// Gives the position counted from 1. The first match wins: in a list "A", "B", "A" the name "A"
// gives 1.
template <typename Named>
uint32_t NumberByName(const std::vector<std::unique_ptr<Named>>& list, const json& value, const std::string& where,
                      const char* what) {
  const std::string name = Text(value, where);
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i]->name == name) return static_cast<uint32_t>(i + 1);
  }
  Fail(where, std::string("names no ") + what + " \"" + name + "\"");
}

// `kind` is required, because it decides how many values there are and in what range. Missing
// `values` or `spot` keep the defaults of CustomDefinition.
CustomDefinition DefinitionOf(const json& object, const std::string& where) {
  CustomDefinition definition;
  const json* kind = Field(object, "kind");
  if (kind == nullptr) Fail(At(where, "kind"), "is missing");
  const std::string kindName = Text(*kind, At(where, "kind"));
  const KindName* found = nullptr;
  for (const KindName& k : kCustomKinds) {
    if (kindName == k.name) found = &k;
  }
  if (found == nullptr) Fail(At(where, "kind"), "must be \"cmyk\", \"rgb\" or \"lab\"");
  definition.kind = found->kind;
  IfPresent(object, "values", where, [&](const json& v, const std::string& w) {
    // Lab can't go through Units, whose range is 0 to 1. Here [50, -20, 30] passes and is stored
    // as {50, -20, 30, 0}.
    if (found->kind != CustomKind::Lab) {
      definition.values = Units(v, found->count, w);
      return;
    }
    const auto n = Numbers(v, 3, w);
    if (n[0] < 0 || n[0] > 100) Fail(At(w, 0), "must lie between 0 and 100");
    for (size_t i = 1; i < 3; ++i) {
      if (n[i] < -128 || n[i] > 127) Fail(At(w, i), "must lie between -128 and 127");
    }
    definition.values = {n[0], n[1], n[2], 0};
  });
  IfPresent(object, "spot", where, [&](const json& v, const std::string& w) { definition.spot = Flag(v, w); });
  return definition;
}

// `spot` and `deleted` are written only when set, since the reader takes their absence as not set.
json DefinitionJson(const CustomColor& custom) {
  const KindName& k = kCustomKinds[static_cast<int>(custom.definition.kind)];
  json values = json::array();
  for (size_t i = 0; i < k.count; ++i) values.push_back(custom.definition.values[i]);
  json out = {{"name", custom.name}, {"kind", k.name}, {"values", std::move(values)}};
  if (custom.definition.spot) out["spot"] = true;
  if (!custom.alive) out["deleted"] = true;
  return out;
}

// Builds the starter palette afresh for the document's colour model and compares entry by entry,
// in order. A renamed swatch, a deleted custom colour or any gradient makes it differ. It must not
// say yes too easily: WriteNativePaint then writes no palette, and the difference would be lost on
// reading.
bool IsStarterPaint(const Document& document) {
  DocumentPaint starter;
  AddStarterSwatches(starter, document.colorModel == 2);
  const DocumentPaint& paint = document.paint;
  if (paint.swatches.swatches.size() != starter.swatches.swatches.size() ||
      paint.customColors.size() != starter.customColors.size() || !paint.gradients.empty()) {
    return false;
  }
  for (size_t i = 0; i < paint.swatches.swatches.size(); ++i) {
    const Swatch& a = *paint.swatches.swatches[i];
    const Swatch& b = *starter.swatches.swatches[i];
    if (a.name != b.name || !(a.color == b.color)) return false;
  }
  for (size_t i = 0; i < paint.customColors.size(); ++i) {
    const CustomColor& a = *paint.customColors[i];
    const CustomColor& b = *starter.customColors[i];
    if (a.name != b.name || !(a.definition == b.definition) || a.alive != b.alive) return false;
  }
  return true;
}

}  // namespace

// Names are resolved against the document's lists, so these must be filled before the call. The
// first kind key found, in the order of the tests, decides the kind; CheckKeys is then given the
// keys that may stand in an object of that kind.
Color ReadNativeColor(const json& value, const Document& document, const std::string& where) {
  Color color;
  if (value.is_string()) {
    if (value.get<std::string>() != "none") Fail(where, "must be \"none\" or a colour object");
    return color;
  }
  const json& object = Object(value, where);
  if (const json* gray = Field(object, "gray")) {
    CheckKeys(object, {"gray"}, {}, where);
    color.kind = ColorKind::Gray;
    color.values[0] = Unit(*gray, At(where, "gray"));
  } else if (const json* cmyk = Field(object, "cmyk")) {
    CheckKeys(object, {"cmyk"}, {}, where);
    color.kind = ColorKind::Four;
    color.values = Units(*cmyk, 4, At(where, "cmyk"));
  } else if (const json* rgb = Field(object, "rgb")) {
    CheckKeys(object, {"rgb"}, {}, where);
    color.kind = ColorKind::Three;
    color.values = Units(*rgb, 3, At(where, "rgb"));
  } else if (const json* custom = Field(object, "custom")) {
    CheckKeys(object, {"custom", "tint"}, {}, where);
    color.kind = ColorKind::Custom;
    color.ref = CustomNumber(*custom, document, At(where, "custom"));
    IfPresent(object, "tint", where, [&](const json& v, const std::string& w) { color.tint = Unit(v, w); });
  } else if (const json* gradient = Field(object, "gradient")) {
    CheckKeys(object, {"gradient", "origin", "angle", "length"}, {}, where);
    color.kind = ColorKind::Gradient;
    color.ref = NumberByName(document.paint.gradients, *gradient, At(where, "gradient"), "gradient");
    // A gradient keeps its origin in slots 0 and 1 and its length in slot 2; a pattern uses 0 and
    // 1 for the shift and 2 and 3 for the scale.
    IfPresent(object, "origin", where, [&](const json& v, const std::string& w) {
      const AIRealPoint p = PointOf(v, w);
      color.values[0] = p.h;
      color.values[1] = p.v;
    });
    IfPresent(object, "length", where, [&](const json& v, const std::string& w) { color.values[2] = Real(v, w); });
    IfPresent(object, "angle", where, [&](const json& v, const std::string& w) { color.angle = Real(v, w); });
  } else if (const json* pattern = Field(object, "pattern")) {
    CheckKeys(object, {"pattern", "shift", "scale", "rotate"}, {}, where);
    color.kind = ColorKind::Pattern;
    color.ref = NumberByName(document.patterns, *pattern, At(where, "pattern"), "pattern");
    // Set before the optional keys are read: the writer leaves out a scale of 1 by 1, which would
    // otherwise come back as zero.
    color.values[2] = color.values[3] = 1;
    IfPresent(object, "shift", where, [&](const json& v, const std::string& w) {
      const AIRealPoint p = PointOf(v, w);
      color.values[0] = p.h;
      color.values[1] = p.v;
    });
    IfPresent(object, "scale", where, [&](const json& v, const std::string& w) {
      const AIRealPoint p = PointOf(v, w);
      color.values[2] = p.h;
      color.values[3] = p.v;
    });
    IfPresent(object, "rotate", where, [&](const json& v, const std::string& w) { color.angle = Real(v, w); });
  } else {
    Fail(where, "must name a colour kind (gray, cmyk, rgb, custom, gradient, pattern)");
  }
  return color;
}

// Optional parts are written only when they differ from what ReadNativeColor assumes without them,
// so a default changed in one must be changed in the other.
json NativeColorJson(const Color& color, const Document& document) {
  const auto& v = color.values;
  switch (color.kind) {
    case ColorKind::None: return "none";
    case ColorKind::Gray: return {{"gray", v[0]}};
    case ColorKind::Four: return {{"cmyk", {v[0], v[1], v[2], v[3]}}};
    case ColorKind::Three: return {{"rgb", {v[0], v[1], v[2]}}};
    // If number 1 is a deleted "Red" and number 3 a live one, the name reads back as 3, so a
    // colour referring to number 1 is written as the integer 1.
    case ColorKind::Custom: {
      const CustomColor* custom = document.paint.Custom(color.ref);
      json out = json::object();
      // By name when the name reads back as this custom colour, else by number.
      const bool byName = custom != nullptr && CustomNumber(custom->name, document, "") == custom->number;
      out["custom"] = byName ? json(custom->name) : json(color.ref);
      if (color.tint != 0) out["tint"] = color.tint;
      return out;
    }
    case ColorKind::Gradient: {
      const NamedPaint* gradient = document.paint.Gradient(color.ref);
      json out = {{"gradient", gradient != nullptr ? gradient->name : std::string()}};
      if (v[0] != 0 || v[1] != 0) out["origin"] = {v[0], v[1]};
      if (v[2] != 0) out["length"] = v[2];
      if (color.angle != 0) out["angle"] = color.angle;
      return out;
    }
    case ColorKind::Pattern: {
      // The range is tested before `ref - 1` is used as an index, because a `ref` of 0 has no
      // entry.
      const bool known = color.ref >= 1 && color.ref <= document.patterns.size();
      json out = {{"pattern", known ? document.patterns[color.ref - 1]->name : std::string()}};
      if (v[0] != 0 || v[1] != 0) out["shift"] = {v[0], v[1]};
      if (v[2] != 1 || v[3] != 1) out["scale"] = {v[2], v[3]};
      if (color.angle != 0) out["rotate"] = color.angle;
      return out;
    }
  }
  return "none";
}

// The document's colour model must be set before this call, as it selects the starter swatches.
void ReadNativePaint(const json& file, Document& document) {
  DocumentPaint& paint = document.paint;
  IfPresent(file, "customColors", "", [&](const json& v, const std::string& w) {
    const json& list = Array(v, w);
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string at = At(w, i);
      const json& object = Object(list[i], at);
      CheckKeys(object, {"name", "kind", "values", "spot", "deleted"}, {}, at);
      const json* name = Field(object, "name");
      if (name == nullptr) Fail(At(at, "name"), "is missing");
      const std::string text = Text(*name, At(at, "name"));
      if (text.empty()) Fail(At(at, "name"), "must not be empty");
      CustomColor& custom = paint.AddCustom(text, DefinitionOf(object, at));
      // `alive` has to be settled before the name check below, which applies to live colours only.
      IfPresent(object, "deleted", at, [&](const json& d, const std::string& dw) { custom.alive = !Flag(d, dw); });
      // The lookup must give back the entry just added. A second live "Red" finds the first one
      // and is refused, while a deleted "Red" may share the name.
      if (custom.alive && paint.FindCustom(text) != &custom) Fail(At(at, "name"), "is the name of another custom colour");
    }
  });
  IfPresent(file, "gradients", "", [&](const json& v, const std::string& w) {
    const json& list = Array(v, w);
    for (size_t i = 0; i < list.size(); ++i) paint.AddGradient(Text(list[i], At(w, i)));
  });
  IfPresent(file, "patterns", "", [&](const json& v, const std::string& w) {
    const json& list = Array(v, w);
    for (size_t i = 0; i < list.size(); ++i) {
      document.patterns.push_back(std::make_unique<Symbol>(Symbol{Text(list[i], At(w, i))}));
    }
  });
  const json* swatches = Field(file, "swatches");
  // Only a missing key brings the starter palette. An empty array is a palette without swatches
  // and stays empty.
  if (swatches == nullptr) {
    AddStarterSwatches(paint, document.colorModel == 2);
    return;
  }
  const json& list = Array(*swatches, "swatches");
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string at = At("swatches", i);
    const json& object = Object(list[i], at);
    CheckKeys(object, {"name", "color"}, {}, at);
    Swatch& swatch = paint.swatches.Insert(-1);
    // The swatch is already in the list at this point, so one without a name or colour keeps its
    // defaults and its place.
    IfPresent(object, "name", at, [&](const json& v, const std::string& w) { swatch.name = Text(v, w); });
    IfPresent(object, "color", at,
              [&](const json& v, const std::string& w) { swatch.color = ReadNativeColor(v, document, w); });
  }
}

void WriteNativePaint(const Document& document, json& file) {
  const DocumentPaint& paint = document.paint;
  // Patterns are written ahead of the starter test because IsStarterPaint doesn't look at them;
  // after it, a document with untouched swatches would lose them.
  if (!document.patterns.empty()) {
    json patterns = json::array();
    for (const auto& p : document.patterns) patterns.push_back(p->name);
    file["patterns"] = std::move(patterns);
  }
  if (IsStarterPaint(document)) return;
  if (!paint.customColors.empty()) {
    json customs = json::array();
    // Deleted colours are written too, since colours in the document may still refer to them.
    for (const auto& custom : paint.customColors) customs.push_back(DefinitionJson(*custom));
    file["customColors"] = std::move(customs);
  }
  if (!paint.gradients.empty()) {
    json gradients = json::array();
    for (const auto& g : paint.gradients) gradients.push_back(g->name);
    file["gradients"] = std::move(gradients);
  }
  // Written even when empty; without the key the reader would put the starter swatches in.
  json swatches = json::array();
  for (const auto& swatch : paint.swatches.swatches) {
    json out = json::object();
    // A swatch with neither name nor colour still becomes {}, which keeps the swatches after it in
    // their positions.
    if (!swatch->name.empty()) out["name"] = swatch->name;
    if (swatch->color.kind != ColorKind::None) out["color"] = NativeColorJson(swatch->color, document);
    swatches.push_back(std::move(out));
  }
  file["swatches"] = std::move(swatches);
}

}  // namespace hostapp
