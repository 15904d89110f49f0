/*
 * Turns colour objects in JSON into PFieldColor records and back, checks and compares them, and
 * converts channels between grey, RGB, CMYK and Lab through the host. PFieldColor::FromJson
 * normalises the space name, reads as many channels as that space has and may finish with
 * ConvertColor. ColorSpec keeps what a request gave; ToColor and ApplyColorSpec both write it to
 * JSON and send that through PFieldColor::FromJson, so one set of rules decides in both. Channels
 * stay whole numbers in the record's own units and are scaled only around the host call.
 */
#include "paint/PFieldColor.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <map>

#include "core/CommandFailure.h"
#include "core/PayloadReaders.h"
#include "common/DocumentSpecs.h"
#include "core/Suites.h"

namespace {

// Entry i is the key of Channel(i), so one loop counter serves both the JSON key and the member.
constexpr const char* kChannelKeys[] = {"channel_1", "channel_2", "channel_3", "channel_4"};

// A strict integer that also takes booleans, as the JSON library's
// arithmetic conversion does.
std::optional<int32_t> ReadStrictNumber(const json& object, const std::string& key) {
  // Without the key the caller keeps its default, such as a tint of 100.
  if (!HasKey(object, key)) return std::nullopt;
  const json& value = object.at(key);
  if (!value.is_number() && !value.is_boolean()) throw PayloadError("\"" + key + "\" must be a number");
  int32_t out = 0;
  if (!JsonToInt32(value, &out)) throw PayloadError("\"" + key + "\" is out of range");
  return out;
}

bool InRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

// The host's codes of the colour spaces it converts between.
struct SpaceCode {
  const char* name;
  ai_int32 code;
};
// Custom, Gradient, Pattern and None have no entry, so CodeOf gives -1 for them and ConvertColor
// won't convert from or to them.
constexpr SpaceCode kSpaceCodes[] = {
    {kColorSpaceGray, kAIGrayColorSpace},
    {kColorSpaceRGB, kAIRGBColorSpace},
    {kColorSpaceCMYK, kAICMYKColorSpace},
    {kColorSpaceLab, kAILabColorSpace},
};

ai_int32 CodeOf(const std::string& space) {
  for (const SpaceCode& s : kSpaceCodes) {
    if (space == s.name) return s.code;
  }
  return -1;
}

}  // namespace

std::string NormalizeColorSpaceName(const std::string& name) {
  static const std::map<std::string, std::string> kNames = {
      {"grayscale", kColorSpaceGray}, {"gray", kColorSpaceGray},          {"rgb", kColorSpaceRGB},
      {"cmyk", kColorSpaceCMYK},      {"lab", kColorSpaceLab},            {"custom", kColorSpaceCustom},
      {"gradient", kColorSpaceGradient}, {"pattern", kColorSpacePattern}, {"none", kColorSpaceNone},
      {"document", "document"},       {"remove", "remove"},
  };
  std::string lower = name;
  // The cast matters: tolower is undefined for negative values, and the bytes of a non-ASCII name
  // can be negative as plain char.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto it = kNames.find(lower);
  return it == kNames.end() ? std::string() : it->second;
}

int ChannelCount(const std::string& colorSpace) {
  if (colorSpace == kColorSpaceGray) return 1;
  if (colorSpace == kColorSpaceRGB || colorSpace == kColorSpaceLab) return 3;
  if (colorSpace == kColorSpaceCMYK) return 4;
  // With 0 the loops over channels simply do nothing for swatch colours, None and unknown names.
  return 0;
}

int32_t NearestInt(double value) {
  const double rounded = std::round(value);  // halves away from zero
  // Written as a negated range test so that NaN, which fails both comparisons, also gives 0;
  // casting such values would be undefined. 2.5 gives 3, -2.5 gives -3 and 3e9 gives 0.
  if (!(rounded >= std::numeric_limits<int32_t>::min() && rounded <= std::numeric_limits<int32_t>::max())) return 0;
  return static_cast<int32_t>(rounded);
}

