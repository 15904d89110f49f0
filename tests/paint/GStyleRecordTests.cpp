// Graphic-style records and their JSON form: presence tests, merging,
// reading and writing on tables of cases, the skip mark, and transparency
// to and from a host dictionary.
#include "PaintKit.h"
#include "paint/GStyle.h"
#include "text/TextFeatures.h"

namespace paint_test {
namespace {

using json = nlohmann::json;

// Runs one paint field text through PField::FromJson. The local ok starts false, so the caller
// gets true only when the reader sets it. Malformed text makes json::parse throw, so a typing slip
// in a case shows up as an exception and not as a failed read.
PField ReadField(const char* text, bool* okOut = nullptr) {
  bool ok = false;
  PField field = PField::FromJson(json::parse(text), ok);
  if (okOut != nullptr) *okOut = ok;
  return field;
}

// Works like ReadField for a whole style. Callers may pass the same variable for several reads,
// since it is overwritten after each one and its old value never reaches the reader.
GStyle ReadStyle(const char* text, bool* okOut = nullptr) {
  bool ok = false;
  GStyle style = GStyle::FromJson(json::parse(text), ok);
  if (okOut != nullptr) *okOut = ok;
  return style;
}

// The first half walks a single field through a chain of states, so each expectation depends on
// every change made above it, and a new step in the middle alters what the later ones prove.
TEST(GStyleRecords, PresenceTests) {
  PField field;
  EXPECT_TRUE(field.HasAnyField());  // the kind counts as given
  EXPECT_FALSE(field.IsComplete());  // no colour
  field.colorGiven = true;
  field.color.colorSpace = "RGB";
  EXPECT_TRUE(field.IsComplete());
  field.strokeGiven = true;
  EXPECT_FALSE(field.IsComplete());  // stroke part with nothing in it
  field.pFieldStroke.widthGiven = true;
  EXPECT_TRUE(field.IsComplete());
  field.pfEffectsGiven = true;
  EXPECT_FALSE(field.IsComplete());  // effects given, none there
  // 300 is above the RGB limit of 255. The effects flag is cleared on the next line so that the
  // colour is the only reason left for the field to be incomplete.
  field.color.channel_1 = 300;
  field.pfEffectsGiven = false;
  EXPECT_FALSE(field.IsComplete());  // invalid colour

  PFieldStroke stroke;
  EXPECT_FALSE(stroke.HasAnyField());
  // A brush name counts by being non-empty; no flag is set for it here.
  stroke.brushName = "Charcoal";
  EXPECT_TRUE(stroke.HasAnyField());
  PFieldStroke arrows;
  // The arrow name itself stays empty, so the flag alone has to count. That matters because an
  // empty arrow name is a real value meaning no arrow.
  arrows.endArrowGiven = true;
  EXPECT_TRUE(arrows.HasAnyField());
}

// The call reads from source to target: source.MergeInto(target) lays the given parts of source
// over target. The target mixes flagged values with a bare strokeAlign, and all of them must
// survive because source gives none of them.
TEST(GStyleRecords, MergeCopiesOnlyWhatTheSourceGives) {
  PFieldStroke target;
  target.width = 4, target.widthGiven = true;
  target.lineCap = "round", target.lineCapGiven = true;
  target.strokeAlign = "Inside";
  target.beginArrow = "Arrow 1", target.beginArrowGiven = true;
  PFieldStroke source;
  source.lineJoin = "bevel", source.lineJoinGiven = true;
  // An empty name with its flag set must be copied as a value. A merge that tested for non-empty
  // text in place of the flag would fail the endArrowGiven check below.
  source.endArrow = "", source.endArrowGiven = true;
  source.width = 9;  // not given: stays out
  source.MergeInto(target);
  EXPECT_EQ(target.width, 4);
  EXPECT_EQ(target.lineCap, "round");
  EXPECT_EQ(target.strokeAlign, "Inside");
  EXPECT_EQ(target.beginArrow, "Arrow 1");
  EXPECT_TRUE(target.lineJoinGiven);
  EXPECT_EQ(target.lineJoin, "bevel");
  EXPECT_TRUE(target.endArrowGiven);
  EXPECT_EQ(target.endArrow, "");
}

// An empty object is a valid request and not an error. Comparing the whole written object also
// proves that no kind, colour, index or opacity slips into the output; only the visible and mode
// defaults appear.
TEST(GStyleJson, EmptyPaintFieldIsAnAddEditRequest) {
  bool ok = false;
  const PField field = ReadField("{}", &ok);
  EXPECT_TRUE(ok);
  EXPECT_FALSE(field.isFillGiven);
  EXPECT_FALSE(field.colorGiven);
  EXPECT_EQ(field.mode, "addEdit");
  EXPECT_EQ(field.ToJson(), json::parse(R"({"visible":true,"mode":"addEdit"})"));
}

// JSON counts from one and the record from zero, so 1 is stored as 0 and written as 1 again. Zero
// is stored as -1 and survives the round trip, while lower numbers are clamped to the first
// position: -3 is stored as 0 and written as 1. Fractions are cut, so 2.9 becomes 2 and is stored
// as 1.
TEST(GStyleJson, PaintFieldIndicesAreOneBasedAndClamped) {
  const struct {
    const char* text;
    int index;
    json written;
  } cases[] = {
      {R"({"pfIndex":1})", 0, 1},  {R"({"pfIndex":0})", -1, 0},          {R"({"pfIndex":-3})", 0, 1},
      {R"({"pfIndex":2.9})", 1, 2}, {R"({"pfIndex":-2147483648})", 0, 1},
  };
  for (const auto& c : cases) {
    bool ok = false;
    const PField field = ReadField(c.text, &ok);
    ASSERT_TRUE(ok) << c.text;
    EXPECT_EQ(field.pfIndex, c.index) << c.text;
    EXPECT_EQ(field.ToJson()["pfIndex"], c.written) << c.text;
  }
  bool ok = true;
  Effect effect = Effect::FromJson(json::parse(R"({"effectIndex":0})"), ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(effect.effectIndex, -1);
  EXPECT_EQ(effect.ToJson()["effectIndex"], 0);
  // Effect indices are shifted but not clamped to the first position as paint field indices are:
  // -4 is stored as -5, where a paint field would store 0.
  effect = Effect::FromJson(json::parse(R"({"effectIndex":-4})"), ok);
  EXPECT_EQ(effect.effectIndex, -5);
  // Taking one from the lowest 32-bit integer would overflow, so the stored value has to stay at
  // INT32_MIN.
  effect = Effect::FromJson(json::parse(R"({"effectIndex":-2147483648})"), ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(effect.effectIndex, INT32_MIN);
  effect = Effect::FromJson(json::parse(R"({"effectIndex":1e12})"), ok);
  EXPECT_FALSE(ok);  // outside the integers
}

// An explicit isFill decides the kind. Without it a fillIndex points to a fill, and a strokeIndex
// or a pFieldStroke object, even an empty one, points to a stroke. When fillIndex and pFieldStroke
// contradict each other the kind stays ungiven, as it does when only a colour is there.
TEST(GStyleJson, PaintFieldKindIsInferred) {
  const struct {
    const char* text;
    bool given;
    bool isFill;
  } cases[] = {
      {R"({"fillIndex":1})", true, true},
      {R"({"fillIndex":1,"pFieldStroke":{"width":2}})", false, true},
      {R"({"strokeIndex":2})", true, false},
      {R"({"pFieldStroke":{}})", true, false},
      {R"({"isFill":true,"pFieldStroke":{"width":2}})", true, true},
      {R"({"color":{"colorSpace":"RGB"}})", false, true},
  };
  for (const auto& c : cases) {
    const PField field = ReadField(c.text);
    EXPECT_EQ(field.isFillGiven, c.given) << c.text;
    // The kind is compared only when it was given; the isFill value in the other rows is just a
    // placeholder for the table.
    if (c.given) EXPECT_EQ(field.isFill, c.isFill) << c.text;
  }
}

// Most wrong types make the read fail, but two parts are treated more gently. A colour without a
// colorSpace is dropped while ok stays true, yet a colorSpace of the wrong type still fails. A
// pfEffects value that is no list, is empty, or holds one unreadable effect is dropped whole, so
// the good effect "A" in the last row is lost with its neighbour.
TEST(GStyleJson, PaintFieldTypeErrorsFailButColourAndEffectsOnlyGoMissing) {
  const struct {
    const char* text;
    bool ok;
    bool colorGiven;
    bool effectsGiven;
  } cases[] = {
      {R"({"isFill":1})", false, false, false},
      {R"({"mode":3})", false, false, false},
      {R"({"overprint":"yes"})", false, false, false},
      {R"({"strokeIndex":"2"})", false, false, false},
      {R"({"pFieldStroke":{"dashVector":[1,"2"]}})", false, false, false},
      {R"({"color":{"channel_1":5}})", true, false, false},
      {R"({"color":{"colorSpace":"RGB","channel_1":5}})", true, true, false},
      {R"({"color":{"colorSpace":7}})", false, false, false},
      {R"({"pfEffects":5})", true, false, false},
      {R"({"pfEffects":[]})", true, false, false},
      {R"({"pfEffects":[{"name":"Adobe Blur"}]})", true, false, true},
      {R"({"pfEffects":[{"name":"A"},{"parameters":{"R blur":5}}]})", true, false, false},
  };
  for (const auto& c : cases) {
    bool ok = false;
    const PField field = ReadField(c.text, &ok);
    EXPECT_EQ(ok, c.ok) << c.text;
    EXPECT_EQ(field.colorGiven, c.colorGiven) << c.text;
    EXPECT_EQ(field.pfEffectsGiven, c.effectsGiven) << c.text;
  }
  // The transparency is still read after a type error.
  const PField late = ReadField(R"({"isFill":"no","opacity":40,"strokeIndex":1})");
  // The opacity follows a wrongly typed isFill in the text and is read all the same, so a failed
  // field can still carry usable blending values.
  EXPECT_EQ(late.blending.opacity, 40);
  EXPECT_FALSE(late.isFillGiven);  // the index after the error is never read
}

// The input holds two things that do not come back unchanged: the brush name, which is not read
// from JSON, and the arrow "None", which is stored as an empty name with its flag set.
TEST(GStyleJson, StrokeObjectRoundTripsAndArrowNoneIsEmpty) {
  const json in = json::parse(R"({"width":2.5,"dashVector":[4,2],"lineCap":"square","lineJoin":"round",
      "strokeAlign":"Inside","brushName":"ignored","adjustCorners":true,"flipAcross":false,"flipAlong":true,
      "beginArrow":"None","endArrow":"Arrow 2","arrowBeginScale":0.5,"arrowEndScale":2,
      "arrowAlignment":"tipAtEnd","dashAlignment":true})");
  const PFieldStroke stroke = PFieldStroke::FromJson(in);
  EXPECT_TRUE(stroke.beginArrowGiven);
  EXPECT_EQ(stroke.beginArrow, "");
  EXPECT_EQ(stroke.lineCap, "square");  // stored as given
  EXPECT_TRUE(stroke.brushName.empty());
  // Expected output starts as a copy of the input and receives just the two known differences, so
  // a key that is lost or added by mistake breaks the comparison. The JSON library compares
  // numbers by value, so 2 and 2.0 count as equal.
  json expected = in;
  expected.erase("brushName");
  expected["beginArrow"] = "";
  EXPECT_EQ(stroke.ToJson(), expected);

  // The stroke part of a fill can be read but is not written; the same part on a stroke field is.
  PField fill = ReadField(R"({"isFill":true,"pFieldStroke":{"width":3}})");
  EXPECT_FALSE(fill.ToJson().contains("pFieldStroke"));
  PField strokeField = ReadField(R"({"isFill":false,"pFieldStroke":{"width":3}})");
  EXPECT_EQ(strokeField.ToJson()["pFieldStroke"], json::parse(R"({"width":3.0})"));
}

// Colour keys are made of a prefix, a space and a name, and are filed by the name: "FillColor
// sclr" lands in fillColors under "sclr". Keys with nothing after the prefix and keys with another
// prefix are passed over. An invalid colour, such as the channel of 300, is left out without
// failing the effect, whereas the "remove" colour space is kept as a request.
TEST(GStyleJson, EffectObjectsAndTheirColours) {
  bool ok = false;
  const Effect effect = Effect::FromJson(json::parse(R"({"name":"Adobe Drop Shadow","visible":false,
      "parameters":{"R blur":"5","I blnd":"1"},"mode":"edit",
      "FillColor sclr":{"colorSpace":"RGB","channel_1":10},
      "FillColor bad":{"colorSpace":"RGB","channel_1":300},
      "StrokeColor gone":{"colorSpace":"remove"},
      "FillColor":{"colorSpace":"RGB"},"FillColor ":{"colorSpace":"RGB"},"Other x":{"colorSpace":"RGB"}})"),
                                         ok);
  ASSERT_TRUE(ok);
  EXPECT_FALSE(effect.visible);
  EXPECT_TRUE(effect.visibleGiven);
  EXPECT_EQ(effect.parameters.size(), 2u);
  ASSERT_EQ(effect.fillColors.size(), 1u);
  EXPECT_EQ(effect.fillColors.at("sclr").channel_1, 10);
  ASSERT_EQ(effect.strokeColors.size(), 1u);
  EXPECT_EQ(effect.strokeColors.at("gone").colorSpace, "remove");
  const json out = effect.ToJson();
  EXPECT_EQ(out["name"], "Adobe Drop Shadow");
  EXPECT_EQ(out["parameters"]["R blur"], "5");
  EXPECT_TRUE(out.contains("FillColor sclr"));
  EXPECT_TRUE(out.contains("StrokeColor gone"));
  // No index was given, so none may be written; a default would look like a request for a certain
  // position.
  EXPECT_FALSE(out.contains("effectIndex"));

  // Parameter values have to be strings, even for numbers: "5" is accepted above and 5 is refused.
  Effect::FromJson(json::parse(R"({"parameters":{"R blur":5}})"), ok);
  EXPECT_FALSE(ok);
  Effect::FromJson(json::parse(R"({"name":5})"), ok);
  EXPECT_FALSE(ok);
  // An unset effect writes an empty object, unlike an empty paint field, which still writes
  // visible and mode. visibleGiven is what keeps the default out.
  const Effect unset = Effect::FromJson(json::parse("{}"), ok);
  EXPECT_FALSE(unset.visibleGiven);
  EXPECT_EQ(unset.ToJson(), json::object());
}

// Entries of the combined list are appended after those already listed in preEffects and
// postEffects, keeping their order. The match on the name is exact: "Adobe Roughen" goes to the
// pre effects, while "adobe roughen" and the nameless entry end up among the post effects.
TEST(GStyleJson, CombinedEffectsAreFiledByName) {
  bool ok = false;
  const GStyle style = ReadStyle(R"({"preEffects":[{"name":"Adobe Twirl"}],"postEffects":[{"name":"P"}],
      "effects":[{"name":"Adobe Roughen"},{"name":"Adobe Drop Shadow"},{"name":"adobe roughen"},{}]})",
                                 &ok);
  ASSERT_TRUE(ok);
  ASSERT_EQ(style.preEffects.size(), 2u);
  EXPECT_EQ(style.preEffects[1].name, "Adobe Roughen");
  // Only combined entries filed as post effects carry the combinedIndex mark here; this one came
  // from the combined list too and does not.
  EXPECT_FALSE(style.preEffects[1].combinedIndex);
  // One listed post effect plus three from the combined list make four.
  ASSERT_EQ(style.postEffects.size(), 4u);
  EXPECT_FALSE(style.postEffects[0].combinedIndex);
  EXPECT_EQ(style.postEffects[1].name, "Adobe Drop Shadow");
  EXPECT_TRUE(style.postEffects[1].combinedIndex);
  EXPECT_EQ(style.postEffects[2].name, "adobe roughen");
  EXPECT_TRUE(style.postEffects[3].combinedIndex);
  EXPECT_FALSE(style.ToJson().contains("effects"));
}

