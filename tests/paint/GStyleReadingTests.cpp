// Reading graphic styles through the host's style parser: a fixture with
// every kind of part against its JSON worked out by hand, the text forms
// of effect parameters, paint-field kinds and indices, and host failures.
#include "PaintKit.h"
#include "StyleFixture.h"
#include "model/StyleParser.h"
#include "objects/PaintAttributesOfArt.h"
#include "paint/GStyle.h"

namespace paint_test {
namespace {

using json = nlohmann::json;

// Styles are put into the host's model as native JSON and read back through GStyle, so both sides
// of the reading can be compared as data.
class StyleReading : public PaintKit {
 protected:
  // Makes a new rectangle on every call, so styles within one test do not affect each other.
  AIArtHandle Styled(const json& nativeStyle) {
    AIArtHandle art = doc->AddRect(doc->FirstLayer(), {0, 10, 10, 0});
    doc->SetArtStyle(art, nativeStyle);
    return art;
  }
  json StyleJson(const json& nativeStyle) { return GStyle::FromArt(Styled(nativeStyle)).ToJson(); }
  // The function keeps failing until the faults are cleared, so a test that goes on to another
  // case has to clear them first.
  void Fail(const char* suite, const char* function) { kit.App().FaultInjection().Fail(suite, function); }
};

TEST_F(StyleReading, FixtureReadsAsWorkedOutByHand) {
  doc->Doc().AddSymbol("Arrow 1");
  const GStyle style = GStyle::FromArt(Styled(FixtureNativeStyle()));
  EXPECT_TRUE(style.built);
  // A style read from art holds its fields as parsed objects; the JSON list stays empty.
  EXPECT_TRUE(style.paintFieldsJson.empty());
  EXPECT_EQ(style.ToJson(), FixtureStyleJson()) << style.ToJson().dump(1);
}

// The expected key starts with a letter for the entry's type, as in "R p" for a real. Reals are
// written with six significant digits, so 1234567 becomes 1.23457e+06. A null key marks a type
// with no text form.
TEST_F(StyleReading, ParameterTextForms) {
  const struct {
    json entry;
    const char* key;
    const char* text;
  } cases[] = {
      {{{"real", 0.1}}, "R p", "0.1"},       {{{"real", 1000000.0}}, "R p", "1e+06"},
      {{{"real", 100.0}}, "R p", "100"},     {{{"real", 1234567.0}}, "R p", "1.23457e+06"},
      {{{"real", 0.00001}}, "R p", "1e-05"}, {{{"integer", -7}}, "I p", "-7"},
      {{{"boolean", false}}, "B p", "0"},    {{{"string", "a b"}}, "S p", "a b"},
      {{{"unicode", "x"}}, nullptr, nullptr}, {{{"dictionary", json::object()}}, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    const json style = {{"postEffects", {{{"name", "E"}, {"parameters", {{"p", c.entry}}}}}}};
    const json effect = StyleJson(style)["postEffects"][0];
    if (c.key == nullptr) {
      // When the only parameter cannot be written, the whole "parameters" key is missing and not
      // an empty object.
      EXPECT_FALSE(effect.contains("parameters")) << c.entry;
    } else {
      EXPECT_EQ(effect["parameters"], json({{c.key, c.text}})) << c.entry;
    }
  }
  // Stroke styles become stroke colours under the plain key.
  const json stroke = StyleJson(
      {{"preEffects", {{{"name", "E"}, {"parameters", {{"sc", {{"strokeStyle", {{"color", {{"gray", 0.25}}}}}}}}}}}}});
  EXPECT_EQ(stroke["preEffects"][0]["StrokeColor sc"]["colorSpace"], "Grayscale");
  // Gray is scaled to 100 and not to 255: 0.25 becomes 25.
  EXPECT_EQ(stroke["preEffects"][0]["StrokeColor sc"]["channel_1"], 25);
}

TEST_F(StyleReading, PaintFieldKindsAndIndices) {
  // The order matters: each field has a place in the whole list and another among the fields of
  // its own kind, and the mix of kinds makes the two numbers differ.
  const GStyle style = GStyle::FromArt(Styled(json::parse(R"({"paintFields": [
      {"kind": "fill", "color": {"rgb": [1, 0, 0]}},
      {"kind": "stroke", "color": "none", "width": 3, "dash": [2, 2]},
      {"kind": "none", "effects": [{"name": "Adobe Offset Path"}]},
      {"kind": "stroke", "color": {"rgb": [0, 1, 0]}}]})")));
  ASSERT_EQ(style.paintFields.size(), 4u);
  const PField& fill = style.paintFields[0];
  EXPECT_TRUE(fill.isFill && fill.colorGiven && fill.fillIndexGiven && !fill.strokeIndexGiven);
  EXPECT_EQ(fill.fillIndex, 0);
  EXPECT_FALSE(fill.pfEffectsGiven);

  // A stroke without colour still counts as a stroke and takes stroke index 0. Its width and dash
  // are not read, although the native style has both.
  const PField& noneStroke = style.paintFields[1];
  EXPECT_FALSE(noneStroke.isFill);
  EXPECT_TRUE(noneStroke.colorGiven);
  EXPECT_EQ(noneStroke.color.colorSpace, "None");
  EXPECT_FALSE(noneStroke.strokeGiven);
  EXPECT_FALSE(noneStroke.pFieldStroke.HasAnyField());
  EXPECT_EQ(noneStroke.strokeIndex, 0);

  // A field that is neither fill nor stroke is read as a fill without a colour. It takes the next
  // fill index, 1, and its effects are kept.
  const PField& neither = style.paintFields[2];
  EXPECT_TRUE(neither.isFill && neither.isFillGiven);
  EXPECT_FALSE(neither.colorGiven);
  EXPECT_FALSE(neither.overprint.has_value());
  EXPECT_TRUE(neither.pfEffectsGiven);
  ASSERT_EQ(neither.pfEffects.size(), 1u);
  EXPECT_EQ(neither.pfEffects[0].name, "Adobe Offset Path");
  EXPECT_EQ(neither.fillIndex, 1);

  const PField& stroke = style.paintFields[3];
  // Position 3 counts all fields from 0, while the stroke index below counts strokes only: the
  // colourless one was 0, so this one is 1.
  EXPECT_EQ(stroke.pfIndex, 3);
  EXPECT_EQ(stroke.strokeIndex, 1);
  EXPECT_TRUE(stroke.strokeGiven);
  EXPECT_TRUE(stroke.pFieldStroke.widthGiven);
  EXPECT_EQ(stroke.pFieldStroke.strokeAlign, "");  // no alignment key: centred
  EXPECT_FALSE(stroke.pFieldStroke.beginArrowGiven);
  EXPECT_FALSE(stroke.pFieldStroke.dashAlignmentGiven);  // no brush parameters
}

TEST_F(StyleReading, AnEmptyStyleIsBuiltWithItsContentsPosition) {
  const GStyle style = GStyle::FromArt(Styled(json::object()));
  EXPECT_TRUE(style.built);
  // The next line dereferences the optional, so an unset one must end the test here.
  ASSERT_TRUE(style.contentsPosition.has_value());
  EXPECT_EQ(*style.contentsPosition, 0);
  EXPECT_FALSE(style.blending.opacityEnabled.has_value());  // no blend field: the default
  // Positions count from 0 in the object and from 1 in the JSON. Values left at their defaults are
  // not written at all.
  EXPECT_EQ(style.ToJson(), json({{"contentsPosition", 1}}));
}

// Each block makes one host function fail and checks how much was read before it. What comes
// earlier keeps its values, what depends on the failed call stays at its default.
TEST_F(StyleReading, HostFailuresLeaveDefaults) {
  AIArtHandle art = Styled(FixtureNativeStyle());
  Fail(kAIArtStyleParserSuite, "ParseStyle");
  EXPECT_FALSE(GStyle::FromArt(art).built);
  kit.App().FaultInjection().Clear();

  // Only the fill loses its colour and its effects. All three fields are still listed, and the
  // second one is read in full.
  Fail(kAIArtStyleParserSuite, "GetFill");
  GStyle style = GStyle::FromArt(art);
  ASSERT_EQ(style.paintFields.size(), 3u);
  EXPECT_FALSE(style.paintFields[0].colorGiven);  // reading stops at the fill record
  EXPECT_TRUE(style.paintFields[0].pfEffects.empty());
  EXPECT_EQ(style.paintFields[0].blending.opacity, 56);  // read before
  EXPECT_TRUE(style.paintFields[1].colorGiven);
  kit.App().FaultInjection().Clear();

  // With no paint field to be had the list stays empty, but the style still counts as built and
  // its effects are read.
  Fail(kAIArtStyleParserSuite, "GetNthPaintField");
  style = GStyle::FromArt(art);
  EXPECT_TRUE(style.built);
  EXPECT_TRUE(style.paintFields.empty());
  EXPECT_EQ(style.preEffects.size(), 1u);
  kit.App().FaultInjection().Clear();

  // The name is read before the visibility and the parameters after it, so the effect is listed by
  // its name alone.
  Fail(kAIArtStyleParserSuite, "GetLiveEffectVisible");
  style = GStyle::FromArt(art);
  ASSERT_EQ(style.preEffects.size(), 1u);
  EXPECT_EQ(style.preEffects[0].name, "Adobe Roughen");
  EXPECT_FALSE(style.preEffects[0].visibleGiven);
  EXPECT_TRUE(style.preEffects[0].parameters.empty());
  kit.App().FaultInjection().Clear();

  // Checked after all the failures above, since an early exit is where a parser could be left
  // open.
  EXPECT_EQ(kit.App().Parsers().parsers.LiveCount(), 0u) << "every parser disposed";
}

TEST_F(StyleReading, PaintAttributesAgreeOrStayUnset) {
  // A value is written only if all fields of its kind agree. In the second case the two strokes
  // differ in alignment and the two fills in overprint and even-odd, which leaves the stroke
  // overprint. A kind that is absent gives fixed values, true for overprint and "Center" for
  // alignment, while a style with no field at all gives nothing.
  const struct {
    const char* style;
    json expected;
  } cases[] = {
      {R"({"paintFields": [{"kind": "fill", "color": {"rgb": [1, 0, 0]}},
          {"kind": "stroke", "color": {"rgb": [0, 0, 0]}, "overprint": true,
           "infoParameters": {"StrokeOffsetInside": {"boolean": true}}}]})",
       {{"overprintFill", false}, {"overprintStroke", true}, {"evenOdd", false}, {"strokeAlign", "Inside"}}},
      {R"({"paintFields": [{"kind": "stroke", "color": {"rgb": [0, 0, 0]}},
          {"kind": "stroke", "color": {"rgb": [0, 0, 0]}, "infoParameters": {"StrokeOffsetInside": {"boolean": false}}},
          {"kind": "fill", "color": {"rgb": [1, 0, 0]}, "overprint": true, "evenOdd": true},
          {"kind": "fill", "color": {"rgb": [1, 0, 0]}}]})",
       {{"overprintStroke", false}}},
      {R"({"paintFields": [{"kind": "fill", "color": {"rgb": [1, 0, 0]}, "evenOdd": true}]})",
       {{"overprintFill", false}, {"overprintStroke", true}, {"evenOdd", true}, {"strokeAlign", "Center"}}},
      // A stroke of colour none has no stroke options: it speaks for no alignment.
      {R"({"paintFields": [{"kind": "stroke", "color": "none", "overprint": true,
           "infoParameters": {"StrokeOffsetInside": {"boolean": false}}}]})",
       {{"overprintFill", true}, {"overprintStroke", true}, {"evenOdd", false}, {"strokeAlign", "Center"}}},
      {R"({})", json::object()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PaintAttributesToJson(PaintAttributesOfArt(Styled(json::parse(c.style)))), c.expected) << c.style;
  }
  // Even a failure while disposing, after everything has been read, discards the result: the first
  // case now gives an empty object.
  Fail(kAIArtStyleParserSuite, "DisposeParser");
  EXPECT_EQ(PaintAttributesToJson(PaintAttributesOfArt(Styled(json::parse(cases[0].style)))), json::object());
}

TEST(PaintAttributeJson, WritesSetFieldsAndKnownAlignments) {
  PaintAttributes attributes;
  EXPECT_EQ(PaintAttributesToJson(attributes), json::object());
  attributes.strokeAlign = 1;
  EXPECT_EQ(PaintAttributesToJson(attributes), json({{"strokeAlign", "Inside"}}));
  // 3 is no known alignment, so its key is left out. The even-odd value of false is still written,
  // because being set is what counts and not being true.
  attributes.strokeAlign = 3;
  attributes.evenOdd = false;
  EXPECT_EQ(PaintAttributesToJson(attributes), json({{"evenOdd", false}}));
}

}  // namespace
}  // namespace paint_test
