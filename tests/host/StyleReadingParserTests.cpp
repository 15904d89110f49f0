// Style parsers and the dictionary walk they hand out: parsing opens a
// style into lists a plug-in can read, building snapshots it, entries go
// stale with their parser, and parser dictionaries need no release.
#include "HostTest.h"

#include "files/NativeStyles.h"
#include "model/StyleParser.h"
#include "suites/ArtStyleParserSuite.h"
#include "suites/BeautifulStrokesSuite.h"
#include "suites/DictionaryIteratorSuite.h"
#include "suites/EntrySuite.h"

namespace host_tests {
namespace {

using json = nlohmann::json;

// Styles start as native JSON, are set on real art and read back as handles, so these tests cover
// the way from a document to a parser. Reading goes through the suites a plug-in would use, and
// whole styles are compared as JSON again.
class StyleReadingParserTest : public HostTest {
 protected:
  const AIArtStyleParserSuite* parser = Acquire<AIArtStyleParserSuite>(kAIArtStyleParserSuite, kAIArtStyleParserSuiteVersion);
  const AIArtStyleSuite* styles = Acquire<AIArtStyleSuite>(kAIArtStyleSuite, kAIArtStyleSuiteVersion);
  const AIDictionaryIteratorSuite* iterators =
      Acquire<AIDictionaryIteratorSuite>(kAIDictionaryIteratorSuite, kAIDictionaryIteratorSuiteVersion);
  const AIEntrySuite* entries = Acquire<AIEntrySuite>(kAIEntrySuite, kAIEntrySuiteVersion);
  const AIBeautifulStrokesSuite* strokes =
      Acquire<AIBeautifulStrokesSuite>(kAIBeautifulStrokesSuite, kAIBeautifulStrokesSuiteVersion);
  DocumentBuilder doc{app};

  // The tests depend on these exact values: four effect parameters of four different types, one
  // plain fill and one stroke with brush data. A change here has to be followed in the expected
  // counts, types and key lists below.
  const json kStyle = json::parse(R"({
    "preEffects": [{"name": "Adobe Roughen", "parameters": {"size": {"real": 5.0}, "detail": {"integer": 3},
                                                            "label": {"string": "x"}, "on": {"boolean": true}}}],
    "paintFields": [
      {"kind": "fill", "color": {"rgb": [1, 0, 0]}, "transparency": {"Opacity": {"real": 0.5}},
       "effects": [{"name": "Adobe Drop Shadow", "visible": false}]},
      {"kind": "stroke", "color": {"rgb": [0, 0, 1]}, "width": 3, "dash": [6, 3], "cap": 2,
       "infoParameters": {"DisplayString": {"unicode": "Brush"},
                          "BeautifulStrokes": {"dictionary": {"ArrowheadEnd": {"string": "Arrow"},
                                                              "ArrowheadEndScale": {"real": 2.0}}}}}],
    "contentsPosition": 1,
    "postEffects": [{"name": "Adobe Gaussian Blur"}],
    "blend": {"opacityEnabled": false, "transparency": {"Mode": {"integer": 3}}}
  })");

