// "getTextStyle" and "editTextStyle" through the roads.
#include "TextRoad.h"

namespace text_test {
namespace {

// Reads and edits text styles through the panel and script commands, then checks both the replies
// and the style objects held in the document's text resources. Each test starts with its own host
// and document, seeded with one character style, "Title", so no style leaks from one test into the
// next. The lookup helpers ask the resources again on each call and give null for an unknown name,
// so tests assert on the pointer before reading through it.
class TextStyles : public TextRoad {
 protected:
  TextStyles() {
    auto title = std::make_unique<hostapp::CharStyle>();
    title->features = FontAt(u"DejaVuSans-Bold", 18);
    doc.Doc().textResources.charStyles["Title"] = std::move(title);
  }
  hostapp::CharStyle* CharStyle(const std::string& name) { return doc.Doc().textResources.FindCharStyle(name); }
  hostapp::ParaStyle* ParaStyle(const std::string& name) { return doc.Doc().textResources.FindParaStyle(name); }
};

TEST_F(TextStyles, ReadingAStyleOrFoundText) {
  AIArtHandle frame = doc.AddTextFrame(doc.FirstLayer(), "plain words", {0, 0});
  doc.Tag(frame, "t");
  // Replies are compared as whole objects, so these four keys are all that "Title" may yield: it
  // sets a font and a size and nothing else.
  const json title = {{"fontName", "DejaVuSans-Bold"}, {"fontFamily", "DejaVu Sans"}, {"fontStyle", "Bold"},
                      {"fontSize", 18}};
  // With both style names given, the character style wins and "paraStyle" is not echoed. An
  // unknown style is no error: its features come back as null. A tag without "searchText" is an
  // error, and that reply does not echo the tag.
  struct Case {
    json payload;
    json reply;  // beside "eventType"
  } cases[] = {
      {{{"charStyle", "Title"}, {"paraStyle", "[Normal Paragraph Style]"}}, {{"charStyle", "Title"}, {"textFeatures", title}}},
      {{{"charStyle", "Nothing"}}, {{"charStyle", "Nothing"}, {"textFeatures", nullptr}}},
      {{{"paraStyle", "[Normal Paragraph Style]"}},
       {{"paraStyle", "[Normal Paragraph Style]"},
        {"textFeatures",
         {{"justification", "left"}, {"firstLineIndent", 0}, {"composerEngine", "LatinCJKComposer"},
          {"everyLineComposer", false}, {"leftToRight", true}}}}},
      {{{"tagSearch", "t"}, {"searchText", "absent"}}, {{"tagSearch", "t"}, {"error", "No text found"}}},
      {{{"tagSearch", "t"}}, {{"error", "No search text found"}}},
  };
  for (const Case& c : cases) {
    json reply = Panel("getTextStyle", c.payload);
    // The event type is dropped so that the rest can be compared in one go; an unexpected extra
    // key then fails the case.
    reply.erase("eventType");
    EXPECT_EQ(reply, c.reply) << c.payload;
  }
  const json found = Script("getTextStyle", {{"tagSearch", "t"}, {"searchText", "words"}});
  EXPECT_EQ(found["tagSearch"], "t");
  const json& features = found["textFeatures"];
  EXPECT_EQ(features["fontName"], "LiberationSans");
  EXPECT_EQ(features["fontStyle"], "Regular");
  EXPECT_EQ(features["fontSize"], 12);  // from the normal style, not only local overrides
  EXPECT_EQ(features["charStyle"], "[Normal Character Style]");
  EXPECT_EQ(features["storyDirection"], "ltr");
  EXPECT_EQ(features["justification"], "left");
}

TEST_F(TextStyles, CreatingMergingAndReplacingStyles) {
  auto edit = [&](const json& payload) {
    json reply = Panel("editTextStyle", payload);
    EXPECT_FALSE(reply.contains("error")) << payload << reply;
  };
  // "replace" on a name that does not exist yet simply creates the style.
  edit({{"charStyle", "Big"}, {"newStyle", {{"fontSize", 30}, {"tracking", 10}}}, {"replace", true}});
  ASSERT_NE(CharStyle("Big"), nullptr);
  EXPECT_EQ(CharStyle("Big")->features.values[kATEFontSize], 30);
  // Without "replace" the new features are laid over the old: size 30 becomes 20, the font is
  // added and tracking stays 10.
  edit({{"charStyle", "Big"}, {"newStyle", {{"fontSize", 20}, {"fontName", "LiberationMono"}}}});
  EXPECT_EQ(CharStyle("Big")->features.values[kATEFontSize], 20);
  EXPECT_EQ(CharStyle("Big")->features.values[kATETracking], 10);  // merged
  EXPECT_EQ(CharStyle("Big")->features.font, InstalledFont(u"LiberationMono"));
  edit({{"charStyle", "Big"}, {"newStyle", {{"fontSize", 25}}}, {"replace", true}});
  EXPECT_FALSE(CharStyle("Big")->features.values[kATETracking].has_value());  // replaced
  EXPECT_EQ(CharStyle("Big")->features.font, nullptr);

  // One "newStyle" feeds two places: justification lands in the paragraph features, the font in
  // the style's default character features. "center" is stored as 2.
  edit({{"paraStyle", "Centred"}, {"newStyle", {{"justification", "center"}, {"fontName", "LiberationSerif"}}}});
  ASSERT_NE(ParaStyle("Centred"), nullptr);
  EXPECT_EQ(ParaStyle("Centred")->features.values[kATEJustification], 2);
  EXPECT_EQ(ParaStyle("Centred")->defaultChar.font, InstalledFont(u"LiberationSerif"));

  // From found text: its features, whatever "newStyle" says.
  AIArtHandle frame = doc.AddTextFrame(doc.FirstLayer(), "big text", {0, 0});
  doc.Tag(frame, "t");
  // Only the first three characters, "big", get the 40 point font, so the style made below must
  // come from the match and not from the rest of the frame.
  doc.StyleText(frame, 0, 3, FontAt(u"DejaVuSerif", 40));
  edit({{"tagSearch", "t"}, {"searchText", "big"}, {"charStyle", "Found"}, {"newStyle", {{"fontSize", 9}}}});
  EXPECT_EQ(CharStyle("Found")->features.values[kATEFontSize], 40);
  EXPECT_EQ(CharStyle("Found")->features.font, InstalledFont(u"DejaVuSerif"));
}

TEST_F(TextStyles, ErrorsChangeNothing) {
  // A size given as the string "12" counts as no usable feature, so it ends in the same error as
  // an empty "newStyle". With "tagSearch" present the search text is checked instead, and the
  // missing "newStyle" is not what gets reported.
  struct Case {
    json payload;
    std::string error;
  } cases[] = {
      {{{"charStyle", "X"}}, "No input style found"},
      {{{"charStyle", "X"}, {"newStyle", json::object()}}, "No input style found"},
      {{{"charStyle", "X"}, {"newStyle", {{"fontSize", "12"}}}}, "No input style found"},
      {{{"charStyle", "X"}, {"tagSearch", "t"}}, "No search text found"},
      {{{"charStyle", "X"}, {"tagSearch", "t"}, {"searchText", "absent"}}, "No text found"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Panel("editTextStyle", c.payload).value("error", ""), c.error) << c.payload;
    // Checked after each case: a refused edit must not leave an empty "X" behind.
    EXPECT_EQ(CharStyle("X"), nullptr);
  }
  // Only the presence of an error is pinned here, not its wording.
  EXPECT_TRUE(Panel("editTextStyle", {{"replace", "yes"}, {"newStyle", {{"fontSize", 9}}}}).contains("error"));
}

TEST_F(TextStyles, AStyleThatMakesTextOversetWarns) {
  auto body = std::make_unique<hostapp::CharStyle>();
  body->features = FontAt(u"LiberationMono", 10);
  doc.Doc().textResources.charStyles["Body"] = std::move(body);
  AIArtHandle fits = doc.AddAreaText(doc.FirstLayer(), {0, 100, 200, 0}, "some text", "fits");
  // All nine characters take "Body" with no local overrides, so a change of the style's size
  // reaches the text.
  doc.StyleText(fits, 0, 9, {}, "Body");
  // 200 point text cannot fit a frame 100 high, while the 10 point text did.
  const json grow = {{"charStyle", "Body"}, {"newStyle", {{"fontSize", 200}}}};
  EXPECT_EQ(Panel("editTextStyle", grow)["warning"], "Some text is overset because a text style was modified");
  // The warning does not hold the edit back: the new size is stored.
  EXPECT_EQ(CharStyle("Body")->features.values[kATEFontSize], 200);
  // Overset already: no warning.
  EXPECT_FALSE(Panel("editTextStyle", {{"charStyle", "Body"}, {"newStyle", {{"fontSize", 300}}}}).contains("warning"));
}

}  // namespace
}  // namespace text_test