// A skip mark counts only as the boolean true; the string "true" leaves the entry in. Marks are
// honoured on style effects, on paint fields and on the effects inside a paint field.
TEST(GStyleJson, SkipMarks) {
  bool ok = false;
  GStyle style = ReadStyle(R"({"preEffects":[{"name":"Adobe Twirl","skip":true},{"name":"Kept","skip":"true"}],
      "paintFields":[{"skip":true},{"isFill":true,"pfEffects":[{"name":"Gone","skip":true},{"name":"Here"}]}]})",
                           &ok);
  ASSERT_TRUE(ok);
  ASSERT_EQ(style.preEffects.size(), 1u);
  EXPECT_EQ(style.preEffects[0].name, "Kept");
  ASSERT_EQ(style.paintFields.size(), 1u);
  // paintFieldsJson must lose the skipped entry as well, so that it keeps the same length as
  // paintFields.
  ASSERT_EQ(style.paintFieldsJson.size(), 1u);
  ASSERT_EQ(style.paintFields[0].pfEffects.size(), 1u);
  EXPECT_EQ(style.paintFields[0].pfEffects[0].name, "Here");

  // A list that can't be stripped leaves every skip mark in.
  style = ReadStyle(R"({"preEffects":[{"name":"T","skip":true}],"paintFields":[{"pfEffects":5}]})", &ok);
  // The wrong pfEffects value does not fail the read, so the effect that stays in the list is the
  // visible sign that nothing was stripped.
  ASSERT_TRUE(ok);
  EXPECT_EQ(style.preEffects.size(), 1u);
  EXPECT_FALSE(style.paintFields[0].pfEffectsGiven);
}

