/*
 * Reads the drawing side of a request into BarcodeOptions and applies names and tags to drawn
 * parts. The constructor takes each setting by itself, so one unreadable value falls back to its
 * default without spoiling the others. Colours start from a built-in JSON text, parsed once and
 * cached, and are replaced only by a readable colour from the request. Parts always get an entry
 * for each name in BarcodePartNames, which NameBarcodePart later looks up by the same name.
 */
#include "barcode/BarcodeOptions.h"

#include <map>
#include <optional>

#include "core/SharedUtilities.h"
#include "objects/ObjectAttributes.h"

const std::array<std::string, 6> BarcodePartNames = {kBarcodePart,    kSymbolPart, kBackgroundPart,
                                                      kTextPart,       kFinderPart, kDataPart};

namespace {

constexpr const char* kDefaultModuleColor =
    R"({"channel_1": 0, "channel_2": 0, "channel_3": 0, "channel_4": 100, "colorSpace": "CMYK"})";
constexpr const char* kDefaultBackgroundColor =
    R"({"channel_1": 0, "channel_2": 0, "channel_3": 0, "channel_4": 0, "colorSpace": "CMYK"})";

// The strings of an array whose elements are all strings.
bool ReadStringSet(const json& value, TagSet& out) {
  // `out` is written only after the whole array has passed: ["a", 1] returns false and leaves it
  // untouched.
  if (!value.is_array()) return false;
  TagSet texts;
  for (const json& element : value) {
    if (!element.is_string()) return false;
    texts.insert(element.get<std::string>());
  }
  out = std::move(texts);
  return true;
}

void ReadUniteFlags(const json& request, BarcodeOptions& options) {
  TagSet words;
  if (!HasKey(request, "unite") || !ReadStringSet(request["unite"], words)) return;
  // "symbol" stands for both bars and text, so ["symbol", "data"] sets uniteBars, uniteText and
  // uniteData. Unknown words are ignored.
  for (const std::string& word : words) {
    if (word == "bars" || word == "symbol") options.uniteBars = true;
    if (word == "text" || word == "symbol") options.uniteText = true;
    if (word == "finder") options.uniteFinder = true;
    if (word == "data") options.uniteData = true;
  }
}

BarcodePart ReadPart(const json& parts, const std::string& partName) {
  const BarcodePart fallback{partName, {}};
  // The request spells part keys in lower case: the part "Background" is read from
  // parts["background"], while the options' own map keeps the capitalised name.
  const std::string key = ToLower(partName);
  if (!parts.is_object() || !parts.contains(key) || !parts[key].is_object()) return fallback;
  const json& given = parts[key];
  BarcodePart part = fallback;
  std::string name;
  if (ReadField(given, "name", &name) && !name.empty()) part.name = name;
  // Unreadable tags drop the name as well: {"name": "A", "tags": [1]} gives the fallback with the
  // part's own name and no tags. An empty name merely keeps the default name.
  if (given.contains("tags") && !ReadStringSet(given["tags"], part.tags)) return fallback;
  return part;
}

// A default colour is a fixed text, read once however many codes use it;
// null for a text that can't be read.
const PFieldColor* DefaultColor(const std::string& text) {
  static std::map<std::string, std::optional<PFieldColor>> read;
  // `added` is true only for the first call with this text. A text that throws leaves an empty
  // optional behind, so it isn't parsed again. The returned pointer stays good because std::map
  // doesn't move its entries.
  auto [entry, added] = read.try_emplace(text);
  if (added) {
    try {
      bool ok = false;
      entry->second = PFieldColor::FromJson(json::parse(text), ok);
    } catch (...) {
      entry->second.reset();
    }
  }
  return entry->second ? &*entry->second : nullptr;
}

}  // namespace

BarcodeOptions::BarcodeOptions() {
  // An empty object holds no colour key, so this yields the default.
  ReadBarcodeColor(json::object(), kDefaultModuleColor, "moduleColor", colors.moduleColor);
  ReadBarcodeColor(json::object(), kDefaultBackgroundColor, "backgroundColor", colors.backgroundColor);
  for (const std::string& name : BarcodePartNames) parts[name] = BarcodePart{name, {}};
}

// Every colour and part is read (or defaulted) here: no defaults first.
BarcodeOptions::BarcodeOptions(const json& request, bool& ok) {
  ReadBarcodeColor(request, kDefaultModuleColor, "moduleColor", colors.moduleColor);
  ReadBarcodeColor(request, kDefaultBackgroundColor, "backgroundColor", colors.backgroundColor);
  // Written as !(scale > 0) so that NaN is caught along with 0 and negative numbers; each becomes
  // 1.0.
  if (ReadField(request, "scale", &scale) && !(scale > 0)) scale = 1.0;
  if (HasKey(request, "scale") && !request["scale"].is_number()) scale = 1.0;
  if (HasKey(request, "textFeatures") && request["textFeatures"].is_object()) {
    try {
      textFeatures = TextFeatures(request["textFeatures"]);
    } catch (...) {
      textFeatures = TextFeatures();
    }
  }
  ReadUniteFlags(request, *this);
  ReadField(request, "data", &data);
  bool flag = false;
  // addHRT stays empty when the request doesn't say, which differs from false: EncodeBarcode then
  // leaves zint's own setting alone.
  if (ReadField(request, "addHRT", &flag)) addHRT = flag;
  fitWidth = ReadField(request, "fitWidth", &flag) && flag;
  // Without "parts" this is a null value, which ReadPart treats as no object and answers with the
  // fallback.
  const json parts_ = HasKey(request, "parts") ? request["parts"] : json();
  for (const std::string& name : BarcodePartNames) parts[name] = ReadPart(parts_, name);
  ok = true;
}

bool ReadBarcodeColor(const json& request, const std::string& defaultColor, const std::string& key,
                      PFieldColor& color) {
  const PFieldColor* fallback = DefaultColor(defaultColor);
  if (fallback == nullptr) {
    color = PFieldColor();
    return false;
  }
  // The default goes in first, so each way out below leaves a usable colour.
  color = *fallback;
  try {
    // The colour sits one level down, as in {"moduleColor": {"color": {...}}}; a colour object
    // placed directly under the key is not picked up.
    if (HasKey(request, key) && request[key].is_object() && HasKey(request[key], "color") &&
        request[key]["color"].is_object()) {
      bool ok = false;
      PFieldColor given = PFieldColor::FromJson(request[key]["color"], ok);
      if (ok) color = given;
    }
  } catch (...) {
    // A colour that can't be read keeps the default.
  }
  return true;
}

void NameBarcodePart(const BarcodeOptions& options, const std::string& part, AIArtHandle art) {
  auto entry = options.parts.find(part);
  if (entry == options.parts.end()) return;
  ObjectAttributes attributes;
  // Only the name is set in these attributes before they are written. Tags go through
  // AddTagsToArt.
  attributes.name = entry->second.name;
  WriteObjectAttributes(attributes, art);
  AddTagsToArt(art, entry->second.tags);
}
