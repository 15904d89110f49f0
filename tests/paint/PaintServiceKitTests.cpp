// Repainting an art's basic appearance at once: one colour, no paint, a
// request's background, and the reduction to the basic appearance.
#include "PaintKit.h"
#include "model/ArtStyle.h"
#include "model/StyleParser.h"
#include "paint/PaintServices.h"

namespace paint_test {
namespace {

using json = nlohmann::json;
using hostapp::ColorKind;

class PaintServices : public PaintKit {
 protected:
  // A rectangle with a black fill and a red stroke, behind a pre effect.
  AIArtHandle FilledAndStroked() {
    AIArtHandle art = doc->AddRect(doc->FirstLayer(), {0, 10, 10, 0}, "box");
    doc->Stroke(art, 2);
    // The model holds its style through a shared pointer to const, so the style is copied, changed
    // and put back as a new object.
    hostapp::ArtStyle style = *doc->Model(art).style;
    // Index 1 is the stroke, behind the fill at 0. Three-channel red lets a test tell an untouched
    // stroke from one painted with CMYK or with nothing.
    style.paintFields[1].stroke.color = {ColorKind::Three, {1, 0, 0}};
    style.preEffects.push_back({"Adobe Roughen", true, nullptr});
    doc->Model(art).style = std::make_shared<const hostapp::ArtStyle>(style);
    return art;
  }
  const hostapp::ArtStyle& StyleOf(AIArtHandle art) { return *doc->Model(art).style; }
  static PFieldColor Cmyk(int c, int m, int y, int k) {
    PFieldColor color;
    color.colorSpace = "CMYK";
    color.channel_1 = c, color.channel_2 = m, color.channel_3 = y, color.channel_4 = k;
    return color;
  }
  // Kinds and colour kinds of the paint fields, "F" fills and "S" strokes.
  std::vector<std::pair<std::string, ColorKind>> Paint(AIArtHandle art) {
    std::vector<std::pair<std::string, ColorKind>> out;
    for (const auto& f : StyleOf(art).paintFields) {
      // Only the colour belonging to the field's kind counts; the other one is ignored.
      out.emplace_back(f.IsFill() ? "F" : "S", f.IsFill() ? f.fill.color.kind : f.stroke.color.kind);
    }
    return out;
  }
  using Fields = std::vector<std::pair<std::string, ColorKind>>;
};

TEST_F(PaintServices, PaintArtWithColorFillsWithTheColourAndUnpaintsStrokes) {
  AIArtHandle art = FilledAndStroked();
  ASSERT_TRUE(PaintArtWithColor(Cmyk(10, 20, 30, 40), art, false));
  EXPECT_EQ(Paint(art), (Fields{{"F", ColorKind::Four}, {"S", ColorKind::None}}));
  const auto& fill = StyleOf(art).paintFields[0].fill;
  // Request channels are percentages and the model holds fractions, so a channel_4 of 40 becomes
  // 0.4.
  EXPECT_DOUBLE_EQ(fill.color.values[3], 0.4);
  EXPECT_FALSE(fill.overprint);
  EXPECT_TRUE(StyleOf(art).preEffects.empty()) << "the basic appearance keeps no effects";

  // The same art is painted again with the last argument true, so the overprint must change from
  // the false checked above.
  ASSERT_TRUE(PaintArtWithColor(Cmyk(0, 0, 0, 100), art, true));
  EXPECT_TRUE(StyleOf(art).paintFields[0].fill.overprint);
}

TEST_F(PaintServices, ClearArtPaintLeavesNoColour) {
  AIArtHandle art = FilledAndStroked();
  ASSERT_TRUE(ClearArtPaint(art));
  // Both entries stay in the list with no colour, unlike the reduction without paint, which
  // removes them.
  EXPECT_EQ(Paint(art), (Fields{{"F", ColorKind::None}, {"S", ColorKind::None}}));
  EXPECT_FALSE(ClearArtPaint(nullptr));
}

TEST_F(PaintServices, PaintBackgroundFromJsonReadsTheBackgroundColour) {
  struct Case {
    const char* what;
    json request;
    ColorKind fill;
  };
  // A background that gives no colour is not an error: the call still answers true and leaves fill
  // and stroke unpainted.
  const Case cases[] = {
      {"white RGB", {{"background", {{"colorSpace", "RGB"}, {"channel_1", 255}, {"channel_2", 255}, {"channel_3", 255}}}},
       ColorKind::Three},
      {"no background", json::object(), ColorKind::None},
      {"not a colour", {{"background", {{"swatchName", ""}}}}, ColorKind::None},
      {"a strict key of the wrong type", {{"background", {{"colorSpace", 5}}}}, ColorKind::None},
      {"not an object", json::array(), ColorKind::None},
  };
  for (const Case& c : cases) {
    // A new art for each case keeps one case's paint from passing for the next one's.
    AIArtHandle art = FilledAndStroked();
    ASSERT_TRUE(PaintBackgroundFromJson(art, c.request)) << c.what;
    EXPECT_EQ(Paint(art), (Fields{{"F", c.fill}, {"S", ColorKind::None}})) << c.what;
  }
  AIArtHandle white = FilledAndStroked();
  PaintBackgroundFromJson(white, cases[0].request);
  // 255 is the full RGB channel, so it reads back as 1.0.
  EXPECT_DOUBLE_EQ(StyleOf(white).paintFields[0].fill.color.values[1], 1.0);
}

TEST_F(PaintServices, ReduceWithoutPaintRemovesTheFirstTwoPaintFields) {
  AIArtHandle art = FilledAndStroked();
  ASSERT_TRUE(ReduceToBasicAppearance(art, false));
  EXPECT_TRUE(StyleOf(art).paintFields.empty());

  // This rectangle never gets a stroke, so it lacks the second of the two fields to remove and the
  // reduction fails.
  AIArtHandle fillOnly = doc->AddRect(doc->FirstLayer(), {0, 10, 10, 0});
  const hostapp::StyleRef before = doc->Model(fillOnly).style;
  EXPECT_FALSE(ReduceToBasicAppearance(fillOnly, false));
  EXPECT_EQ(doc->Model(fillOnly).style, before) << "a failed reduction keeps the style";
  EXPECT_EQ(kit.App().Parsers().parsers.LiveCount(), 0u) << "every parser disposed";
}

TEST_F(PaintServices, HostFailuresAnswerFalseAndKeepTheStyle) {
  AIArtHandle art = FilledAndStroked();
  const hostapp::StyleRef before = doc->Model(art).style;
  // One call fails at a time, from parsing to making the new style; clearing the fault afterwards
  // keeps it out of the next round.
  for (const char* function : {"ParseStyle", "SimplifyAppearance", "SetFill", "CreateNewStyle"}) {
    kit.App().FaultInjection().Fail(kAIArtStyleParserSuite, function);
    EXPECT_FALSE(PaintArtWithColor(Cmyk(0, 0, 0, 100), art, false)) << function;
    EXPECT_EQ(doc->Model(art).style, before) << function;
    kit.App().FaultInjection().Clear();
  }
  // SetStroke is the exception: its failure is tolerated, so the fill turns to CMYK while the
  // stroke keeps its red.
  kit.App().FaultInjection().Fail(kAIArtStyleParserSuite, "SetStroke");
  EXPECT_TRUE(PaintArtWithColor(Cmyk(0, 0, 0, 100), art, false)) << "a refused stroke keeps its paint";
  EXPECT_EQ(Paint(art), (Fields{{"F", ColorKind::Four}, {"S", ColorKind::Three}}));
  kit.App().FaultInjection().Clear();
  EXPECT_EQ(kit.App().Parsers().parsers.LiveCount(), 0u);
}

}  // namespace
}  // namespace paint_test
