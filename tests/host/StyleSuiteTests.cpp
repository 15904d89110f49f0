// Named styles, styles from path styles, the group query, the path style
// with visibility flags, stroke alignment and the live-effect registry.
#include "HostTest.h"

#include "model/ArtData.h"
#include "model/ArtStyle.h"
#include "suites/ArtStyleSuite.h"
#include "suites/LiveEffectSuite.h"
#include "suites/PaintStyleSuite.h"
#include "suites/PathStyleSuite.h"

namespace host_tests {
namespace {

// Calls the style, paint style, path style and live-effect suites as a plug-in would, then checks
// the document model behind them. A test changes the style of `box`, or asks the paint tables for
// a handle, and reads the outcome back through StyleOf or ResolveStyle, so both the returned error
// and the stored state are covered. Styles travel between the suites as handles, and much of the
// checking is about which style a handle still resolves to after a redefinition, a removal or the
// end of a message.
class StyleSuiteTest : public HostTest {
 protected:
  // The reference is to the style the art has at the time of the call. The tests call this again
  // after each change instead of holding on to the result.
  const hostapp::ArtStyle& StyleOf(AIArtHandle a) { return *doc.Model(a).style; }
  // A failed lookup is recorded as a test failure but does not stop the test; the caller then gets
  // whatever the suite left in `style`, which starts as null.
  AIArtStyleHandle Named(const std::string& name) {
    AIArtStyleHandle style = nullptr;
    EXPECT_EQ(styles->GetArtStyleByName(&style, String(name), false), kNoErr) << name;
    return style;
  }

