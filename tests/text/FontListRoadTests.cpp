// "getFontList": the host's eighteen fonts and their names.
#include "TextRoad.h"

namespace text_test {
namespace {

// The first entry is compared whole, which pins the set of keys; entries 6 and 17 are samples that
// would shift if the order changed.
TEST_F(TextRoad, TheFontListHoldsTheEighteenConfiguredFontsInOrder) {
  const json reply = Panel("getFontList", {{"uid", "u"}});
  EXPECT_EQ(reply["eventType"], "getFontList");
  EXPECT_EQ(reply["uid"], "u");
  const json& fonts = reply["fontList"];
  ASSERT_EQ(fonts.size(), 18u);
  EXPECT_EQ(fonts[0], json::parse(R"({"fontFamily":"DejaVu Sans","fontFamilyNative":"DejaVu Sans",
    "fontFamilyUIName":"DejaVu Sans","fontName":"DejaVuSans","fontNameNative":"DejaVuSans",
    "fontStyle":"Book","fontStyleNative":"Book","fontStyleUIName":"Book","fullFontName":"DejaVu Sans",
    "postScriptFontName":"DejaVuSans","systemFontName":"DejaVu Sans","userFontUIName":"DejaVu Sans"})"));
  EXPECT_EQ(fonts[6]["fontName"], "LiberationSans");
  EXPECT_EQ(fonts[6]["fontStyle"], "Regular");
  EXPECT_EQ(fonts[17]["fullFontName"], "Liberation Mono Bold Italic");
}

TEST_F(TextRoad, AFontNameThatIsNotUtf8IsLeftOutOfItsEntry) {
  hostapp::FontNames names;
  names.fontName = u"Broken";
  names.family = u"Broken Family";
  // C3 opens a two-byte sequence, but 28 is no continuation byte, so the name can't be decoded.
  names.postScriptName = "Bad\xC3\x28Name";
  hostapp::FontCatalog::Installed().AddTestFont(names);
  const json fonts = Panel("getFontList", {})["fontList"];
  ASSERT_EQ(fonts.size(), 19u);
  // The undecodable name loses its key while the entry and its other names stay. A name that is
  // merely empty, like the full name below, is still sent as an empty string.
  EXPECT_FALSE(fonts[18].contains("postScriptFontName"));
  EXPECT_EQ(fonts[18]["fontFamily"], "Broken Family");
  EXPECT_EQ(fonts[18]["fullFontName"], "");
}

// A failing font count gives an empty list, not a missing one, so the panel can still walk through
// it.
TEST_F(TextRoad, TheFontListEndsQuietlyWhereTheHostFails) {
  host.App().FaultInjection().Fail("AI Font Suite", "CountFonts");
  EXPECT_EQ(Panel("getFontList", {})["fontList"], json::array());
}

}  // namespace
}  // namespace text_test
