/*
 * Turns a JSON payload into a record of wanted artboard changes and writes that record into an
 * artboard's properties. Reading starts from a named preset, if there is one, and lets explicit
 * keys override it, with lengths converted to points. Applying lays the size around an anchor
 * point and then sets the fields that are present. Storing the properties in the document is left
 * to the caller.
 */
#include "objects/ArtboardSpec.h"

#include <utility>

#include "common/Units.h"
#include "core/PayloadReaders.h"
#include "objects/AnchorNames.h"
#include "objects/ArtboardLookup.h"
#include "objects/RectMath.h"

// Inside the initializers the bracketed names are the parameters, which hide the fields of the
// same name.
ArtboardSpec::ArtboardSpec(AIReal width, AIReal height, std::string anchorPoint, AIReal x, AIReal y)
    : width(width), height(height), x(x), y(y), anchorPoint(std::move(anchorPoint)) {}

// Paper sizes are portrait sheets in points; screen, video and film sizes
// take one point per pixel, video widths already multiplied by their pixel
// aspect ratio.
const std::array<ArtboardPreset, 41> ArtboardPresetTable = {{
    {"Letter", 612, 792, 1},
    {"Legal", 612, 1008, 1},
    {"Tabloid", 792, 1224, 1},
    {"A4", 595.2756, 841.8898, 1},
    {"A3", 841.8898, 1190.5512, 1},
    {"B5", 498.8976, 708.6614, 1},
    {"B4", 728.5039, 1031.811, 1},
    {"iPhone X", 1125, 2436, 1},
    {"iPhone 8 / 7 / 6 Plus", 1242, 2208, 1},
    {"iPhone 8 / 7 / 6", 750, 1334, 1},
    {"iPad Pro", 2048, 2732, 1},
    {"iPad Retina", 1536, 2048, 1},
    {"iPad", 768, 1024, 1},
    {"Google pixel / Pixel 2", 1080, 1920, 1},
    {"Google pixel XL / Pixel 2 XL", 1440, 2560, 1},
    {"Samsung S8", 1440, 2960, 1},
    {"Surface Pro 4", 1824, 2736, 1},
    {"Surface Pro 3", 1440, 2160, 1},
    {"Apple Watch 42mm", 312, 390, 1},
    {"Apple Watch 38mm", 272, 340, 1},
    {"Nexus 7 (2013)", 1200, 1920, 1},
    {"640 x 480 (VGA)", 640, 480, 1},
    {"800 x 600 (SVGA)", 800, 600, 1},
    {"960 x 560", 960, 560, 1},
    {"1024 x 768 (XGA)", 1024, 768, 1},
    {"1280 x 800", 1280, 800, 1},
    {"NTSC DV", 654, 480, 0.9091},
    {"NTSC DV Widescreen", 873, 480, 1.2121},
    {"NTSC D1", 654, 486, 0.9091},
    {"NTSC D1 Widescreen", 873, 486, 1.2121},
    {"PAL D1 / DV", 788, 576, 1.094},
    {"PAL D1 / DV Widescreen", 1050, 576, 1.4587},
    {"HDV / HDTV 720", 1280, 720, 1},
    {"HDV 1080", 1920, 1080, 1.3333},
    {"DVCPRO HD 720", 1280, 720, 1.3333},
    {"DVCPRO HD 1080", 1920, 1080, 1.5},
    {"HDTV 1080", 1920, 1080, 1},
    {"Cineon Half", 1828, 1332, 1},
    {"Cineon Full", 3656, 2664, 1},
    {"Film(2K)", 2048, 1556, 1},
    {"Film(4K)", 4096, 3112, 1},
}};

// The match is case-sensitive, and the pointer goes into the constant table, so the caller must
// not free it.
const ArtboardPreset* FindArtboardPreset(std::string_view name) {
  for (const ArtboardPreset& preset : ArtboardPresetTable) {
    if (preset.name == name) return &preset;
  }
  return nullptr;
}