// Null reads as an empty style, but other values that are not objects fail. A failure in a nested
// field or effect fails the whole style, and built has to agree with ok in every row.
TEST(GStyleJson, StyleReadingAndFailures) {
  const struct {
    const char* text;
    bool ok;
  } cases[] = {
      {"null", true},
      {"{}", true},
      {"[]", false},
      {"5", false},
      {R"({"contentsPosition":"2"})", false},
      {R"({"paintFields":{}})", false},
      {R"({"paintFields":[{"isFill":1},{"isFill":true}]})", false},
      {R"({"preEffects":5})", false},
      {R"({"postEffects":[{"parameters":{"R blur":5}}]})", false},
      {R"({"effects":[{"mode":1}]})", false},
  };
  for (const auto& c : cases) {
    // Starting from the opposite of the expected result makes the check fail if the helper ever
    // stops reporting back.
    bool ok = !c.ok;
    const GStyle style = ReadStyle(c.text, &ok);
    EXPECT_EQ(ok, c.ok) << c.text;
    EXPECT_EQ(style.built, c.ok) << c.text;
  }
  bool ok = false;
  const GStyle partial = ReadStyle(R"({"paintFields":[{"isFill":1},{"isFill":true}]})", &ok);
  EXPECT_EQ(partial.paintFields.size(), 1u);  // stops at the failed field, which is kept

  // The fault text is optional and must name the offending key; the rest of its wording is left
  // open.
  std::string fault;
  GStyle::FromJson(json::parse(R"({"contentsPosition":"2"})"), ok, &fault);
  EXPECT_NE(fault.find("contentsPosition"), std::string::npos) << fault;
}

