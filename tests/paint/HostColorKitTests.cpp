// Host colours from records and back, with the swatches and custom colours
// they make, and conversions worked out by hand.
#include <filesystem>
#include <fstream>

#include "PaintKit.h"
#include "paint/HostColor.h"

namespace paint_test {
namespace {

using json = nlohmann::json;

// Unset channels are 0 and an empty name means the colour has no swatch. The global and spot flags
// and the tint keep their defaults, so tests that need them set them afterwards.
PFieldColor Color(const char* space, int c1 = 0, int c2 = 0, int c3 = 0, int c4 = 0, const char* name = "") {
  PFieldColor color;
  color.colorSpace = space;
  color.channel_1 = c1, color.channel_2 = c2, color.channel_3 = c3, color.channel_4 = c4;
  color.swatchName = name;
  return color;
}

// Looks straight into the simulated document, so the tests can see swatches and custom colours
// that a conversion creates as a side effect.
class HostColors : public PaintKit {
 protected:
  size_t SwatchCount() { return Paint().swatches.swatches.size(); }
  const hostapp::Swatch* Swatch(const std::string& name) { return Paint().swatches.Find(name); }
};

// The other tests count from this starting point: 4 means nothing was added and 5 means one new
// swatch.
TEST_F(HostColors, NewDocumentsHoldTheFourStarterSwatches) {
  std::vector<std::string> names;
  for (const auto& s : Paint().swatches.swatches) names.push_back(s->name);
  EXPECT_EQ(names, (std::vector<std::string>{"[None]", "[Registration]", "White", "Black"}));
}

// Channels become fractions of their range: 255 gives 1.0 in RGB, and a grey of 25 percent gives
// 0.25.
TEST_F(HostColors, UnnamedProcessColoursLeaveTheSwatchesAlone) {
  const AIColor red = ToAIColor(Color("RGB", 255, 0, 0));
  EXPECT_EQ(red.kind, kThreeColor);
  EXPECT_DOUBLE_EQ(red.c.rgb.red, 1.0);
  EXPECT_DOUBLE_EQ(red.c.rgb.green, 0.0);
  EXPECT_EQ(SwatchCount(), 4u);
  const AIColor gray = ToAIColor(Color("Grayscale", 25));
  EXPECT_EQ(gray.kind, kGrayColor);
  EXPECT_DOUBLE_EQ(gray.c.g.gray, 0.25);
  EXPECT_EQ(ToAIColor(Color("None")).kind, kNoneColor);
}

TEST_F(HostColors, NamedProcessColourOverwritesItsSwatch) {
  ToAIColor(Color("CMYK", 10, 20, 30, 40, "Ink"));
  ASSERT_NE(Swatch("Ink"), nullptr);
  // The second call with the same name must change the swatch in place, so the count stays at five
  // and the magenta value reads 0.5. Starter swatches such as "White" can be redefined in the same
  // way.
  ToAIColor(Color("CMYK", 0, 50, 100, 0, "Ink"));
  EXPECT_EQ(SwatchCount(), 5u);
  EXPECT_EQ(Swatch("Ink")->color.kind, hostapp::ColorKind::Four);
  EXPECT_DOUBLE_EQ(Swatch("Ink")->color.values[1], 0.5);
  ToAIColor(Color("RGB", 0, 0, 255, 0, "White"));
  EXPECT_EQ(Swatch("White")->color.kind, hostapp::ColorKind::Three);
  EXPECT_DOUBLE_EQ(Swatch("White")->color.values[2], 1.0);
}

// The record never asks for a spot colour; a named Lab colour becomes one by itself. Its swatch
// refers to the custom colour by number and so follows any later redefinition.
TEST_F(HostColors, NamedLabColourIsASpotColourThatASecondCallRedefines) {
  const AIColor first = ToAIColor(Color("Lab", 50, 20, -30, 0, "Signal"));
  ASSERT_EQ(first.kind, kCustomColor);
  hostapp::CustomColor* custom = Paint().FindCustom("Signal");
  ASSERT_NE(custom, nullptr);
  EXPECT_TRUE(custom->definition.spot);
  EXPECT_EQ(custom->definition.kind, hostapp::CustomKind::Lab);
  ASSERT_NE(Swatch("Signal"), nullptr);
  EXPECT_EQ(Swatch("Signal")->color.ref, custom->number);

  const AIColor second = ToAIColor(Color("Lab", 70, -10, 5, 0, "Signal"));
  // The handle stays the same while the definition changes, so colours made earlier pick up the
  // new values: the first one now reads back as 70 and -10 and not as 50 and 20.
  EXPECT_EQ(second.c.c.color, first.c.c.color);
  EXPECT_DOUBLE_EQ(Paint().FindCustom("Signal")->definition.values[0], 70);
  EXPECT_EQ(SwatchCount(), 5u);

  // The art-independent reading shows the redefinition.
  const PFieldColor back = FromAIColor(first);
  EXPECT_EQ(back.swatchName, "Signal");
  EXPECT_EQ(back.colorSpace, "Lab");
  EXPECT_EQ(back.channel_1, 70);
  EXPECT_EQ(back.channel_2, -10);
  EXPECT_TRUE(back.spot);
  EXPECT_TRUE(back.global);
}

// A global grey is stored as a four-colour definition with its level in black, so 25 percent
// becomes 0.25 in the last value. The host tint runs the other way from the record's percentage:
// 60 percent strength is a tint of 0.4.
TEST_F(HostColors, GlobalGreyIsAFourColourCustomColour) {
  PFieldColor gray = Color("Grayscale", 25, 0, 0, 0, "Shade");
  gray.global = true;
  gray.customColorTint = 60;
  const AIColor color = ToAIColor(gray);
  ASSERT_EQ(color.kind, kCustomColor);
  EXPECT_NEAR(color.c.c.tint, 0.4, 1e-12);
  const hostapp::CustomColor* custom = Paint().FindCustom("Shade");
  ASSERT_NE(custom, nullptr);
  EXPECT_EQ(custom->definition.kind, hostapp::CustomKind::Four);
  EXPECT_DOUBLE_EQ(custom->definition.values[3], 0.25);
  EXPECT_FALSE(custom->definition.spot);
}

// Values outside the range are replaced, not clamped. Clamping -5 to 0 percent would give a tint
// of 1.0, but the expected tint is 0.0, which is full strength.
TEST_F(HostColors, TintsOutsideThePercentRangeAreFullStrength) {
  PFieldColor ink = Color("CMYK", 0, 100, 0, 0, "Magenta ink");
  ink.global = true;
  ink.customColorTint = 250;
  EXPECT_DOUBLE_EQ(ToAIColor(ink).c.c.tint, 0.0);
  ink.customColorTint = -5;
  EXPECT_DOUBLE_EQ(ToAIColor(ink).c.c.tint, 0.0);
}

// The "Custom" and "Gradient" spaces only look a swatch up by name. A missing or empty name gives
// no colour, and the failed lookup must leave neither a swatch nor a custom colour behind.
TEST_F(HostColors, SwatchColoursComeOnlyFromExistingSwatches) {
  PFieldColor missing = Color("Custom", 0, 0, 0, 0, "Nowhere");
  EXPECT_EQ(ToAIColor(missing).kind, kNoneColor);
  EXPECT_EQ(ToAIColor(Color("Gradient", 0, 0, 0, 0, "Nowhere")).kind, kNoneColor);
  EXPECT_EQ(ToAIColor(Color("Custom")).kind, kNoneColor);
  EXPECT_EQ(SwatchCount(), 4u);
  EXPECT_TRUE(Paint().FindCustom("Nowhere") == nullptr);

  PFieldColor reg = Color("Custom", 0, 0, 0, 0, "[Registration]");
  reg.customColorTint = 75;
  const AIColor tinted = ToAIColor(reg);
  ASSERT_EQ(tinted.kind, kCustomColor);
  // 75 percent strength is a host tint of 0.25, and reading it back has to return the same 75.
  EXPECT_DOUBLE_EQ(tinted.c.c.tint, 0.25);
  const PFieldColor back = FromAIColor(tinted);
  EXPECT_EQ(back.swatchName, "[Registration]");  // found with the tint set aside
  EXPECT_EQ(back.customColorTint, 75);
  EXPECT_EQ(back.colorSpace, "CMYK");
}

TEST_F(HostColors, FromHostColoursByKind) {
  AIColor color{};
  color.kind = kFourColor;
  // The percentages are rounded: 0.123 gives 12 and 0.995 gives 100. In RGB, 0.5 of 255 is 127.5
  // and gives 128.
  color.c.f = {0.123, 0.5, 0.995, 0};
  PFieldColor cmyk = FromAIColor(color);
  EXPECT_EQ(cmyk.colorSpace, "CMYK");
  EXPECT_EQ(cmyk.channel_1, 12);
  EXPECT_EQ(cmyk.channel_2, 50);
  EXPECT_EQ(cmyk.channel_3, 100);
  color.kind = kThreeColor;
  color.c.rgb = {0.5, 0, 1};
  EXPECT_EQ(FromAIColor(color).channel_1, 128);
  // A kind that cannot be converted has to yield a default record, untouched by the RGB values
  // still held in the colour.
  color.kind = static_cast<AIColorTag>(9);
  EXPECT_EQ(FromAIColor(color), PFieldColor());
  color.kind = kThreeColor;
  // An unnamed colour takes the name of a swatch with the same values, here the starter swatch.
  color.c.rgb = {1, 1, 1};
  EXPECT_EQ(FromAIColor(color).swatchName, "White");
}

TEST_F(HostColors, CustomTintBackToPercent) {
  PFieldColor ink = Color("CMYK", 0, 100, 0, 0, "Ink");
  // The flag makes the result a custom colour, and only that kind carries the tint set below.
  ink.global = true;
  AIColor color = ToAIColor(ink);
  color.c.c.tint = 0.25;
  EXPECT_EQ(FromAIColor(color).customColorTint, 75);
  // A tint beyond 1 would give a negative percentage, 100 - 170 = -70; it reads as full strength
  // instead.
  color.c.c.tint = 1.7;
  EXPECT_EQ(FromAIColor(color).customColorTint, 100);
}

// For the first case, 1 - 128/255 is about 0.498, which rounds to 50 percent magenta, with no
// black because red is at its maximum. Grey counts ink and not light, so white becomes 0.
TEST_F(HostColors, ConversionsByHand) {
  PFieldColor out;
  ASSERT_TRUE(ConvertColor(Color("RGB", 255, 128, 0), "CMYK", out));
  EXPECT_EQ(out.colorSpace, "CMYK");
  EXPECT_EQ((std::vector<int>{out.channel_1, out.channel_2, out.channel_3, out.channel_4}),
            (std::vector<int>{0, 50, 100, 0}));
  ASSERT_TRUE(ConvertColor(Color("CMYK", 0, 0, 0, 50), "RGB", out));
  EXPECT_EQ(out.channel_1, 128);  // a component of 0.5 gives 128
  ASSERT_TRUE(ConvertColor(Color("RGB", 255, 255, 255), "Grayscale", out));
  EXPECT_EQ(out.channel_1, 0);
  ASSERT_TRUE(ConvertColor(Color("Grayscale", 40), "Grayscale", out));
  EXPECT_EQ(out.channel_1, 40);
  ASSERT_TRUE(ConvertColor(Color("Lab", 100, 0, 0), "RGB", out));
  EXPECT_EQ(out.channel_1, 255);
  EXPECT_EQ(out.channel_3, 255);
  ASSERT_TRUE(ConvertColor(Color("RGB", 255, 0, 0), "Lab", out));
  EXPECT_NEAR(out.channel_1, 54, 1);  // sRGB red in D50 Lab
  EXPECT_NEAR(out.channel_2, 81, 1);
  EXPECT_NEAR(out.channel_3, 70, 1);
  // The three refusals differ: a swatch colour has no channels of its own to convert, 300 is
  // outside the RGB range, and "Pattern" is not a space to convert into.
  EXPECT_FALSE(ConvertColor(Color("Custom", 0, 0, 0, 0, "S"), "RGB", out));
  EXPECT_FALSE(ConvertColor(Color("RGB", 300), "CMYK", out));
  EXPECT_FALSE(ConvertColor(Color("RGB"), "Pattern", out));
}

// Without a swatch name there is nothing to hold a Lab or spot definition, so the reader converts
// to the document's colour space and drops the spot flag. A named colour keeps the flag.
// destColorSpace is accepted in lower case, and full red turns into 100 percent magenta.
TEST_F(HostColors, UnnamedLabAndSpotColoursBecomeDocumentColours) {
  bool ok = false;
  PFieldColor lab = PFieldColor::FromJson(json::parse(R"({"colorSpace":"Lab","channel_1":100})"), ok);
  EXPECT_EQ(lab.colorSpace, "RGB");
  EXPECT_EQ(lab.channel_2, 255);
  doc->Doc().colorModel = 2;
  PFieldColor spot = PFieldColor::FromJson(json::parse(R"({"colorSpace":"CMYK","channel_4":100,"spot":true})"), ok);
  EXPECT_EQ(spot.colorSpace, "CMYK");
  EXPECT_FALSE(spot.spot);
  PFieldColor named = PFieldColor::FromJson(
      json::parse(R"({"colorSpace":"RGB","channel_1":255,"swatchName":"N","spot":true,"destColorSpace":"cmyk"})"), ok);
  EXPECT_TRUE(named.spot);
  EXPECT_EQ(named.colorSpace, "CMYK");
  EXPECT_EQ(named.channel_2, 100);
}

TEST_F(HostColors, LibrariesAreSearchedFromIndexOne) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(::testing::TempDir()) / "paint-libraries";
  // Clears what an earlier run may have left, so that only the two files written below are in the
  // folder.
  fs::remove_all(folder);
  fs::create_directories(folder);
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before the folder is handed to the host.
  std::ofstream(folder / "Inks.json") << R"({"format":"hostsim-document","name":"Inks",
      "customColors":[{"name":"Deep Blue","kind":"lab","values":[30,10,-60],"spot":true}],
      "swatches":[{"name":"Deep Blue","color":{"custom":"Deep Blue"}}]})";
  // An unreadable library beside the good one must not keep "Inks" from being found.
  std::ofstream(folder / "broken.json") << "{";
  kit.App().Libraries().SetFolder(folder.string());
  AISwatchListRef list = nullptr;
  EXPECT_TRUE(FindSwatchLibrary("Inks", list));
  EXPECT_NE(list, nullptr);
  EXPECT_FALSE(FindSwatchLibrary(doc->Doc().name, list));  // index 0 is the document's own list

  PFieldColor blue = Color("Custom", 0, 0, 0, 0, "Deep Blue");
  ToAIColor(blue);  // brings the library's colour in, with a swatch at full strength
  blue.customColorTint = 50;
  const AIColor made = ToAIColor(blue);
  EXPECT_DOUBLE_EQ(made.c.c.tint, 0.5);
  ASSERT_EQ(made.kind, kCustomColor);
  ASSERT_NE(Paint().FindCustom("Deep Blue"), nullptr);
  const PFieldColor back = FromAIColor(made);
  EXPECT_EQ(back.swatchName, "Deep Blue");
  // The colour now belongs to the document as well, yet the record still names the library it came
  // from.
  EXPECT_EQ(back.swatchLibrary, "Inks");
  EXPECT_EQ(back.colorSpace, "Lab");
  EXPECT_EQ(back.channel_3, -60);
}

}  // namespace
}  // namespace paint_test