int32_t& PFieldColor::Channel(int index) {
  switch (index) {
    case 0: return channel_1;
    case 1: return channel_2;
    case 2: return channel_3;
    // Any index outside 0 to 2 lands on channel_4, so callers must keep to 0 to 3.
    default: return channel_4;
  }
}

// The cast only reuses the switch above: the member is read and returned by value, never written.
int32_t PFieldColor::Channel(int index) const { return const_cast<PFieldColor*>(this)->Channel(index); }

PFieldColor PFieldColor::FromJson(json object, bool& ok) {
  // Cleared before the first strict read, so ok is also false when one of them throws.
  ok = false;
  PFieldColor color;
  if (auto v = ReadStrictString(object, "swatchName")) color.swatchName = *v;
  if (auto v = ReadStrictString(object, "swatchLibrary")) color.swatchLibrary = *v;
  if (auto v = ReadStrictBool(object, "updateSwatches")) color.updateSwatches = *v;
  if (auto v = ReadStrictBool(object, "spot")) color.spot = *v;
  if (auto v = ReadStrictBool(object, "global")) color.global = *v;
  if (auto v = ReadStrictNumber(object, "customColorTint")) color.customColorTint = *v;
  if (auto v = ReadStrictString(object, "colorSpace")) {
    color.colorSpace = *v;
  } else if (color.swatchName.empty()) {
    return color;
  } else {
    // A swatch name alone is enough: it stands for a named colour.
    color.colorSpace = kColorSpaceCustom;
  }
  // An unknown name becomes empty here. No channels are read then, ok still ends true, and it is
  // IsValid that turns such a colour down.
  color.colorSpace = NormalizeColorSpaceName(color.colorSpace);
  // Only the channels of the space are read: a stray channel_4 in an RGB object is ignored and
  // stays 0, as IsValid demands.
  for (int i = 0; i < ChannelCount(color.colorSpace); ++i) ReadField(object, kChannelKeys[i], &color.Channel(i));
  std::string target = ReadStrictString(object, "destColorSpace").value_or("");
  // A colour without a swatch name can't stay spot or global: the flags are dropped and its
  // channels go to the document's colour model. Unnamed Lab goes there too unless another target
  // was asked for.
  if (color.swatchName.empty()) {
    if (color.spot || color.global) {
      target = "document";
      color.spot = false;
      color.global = false;
    } else if (color.colorSpace == kColorSpaceLab && target.empty()) {
      target = "document";
    } else if (target == kColorSpaceLab) {
      target = "document";
    }
  }
  if (target == "document") target = GetDocumentColorModelName();
  if (!target.empty()) {
    // The result goes to a separate record and is taken over only on success; otherwise the colour
    // stays as read and ok is still true.
    PFieldColor converted;
    if (ConvertColor(color, NormalizeColorSpaceName(target), converted)) color = converted;
  }
  ok = true;
  return color;
}

json PFieldColor::ToJson() const {
  json out = json::object();
  if (!swatchLibrary.empty()) out["swatchLibrary"] = swatchLibrary;
  if (!swatchName.empty()) out["swatchName"] = swatchName;
  out["spot"] = spot;
  out["global"] = global;
  out["colorSpace"] = colorSpace;
  for (int i = 0; i < ChannelCount(colorSpace); ++i) out[kChannelKeys[i]] = Channel(i);
  // A tint of a global or spot colour goes out too, so that the object
  // read back paints the same.
  if (colorSpace == kColorSpaceCustom || ((global || spot) && customColorTint != 100)) {
    // For a spot or global colour a tint of 100 is left out, because FromJson starts from 100
    // anyway.
    out["customColorTint"] = customColorTint;
  }
  return out;
}

