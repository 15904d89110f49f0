// The JSON form of graphic styles: style, paint-field, stroke and effect
// objects, and the "skip" mark that switches list items off.
#include <limits>

#include "core/CommandFailure.h"
#include "core/PayloadReaders.h"
#include "paint/GStyle.h"

namespace {

// The paint-field indices: n - 1, and anything below -1 becomes 0.
int32_t PaintFieldIndexFromJson(int32_t n) {
  // The subtraction is done in 64 bits so that the lowest integer cannot overflow. 3 becomes 2, 0
  // becomes -1 and is kept, and -1 becomes -2, which is turned into 0.
  const int64_t index = int64_t{n} - 1;
  return index < -1 ? 0 : static_cast<int32_t>(index);
}

// The other indices: n - 1 (saturating at the lowest integer).
int32_t IndexFromJson(int32_t n) {
  // Negative results are kept, unlike for paint fields: 1 becomes 0, 0 becomes -1 and -3 becomes
  // -4. The lowest integer is returned as it is because subtracting from it would overflow.
  return n == std::numeric_limits<int32_t>::min() ? n : n - 1;
}

// Widening first lets the highest int32_t be written without overflow.
json IndexToJson(int32_t index) { return int64_t{index} + 1; }

// Just a boolean true switches an item off; "skip": 1 or "skip": "true" keeps it. Items that are
// not objects are kept too, so that the readers judge them.
bool IsSkipped(const json& item) {
  if (!item.is_object()) return false;
  auto it = item.find("skip");
  return it != item.end() && it->is_boolean() && it->get<bool>();
}

// Reads an optional boolean with ReadField semantics.
void ReadOptional(const json& object, const char* key, std::optional<bool>& out) {
  // `out` is assigned just when the field was read, so an optional that was empty stays empty
  // instead of turning into a given false.
  bool value = false;
  if (ReadField(object, key, &value)) out = value;
}

// A colour-parameter key: "FillColor <key>" or "StrokeColor <key>".
std::map<std::string, PFieldColor>* ColorMapOf(Effect& effect, const std::string& jsonKey, std::string& key) {
  const size_t blank = jsonKey.find(' ');
  if (blank == std::string::npos || blank + 1 == jsonKey.size()) return nullptr;
  const std::string prefix = jsonKey.substr(0, blank);
  // The key is filled in before the prefix is known to fit, so callers may use it only when a map
  // is returned.
  key = jsonKey.substr(blank + 1);
  if (prefix == "FillColor") return &effect.fillColors;
  if (prefix == "StrokeColor") return &effect.strokeColors;
  return nullptr;
}

void Fail(std::string* fault, const std::string& what) {
  // The first fault wins: later ones leave the text alone. A null `fault` means that the caller
  // does not want the reason.
  if (fault != nullptr && fault->empty()) *fault = what;
}

// Exceptions from the strict readers and from the checks below end here: they become ok false plus
// a fault text, and the caller gets the effect as far as it was read.
Effect EffectFromJson(const json& object, bool& ok, std::string* fault) {
  ok = false;
  Effect effect;
  try {
    if (auto v = ReadStrictString(object, "name")) effect.name = *v;
    // The record starts with visibleGiven true, so it has to be overwritten here; otherwise a
    // request without the key would count as giving its visibility.
    effect.visibleGiven = ReadField(object, "visible", &effect.visible);
    if (HasKey(object, "parameters")) {
      const json& parameters = object.at("parameters");
      if (!parameters.is_object()) throw PayloadError("\"parameters\" must be an object of strings");
      effect.parameters.clear();
      for (const auto& [key, value] : parameters.items()) {
        // One value that is not text fails the whole effect, since numbers and booleans are not
        // converted: the type is told by the prefix of the key, as in "R " for the value "0.5".
        if (!value.is_string()) throw PayloadError("parameter \"" + key + "\" must be a string");
        effect.parameters[key] = value.get<std::string>();
      }
    }
    if (auto v = ReadStrictString(object, "mode")) effect.mode = *v;
    if (auto v = ReadStrictInt(object, "effectIndex")) {
      effect.effectIndex = IndexFromJson(*v);
      effect.effectIndexGiven = true;
    }
    // The remaining keys are searched for colour parameters, which have no list of their own but
    // stand beside "name" and "mode" in the object.
    if (object.is_object()) {
      for (const auto& [jsonKey, value] : object.items()) {
        // "visible" needs no mention here: it has no blank, so ColorMapOf turns it away.
        if (jsonKey == "name" || jsonKey == "parameters" || jsonKey == "mode" || jsonKey == "effectIndex") continue;
        std::string key;
        auto* colors = ColorMapOf(effect, jsonKey, key);
        if (colors == nullptr || !value.is_object()) continue;
        bool colorOk = false;
        PFieldColor color = PFieldColor::FromJson(value, colorOk);
        // A colour whose space is "remove" is kept even if it is not valid, because it asks for
        // the parameter to go. Any other invalid colour is dropped without failing the effect.
        if (color.IsValid() || color.colorSpace == "remove") (*colors)[key] = std::move(color);
      }
    }
  } catch (const std::exception& error) {
    Fail(fault, error.what());
    return effect;
  }
  ok = true;
  return effect;
}

// Reading stops at the first bad item. Effects appended before it, and the partly read one, stay
// in the list, so callers must go by the result and not by the size of the list.
bool EffectsFromJson(const json& value, std::vector<Effect>& effects, std::string* fault) {
  if (!value.is_array()) {
    Fail(fault, "an effect list must be an array");
    return false;
  }
  for (const json& item : value) {
    bool ok = false;
    effects.push_back(EffectFromJson(item, ok, fault));
    if (!ok) return false;
  }
  return true;
}

PField PFieldFromJson(const json& object, bool& ok, std::string* fault) {
  PField field;
  // The record's default is true, but the kind is unknown until the object gives it or the rules
  // after the catch derive it.
  field.isFillGiven = false;
  field.visibleGiven = ReadField(object, "visible", &field.visible);
  bool failed = false;
  try {
    if (auto v = ReadStrictBool(object, "isFill")) {
      field.isFill = *v;
      field.isFillGiven = true;
    }
    if (HasKey(object, "color")) {
      const json& color = object.at("color");
      field.color = PFieldColor::FromJson(color, field.colorGiven);
      field.colorSpec = ColorSpec::FromJson(color);
    }
    if (HasKey(object, "pFieldStroke")) {
      // Raised before the options are read, so a stroke object that throws still marks the field
      // as a stroke in the derivation below.
      field.strokeGiven = true;
      field.pFieldStroke = PFieldStroke::FromJson(object.at("pFieldStroke"));
    }
    if (HasKey(object, "pfEffects")) {
      // A bad effect list does not fail the paint field: its fault goes into a local text and the
      // effects count as not given. An empty list counts as not given too.
      std::string ignored;
      field.pfEffectsGiven = EffectsFromJson(object.at("pfEffects"), field.pfEffects, &ignored) && !field.pfEffects.empty();
    }
    // The mode counts as given even when the object has none, since it then becomes "addEdit",
    // which is left for normalisation to decide.
    field.modeGiven = true;
    field.mode = ReadStrictString(object, "mode").value_or("");
    if (field.mode.empty()) field.mode = "addEdit";
    struct IndexKey {
      const char* key;
      int32_t PField::*index;
      bool PField::*given;
    };
    // Pointers to members let one loop fill three pairs of value and flag. A further index key
    // needs just one more row.
    static constexpr IndexKey kIndexKeys[] = {{"pfIndex", &PField::pfIndex, &PField::pfIndexGiven},
                                              {"fillIndex", &PField::fillIndex, &PField::fillIndexGiven},
                                              {"strokeIndex", &PField::strokeIndex, &PField::strokeIndexGiven}};
    // A 1-based 1 is stored as 0. A key that is absent leaves its flag false, so a stored 0 means
    // the first field just when the flag is set.
    for (const IndexKey& index : kIndexKeys) {
      if (auto v = ReadStrictInt(object, index.key)) {
        field.*index.index = PaintFieldIndexFromJson(*v);
        field.*index.given = true;
      }
    }
    if (auto v = ReadStrictBool(object, "overprint")) field.overprint = *v;
    if (auto v = ReadStrictBool(object, "evenOdd")) field.evenOdd = *v;
  } catch (const std::exception& error) {
    Fail(fault, error.what());
    failed = true;
  }
  // An explicit isFill wins. Otherwise fillIndex alone makes a fill, and strokeIndex or a stroke
  // object makes a stroke. With both fillIndex and a stroke object the signs disagree, so the kind
  // stays not given. This also runs after a failed read.
  if (!field.isFillGiven) {
    if (field.fillIndexGiven) {
      if (!field.strokeGiven) {
        field.isFill = true;
        field.isFillGiven = true;
      }
    } else if (field.strokeIndexGiven || field.strokeGiven) {
      field.isFill = false;
      field.isFillGiven = true;
    }
  }
  // Read outside the try block, so the transparency is filled in even when an earlier key failed
  // the field.
  field.blending.ReadJson(object);
  ok = !failed;
  return field;
}

}  // namespace

