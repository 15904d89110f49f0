// The style parser: lists that stay consistent through inserts and
// removals, built styles that are snapshots, merging and the basic
// appearance the stand-in chooses.
#include "HostTest.h"

#include <cfloat>

#include "model/ArtStyle.h"
#include "model/StyleParser.h"
#include "suites/ArtStyleParserSuite.h"

namespace host_tests {
namespace {

using hostapp::ArtStyle;
using hostapp::PaintField;
using hostapp::PaintKind;

// Both paints get the same gray, so the kind alone decides which of the two a check reads back
// through Grays.
PaintField Field(PaintKind kind, double value) {
  PaintField field;
  field.kind = kind;
  field.fill.color = {hostapp::ColorKind::Gray, {value}};
  field.stroke.color = {hostapp::ColorKind::Gray, {value}};
  return field;
}

hostapp::LiveEffectEntry Effect(const std::string& name) { return {name, true, nullptr}; }

// Each test takes a model style through Handle and Parsed into a live parser, edits it through the
// suite, then takes it back with Built and compares plain model values. The parser from Parsed
// belongs to the test, which has to dispose of it.
class StyleParserTest : public HostTest {
 protected:
  // The handle gets its own copy of the style, so changing the caller's local afterwards does not
  // reach the parser.
  AIArtStyleHandle Handle(const ArtStyle& style) {
    return app.Paint().HandleOfStyle(std::make_shared<const ArtStyle>(style));
  }
  // Fill 0.1, stroke 0.2, fill 0.3, stroke 0.4; a pre and a post effect.
  ArtStyle FourFields() {
    ArtStyle style;
    style.paintFields = {Field(PaintKind::Fill, 0.1), Field(PaintKind::Stroke, 0.2), Field(PaintKind::Fill, 0.3),
                         Field(PaintKind::Stroke, 0.4)};
    style.paintFields[2].effects.push_back(Effect("Adobe Roughen"));
    // An empty dictionary rather than null, so the basic appearance test can tell that the
    // transparency was dropped.
    style.paintFields[0].transparency = std::make_shared<const hostapp::Dictionary>();
    style.preEffects.push_back(Effect("Adobe Twirl"));
    style.postEffects.push_back(Effect("Adobe Drop Shadow"));
    // Position 2 and a present blend field differ from the 0 and the missing blend that a
    // simplified style ends with, so a lost value shows up.
    style.contentsPosition = 2;
    style.blend = hostapp::BlendField{false, nullptr};
    return style;
  }
  // EXPECT rather than ASSERT, because a gtest ASSERT can only be used in a function that returns
  // void. After a failure the helper carries on and returns whatever handle it has.
  AIStyleParser Parsed(const ArtStyle& style) {
    AIStyleParser parser = nullptr;
    EXPECT_EQ(parsers->NewParser(&parser), kNoErr);
    EXPECT_EQ(parsers->ParseStyle(parser, Handle(style)), kNoErr);
    return parser;
  }
  ArtStyle Built(AIStyleParser parser) {
    AIArtStyleHandle style = nullptr;
    EXPECT_EQ(parsers->CreateNewStyle(parser, &style), kNoErr);
    return *app.Paint().ResolveStyle(style);
  }
  // Packs kind, gray and order into one list: fills are positive and strokes negative, so
  // FourFields reads 0.1, -0.2, 0.3, -0.4. A gray of 0 would hide its kind, so the fields here use
  // other values.
  std::vector<double> Grays(const ArtStyle& style) {
    std::vector<double> values;
    for (const PaintField& f : style.paintFields) values.push_back(f.IsFill() ? f.fill.color.values[0] : -f.stroke.color.values[0]);
    return values;
  }

