#pragma once
// The colour record every colour of the plug-in passes through, its JSON
// form (the colour object), its conversion to another colour space through
// the host (which the colour object's "destColorSpace" asks for), and
// ColorSpec, a colour as a request gave it with a flag for each given field.
#include <array>
#include <cstdint>
#include <string>

#include "core/JsonFields.h"

// Colour-space names as the records hold them.
inline constexpr const char* kColorSpaceNone = "None";
inline constexpr const char* kColorSpaceGray = "Grayscale";
inline constexpr const char* kColorSpaceRGB = "RGB";
inline constexpr const char* kColorSpaceLab = "Lab";
inline constexpr const char* kColorSpaceCMYK = "CMYK";
inline constexpr const char* kColorSpaceCustom = "Custom";
inline constexpr const char* kColorSpaceGradient = "Gradient";
inline constexpr const char* kColorSpacePattern = "Pattern";

// The canonical form of a colour-space name, "document" or "remove" (any
// capitalisation; "gray" is "Grayscale"); empty for anything else.
std::string NormalizeColorSpaceName(const std::string& name);

// How many channels a colour space uses: 1 grey, 3 RGB and Lab, 4 CMYK, 0
// for the rest.
int ChannelCount(const std::string& colorSpace);

// nearest(): rounded to the nearest integer, halves away from zero; 0 out
// of the 32-bit range.
int32_t NearestInt(double value);

struct PFieldColor {
  std::string swatchLibrary;  // looked up first for swatchName; empty: the document's swatches
  std::string swatchName;     // empty: an unnamed colour
  bool spot = false;
  bool global = false;
  std::string colorSpace = kColorSpaceNone;
  int32_t channel_1 = 0;
  int32_t channel_2 = 0;
  int32_t channel_3 = 0;
  int32_t channel_4 = 0;
  int32_t customColorTint = 100;  // percent, 100 full strength
  bool updateSwatches = false;    // carried, never acted on

  // ok false only when the object has neither "colorSpace" nor a non-empty
  // "swatchName". A key of the wrong JSON type throws PayloadError.
  static PFieldColor FromJson(json object, bool& ok);
  json ToJson() const;
  bool IsValid() const;
  bool operator==(const PFieldColor& other) const;

  int32_t& Channel(int index);  // 0 … 3
  int32_t Channel(int index) const;
};

// The colour with its channels converted through the host into the target
// space (a canonical name). False for an invalid source, a space without
// channels or a host error; `out` then keeps what it had or a copy of the
// source.
bool ConvertColor(const PFieldColor& source, const std::string& target, PFieldColor& out);

struct ColorSpec {
  PFieldColor color = [] {
    PFieldColor c;
    c.colorSpace.clear();
    return c;
  }();
  bool spotGiven = false;
  bool globalGiven = false;
  std::array<bool, 4> channelGiven{};
  std::string destColorSpace;  // normalised; empty: none
  bool tintGiven = false;

  // Mistyped channels, flags and tints count as not given; a name or colour
  // space that is not a string throws PayloadError.
  static ColorSpec FromJson(json object);
  json ToJson() const;  // null when nothing is given
  bool HasAnyField() const;
  // Nothing given, not even a swatch name or library: no colour asked for.
  bool IsEmpty() const;
  PFieldColor ToColor(bool& ok) const;
};

// The colour with the given fields of the spec laid over it.
PFieldColor ApplyColorSpec(const ColorSpec& spec, const PFieldColor& color);