// Names and ranges are not checked here. An unknown blend mode or an opacity of 150 stays in the
// record until ToDictionary replaces it by Normal or 100.
void Blending::ReadJson(const json& object) {
  ReadField(object, "blendingMode", &blendingMode);
  opacityGiven = ReadField(object, "opacity", &opacity);
  ReadOptional(object, "opacityEnabled", opacityEnabled);
  ReadOptional(object, "isolateBlending", isolateBlending);
  ReadField(object, "knockout", &knockout);
  ReadOptional(object, "opacityDefineKnockout", opacityDefineKnockout);
}

void Blending::WriteJson(json& object) const {
  if (!blendingMode.empty()) object["blendingMode"] = blendingMode;
  // The test is on the value and not on opacityGiven: 50 is written, while 100 is left out.
  if (opacity != 100) object["opacity"] = opacity;
  if (opacityEnabled) object["opacityEnabled"] = *opacityEnabled;
  if (isolateBlending) object["isolateBlending"] = *isolateBlending;
  if (!knockout.empty()) object["knockout"] = knockout;
  if (opacityDefineKnockout) object["opacityDefineKnockout"] = *opacityDefineKnockout;
}

PFieldStroke PFieldStroke::FromJson(const json& object) {
  PFieldStroke stroke;
  stroke.widthGiven = ReadField(object, "width", &stroke.width);
  if (HasKey(object, "dashVector")) {
    const json& dashes = object.at("dashVector");
    // The exception leaves this function and is caught in PFieldFromJson, which fails the paint
    // field with this text.
    if (!dashes.is_array()) throw PayloadError("\"dashVector\" must be an array of numbers");
    for (const json& dash : dashes) {
      if (!dash.is_number()) throw PayloadError("\"dashVector\" must be an array of numbers");
      stroke.dashVector.push_back(dash.get<double>());
    }
    // Set for an empty array as well, so a request can ask for a stroke without dashes. MergeInto
    // then replaces the target's dashes by none.
    stroke.dashVectorGiven = true;
  }
  stroke.lineCapGiven = ReadField(object, "lineCap", &stroke.lineCap);
  stroke.lineJoinGiven = ReadField(object, "lineJoin", &stroke.lineJoin);
  ReadField(object, "strokeAlign", &stroke.strokeAlign);
  stroke.adjustCornersGiven = ReadField(object, "adjustCorners", &stroke.adjustCorners);
  stroke.flipAcrossGiven = ReadField(object, "flipAcross", &stroke.flipAcross);
  stroke.flipAlongGiven = ReadField(object, "flipAlong", &stroke.flipAlong);
  // "none" becomes an empty name while the flag stays true. That keeps apart taking an arrowhead
  // off and not mentioning it.
  auto readArrow = [&object](const char* key, std::string& name) {
    const bool given = ReadField(object, key, &name);
    if (name == "none" || name == "None") name.clear();
    return given;
  };
  stroke.beginArrowGiven = readArrow("beginArrow", stroke.beginArrow);
  stroke.endArrowGiven = readArrow("endArrow", stroke.endArrow);
  stroke.arrowBeginScaleGiven = ReadField(object, "arrowBeginScale", &stroke.arrowBeginScale);
  stroke.arrowEndScaleGiven = ReadField(object, "arrowEndScale", &stroke.arrowEndScale);
  stroke.arrowAlignmentGiven = ReadField(object, "arrowAlignment", &stroke.arrowAlignment);
  stroke.dashAlignmentGiven = ReadField(object, "dashAlignment", &stroke.dashAlignment);
  return stroke;
}