bool PFieldColor::IsValid() const {
  // Channels the space doesn't use must be 0: RGB with channel_4 = 5 is invalid, and ConvertColor
  // then refuses it as a source.
  const auto rest_zero = [&](int from) {
    for (int i = from; i < 4; ++i) {
      if (Channel(i) != 0) return false;
    }
    return true;
  };
  if (colorSpace == kColorSpaceNone) return rest_zero(0);
  if (colorSpace == kColorSpaceGray) return InRange(channel_1, 0, 100) && rest_zero(1);
  if (colorSpace == kColorSpaceRGB) {
    return InRange(channel_1, 0, 255) && InRange(channel_2, 0, 255) && InRange(channel_3, 0, 255) && rest_zero(3);
  }
  if (colorSpace == kColorSpaceLab) {
    return InRange(channel_1, 0, 100) && InRange(channel_2, -128, 127) && InRange(channel_3, -128, 127) &&
           rest_zero(3);
  }
  if (colorSpace == kColorSpaceCMYK) {
    return InRange(channel_1, 0, 100) && InRange(channel_2, 0, 100) && InRange(channel_3, 0, 100) &&
           InRange(channel_4, 0, 100);
  }
  // Named colours are judged by their name, plus the tint for Custom; their channels aren't looked
  // at.
  if (colorSpace == kColorSpaceCustom) return !swatchName.empty() && InRange(customColorTint, 0, 100);
  if (colorSpace == kColorSpaceGradient || colorSpace == kColorSpacePattern) return !swatchName.empty();
  return false;
}

// Compares only what decides the paint in the given space: four channels for process colours, the
// name and tint for Custom, the name for gradients and patterns. Library, spot and global don't
// count.
bool PFieldColor::operator==(const PFieldColor& other) const {
  if (colorSpace != other.colorSpace) return false;
  if (colorSpace == kColorSpaceNone || colorSpace == kColorSpaceGray || colorSpace == kColorSpaceRGB ||
      colorSpace == kColorSpaceLab || colorSpace == kColorSpaceCMYK) {
    return channel_1 == other.channel_1 && channel_2 == other.channel_2 && channel_3 == other.channel_3 &&
           channel_4 == other.channel_4;
  }
  if (colorSpace == kColorSpaceCustom) return swatchName == other.swatchName && customColorTint == other.customColorTint;
  if (colorSpace == kColorSpaceGradient || colorSpace == kColorSpacePattern) return swatchName == other.swatchName;
  // Colours with an empty or unknown space are equal to nothing, not even to themselves.
  return false;
}

ColorSpec ColorSpec::FromJson(json object) {
  ColorSpec spec;
  // All four channels are read whatever the space, since the space may be missing here and come
  // from the colour the spec is laid over.
  for (int i = 0; i < 4; ++i) spec.channelGiven[i] = ReadField(object, kChannelKeys[i], &spec.color.Channel(i));
  if (auto v = ReadStrictString(object, "colorSpace")) spec.color.colorSpace = NormalizeColorSpaceName(*v);
  spec.spotGiven = ReadField(object, "spot", &spec.color.spot);
  spec.globalGiven = ReadField(object, "global", &spec.color.global);
  spec.tintGiven = ReadField(object, "customColorTint", &spec.color.customColorTint);
  // A tint out of range counts as not given: 150 clears the flag and puts the value back to 100.
  if (spec.tintGiven && !InRange(spec.color.customColorTint, 0, 100)) {
    spec.tintGiven = false;
    spec.color.customColorTint = 100;
  }
  if (auto v = ReadStrictString(object, "swatchName")) spec.color.swatchName = *v;
  if (auto v = ReadStrictString(object, "swatchLibrary")) spec.color.swatchLibrary = *v;
  if (auto v = ReadStrictString(object, "destColorSpace")) spec.destColorSpace = NormalizeColorSpaceName(*v);
  return spec;
}