// A default style writes nothing at all. A style opacity of 100 is dropped on writing, while the
// 50 on the paint field is kept. The colour is written in full, with its missing channels as 0 and
// both flags as false.
TEST(GStyleJson, StyleWritesOnlyWhatIsGiven) {
  GStyle style;
  EXPECT_EQ(style.ToJson(), json::object());
  bool ok = false;
  style = ReadStyle(R"({"contentsPosition":2,"opacity":100,"blendingMode":"Multiply","knockout":"On",
      "isolateBlending":false,"paintFields":[{"isFill":false,"color":{"colorSpace":"CMYK","channel_4":100},
      "pFieldStroke":{"width":1},"opacity":50,"overprint":true}]})",
                    &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(style.ToJson(), json::parse(R"({"contentsPosition":2,"blendingMode":"Multiply","knockout":"On",
      "isolateBlending":false,"paintFields":[{"visible":true,"isFill":false,"mode":"addEdit",
      "color":{"colorSpace":"CMYK","channel_1":0,"channel_2":0,"channel_3":0,"channel_4":100,"global":false,"spot":false},
      "pFieldStroke":{"width":1.0},"opacity":50,"overprint":true}]})"));
}

// Uses the dictionary of a plain rectangle as the host side of the transparency and reads entries
// back directly, so that writing is checked without relying on FromDictionary.
class BlendingDictionary : public PaintKit {
 protected:
  void SetUp() override {
    // The base set-up has to run first, because the document used on the next line comes from it.
    PaintKit::SetUp();
    AIArtHandle art = doc->AddRect(doc->FirstLayer(), {0, 10, 10, 0});
    ASSERT_EQ(sAIArt->GetDictionary(art, &dictionary), kNoErr);
  }
  // Gives back the reference obtained in SetUp.
  void TearDown() override { sAIDictionary->Release(dictionary); }
  AIDictKey Key(const char* text) { return sAIDictionary->Key(text); }
  bool Known(const char* text) { return sAIDictionary->IsKnown(dictionary, Key(text)) != 0; }
  double Real(const char* text) {
    // The result code is not checked. A value left at -1 matches no expected opacity, so an unread
    // entry fails the comparison.
    AIReal value = -1;
    sAIDictionary->GetRealEntry(dictionary, Key(text), &value);
    return value;
  }
  int Integer(const char* text) {
    ai_int32 value = -1;
    sAIDictionary->GetIntegerEntry(dictionary, Key(text), &value);
    return value;
  }