// brushName goes out here although FromJson does not read it, so a brush is reported but cannot be
// requested this way.
json PFieldStroke::ToJson() const {
  json object = json::object();
  if (widthGiven) object["width"] = width;
  if (dashVectorGiven) object["dashVector"] = dashVector;
  if (lineCapGiven) object["lineCap"] = lineCap;
  if (lineJoinGiven) object["lineJoin"] = lineJoin;
  if (!strokeAlign.empty()) object["strokeAlign"] = strokeAlign;
  if (!brushName.empty()) object["brushName"] = brushName;
  if (adjustCornersGiven) object["adjustCorners"] = adjustCorners;
  if (flipAcrossGiven) object["flipAcross"] = flipAcross;
  if (flipAlongGiven) object["flipAlong"] = flipAlong;
  if (beginArrowGiven) object["beginArrow"] = beginArrow;
  if (endArrowGiven) object["endArrow"] = endArrow;
  if (arrowBeginScaleGiven) object["arrowBeginScale"] = arrowBeginScale;
  if (arrowEndScaleGiven) object["arrowEndScale"] = arrowEndScale;
  if (arrowAlignmentGiven) object["arrowAlignment"] = arrowAlignment;
  if (dashAlignmentGiven) object["dashAlignment"] = dashAlignment;
  return object;
}