  // Each call adds another rectangle to the first layer, so two calls give styles that come from
  // separate art objects.
  AIArtStyleHandle StyleOf(const json& native) {
    AIArtHandle art = doc.AddRect(doc.FirstLayer(), {0, 10, 10, 0});
    doc.SetArtStyle(art, native);
    AIArtStyleHandle style = nullptr;
    EXPECT_EQ(styles->GetArtStyle(art, &style), kNoErr);
    return style;
  }
  AIStyleParser Parsed(const json& native) {
    AIStyleParser made = nullptr;
    EXPECT_EQ(parser->NewParser(&made), kNoErr);
    EXPECT_EQ(parser->ParseStyle(made, StyleOf(native)), kNoErr);
    return made;
  }
  // Turns the whole style into JSON, so one comparison covers its lists, effects, parameters and
  // blend together.
  json Native(AIArtStyleHandle style) {
    return hostapp::NativeArtStyleJson(*app.Paint().ResolveStyle(style), doc.Doc());
  }
  // Every entry of a dictionary as (key, entry type).
  std::vector<std::pair<std::string, AIEntryType>> Walk(AIDictionaryRef dictionary) {
    std::vector<std::pair<std::string, AIEntryType>> seen;
    AIDictionaryIterator it = nullptr;
    EXPECT_EQ(dictionaries->Begin(dictionary, &it), kNoErr);
    // Key and type are both read before Next, because an entry reference does not survive the
    // step.
    for (; !iterators->AtEnd(it); iterators->Next(it))
      seen.emplace_back(dictionaries->GetKeyString(iterators->GetCurrentKey(it)),
                        entries->GetType(iterators->GetCurrentEntry(it)));
    EXPECT_EQ(iterators->Release(it), kNoErr);
    return seen;
  }
};

TEST_F(StyleReadingParserTest, ParsingOpensTheStyleIntoItsLists) {
  AIStyleParser p = Parsed(kStyle);
  EXPECT_TRUE(parser->IsStyleParseable(p));
  EXPECT_EQ(parser->CountPreEffects(p), 1);
  EXPECT_EQ(parser->CountPaintFields(p), 2);
  EXPECT_EQ(parser->CountPostEffects(p), 1);
  EXPECT_EQ(parser->GetContentsPosition(p), 1);

  AIParserPaintField fill = nullptr, stroke = nullptr, missing = nullptr;
  ASSERT_EQ(parser->GetNthPaintField(p, 0, &fill), kNoErr);
  ASSERT_EQ(parser->GetNthPaintField(p, 1, &stroke), kNoErr);
  EXPECT_EQ(parser->GetNthPaintField(p, 2, &missing), kNotFoundErr);
  EXPECT_EQ(parser->GetNthPaintField(p, -1, &missing), kNotFoundErr);
  EXPECT_TRUE(parser->IsFill(fill) && !parser->IsStroke(fill));
  EXPECT_TRUE(parser->IsStroke(stroke) && !parser->IsFill(stroke));

  AIFillStyle fillRecord;
  EXPECT_EQ(parser->GetFill(fill, &fillRecord, nullptr), kNoErr);
  EXPECT_EQ(fillRecord.color.kind, kThreeColor);
  // The error comes from the kind of the field: a fill has no stroke to give, even when the caller
  // asks for no output.
  EXPECT_EQ(parser->GetStroke(fill, nullptr, nullptr), kBadParameterErr);
  AIStrokeStyle strokeRecord;
  ASSERT_EQ(parser->GetStroke(stroke, &strokeRecord, nullptr), kNoErr);
  EXPECT_EQ(strokeRecord.width, 3);
  EXPECT_EQ(strokeRecord.dash.length, 2);
  EXPECT_EQ(strokeRecord.dash.array[1], 3.0f);
  // The native cap value 2 arrives as the projecting cap.
  EXPECT_EQ(strokeRecord.cap, kAIProjectingCap);

  EXPECT_EQ(parser->CountEffectsOfPaintField(fill), 1);
  AIParserLiveEffect shadow = nullptr;
  ASSERT_EQ(parser->GetNthEffectOfPaintField(fill, 0, &shadow), kNoErr);
  const char* name = nullptr;
  EXPECT_EQ(parser->GetLiveEffectNameAndVersion(shadow, &name, nullptr, nullptr), kNoErr);
  EXPECT_STREQ(name, "Adobe Drop Shadow");
  // Starts as true so that the false below must have been written by the call. The same trick is
  // used for the blend flag further down.
  AIBoolean visible = true;
  EXPECT_EQ(parser->GetLiveEffectVisible(shadow, &visible), kNoErr);
  EXPECT_FALSE(visible);

  // Transparency is copied into the caller's dictionary.
  AIDictionaryRef into = nullptr;
  // The test owns this dictionary and its single reference. The parser only fills it in.
  ASSERT_EQ(dictionaries->CreateDictionary(&into), kNoErr);
  EXPECT_EQ(parser->GetPaintBlendDictionary(fill, into), kNoErr);
  AIReal opacity = 0;
  EXPECT_EQ(dictionaries->GetRealEntry(into, dictionaries->Key("Opacity"), &opacity), kNoErr);
  EXPECT_EQ(opacity, 0.5);
  AIParserBlendField blend = nullptr;
  ASSERT_EQ(parser->GetStyleBlendField(p, &blend), kNoErr);
  ASSERT_NE(blend, nullptr);
  AIBoolean enabled = true;
  EXPECT_EQ(parser->GetBlendOpacityEnabled(blend, &enabled), kNoErr);
  EXPECT_FALSE(enabled);
  // The copy adds to what is already there. The Opacity from the fill is still present next to the
  // new Mode, so a caller that wants only one source needs an empty dictionary.
  EXPECT_EQ(parser->GetBlendDictionary(blend, into), kNoErr);
  EXPECT_EQ(Walk(into), (std::vector<std::pair<std::string, AIEntryType>>{{"Mode", kIntegerEntryType},
                                                                          {"Opacity", kRealEntryType}}));
  // Creation gave one reference, so this release is the last. Size then answers 0 for the dead
  // reference instead of failing.
  EXPECT_EQ(dictionaries->Release(into), kNoErr);
  EXPECT_EQ(dictionaries->Size(into), 0) << "freed with its last release";
  EXPECT_EQ(parser->DisposeParser(p), kNoErr);
}

TEST_F(StyleReadingParserTest, BuildingReproducesTheStyleAndSnapshotsIt) {
  AIArtStyleHandle original = StyleOf(kStyle);
  AIStyleParser p = nullptr;
  ASSERT_EQ(parser->NewParser(&p), kNoErr);
  // A new parser exists but holds no style, so it does not count as parseable until ParseStyle has
  // run.
  EXPECT_FALSE(parser->IsStyleParseable(p)) << "nothing parsed yet";
  ASSERT_EQ(parser->ParseStyle(p, original), kNoErr);
  AIArtStyleHandle built = nullptr;
  ASSERT_EQ(parser->CreateNewStyle(p, &built), kNoErr);
  EXPECT_EQ(Native(built), Native(original));

  // Parser dictionaries are the parser's copies.
  AIParserLiveEffect roughen = nullptr;
  ASSERT_EQ(parser->GetNthPreEffect(p, 0, &roughen), kNoErr);
  AIDictionaryRef parameters = nullptr;
  ASSERT_EQ(parser->GetLiveEffectParams(roughen, &parameters), kNoErr);
  // Writing to the handed-out dictionary edits the parser's own copy directly. No call is needed
  // to put it back: the next build has 9, while the original keeps 3.
  EXPECT_EQ(dictionaries->SetIntegerEntry(parameters, dictionaries->Key("detail"), 9), kNoErr);
  EXPECT_EQ(Native(built), Native(original)) << "a built style does not follow the parser";
  AIArtStyleHandle rebuilt = nullptr;
  ASSERT_EQ(parser->CreateNewStyle(p, &rebuilt), kNoErr);
  EXPECT_EQ(Native(rebuilt)["preEffects"][0]["parameters"]["detail"], json({{"integer", 9}}));
  EXPECT_EQ(Native(original)["preEffects"][0]["parameters"]["detail"], json({{"integer", 3}}));
  // Changes the dictionary once more after the second build. The rebuilt style has to stay at 9,
  // so building must not share the dictionary that the plug-in still holds.
  EXPECT_EQ(dictionaries->SetIntegerEntry(parameters, dictionaries->Key("detail"), 11), kNoErr);
  EXPECT_EQ(Native(rebuilt)["preEffects"][0]["parameters"]["detail"], json({{"integer", 9}}))
      << "nor does one built after the parser's dictionary was handed out";

  // Parsing again replaces what the parser held.
  ASSERT_EQ(parser->ParseStyle(p, StyleOf(json::object())), kNoErr);
  EXPECT_EQ(parser->CountPaintFields(p), 0);
  EXPECT_EQ(parser->GetLiveEffectVisible(roughen, nullptr), kStaleHandleErr);
  EXPECT_EQ(parser->DisposeParser(p), kNoErr);
}

TEST_F(StyleReadingParserTest, EntriesAndDictionariesGoStaleWithTheirParser) {
  AIStyleParser p = Parsed(kStyle);
  AIParserPaintField fill = nullptr;
  ASSERT_EQ(parser->GetNthPaintField(p, 0, &fill), kNoErr);
  AIParserLiveEffect roughen = nullptr;
  ASSERT_EQ(parser->GetNthPreEffect(p, 0, &roughen), kNoErr);
  AIDictionaryRef parameters = nullptr;
  ASSERT_EQ(parser->GetLiveEffectParams(roughen, &parameters), kNoErr);
  // The parser keeps its own hold on the dictionary, so a surplus release by the caller leaves all
  // four parameters readable.
  EXPECT_EQ(dictionaries->Release(parameters), kNoErr) << "a release of a parser dictionary does no harm";
  EXPECT_EQ(dictionaries->Size(parameters), 4);

  // A dictionary a plug-in holds a reference to outlives the parser.
  AIParserPaintField stroke = nullptr;
  ASSERT_EQ(parser->GetNthPaintField(p, 1, &stroke), kNoErr);
  AIDictionaryRef info = nullptr;
  ASSERT_EQ(parser->GetEffectInfo(stroke, nullptr, &info), kNoErr);
  // Must come before the parser is disposed of. This added reference is what keeps info alive,
  // while parameters, which has none, goes stale below.
  EXPECT_EQ(dictionaries->AddRef(info), kNoErr);

  EXPECT_EQ(parser->DisposeParser(p), kNoErr);
  EXPECT_EQ(parser->DisposeParser(p), kStaleHandleErr);
  EXPECT_EQ(parser->CountPaintFields(p), 0);
  EXPECT_EQ(parser->IsFill(fill), 0);
  EXPECT_EQ(parser->GetEvenOdd(fill, nullptr), kStaleHandleErr);
  EXPECT_EQ(dictionaries->SetIntegerEntry(parameters, dictionaries->Key("k"), 1), kStaleHandleErr);
  // Still holds its two entries, DisplayString and BeautifulStrokes, although the parser is gone.
  EXPECT_EQ(dictionaries->Size(info), 2);
  // Pairs with the AddRef above and drops the last reference, so the size falls to 0.
  EXPECT_EQ(dictionaries->Release(info), kNoErr);
  EXPECT_EQ(dictionaries->Size(info), 0);
  // Disposing of the parser also frees the entries it handed out, including effects that hang
  // below a paint field.
  EXPECT_EQ(app.Parsers().paintFields.LiveCount(), 0u);
  EXPECT_EQ(app.Parsers().effects.LiveCount(), 0u);
}

TEST_F(StyleReadingParserTest, EffectParametersWalkInKeyOrderWithTheirTypes) {
  AIStyleParser p = Parsed(kStyle);
  AIParserLiveEffect roughen = nullptr;
  ASSERT_EQ(parser->GetNthPreEffect(p, 0, &roughen), kNoErr);
  AIDictionaryRef parameters = nullptr;
  ASSERT_EQ(parser->GetLiveEffectParams(roughen, &parameters), kNoErr);
  // The order is that of the keys, not the order in which the style lists them: size, detail,
  // label, on.
  EXPECT_EQ(Walk(parameters), (std::vector<std::pair<std::string, AIEntryType>>{{"detail", kIntegerEntryType},
                                                                                {"label", kStringEntryType},
                                                                                {"on", kBooleanEntryType},
                                                                                {"size", kRealEntryType}}));
  // Values of the right type only; a key deleted during the walk is skipped.
  AIDictionaryIterator it = nullptr;
  ASSERT_EQ(dictionaries->Begin(parameters, &it), kNoErr);
  // This reference belongs to the iterator's current step. It is kept past Next on purpose, to
  // show that it then reads as an unknown type.
  AIEntryRef detail = iterators->GetCurrentEntry(it);
  ai_int32 number = 0;
  EXPECT_EQ(entries->ToInteger(detail, &number), kNoErr);
  EXPECT_EQ(number, 3);
  AIReal real = 0;
  // An integer entry is not converted to a real; the caller has to ask for the stored type.
  EXPECT_EQ(entries->ToReal(detail, &real), kBadParameterErr);
  // The iterator stands on detail and label would be next. With label deleted, the step goes
  // straight to on.
  EXPECT_EQ(dictionaries->DeleteEntry(parameters, dictionaries->Key("label")), kNoErr);
  iterators->Next(it);
  EXPECT_STREQ(dictionaries->GetKeyString(iterators->GetCurrentKey(it)), "on");
  EXPECT_EQ(entries->GetType(detail), kUnknownEntryType) << "the entry went with the step";
  // One step from on to size, and a second one past the end, where the current entry is null.
  iterators->Next(it);
  iterators->Next(it);
  EXPECT_TRUE(iterators->AtEnd(it));
  EXPECT_EQ(iterators->GetCurrentEntry(it), nullptr);
  EXPECT_EQ(iterators->Release(it), kNoErr);
  EXPECT_EQ(iterators->Release(it), kStaleHandleErr);
  EXPECT_EQ(parser->DisposeParser(p), kNoErr);
}

TEST_F(StyleReadingParserTest, StrokeBrushAndArrowheads) {
  // The style names its end arrowhead only by the string Arrow. The document needs a symbol of
  // that name for the lookup below to return a pattern.
  doc.Doc().AddSymbol("Arrow");
  AIStyleParser p = Parsed(kStyle);
  AIParserPaintField stroke = nullptr, fill = nullptr;
  ASSERT_EQ(parser->GetNthPaintField(p, 1, &stroke), kNoErr);
  ASSERT_EQ(parser->GetNthPaintField(p, 0, &fill), kNoErr);
  // A made-up non-null value that is never followed. It proves that the call writes null for a
  // fill without parameters instead of leaving the output alone.
  AIDictionaryRef none = reinterpret_cast<AIDictionaryRef>(1);
  EXPECT_EQ(parser->GetEffectInfo(fill, nullptr, &none), kNoErr);
  EXPECT_EQ(none, nullptr) << "plain paint has no parameters";

  AIDictionaryRef info = nullptr;
  ASSERT_EQ(parser->GetEffectInfo(stroke, nullptr, &info), kNoErr);
  AIUnicodeStringRef brush = String();
  EXPECT_EQ(dictionaries->GetUnicodeStringEntry(info, dictionaries->Key("DisplayString"), brush), kNoErr);
  EXPECT_EQ(Text(brush), "Brush");

  AIDictionaryRef params = nullptr;
  // Steps down into the nested BeautifulStrokes dictionary of the stroke's parameters. The test
  // releases this reference itself, unlike info, which it leaves to the parser.
  ASSERT_EQ(strokes->GetParams(info, &params), kNoErr);
  ASSERT_NE(params, nullptr);
  AIPatternHandle start = nullptr, end = nullptr;
  // The value -1 cannot be mistaken for stored data here. The style holds only an end scale of
  // 2.0, so the start scale and the alignment have to come back as -1.
  AIReal startScale = -1, endScale = -1;
  ai_int32 alignment = -1;
  EXPECT_EQ(strokes->GetArrowheads(params, &start, &end, &startScale, &endScale, &alignment, nullptr, nullptr), kNoErr);
  EXPECT_EQ(start, nullptr);
  ASSERT_NE(end, nullptr);
  AIUnicodeStringRef endName = String();
  EXPECT_EQ(patterns->GetPatternName(end, endName), kNoErr);
  EXPECT_EQ(Text(endName), "Arrow");
  EXPECT_EQ(startScale, -1) << "not held: left as the caller set it";
  EXPECT_EQ(endScale, 2.0);
  EXPECT_EQ(alignment, -1);
  // The parameters hold no entry for dash adjustment, and that reads as false.
  EXPECT_FALSE(strokes->GetDashAdjustment(params));
  EXPECT_EQ(dictionaries->Release(params), kNoErr);
  EXPECT_EQ(parser->DisposeParser(p), kNoErr);
}

}  // namespace
}  // namespace host_tests