  AIDictionaryRef dictionary = nullptr;
};

TEST_F(BlendingDictionary, WritesWhatIsGiven) {
  // Nothing given, nothing written: an edit keeps what it does not name.
  Blending plain;
  plain.ToDictionary(dictionary);
  for (const char* key : {"Opacity", "Mode", "Knockout", "Isolated", "AlphaIsShape"}) EXPECT_FALSE(Known(key)) << key;
  Blending defaults;
  // Reset differs from plain construction: the opacity counts as given afterwards and is written
  // as full strength.
  defaults.Reset();
  defaults.ToDictionary(dictionary);
  EXPECT_DOUBLE_EQ(Real("Opacity"), 1.0);

  // An opacity outside 0 to 100 is written as full strength, even from below: -5 gives 1.0 and not
  // 0. Unknown names fall back to a code, so "multiply" in lower case becomes 0 and "maybe"
  // becomes 2, the code of "Inherit".
  const struct {
    const char* mode;
    int32_t opacity;
    const char* knockout;
    int modeCode;
    double written;
    int32_t after;
    int knockoutCode;
  } cases[] = {
      {"Luminosity", 150, "On", 15, 1.0, 100, 1},
      {"multiply", -5, "maybe", 0, 1.0, 100, 2},
      {"Screen", 55, "Inherit", 2, 0.55, 55, 2},
  };
  // The cases share one dictionary, so the expected mode 0 in the second row also proves that an
  // unknown name overwrites the 15 left by the first.
  for (const auto& c : cases) {
    Blending blending;
    blending.blendingMode = c.mode;
    blending.opacity = c.opacity;
    blending.opacityGiven = true;
    blending.knockout = c.knockout;
    blending.isolateBlending = true;
    blending.opacityDefineKnockout = false;
    blending.ToDictionary(dictionary);
    EXPECT_EQ(Integer("Mode"), c.modeCode) << c.mode;
    EXPECT_DOUBLE_EQ(Real("Opacity"), c.written) << c.mode;
    // ToDictionary corrects the record itself as well as the written value: 150 turns into 100.
    // That is why each case builds a new Blending.
    EXPECT_EQ(blending.opacity, c.after) << c.mode;
    EXPECT_EQ(Integer("Knockout"), c.knockoutCode) << c.mode;
  }
}