// Writes given fields only, so that in ApplyColorSpec a mere default never replaces a value of the
// base colour.
json ColorSpec::ToJson() const {
  json out = json::object();
  for (int i = 0; i < 4; ++i) {
    if (channelGiven[i]) out[kChannelKeys[i]] = color.Channel(i);
  }
  if (!color.colorSpace.empty()) out["colorSpace"] = color.colorSpace;
  if (spotGiven) out["spot"] = color.spot;
  if (globalGiven) out["global"] = color.global;
  if (tintGiven) out["customColorTint"] = color.customColorTint;
  if (!color.swatchName.empty()) out["swatchName"] = color.swatchName;
  if (!color.swatchLibrary.empty()) out["swatchLibrary"] = color.swatchLibrary;
  if (!destColorSpace.empty()) out["destColorSpace"] = destColorSpace;
  // Null instead of an empty object makes ApplyColorSpec skip its overlay.
  return out.empty() ? json() : out;
}

bool ColorSpec::HasAnyField() const {
  for (bool given : channelGiven) {
    if (given) return true;
  }
  return spotGiven || globalGiven || tintGiven || !color.colorSpace.empty() || !destColorSpace.empty();
}

bool ColorSpec::IsEmpty() const {
  return !HasAnyField() && color.swatchName.empty() && color.swatchLibrary.empty();
}

PFieldColor ColorSpec::ToColor(bool& ok) const {
  PFieldColor result = PFieldColor::FromJson(ToJson(), ok);
  return ok ? result : PFieldColor();
}

PFieldColor ApplyColorSpec(const ColorSpec& spec, const PFieldColor& color) {
  json object = color.ToJson();
  const json given = spec.ToJson();
  if (given.is_object()) {
    // Replaces single keys: RGB 10, 20, 30 with a given channel_2 of 99 becomes 10, 99, 30. A
    // given colorSpace only relabels the numbers; converting them takes a destColorSpace.
    for (auto it = given.begin(); it != given.end(); ++it) object[it.key()] = it.value();
  }
  bool ok = false;
  PFieldColor result = PFieldColor::FromJson(object, ok);
  return ok ? result : color;
}

bool ConvertColor(const PFieldColor& source, const std::string& target, PFieldColor& out) {
  if (!source.IsValid()) return false;
  // Copying first carries the names, flags and tint over, since only the space and channels change
  // below.
  out = source;
  if (source.colorSpace == target) return true;
  const ai_int32 from = CodeOf(source.colorSpace);
  const ai_int32 to = CodeOf(target);
  if (from < 0 || to < 0) return false;
  out.colorSpace = target;
  // Clears channels the target doesn't use, such as channel_4 when CMYK becomes RGB; IsValid
  // requires them to be 0.
  for (int i = 0; i < 4; ++i) out.Channel(i) = 0;
  AISampleComponent in[4] = {0, 0, 0, 0};
  const std::string& space = source.colorSpace;
  if (space == kColorSpaceGray) {
    // The host's grey sample runs against the record's percentage: 30 goes in as 0.7, and a result
    // of 0.7 comes back as 30 below.
    in[0] = static_cast<float>(1.0 - source.channel_1 / 100.0);
  } else {
    // RGB and CMYK go in as fractions, so 255 and 100 each become 1.0; Lab values pass unscaled.
    const double scale = space == kColorSpaceRGB ? 255.0 : space == kColorSpaceCMYK ? 100.0 : 1.0;
    for (int i = 0; i < ChannelCount(space); ++i) in[i] = static_cast<float>(source.Channel(i) / scale);
  }
  AISampleComponent result[4] = {0, 0, 0, 0};
  AIBoolean inGamut = false;
  AIColorConvertOptions options;
  options.purpose = 0;
  if (sAIColorConversion->ConvertSampleColor(from, in, to, result, options, &inGamut) != kNoErr) return false;
  if (target == kColorSpaceGray) {
    out.channel_1 = NearestInt(100.0f * (1.0f - result[0]));
  } else {
    const float scale = target == kColorSpaceRGB ? 255.0f : target == kColorSpaceCMYK ? 100.0f : 1.0f;
    // Undoes the scaling for the target space and rounds: an RGB sample of 0.5 is 127.5 and
    // becomes 128.
    for (int i = 0; i < ChannelCount(target); ++i) out.Channel(i) = NearestInt(scale * result[i]);
  }
  return true;
}