  // Must stay above `box`: members are initialized in declaration order, and the initializer of
  // `box` already uses the builder.
  DocumentBuilder doc{app};
  AIArtHandle box = doc.AddRect(doc.FirstLayer(), {0, 10, 10, 0}, "box");
  const AIArtStyleSuite* styles = Acquire<AIArtStyleSuite>(kAIArtStyleSuite, kAIArtStyleSuiteVersion);
  const AIPathStyleSuite* pathStyles = Acquire<AIPathStyleSuite>(kAIPathStyleSuite, kAIPathStyleSuiteVersion);
  const AIPaintStyleSuite* paintStyles = Acquire<AIPaintStyleSuite>(kAIPaintStyleSuite, kAIPaintStyleSuiteVersion);
  const AILiveEffectSuite* effects = Acquire<AILiveEffectSuite>(kAILiveEffectSuite, kAILiveEffectSuiteVersion);
};

TEST_F(StyleSuiteTest, NamedStylesAreRegisteredRedefinedAndRemoved) {
  AIArtStyleHandle boxStyle = nullptr;
  ASSERT_EQ(styles->GetArtStyle(box, &boxStyle), kNoErr);
  AIArtStyleHandle named = nullptr;
  ASSERT_EQ(styles->AddNamedStyle(boxStyle, String("Ink"), true, &named), kNoErr);
  // The refused calls receive the same out parameter that RedefineNamedStyle uses below, so a
  // refusal that overwrote `named` would make the later steps fail.
  EXPECT_EQ(styles->AddNamedStyle(boxStyle, String("Ink"), true, &named), kBadParameterErr) << "a taken name";
  EXPECT_EQ(styles->AddNamedStyle(boxStyle, String(""), true, &named), kBadParameterErr);
  AIUnicodeStringRef name = String();
  ASSERT_EQ(styles->GetArtStyleName(boxStyle, name, nullptr), kNoErr);
  EXPECT_EQ(Text(name), "") << "the art the definition came from is not the named style";

  // Art with the named style follows a redefinition; the handle keeps naming it.
  ASSERT_EQ(styles->SetArtStyle(box, Named("Ink")), kNoErr);
  // Turning off the fill is enough, since a default path style has its stroke off. The painted
  // test further down shows the reverse: it sets only strokePaint and still gets a fill.
  AIPathStyle unpainted;
  unpainted.fillPaint = false;
  AIArtStyleHandle empty = nullptr;
  ASSERT_EQ(styles->CreateArtStyleFromPathStyle(&unpainted, nullptr, false, &empty), kNoErr);
  // `box` is not given the style again after this call, so its paint fields can only have emptied
  // because it follows the named definition.
  ASSERT_EQ(styles->RedefineNamedStyle(named, empty), kNoErr);
  EXPECT_TRUE(StyleOf(box).paintFields.empty()) << "an unpainted path style gives no paint fields";
  ASSERT_EQ(styles->GetArtStyleName(named, name, nullptr), kNoErr);
  EXPECT_EQ(Text(name), "Ink");

  ASSERT_EQ(styles->RemoveNamedStyle(named, false), kNoErr);
  // Starting at -1 keeps a call that writes nothing from passing as a count of 0.
  ai_int32 count = -1;
  styles->CountNamedArtStyles(&count);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(StyleOf(box).paintFields.empty()) << "the art keeps its appearance";
  // The handle value is still in hand after the removal, but it no longer stands for a registered
  // style, so a second removal finds nothing.
  EXPECT_EQ(styles->RemoveNamedStyle(named, false), kNotFoundErr);
}

// A style keeps its handle number, so handing out its handle twice gives
// one handle; a copy of it is another style with a handle of its own.
TEST_F(StyleSuiteTest, ACopiedStyleGetsAHandleOfItsOwn) {
  AIArtStyleHandle boxStyle = nullptr;
  ASSERT_EQ(styles->GetArtStyle(box, &boxStyle), kNoErr);
  AIArtStyleHandle again = nullptr;
  ASSERT_EQ(styles->GetArtStyle(box, &again), kNoErr);
  EXPECT_EQ(again, boxStyle);

  // Copying the object must not carry the handle number along; otherwise both styles would answer
  // to one handle.
  hostapp::ArtStyle copy = StyleOf(box);
  copy.paintFields.push_back(copy.paintFields[0]);
  const auto copied = std::make_shared<const hostapp::ArtStyle>(copy);
  AIArtStyleHandle copyHandle = app.Paint().HandleOfStyle(copied);
  EXPECT_NE(copyHandle, boxStyle);
  // These compare pointers, not contents: each handle must lead back to the very object it was
  // made for.
  EXPECT_EQ(app.Paint().ResolveStyle(copyHandle), copied);
  EXPECT_EQ(app.Paint().ResolveStyle(boxStyle), doc.Model(box).style);
}

// When a message returns, the styles made during it that only their handles
// keep go at once; older loose ones wait for a sweep.
TEST_F(StyleSuiteTest, StylesMadeDuringAMessageGoWhenItReturns) {
  hostapp::PaintHandles& paint = app.Paint();
  // Serves only as a source to copy from. Each make_shared below makes a separate object with
  // equal contents, so the handles differ by identity alone.
  const auto outside = std::make_shared<const hostapp::ArtStyle>();
  // The temporary pointer is gone after this statement, which leaves the handle table as the
  // style's only keeper. The same holds for `loose`, but that one is made after MessageStarted.
  AIArtStyleHandle before = paint.HandleOfStyle(std::make_shared<const hostapp::ArtStyle>(*outside));
  paint.MessageStarted();
  AIArtStyleHandle loose = paint.HandleOfStyle(std::make_shared<const hostapp::ArtStyle>(*outside));
  // The local pointer lives to the end of the test, so this style has an owner besides its handle
  // when the release runs.
  const auto held = std::make_shared<const hostapp::ArtStyle>(*outside);
  AIArtStyleHandle heldHandle = paint.HandleOfStyle(held);
  paint.ReleaseUnreferencedStyles();
  EXPECT_EQ(paint.ResolveStyle(loose), nullptr);
  EXPECT_EQ(paint.ResolveStyle(heldHandle), held) << "something else refers to it";
  EXPECT_NE(paint.ResolveStyle(before), nullptr) << "made before the message: left to a sweep";
}

TEST_F(StyleSuiteTest, StylesFromPaintedPathStylesAndTheGroupQuery) {
  AIPathStyle painted;
  painted.strokePaint = true;
  painted.strokeWidth = 3;
  // The color kind is set and the rest zeroed first; the gray component is then filled in and is
  // expected as values[0] of the model's color.
  painted.strokeColor = {kGrayColor, {}};
  painted.strokeColor.c.g.gray = 0.5;
  AIArtStyleHandle made = nullptr;
  ASSERT_EQ(styles->CreateArtStyleFromPathStyle(&painted, nullptr, false, &made), kNoErr);
  ASSERT_EQ(styles->SetArtStyle(box, made), kNoErr);
  // An assertion, because the next lines index both fields: the fill comes first, the stroke
  // second.
  ASSERT_EQ(StyleOf(box).paintFields.size(), 2u);
  EXPECT_TRUE(StyleOf(box).paintFields[0].IsFill());
  EXPECT_EQ(StyleOf(box).paintFields[1].stroke.width, 3);
  EXPECT_DOUBLE_EQ(StyleOf(box).paintFields[1].stroke.color.values[0], 0.5);

  AIArtHandle members = doc.AddGroup(doc.FirstLayer(), "members");
  AIArtHandle whole = doc.AddGroup(doc.FirstLayer(), "whole");
  // Set directly in the model. The query answers the opposite of this flag for a group, and false
  // for art that is not a group.
  doc.Model(whole).As<hostapp::GroupData>()->styledAsWhole = true;
  EXPECT_TRUE(styles->GroupStylesMembers(members));
  EXPECT_FALSE(styles->GroupStylesMembers(whole));
  EXPECT_FALSE(styles->GroupStylesMembers(box)) << "no group";
}

TEST_F(StyleSuiteTest, TurningTheStrokeOffAndOnKeepsItsOptionsAndAlignment) {
  doc.Stroke(box, 2);
  ASSERT_EQ(paintStyles->SetStrokeAlignment(box, kAIStrokeAlignmentInside), kNoErr);
  // Reduces the stroke's dictionary to one word: true reads as "inside", false as "outside", and a
  // missing dictionary or key as "none", the centered case. It looks the field up anew on each
  // call, so it sees the current style.
  const auto offsetInside = [&] {
    const auto& options = StyleOf(box).paintFields[1].infoParameters;
    if (!options) return std::string("none");
    auto it = options->entries.find("StrokeOffsetInside");
    if (it == options->entries.end()) return std::string("none");
    return std::string(std::get<bool>(it->second) ? "inside" : "outside");
  };
  EXPECT_EQ(offsetInside(), "inside");

  AIPathStyle style;
  AIBoolean fillVisible = false, strokeVisible = false;
  ASSERT_EQ(pathStyles->GetPathStyleEx(box, &style, &fillVisible, &strokeVisible), kNoErr);
  EXPECT_TRUE(fillVisible);
  EXPECT_TRUE(strokeVisible);
  style.strokePaint = false;
  // strokeVisible is still true here, so the cleared strokePaint alone must hide the field.
  ASSERT_EQ(pathStyles->SetPathStyleEx(box, &style, fillVisible, strokeVisible), kNoErr);
  ASSERT_EQ(StyleOf(box).paintFields.size(), 2u) << "an unpainted stroke is hidden, not removed";
  EXPECT_FALSE(StyleOf(box).paintFields[1].visible);
  style.strokePaint = true;
  ASSERT_EQ(pathStyles->SetPathStyleEx(box, &style, fillVisible, true), kNoErr);
  EXPECT_TRUE(StyleOf(box).paintFields[1].visible);
  EXPECT_EQ(StyleOf(box).paintFields[1].stroke.width, 2);
  EXPECT_EQ(offsetInside(), "inside") << "the stroke keeps its dictionary";

  ASSERT_EQ(paintStyles->SetStrokeAlignment(box, kAIStrokeAlignmentOutside), kNoErr);
  EXPECT_EQ(offsetInside(), "outside");
  ASSERT_EQ(paintStyles->SetStrokeAlignment(box, kAIStrokeAlignmentCenter), kNoErr);
  EXPECT_EQ(offsetInside(), "none") << "centred strokes carry no key";
  // Comes after the three valid alignments have been accepted, so the value itself is what gets
  // refused.
  EXPECT_EQ(paintStyles->SetStrokeAlignment(box, 3), kBadParameterErr);
  // This rectangle never gets a stroke, so there is no field to hold an alignment.
  AIArtHandle unstroked = doc.AddRect(doc.FirstLayer(), {0, 10, 10, 0});
  EXPECT_EQ(paintStyles->SetStrokeAlignment(unstroked, kAIStrokeAlignmentInside), kBadParameterErr);
}

TEST_F(StyleSuiteTest, LiveEffectsAreFoundByExactName) {
  AILiveEffectHandle shadow = nullptr;
  ASSERT_EQ(effects->GetLiveEffectByName("Adobe Drop Shadow", &shadow), kNoErr);
  const char* name = nullptr;
  ASSERT_EQ(effects->GetLiveEffectName(shadow, &name), kNoErr);
  EXPECT_STREQ(name, "Adobe Drop Shadow");
  AILiveEffectHandle none = nullptr;
  EXPECT_EQ(effects->GetLiveEffectByName("adobe drop shadow", &none), kNotFoundErr);
  EXPECT_EQ(effects->GetLiveEffectByName("Zavik Sparkle", &none), kNotFoundErr);
  // The same lookup failed just before, and the suite pointer is not acquired again: an installed
  // effect is found at once.
  app.Paint().liveEffects.Install("Zavik Sparkle");
  EXPECT_EQ(effects->GetLiveEffectByName("Zavik Sparkle", &none), kNoErr);

  AIDictionaryRef parameters = nullptr;
  ASSERT_EQ(effects->CreateLiveEffectParameters(&parameters), kNoErr);
  EXPECT_EQ(dictionaries->SetIntegerEntry(parameters, dictionaries->Key("blnd"), 1), kNoErr);
  // The caller owns the dictionary it had created and has to release it.
  EXPECT_EQ(dictionaries->Release(parameters), kNoErr);
}

}  // namespace
}  // namespace host_tests