Effect Effect::FromJson(json object, bool& ok) { return EffectFromJson(object, ok, nullptr); }

json Effect::ToJson() const {
  json object = json::object();
  if (!name.empty()) object["name"] = name;
  if (visibleGiven) object["visible"] = visible;
  if (!parameters.empty()) object["parameters"] = parameters;
  if (!mode.empty()) object["mode"] = mode;
  if (effectIndexGiven) object["effectIndex"] = IndexToJson(effectIndex);
  for (const auto& [key, color] : fillColors) object["FillColor " + key] = color.ToJson();
  for (const auto& [key, color] : strokeColors) object["StrokeColor " + key] = color.ToJson();
  return object;
}

bool EffectsFromJson(const json& value, std::vector<Effect>& effects) { return EffectsFromJson(value, effects, nullptr); }

// `out` is replaced, so an empty list gives an empty array. The result is true in every case.
bool EffectsToJson(const std::vector<Effect>& effects, json& out) {
  out = json::array();
  for (const Effect& effect : effects) out.push_back(effect.ToJson());
  return true;
}

PField PField::FromJson(json object, bool& ok) { return PFieldFromJson(object, ok, nullptr); }

json PField::ToJson() const {
  json object = json::object();
  // Written whether or not visibleGiven is set, unlike in an effect.
  object["visible"] = visible;
  if (isFillGiven) object["isFill"] = isFill;
  if (colorGiven) object["color"] = color.ToJson();
  // Stroke options are left out for a fill, even when the record carries some.
  if (strokeGiven && !isFill) object["pFieldStroke"] = pFieldStroke.ToJson();
  if (pfEffectsGiven) EffectsToJson(pfEffects, object["pfEffects"]);
  if (modeGiven) object["mode"] = mode;
  if (pfIndexGiven) object["pfIndex"] = IndexToJson(pfIndex);
  if (fillIndexGiven) object["fillIndex"] = IndexToJson(fillIndex);
  if (strokeIndexGiven) object["strokeIndex"] = IndexToJson(strokeIndex);
  if (overprint) object["overprint"] = *overprint;
  if (evenOdd) object["evenOdd"] = *evenOdd;
  blending.WriteJson(object);
  return object;
}

bool StripSkippedItems(const json& value, json& out) {
  if (!value.is_array()) return false;
  // Kept items are gathered aside and moved at the end, so `out` may be the same value as the
  // input, and it stays untouched when the input is not an array.
  json kept = json::array();
  for (const json& item : value)
    if (!IsSkipped(item)) kept.push_back(item);
  out = std::move(kept);
  return true;
}