  DocumentBuilder doc{app};
  const AIArtStyleParserSuite* parsers =
      Acquire<AIArtStyleParserSuite>(kAIArtStyleParserSuite, kAIArtStyleParserSuiteVersion);
};

TEST_F(StyleParserTest, InsertsAndRemovalsKeepCountsAndPositions) {
  AIStyleParser parser = Parsed(FourFields());
  ASSERT_TRUE(parsers->IsStyleParseable(parser));
  EXPECT_EQ(parsers->CountPaintFields(parser), 4);
  AIParserPaintField second = nullptr;
  ASSERT_EQ(parsers->GetNthPaintField(parser, 1, &second), kNoErr);
  EXPECT_TRUE(parsers->IsStroke(second));
  EXPECT_EQ(parsers->InsertNthPaintField(parser, 0, second), kBadParameterErr) << "already in the list";

  // False only takes the entry out of the list. The handle stays usable, which the inserts below
  // rely on.
  ASSERT_EQ(parsers->RemovePaintField(parser, second, false), kNoErr);
  EXPECT_EQ(parsers->CountPaintFields(parser), 3);
  EXPECT_EQ(parsers->RemovePaintField(parser, second, false), kNotFoundErr);
  // Three fields are left, so 4 is beyond even the position after the last one. The next check
  // also shows that the refused calls changed nothing.
  EXPECT_EQ(parsers->InsertNthPaintField(parser, 4, second), kNotFoundErr) << "past the end";
  EXPECT_EQ(Grays(Built(parser)), (std::vector<double>{0.1, 0.3, -0.4}));

  ASSERT_EQ(parsers->InsertNthPaintField(parser, 0, second), kNoErr);
  EXPECT_EQ(Grays(Built(parser)), (std::vector<double>{-0.2, 0.1, 0.3, -0.4}));
  ASSERT_EQ(parsers->RemovePaintField(parser, second, false), kNoErr);
  // An insert at -1 appends, so stroke 0.2 lands behind stroke 0.4. Reading at -1 has no such
  // meaning and fails below.
  ASSERT_EQ(parsers->InsertNthPaintField(parser, -1, second), kNoErr);
  EXPECT_EQ(Grays(Built(parser)), (std::vector<double>{0.1, 0.3, -0.4, -0.2}));
  AIParserPaintField out = nullptr;
  EXPECT_EQ(parsers->GetNthPaintField(parser, 4, &out), kNotFoundErr);
  EXPECT_EQ(parsers->GetNthPaintField(parser, -1, &out), kNotFoundErr);

  // Effects of a paint field and the pre effects move the same way.
  AIParserPaintField third = nullptr;
  // The list is now 0.1, 0.3, -0.4, -0.2, so index 1 is the former third field, the one that
  // carries Roughen.
  ASSERT_EQ(parsers->GetNthPaintField(parser, 1, &third), kNoErr);
  ASSERT_EQ(parsers->CountEffectsOfPaintField(third), 1);
  AIParserLiveEffect roughen = nullptr, twirl = nullptr;
  ASSERT_EQ(parsers->GetNthEffectOfPaintField(third, 0, &roughen), kNoErr);
  ASSERT_EQ(parsers->GetNthPreEffect(parser, 0, &twirl), kNoErr);
  // Taken out without being deleted, the effect can move to a different kind of list: from a paint
  // field to the front of the pre effects, ahead of Twirl.
  ASSERT_EQ(parsers->RemoveEffectOfPaintField(parser, third, roughen, false), kNoErr);
  ASSERT_EQ(parsers->InsertNthPreEffect(parser, 0, roughen), kNoErr);
  const ArtStyle moved = Built(parser);
  ASSERT_EQ(moved.preEffects.size(), 2u);
  EXPECT_EQ(moved.preEffects[0].name, "Adobe Roughen");
  EXPECT_TRUE(moved.paintFields[1].effects.empty());

  AIParserPaintField last = nullptr;
  // Index 3 holds the stroke that was appended above. True deletes the entry as well as removing
  // it, unlike the earlier removals.
  ASSERT_EQ(parsers->GetNthPaintField(parser, 3, &last), kNoErr);
  ASSERT_EQ(parsers->RemovePaintField(parser, last, true), kNoErr);
  EXPECT_FALSE(parsers->IsStroke(last)) << "a deleted entry goes stale";
  EXPECT_EQ(parsers->DisposeParser(parser), kNoErr);
  // Calls that return a count or a flag have no error code to give, so a stale handle reads as 0
  // or false. DisposeParser does return an error and reports it.
  EXPECT_EQ(parsers->CountPaintFields(parser), 0);
  EXPECT_FALSE(parsers->IsFill(third)) << "entries go stale with their parser";
  EXPECT_EQ(parsers->DisposeParser(parser), kStaleHandleErr);
}

TEST_F(StyleParserTest, ABuiltStyleIsASnapshotThatParsesBackToItself) {
  const ArtStyle original = FourFields();
  AIStyleParser parser = Parsed(original);
  // Built before the edit below. In the other order the snapshot check would prove nothing.
  const ArtStyle built = Built(parser);
  AIParserPaintField first = nullptr;
  ASSERT_EQ(parsers->GetNthPaintField(parser, 0, &first), kNoErr);
  AIFillStyle fill;
  fill.color.kind = kGrayColor;
  fill.color.c.g.gray = 0.9;
  fill.overprint = true;
  ASSERT_EQ(parsers->SetFill(first, &fill, nullptr), kNoErr);
  // The default record is enough, since the call is refused for the kind of the field.
  const AIStrokeStyle stroke;
  EXPECT_EQ(parsers->SetStroke(first, &stroke, nullptr), kBadParameterErr) << "a fill is no stroke";
  EXPECT_DOUBLE_EQ(built.paintFields[0].fill.color.values[0], 0.1) << "later edits leave the built style";

  // Parses the built style and not the edited parser, so the first gray is expected to be 0.1
  // again and not 0.9.
  AIStyleParser again = Parsed(built);
  const ArtStyle back = Built(again);
  EXPECT_EQ(Grays(back), Grays(original));
  EXPECT_EQ(back.contentsPosition, 2);
  EXPECT_EQ(back.preEffects[0].name, "Adobe Twirl");
  EXPECT_EQ(back.postEffects[0].name, "Adobe Drop Shadow");
  EXPECT_EQ(back.paintFields[2].effects[0].name, "Adobe Roughen");
  ASSERT_TRUE(back.blend.has_value());
  EXPECT_FALSE(back.blend->opacityEnabled);
  EXPECT_EQ(parsers->DisposeParser(parser), kNoErr);
  EXPECT_EQ(parsers->DisposeParser(again), kNoErr);
  // Counts every parser still alive in the app, so both have to be disposed of first.
  EXPECT_EQ(app.Parsers().parsers.LiveCount(), 0u);
}

TEST_F(StyleParserTest, SetsStrokeOptionsAndKeepsUngivenPaintData) {
  AIStyleParser parser = Parsed(FourFields());
  AIParserPaintField stroke = nullptr;
  ASSERT_EQ(parsers->GetNthPaintField(parser, 1, &stroke), kNoErr);
  AIStrokeStyle options;
  options.color.kind = kGrayColor;
  options.width = 3;
  options.dash.length = 2;
  options.dash.array[0] = 6, options.dash.array[1] = 3;
  options.cap = kAIRoundCap;
  AIArtStylePaintData data;
  // DBL_MAX marks a value as not given. Only index 2 is set, so the built field takes 0.5 there
  // and keeps its earlier 0 at index 0.
  for (AIReal& v : data.values) v = DBL_MAX;
  data.values[2] = 0.5;
  ASSERT_EQ(parsers->SetStroke(stroke, &options, &data), kNoErr);
  const ArtStyle built = Built(parser);
  const PaintField& out = built.paintFields[1];
  EXPECT_EQ(out.stroke.width, 3);
  EXPECT_EQ(out.stroke.dash, (std::vector<double>{6, 3}));
  EXPECT_EQ(out.stroke.cap, hostapp::LineCap::Round);
  EXPECT_EQ(out.paintData[2], 0.5);
  EXPECT_EQ(out.paintData[0], 0) << "the largest double keeps the value";
  // Everything else in the two records was accepted a moment ago, so only the dash length can
  // cause the refusal.
  options.dash.length = 7;
  EXPECT_EQ(parsers->SetStroke(stroke, &options, &data), kBadParameterErr);
  parsers->DisposeParser(parser);
}

TEST_F(StyleParserTest, MergingAppendsTheSecondStylesLists) {
  ArtStyle second;
  second.paintFields = {Field(PaintKind::Stroke, 0.7)};
  second.preEffects.push_back(Effect("Adobe Zigzag"));
  second.postEffects.push_back(Effect("Adobe Inner Glow"));
  // Differs from the 2 in FourFields, so the merged value shows which style wins. This style also
  // has no blend field, so the merged one can only come from the first.
  second.contentsPosition = 1;
  AIStyleParser parser = Parsed(FourFields());
  ASSERT_EQ(parsers->MergeStyleIntoParser(parser, Handle(second)), kNoErr);
  const ArtStyle merged = Built(parser);
  EXPECT_EQ(Grays(merged), (std::vector<double>{0.1, -0.2, 0.3, -0.4, -0.7}));
  EXPECT_EQ(merged.preEffects.back().name, "Adobe Zigzag");
  EXPECT_EQ(merged.postEffects.back().name, "Adobe Inner Glow");
  EXPECT_EQ(merged.contentsPosition, 2) << "the first style's contents position";
  EXPECT_FALSE(merged.blend->opacityEnabled) << "and its blend field";
  parsers->DisposeParser(parser);
}

TEST_F(StyleParserTest, BasicAppearanceIsTheFirstFillAndFirstStroke) {
  ArtStyle style = FourFields();
  // The list becomes -0.2, 0.1, 0.3, -0.4. The result 0.1, -0.2 shows that the fill comes first
  // whatever the order in the source, and that the later fill and stroke are dropped.
  std::swap(style.paintFields[0], style.paintFields[1]);  // stroke first
  AIStyleParser parser = Parsed(style);
  ASSERT_EQ(parsers->SimplifyAppearance(parser), kNoErr);
  const ArtStyle basic = Built(parser);
  EXPECT_EQ(Grays(basic), (std::vector<double>{0.1, -0.2}));
  EXPECT_TRUE(basic.preEffects.empty());
  EXPECT_TRUE(basic.postEffects.empty());
  EXPECT_EQ(basic.paintFields[0].transparency, nullptr);
  EXPECT_EQ(basic.contentsPosition, 0);
  EXPECT_FALSE(basic.blend.has_value());

  // Without a fill none is made up: only the first stroke, 0.5, remains.
  ArtStyle strokeOnly;
  strokeOnly.paintFields = {Field(PaintKind::Stroke, 0.5), Field(PaintKind::Stroke, 0.6)};
  AIStyleParser other = Parsed(strokeOnly);
  ASSERT_EQ(parsers->SimplifyAppearance(other), kNoErr);
  EXPECT_EQ(Grays(Built(other)), (std::vector<double>{-0.5}));
  parsers->DisposeParser(parser);
  parsers->DisposeParser(other);
}

}  // namespace
}  // namespace host_tests
