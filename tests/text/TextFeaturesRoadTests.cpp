// Text features written through "text": colours, strokes and the font
// choice by name, family and style.
#include "TextRoad.h"

namespace text_test {
namespace {

// Sends text features through the "text" command and reads them back from the local features of
// single characters. Apply searches for "b" without a replacement, so the wording stays and only
// the matches take the features; Local and FontOf then look at one character by its index. In
// "abc" the change belongs at 1, and 0 serves as the untouched neighbour. Repeated Apply calls on
// one frame build on each other, so their order matters.
class TextFeaturesRoad : public TextRoad {
 protected:
  AIArtHandle Frame(const std::string& text) {
    AIArtHandle frame = doc.AddTextFrame(doc.FirstLayer(), text, {0, 0});
    doc.Tag(frame, "t");
    return frame;
  }
  // Applies the features to every "b" of the story.
  void Apply(const json& features) {
    const json reply = Panel("text", {{"tagSearch", "t"}, {"searchText", "b"}, {"mode", 0}, {"textFeatures", features}});
    // A failed ASSERT leaves only this helper; the calling test goes on with its own checks.
    ASSERT_FALSE(reply.contains("error")) << reply;
  }
  const hostapp::CharFeatures& Local(AIArtHandle frame, size_t i) { return StoryOf(frame).chars[i]->local; }
  std::string FontOf(AIArtHandle frame, size_t i) {
    // A character without a local font gives "", which the font table uses for "no font was set".
    const hostapp::Font* font = Local(frame, i).font;
    return font != nullptr ? hostapp::Utf16ToUtf8(font->Names().fontName) : "";
  }
};

// Channels run from 0 to 1 here, while the command takes 0 to 255 for RGB, so its 255 is compared
// with 1.
hostapp::Color Rgb(double r, double g, double b) {
  hostapp::Color c;
  c.kind = hostapp::ColorKind::Three;
  c.values = {r, g, b, 0};
  return c;
}

TEST_F(TextFeaturesRoad, ColoursAndStrokes) {
  const json red = {{"colorSpace", "RGB"}, {"channel_1", 255}, {"channel_2", 0}, {"channel_3", 0}};
  AIArtHandle frame = Frame("abc");
  Apply({{"fillColor", red}, {"strokeColor", red}, {"strokeWidth", 0}});
  EXPECT_EQ(Local(frame, 1).fillColor, Rgb(1, 0, 0));
  EXPECT_EQ(Local(frame, 1).values[kATEFill], 1);
  EXPECT_EQ(Local(frame, 1).strokeColor, Rgb(1, 0, 0));
  EXPECT_EQ(Local(frame, 1).values[kATEStroke], 0);  // the width decides last
  EXPECT_FALSE(Local(frame, 0).fillColor.has_value());

  // The positive width switches the stroke on even with the "[None]" swatch, and the red from the
  // first call is still there to paint it.
  Apply({{"strokeColor", {{"swatchName", "[None]"}}}, {"strokeWidth", 2.5}});
  EXPECT_EQ(Local(frame, 1).values[kATEStroke], 1);
  EXPECT_EQ(Local(frame, 1).values[kATELineWidth], 2.5);
  EXPECT_EQ(Local(frame, 1).strokeColor, Rgb(1, 0, 0));  // kept

  Apply({{"fillColor", {{"colorSpace", "None"}}}, {"strokeWidth", 3}});  // no stroke colour: no width
  EXPECT_EQ(Local(frame, 1).values[kATEFill], 0);
  EXPECT_EQ(Local(frame, 1).values[kATELineWidth], 2.5);
}

// A font name that matches decides alone; "Nothing" matches no font, so family and style are used
// instead. Names and styles are compared without regard to case.
TEST_F(TextFeaturesRoad, FontsByNameFamilyAndStyle) {
  struct Case {
    json features;
    std::string font;
  } cases[] = {
      {{{"fontName", "LiberationSerif-Bold"}}, "LiberationSerif-Bold"},
      {{{"fontName", "liberation serif bold"}}, "LiberationSerif-Bold"},  // the full name, in other case
      {{{"fontName", "Nothing"}, {"fontFamily", "Liberation Serif"}, {"fontStyle", "bold ITALIC"}},
       "LiberationSerif-BoldItalic"},
      {{{"fontFamily", "Liberation Sans"}, {"fontStyle", "Oblique"}}, "LiberationSans"},  // "Regular" is a default
      {{{"fontFamily", "DejaVu Sans"}, {"fontStyle", "Oblique"}}, "DejaVuSans"},  // "Book" is not: the first
      {{{"fontFamily", "DejaVu Sans"}, {"fontStyle", "bold"}}, "DejaVuSans-Bold"},
      {{{"fontFamily", "Nothing"}}, ""},
      {{{"fontStyle", "Bold"}}, ""},  // no local family: the font stays
  };
  for (const Case& c : cases) {
    DocumentBuilder fresh(host.App());
    AIArtHandle frame = fresh.AddTextFrame(fresh.FirstLayer(), "abc", {0, 0});
    fresh.Tag(frame, "t");
    Apply(c.features);
    EXPECT_EQ(FontOf(frame, 1), c.font) << c.features;
    EXPECT_EQ(FontOf(frame, 0), "") << c.features;
  }
}

TEST_F(TextFeaturesRoad, AFamilyKeepsEachCharactersStyleAndAStyleKeepsItsFamily) {
  AIArtHandle frame = Frame("bbbb");
  doc.StyleText(frame, 0, 2, FontAt(u"LiberationSans-Bold", 12));
  // The new family is combined with each character's own style: the two bold letters become Mono
  // Bold, the two plain ones the regular Mono.
  Apply({{"fontFamily", "Liberation Mono"}, {"tracking", 30}});
  EXPECT_EQ(FontOf(frame, 0), "LiberationMono-Bold");
  EXPECT_EQ(FontOf(frame, 2), "LiberationMono");
  EXPECT_EQ(Local(frame, 3).values[kATETracking], 30);  // merged with the font
  // The size wasn't in the payload, so the 12 pt set before must survive the change of font.
  EXPECT_EQ(Local(frame, 0).values[kATEFontSize], 12);

  // Without a family each character keeps its own. The new style replaces the old one, so the bold
  // letters turn italic and not bold italic.
  Apply({{"fontStyle", "italic"}});
  EXPECT_EQ(FontOf(frame, 0), "LiberationMono-Italic");
  EXPECT_EQ(FontOf(frame, 3), "LiberationMono-Italic");
}

}  // namespace
}  // namespace text_test