// Works on a copy that replaces `out` at the very end, so a failure halfway leaves `out` as it
// was. Skipped paint fields go first; the effect lists of the remaining ones are then stripped in
// turn.
bool StripSkippedStyleEntries(const json& style, json& out) {
  if (!style.is_object()) return false;
  json stripped = json::object();
  for (const auto& [key, value] : style.items()) {
    if (key == "paintFields") {
      json fields;
      if (!StripSkippedItems(value, fields)) return false;
      for (json& field : fields) {
        if (!HasKey(field, "pfEffects")) continue;
        json effects;
        if (!StripSkippedItems(field["pfEffects"], effects)) return false;
        field["pfEffects"] = std::move(effects);
      }
      stripped[key] = std::move(fields);
    } else if (key == "preEffects" || key == "postEffects" || key == "effects") {
      // The target entry is created by this call; if the list is not an array, the half-built copy
      // is dropped with it.
      if (!StripSkippedItems(value, stripped[key])) return false;
    } else {
      stripped[key] = value;
    }
  }
  out = std::move(stripped);
  return true;
}

GStyle GStyle::FromJson(json style, bool& ok, std::string* fault) {
  ok = false;
  GStyle result;
  if (!style.is_object() && !style.is_null()) {
    Fail(fault, "a graphic style must be an object");
    return result;
  }
  json stripped;
  // If stripping fails, `style` stays as it was given, and the readers below meet the malformed
  // list and can name it: "preEffects": 5 ends as the fault that an effect list must be an array.
  if (StripSkippedStyleEntries(style, stripped)) style = std::move(stripped);

  if (HasKey(style, "preEffects") && !EffectsFromJson(style["preEffects"], result.preEffects, fault)) return result;
  if (HasKey(style, "paintFields")) {
    const json& fields = style["paintFields"];
    if (!fields.is_array()) {
      Fail(fault, "\"paintFields\" must be an array");
      return result;
    }
    // The raw items are taken after stripping, so their positions match those of paintFields one
    // to one.
    result.paintFieldsJson.assign(fields.begin(), fields.end());
    for (const json& item : fields) {
      bool fieldOk = false;
      result.paintFields.push_back(PFieldFromJson(item, fieldOk, fault));
      if (!fieldOk) return result;
    }
    // Copied once all items were read, so an early return leaves this list empty instead of
    // shorter than paintFieldsJson.
    result.paintFieldsRead = result.paintFields;
  }
  try {
    if (auto v = ReadStrictInt(style, "contentsPosition")) result.contentsPosition = IndexFromJson(*v);
  } catch (const PayloadError& error) {
    Fail(fault, error.what());
    return result;
  }
  if (HasKey(style, "postEffects") && !EffectsFromJson(style["postEffects"], result.postEffects, fault)) return result;
  // Effects of the combined list come after those already read from "preEffects" and
  // "postEffects", in their own order, which is why this key is read last.
  if (HasKey(style, "effects")) {
    std::vector<Effect> combined;
    if (!EffectsFromJson(style["effects"], combined, fault)) return result;
    for (Effect& effect : combined) {
      if (IsPathEffectName(effect.name)) {
        result.preEffects.push_back(std::move(effect));
      } else {
        // effectIndex is not recomputed here. An "effectIndex" of 3 is stored as 2 and still
        // counts over both lists; the mark tells normalisation so.
        effect.combinedIndex = true;
        result.postEffects.push_back(std::move(effect));
      }
    }
  }
  // Reached only when no list failed, so built and ok agree for a style read from JSON.
  result.built = true;
  result.blending.ReadJson(style);
  ok = true;
  return result;
}

// Empty lists are left out rather than written as empty arrays. Effects that came from a combined
// list appear under "preEffects" or "postEffects", where FromJson filed them.
json GStyle::ToJson() const {
  json object = json::object();
  if (!preEffects.empty()) EffectsToJson(preEffects, object["preEffects"]);
  if (!paintFields.empty()) {
    json& fields = object["paintFields"] = json::array();
    for (const PField& field : paintFields) fields.push_back(field.ToJson());
  }
  if (contentsPosition) object["contentsPosition"] = IndexToJson(*contentsPosition);
  if (!postEffects.empty()) EffectsToJson(postEffects, object["postEffects"]);
  blending.WriteJson(object);
  return object;
}
