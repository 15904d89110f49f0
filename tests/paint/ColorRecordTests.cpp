// The colour record and the colour object: reading, validity, writing,
// equality and colour specs, on tables of cases.
#include <gtest/gtest.h>

#include "PaintKit.h"
#include "core/PayloadReaders.h"
#include "paint/PFieldColor.h"

namespace paint_test {
namespace {

using json = nlohmann::json;

// Pins down how colours are read from JSON, judged valid, written back, compared and overlaid,
// mostly by tables of cases. Read parses a text into a colour and passes on the flag that tells
// whether the object named a colour at all. PFieldColor is the full colour, while ColorSpec holds
// a partial one that ApplyColorSpec lays over an existing colour. Reading and validity are
// separate steps: a colour can be read successfully and still be invalid. The tests share no
// state.
PFieldColor Read(const char* text, bool* okOut = nullptr) {
  bool ok = false;
  PFieldColor color = PFieldColor::FromJson(json::parse(text), ok);
  if (okOut != nullptr) *okOut = ok;
  return color;
}

TEST(ColorSpaceNames, NormaliseCaseAndGray) {
  // Known names are matched in any letter case and come out in one spelling, with "gray" widened
  // to "Grayscale". Names that are not known become the empty string.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"cmyk", "CMYK"}, {"CmYk", "CMYK"}, {"GRAY", "Grayscale"}, {"grayscale", "Grayscale"},
               {"lab", "Lab"},   {"NONE", "None"}, {"Document", "document"}, {"remove", "remove"},
               {"greyscale", ""}, {"red", ""},     {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(NormalizeColorSpaceName(c.in), c.out) << c.in;
}

// Reading needs no host except for conversions, so these run without one.
TEST(ColorObject, ReadsTheTableOfCases) {
  // Channels are read leniently: 12.9 is cut to 12, true becomes 1, and a string or the oversized
  // 1e12 becomes 0. Numbers out of range, such as 300 for RGB or a tint of 150, are kept as given
  // and make the colour invalid. A swatch name without a space gives "Custom", and a tint that is
  // not given is 100.
  const struct {
    const char* text;
    bool ok;
    const char* space;
    int c1, c2, c3, c4, tint;
    bool valid;
  } cases[] = {
      {R"({"swatchName":"Sky"})", true, "Custom", 0, 0, 0, 0, 100, true},
      {R"({"colorSpace":"RGB"})", true, "RGB", 0, 0, 0, 0, 100, true},
      {R"({})", false, "None", 0, 0, 0, 0, 100, false},
      {R"({"swatchName":""})", false, "None", 0, 0, 0, 0, 100, false},
      {R"({"colorSpace":"gray","channel_1":40,"channel_2":7})", true, "Grayscale", 40, 0, 0, 0, 100, true},
      {R"({"colorSpace":"Colour","channel_1":40})", true, "", 0, 0, 0, 0, 100, false},
      {R"({"colorSpace":"RGB","channel_1":300})", true, "RGB", 300, 0, 0, 0, 100, false},
      {R"({"colorSpace":"CMYK","channel_1":12.9,"channel_4":true})", true, "CMYK", 12, 0, 0, 1, 100, true},
      {R"({"colorSpace":"CMYK","channel_1":"5","channel_2":1e12})", true, "CMYK", 0, 0, 0, 0, 100, true},
      {R"({"swatchName":"S","customColorTint":150})", true, "Custom", 0, 0, 0, 0, 150, false},
      {R"({"swatchName":"S","colorSpace":"pattern"})", true, "Pattern", 0, 0, 0, 0, 100, true},
      {R"({"colorSpace":"gradient"})", true, "Gradient", 0, 0, 0, 0, 100, false},
  };
  for (const auto& c : cases) {
    bool ok = false;
    const PFieldColor color = Read(c.text, &ok);
    EXPECT_EQ(ok, c.ok) << c.text;
    // When nothing was read, the remaining columns of the row are not compared.
    if (!ok) continue;
    EXPECT_EQ(color.colorSpace, c.space) << c.text;
    EXPECT_EQ(color.channel_1, c.c1) << c.text;
    EXPECT_EQ(color.channel_2, c.c2) << c.text;
    EXPECT_EQ(color.channel_3, c.c3) << c.text;
    EXPECT_EQ(color.channel_4, c.c4) << c.text;
    EXPECT_EQ(color.customColorTint, c.tint) << c.text;
    EXPECT_EQ(color.IsValid(), c.valid) << c.text;
  }
}

TEST(ColorObject, ValidityRanges) {
  // The limits belong to the space: Lab takes -128 to 127 in its second and third channels, where
  // Grayscale refuses -1. A channel that the space does not use must be 0, so Grayscale 50 with a
  // fourth channel of 1 is invalid. "document" is a known name but not a valid colour.
  const struct {
    const char* space;
    int c1, c2, c3, c4;
    bool valid;
  } cases[] = {
      {"None", 0, 0, 0, 0, true},        {"None", 1, 0, 0, 0, false},       {"Grayscale", 100, 0, 0, 0, true},
      {"Grayscale", 50, 0, 0, 1, false}, {"Grayscale", -1, 0, 0, 0, false}, {"RGB", 255, 0, 255, 0, true},
      {"RGB", 0, 0, 0, 1, false},        {"Lab", 100, -128, 127, 0, true},  {"Lab", 50, -129, 0, 0, false},
      {"CMYK", 100, 100, 100, 100, true}, {"CMYK", 0, 0, 0, 101, false},    {"document", 0, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    PFieldColor color;
    color.colorSpace = c.space;
    color.channel_1 = c.c1, color.channel_2 = c.c2, color.channel_3 = c.c3, color.channel_4 = c.c4;
    EXPECT_EQ(color.IsValid(), c.valid) << c.space << " " << c.c1 << "/" << c.c2 << "/" << c.c3 << "/" << c.c4;
  }
}

TEST(ColorObject, WrongTypesThrowPayloadErrors) {
  // Names, flags and the tint are strict where channels are lenient: a wrong type throws, and so
  // does a tint of 1e20, which no int can hold.
  for (const char* text : {R"({"swatchName":1})", R"({"colorSpace":true})", R"({"spot":1})",
                           R"({"colorSpace":"RGB","customColorTint":"x"})", R"({"colorSpace":"RGB","destColorSpace":3})",
                           R"({"colorSpace":"RGB","customColorTint":1e20})"}) {
    EXPECT_THROW(Read(text), PayloadError) << text;
  }
  // A spec is more forgiving about "spot" than the full colour, which throws on the same 1, but a
  // library name that is no string throws here too.
  EXPECT_NO_THROW(ColorSpec::FromJson(json::parse(R"({"spot":1,"channel_1":"x"})")));
  EXPECT_THROW(ColorSpec::FromJson(json::parse(R"({"swatchLibrary":2})")), PayloadError);
}

TEST(ColorObject, WritesOnlyTheChannelsOfTheSpace) {
  PFieldColor gray;
  gray.colorSpace = "Grayscale";
  gray.channel_1 = 40;
  // Channels 2 to 4, the names and the tint are left out for a gray colour, while both flags are
  // written even when false.
  EXPECT_EQ(gray.ToJson(), json::parse(R"({"colorSpace":"Grayscale","channel_1":40,"spot":false,"global":false})"));
  PFieldColor custom;
  custom.colorSpace = "Custom";
  custom.swatchName = "Sky";
  custom.swatchLibrary = "Inks";
  custom.customColorTint = 30;
  custom.spot = true;
  // A custom colour is written by its names and tint, with no channels.
  EXPECT_EQ(custom.ToJson(), json::parse(R"({"colorSpace":"Custom","swatchName":"Sky","swatchLibrary":"Inks",
                                             "customColorTint":30,"spot":true,"global":false})"));
  PFieldColor lab;
  lab.colorSpace = "Lab";
  lab.swatchName = "L";
  lab.channel_1 = 50, lab.channel_2 = -20, lab.channel_3 = 30;
  lab.customColorTint = 40;
  bool ok = false;
  const PFieldColor back = PFieldColor::FromJson(lab.ToJson(), ok);
  EXPECT_TRUE(ok);
  // The two differ in tint, 100 against 40, and are still equal, so the tint does not count when
  // Lab colours are compared.
  EXPECT_EQ(back, lab);
  EXPECT_EQ(back.customColorTint, 100);  // a Lab colour loses its tint on the way out
}

TEST(ColorObject, Equality) {
  PFieldColor a, b;
  a.colorSpace = b.colorSpace = "Custom";
  a.swatchName = b.swatchName = "Sky";
  a.channel_1 = 10;
  a.spot = true;
  EXPECT_EQ(a, b);  // channels and flags do not count for custom colours
  // The tint does count for custom colours: 50 against the default 100 makes them differ.
  b.customColorTint = 50;
  EXPECT_FALSE(a == b);
  PFieldColor r, s;
  r.colorSpace = s.colorSpace = "RGB";
  r.channel_1 = s.channel_1 = 9;
  r.swatchName = "one";
  s.swatchName = "two";
  EXPECT_EQ(r, s);  // names of process colours do not count
  PFieldColor u, v;
  u.colorSpace = v.colorSpace = "blue";
  // Colours of an unknown space are never equal, even with identical fields, so such a colour
  // can't be found by comparing it with a copy.
  EXPECT_FALSE(u == v);
}

TEST(ColorSpecs, PresenceAndOverlay) {
  // A spec drops a tint of 140 while reading, where the full colour would keep it and turn
  // invalid. The colour then holds the default 100, and the tint is absent from the JSON.
  const ColorSpec empty = ColorSpec::FromJson(json::parse(R"({"swatchName":"S","customColorTint":140})"));
  EXPECT_FALSE(empty.HasAnyField());  // names do not count, the tint out of range is dropped
  EXPECT_EQ(empty.color.customColorTint, 100);
  EXPECT_EQ(empty.ToJson(), json::parse(R"({"swatchName":"S"})"));
  EXPECT_TRUE(ColorSpec().ToJson().is_null());

  PFieldColor cmyk;
  cmyk.colorSpace = "CMYK";
  cmyk.swatchName = "Ink";
  cmyk.channel_1 = 10, cmyk.channel_2 = 20, cmyk.channel_3 = 30, cmyk.channel_4 = 40;
  const ColorSpec second = ColorSpec::FromJson(json::parse(R"({"channel_2":50})"));
  EXPECT_TRUE(second.HasAnyField());
  // Only the second channel is present in the spec, so 20 becomes 50 and the rest of the CMYK
  // colour stays.
  const PFieldColor changed = ApplyColorSpec(second, cmyk);
  EXPECT_EQ(changed.channel_1, 10);
  EXPECT_EQ(changed.channel_2, 50);
  EXPECT_EQ(changed.swatchName, "Ink");

  PFieldColor rgb;
  rgb.colorSpace = "RGB";
  rgb.swatchName = "R";
  rgb.channel_1 = 200, rgb.channel_2 = 50, rgb.channel_3 = 7;
  // Changing only the space does not convert the colour: the red of 200 is carried over as the
  // first CMYK channel.
  const PFieldColor reinterpreted = ApplyColorSpec(ColorSpec::FromJson(json::parse(R"({"colorSpace":"cmyk"})")), rgb);
  EXPECT_EQ(reinterpreted.colorSpace, "CMYK");
  EXPECT_EQ(reinterpreted.channel_1, 200);
  EXPECT_EQ(reinterpreted.channel_4, 0);

  // Starts as true, so the check below proves that ToColor itself reports the failure.
  bool ok = true;
  // A channel without a space or a swatch name is not enough to make a colour, and the result is a
  // default one.
  ColorSpec none = ColorSpec::FromJson(json::parse(R"({"channel_1":3})"));
  EXPECT_EQ(none.ToColor(ok), PFieldColor());
  EXPECT_FALSE(ok);
}

}  // namespace
}  // namespace paint_test