ArtboardSpec ReadArtboardSpec(const json& payload) {
  ArtboardSpec spec;
  // The preset goes first so that later keys can replace its values: "A4" with its own width keeps
  // the height 841.8898 and the ratio 1. An unknown name sets nothing.
  if (auto name = ReadStrictString(payload, "template")) {
    if (const ArtboardPreset* preset = FindArtboardPreset(*name)) {
      spec.width = preset->width;
      spec.height = preset->height;
      spec.par = preset->par;
    }
  }
  const std::string units = ReadStrictString(payload, "units").value_or("");
  // An absent key leaves the field alone, so a preset's value, already in points, isn't converted
  // again.
  auto readLength = [&](const char* key, std::optional<AIReal>& field) {
    if (auto value = ReadStrictDouble(payload, key)) field = ConvertUnitsToPoints(*value, units);
  };
  readLength("width", spec.width);
  readLength("height", spec.height);
  readLength("x", spec.x);
  readLength("y", spec.y);
  spec.anchorPoint = ReadStrictString(payload, "anchorPoint").value_or("C");
  if (auto par = ReadStrictDouble(payload, "par")) spec.par = *par;
  spec.centerMark = ReadStrictBool(payload, "centerMark");
  spec.crossHairMark = ReadStrictBool(payload, "crossHairMark");
  spec.safeAreasMark = ReadStrictBool(payload, "safeAreasMark");
  spec.newName = ReadStrictString(payload, "newName");
  const auto rulerX = ReadStrictDouble(payload, "rulerX");
  const auto rulerY = ReadStrictDouble(payload, "rulerY");
  // One ruler coordinate without the other is ignored, since the origin is set as a whole point.
  if (rulerX && rulerY) {
    spec.rulerOrigin = AIRealPoint{ConvertUnitsToPoints(*rulerX, units), ConvertUnitsToPoints(*rulerY, units)};
  }
  return spec;
}

void ApplyArtboardSpec(const ArtboardSpec& spec, ai::ArtboardProperties& properties) {
  AIRealRect bounds;
  if (properties.GetPosition(bounds) == kNoErr) {
    AIRealPoint anchor = AnchorPoint(bounds, spec.anchorPoint, "move");
    AIReal width = RectWidth(bounds);
    AIReal height = RectHeight(bounds);
    // Without x and y the anchor stays where the artboard has it, so a new size grows or shrinks
    // around that point.
    anchor.h = spec.x.value_or(anchor.h);
    anchor.v = spec.y.value_or(anchor.v);
    width = spec.width.value_or(width);
    height = spec.height.value_or(height);
    const AIRealPoint direction = AnchorDirection(spec.anchorPoint);
    // The centre lies half the size back from the anchor. For anchor (100, 100), direction (1, 1)
    // and size 40 by 20 it is (80, 90), which gives left 60, top 100, right 100 and bottom 80,
    // with the top right corner on the anchor.
    const AIRealPoint centre{anchor.h - direction.h * width / 2, anchor.v - direction.v * height / 2};
    properties.SetPosition(
        AIRealRect{centre.h - width / 2, centre.v + height / 2, centre.h + width / 2, centre.v - height / 2});
  }
  if (spec.par) properties.SetPixelAspectRatio(*spec.par);
  if (spec.centerMark) properties.SetShowDisplayMark(kAIArtboardCenterMark, *spec.centerMark);
  if (spec.crossHairMark) properties.SetShowDisplayMark(kAIArtboardCrossHairs, *spec.crossHairMark);
  if (spec.safeAreasMark) properties.SetShowDisplayMark(kAIArtboardVideoSafeAreas, *spec.safeAreasMark);
  if (spec.newName) SetArtboardName(properties, *spec.newName);
  if (spec.rulerOrigin) properties.SetRulerOrigin(*spec.rulerOrigin);
}