TEST_F(BlendingDictionary, ReadsRoundingHalvesAwayFromZero) {
  Blending blending;
  // Without a dictionary the call reports false and the record shows its defaults.
  EXPECT_FALSE(blending.FromDictionary(nullptr));
  EXPECT_EQ(blending.opacity, 100);
  EXPECT_TRUE(blending.blendingMode.empty());

  // 0.125 is exact in binary and gives 12.5, which must become 13; rounding halves to even would
  // give 12. Codes without a name, such as mode 16 or -1 and knockout 3, read as empty text.
  const struct {
    double opacity;
    int mode;
    int knockout;
    int32_t read;
    const char* modeName;
    const char* knockoutName;
  } cases[] = {{0.555, 3, 2, 56, "Overlay", "Inherit"}, {0.125, 16, 3, 13, "", ""}, {0.0, -1, 0, 0, "", "Off"}};
  // One record is reused throughout, so the empty mode name in the second row shows that a read
  // clears the "Overlay" left by the first.
  for (const auto& c : cases) {
    sAIDictionary->SetRealEntry(dictionary, Key("Opacity"), c.opacity);
    sAIDictionary->SetIntegerEntry(dictionary, Key("Mode"), c.mode);
    sAIDictionary->SetIntegerEntry(dictionary, Key("Knockout"), c.knockout);
    sAIDictionary->SetBooleanEntry(dictionary, Key("Isolated"), true);
    blending.opacityEnabled = false;
    ASSERT_TRUE(blending.FromDictionary(dictionary));
    EXPECT_EQ(blending.opacity, c.read) << c.opacity;
    EXPECT_EQ(blending.blendingMode, c.modeName) << c.opacity;
    EXPECT_EQ(blending.knockout, c.knockoutName) << c.opacity;
    EXPECT_EQ(blending.isolateBlending, true);
    EXPECT_FALSE(blending.opacityDefineKnockout.has_value());
    EXPECT_EQ(blending.opacityEnabled, false);  // left to the caller
  }
}

// The fill and stroke text takes from a graphic style: the first fill and
// the first stroke that have a colour and are not being removed.
TEST(GStyleRecords, TextFeaturesTakeTheFirstColouredFillAndStroke) {
  auto gray = [](int level) { return json{{"colorSpace", "Grayscale"}, {"channel_1", level}}; };
  // Expected colours pass through the same reader and writer as the style's own, so the table need
  // not spell out the default channels and flags.
  auto color = [&](int level) {
    bool ok = false;
    return PFieldColor::FromJson(gray(level), ok).ToJson();
  };
  // Each result lists only what the chosen field gives: the width and the overprint appear when
  // stated, and the line cap is not carried over even when it is. Fill and stroke are chosen
  // independently, so a fill listed after two strokes is still found. With no usable field the
  // features are written as null.
  const struct {
    json paintFields;
    json features;
  } cases[] = {
      {json::array({{{"isFill", true}, {"color", gray(10)}, {"overprint", true}},
                    {{"isFill", true}, {"color", gray(20)}, {"overprint", false}}}),
       {{"fillColor", color(10)}, {"overprintFill", true}}},
      // Of unstated kind counts as a fill; removed and colourless fields are skipped.
      {json::array({{{"isFill", true}, {"color", gray(10)}, {"mode", "remove"}},
                    {{"isFill", false}, {"pFieldStroke", {{"width", 4}}}},
                    {{"color", gray(30)}}}),
       {{"fillColor", color(30)}}},
      {json::array({{{"isFill", false}, {"color", gray(40)}}}), {{"strokeColor", color(40)}}},
      {json::array({{{"isFill", false}, {"color", gray(40)}, {"overprint", true},
                     {"pFieldStroke", {{"width", 2.5}, {"lineJoin", "round"}, {"lineCap", "round"}}}},
                    {{"isFill", false}, {"color", gray(50)}, {"pFieldStroke", {{"width", 9}}}},
                    {{"isFill", true}, {"color", gray(60)}}}),
       {{"fillColor", color(60)}, {"strokeColor", color(40)}, {"overprintStroke", true}, {"strokeWidth", 2.5},
        {"strokeJoin", "round"}}},
      {json::array({{{"isFill", false}, {"color", gray(40)}, {"pFieldStroke", {{"lineJoin", "bevel"}}}}}),
       {{"strokeColor", color(40)}, {"strokeJoin", "bevel"}}},
      {json::array({{{"mode", "remove"}, {"fillIndex", 1}}}), nullptr},
  };
  for (const auto& c : cases) {
    bool ok = false;
    // Going through the full reader brings the inferred kind and the mode into play, which the
    // rows without isFill depend on.
    const GStyle style = GStyle::FromJson({{"paintFields", c.paintFields}}, ok);
    ASSERT_TRUE(ok) << c.paintFields;
    EXPECT_EQ(TextFeatures(style).ToJson(), c.features) << c.paintFields;
  }
}

}  // namespace
}  // namespace paint_test
