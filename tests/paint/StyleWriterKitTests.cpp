// Writing style requests into an art's parsed style, worked out by hand
// and checked on the host's model.
#include "PaintKit.h"
#include "model/ArtStyle.h"
#include "objects/ApplyStyle.h"
#include "paint/ArtStyleParsing.h"

namespace paint_test {
namespace {

using json = nlohmann::json;
using hostapp::ColorKind;
using hostapp::PaintField;
using hostapp::PaintKind;

// Turns request JSON into a style, writes it into an art's parsed style and compares the resulting
// paint fields and effects with results worked out by hand. The first tests write requests as
// given; the later ones normalise them first or go through the whole apply call. Indices count
// from one in the JSON and from zero once read, so a 0 in a request is held as -1. The arts start
// from fixed grays, so a short name such as F10 or S20 identifies each paint field.
GStyle Request(const json& object) {
  bool ok = false;
  GStyle style = GStyle::FromJson(object, ok);
  EXPECT_TRUE(ok) << object;
  return style;
}

// The percentage is also what Fields reads back: Gray(50) on a fill shows as "F50".
json Gray(int percent) { return {{"colorSpace", "Grayscale"}, {"channel_1", percent}}; }

// Parses, writes and sets in separate steps, so a test sees what AddToParser alone does with a
// request that was never normalised.
class StyleWriter : public PaintKit {
 protected:
  // Fills of gray 10 and 30 around a stroke of gray 20; the second fill
  // carries a Roughen effect.
  AIArtHandle Styled() {
    AIArtHandle art = doc->AddRect(doc->FirstLayer(), {0, 10, 10, 0}, "box");
    hostapp::ArtStyle style;
    for (auto [kind, gray] : {std::pair{PaintKind::Fill, 0.1}, {PaintKind::Stroke, 0.2}, {PaintKind::Fill, 0.3}}) {
      PaintField field;
      field.kind = kind;
      // Both colours are set, so the gray is there whichever kind the field is; Fields reads the
      // one of its kind.
      field.fill.color = field.stroke.color = {ColorKind::Gray, {gray}};
      style.paintFields.push_back(field);
    }
    style.paintFields[2].effects.push_back({"Adobe Roughen", true, nullptr});
    doc->Model(art).style = std::make_shared<const hostapp::ArtStyle>(style);
    return art;
  }
  // Writes the request without normalising it; answers what was written.
  GStyle Write(AIArtHandle art, const GStyle& request, bool replacePaintFields = false) {
    // The owner keeps the parser until the function returns; the handle taken from it below is
    // only borrowed.
    OwnedStyleParser parser;
    EXPECT_TRUE(ParseArtStyle(art, parser));
    AIStyleParser handle = parser.get();
    GStyle written;
    // The last argument receives the request's fields as they were placed, which may differ from
    // the positions asked for.
    request.AddToParser(handle, replacePaintFields, false, &written);
    // Up to here only the parser has changed; this call puts the result on the art.
    EXPECT_TRUE(SetArtStyleFromParser(handle, art));
    return written;
  }
  // Kind letter and gray percentage of each paint field.
  std::vector<std::string> Fields(AIArtHandle art) {
    std::vector<std::string> out;
    for (const PaintField& f : doc->Model(art).style->paintFields) {
      const hostapp::Color& c = f.IsFill() ? f.fill.color : f.stroke.color;
      // The cast cuts off decimals, so 0.5 is added to round: 0.29 * 100 is slightly below 29 in
      // binary and would otherwise show as 28.
      out.push_back((f.IsFill() ? "F" : "S") + std::to_string(static_cast<int>(c.values[0] * 100 + 0.5)));
    }
    return out;
  }
  using Names = std::vector<std::string>;
};

TEST_F(StyleWriter, PaintFieldRequestsFindTheirEntriesByTheirFirstPositions) {
  struct Case {
    const char* what;
    json paintFields;
    Names expected;
  };
  // The labels use indices as held, the JSON one more. Fill index 2 is held as 1 and names F30, so
  // F50 goes in before it. Index 0 is held as -1 and removes nothing. In the second case the edit
  // looks for the original first fill, which the replace has taken away; a search by current
  // position would have given F70.
  const Case cases[] = {
      {"add at fillIndex 1 goes before the second fill",
       json::array({{{"mode", "add"}, {"isFill", true}, {"fillIndex", 2}, {"color", Gray(50)}}}),
       {"F10", "S20", "F50", "F30"}},
      {"replace then edit of the same fill: the edit finds nothing",
       json::array({{{"mode", "replace"}, {"isFill", true}, {"fillIndex", 1}, {"color", Gray(60)}},
                    {{"mode", "edit"}, {"fillIndex", 1}, {"color", Gray(70)}}}),
       {"F60", "S20", "F30"}},
      {"remove of -1 is skipped", json::array({{{"mode", "remove"}, {"fillIndex", 0}}}), {"F10", "S20", "F30"}},
      {"remove by stroke index", json::array({{{"mode", "remove"}, {"strokeIndex", 1}}}), {"F10", "F30"}},
  };
  for (const Case& c : cases) {
    // Each case starts from a new F10, S20, F30, since the requests change the list they are
    // counted against.
    AIArtHandle art = Styled();
    Write(art, Request({{"paintFields", c.paintFields}}));
    EXPECT_EQ(Fields(art), c.expected) << c.what;
  }
}

TEST_F(StyleWriter, AKindChangeKeepsThePositionAndTheEffects) {
  AIArtHandle art = Styled();
  // The fill index finds the field by its old kind, here F30, while isFill says what it becomes.
  // The new stroke therefore stays in third place.
  Write(art, Request({{"paintFields", json::array({{{"mode", "edit"}, {"fillIndex", 2}, {"isFill", false},
                                                     {"color", Gray(40)}, {"pFieldStroke", {{"width", 3}}}}})}}));
  EXPECT_EQ(Fields(art), (Names{"F10", "S20", "S40"}));
  const PaintField& changed = doc->Model(art).style->paintFields[2];
  EXPECT_EQ(changed.stroke.width, 3);
  // The Roughen effect belongs to the field and not to its paint, so it must outlive the change
  // from fill to stroke.
  ASSERT_EQ(changed.effects.size(), 1u);
  EXPECT_EQ(changed.effects[0].name, "Adobe Roughen");
}

TEST_F(StyleWriter, TheWrittenStyleHoldsTheFinalPositions) {
  AIArtHandle art = Styled();
  const GStyle written =
      Write(art, Request({{"paintFields", json::array({{{"mode", "edit"}, {"pfIndex", 3}, {"color", Gray(90)}},
                                                       {{"mode", "add"}, {"isFill", true}, {"pfIndex", 0},
                                                        {"color", Gray(50)}}})}}));
  // The add asks for pfIndex 0, held as -1, which matches no field, so F50 goes after the last
  // one.
  EXPECT_EQ(Fields(art), (Names{"F10", "S20", "F90", "F50"}));
  ASSERT_EQ(written.paintFields.size(), 2u);
  // Positions in the written style count from zero: the edited third field is at 2 and the
  // appended one at 3.
  EXPECT_EQ(written.paintFields[0].pfIndex, 2);
  EXPECT_EQ(written.paintFields[1].pfIndex, 3);
  // The request named the field by pfIndex alone, and writing it does not mark a fill index as
  // given.
  EXPECT_FALSE(written.paintFields[0].fillIndexGiven);
}

TEST_F(StyleWriter, EffectParametersAreWrittenByTheirTypeLetter) {
  kit.App().Paint().liveEffects.Install("Zavik Glow");  // no template: written as given
  AIArtHandle art = Styled();
  Write(art, Request({{"postEffects", json::array({{{"name", "Zavik Glow"},
                                                    {"parameters",
                                                     {{"B pair", "true"}, {"R blur", "2.5"}, {"X odd", "1"},
                                                      {"I blnd", "7x"}, {"I huge", "99999999999"}}}},
                                                   {{"name", "Adobe Outline Stroke"}}})}}));
  const auto& post = doc->Model(art).style->postEffects;
  ASSERT_EQ(post.size(), 2u);
  const auto& entries = post[0].parameters->entries;
  EXPECT_EQ(std::get<bool>(entries.at("pair")), false) << "only \"1\" is true";
  EXPECT_DOUBLE_EQ(std::get<double>(entries.at("blur")), 2.5);
  EXPECT_EQ(std::get<int32_t>(entries.at("blnd")), 7) << "read as far as it is a number";
  EXPECT_EQ(std::get<int32_t>(entries.at("huge")), 0) << "out of range reads as no number";
  // X is no type letter, so the parameter is left out and not stored as text.
  EXPECT_EQ(entries.count("odd"), 0u);
  EXPECT_EQ(post[1].parameters->entries.count("zavikAIEmptyKey"), 1u) << "an empty effect gets the empty key";

  // Plain decimals and the texts only a stream extraction reads agree.
  const std::vector<std::pair<std::string, double>> reals = {
      {"0.1", 0.1}, {"-0.5", -0.5}, {"1e3", 1000}, {"1e", 0}, {" 3.25", 3.25}, {"+4", 4}, {"5.", 5}, {"inf", 0}, {"-", 0}};
  // Reading stops at the first character that does not belong to an integer, so "12.5" gives 12
  // and "1e3" gives 1. The limits of 32 bits still fit, while 2147483648 is one too many and gives
  // 0.
  const std::vector<std::pair<std::string, int32_t>> integers = {
      {"-12", -12}, {"12.5", 12}, {"+4", 4}, {"-0.5", 0}, {"1e3", 1}, {"2147483647", 2147483647}, {"-2147483648", -2147483648},
      {"2147483648", 0}, {"007", 7}};
  json parameters = json::object();
  // The number makes the keys distinct and ties each one to its row: "R r0" is stored as "r0" and
  // compared with reals[0].
  for (size_t i = 0; i < reals.size(); ++i) parameters["R r" + std::to_string(i)] = reals[i].first;
  for (size_t i = 0; i < integers.size(); ++i) parameters["I i" + std::to_string(i)] = integers[i].first;
  Write(art, Request({{"postEffects", json::array({{{"name", "Zavik Glow"}, {"parameters", parameters}}})}}));
  // The first request left two post effects and this one is added behind them, hence position 2.
  const auto& numbers = doc->Model(art).style->postEffects.at(2).parameters->entries;
  for (size_t i = 0; i < reals.size(); ++i) {
    // Compared exactly, not within a tolerance: the text "0.1" must give the very same double as
    // the literal 0.1.
    EXPECT_EQ(std::get<double>(numbers.at("r" + std::to_string(i))), reals[i].second) << reals[i].first;
  }
  for (size_t i = 0; i < integers.size(); ++i) {
    EXPECT_EQ(std::get<int32_t>(numbers.at("i" + std::to_string(i))), integers[i].second) << integers[i].first;
  }
}

TEST_F(StyleWriter, StrokeOptionsDashesCapsAndArrowheads) {
  // Arrowheads that the document lacks are fetched from the presets, so the folder must be set
  // before the edits that name one.
  kit.App().Paint().styleLibraries.SetPresetsFolder(ZAVIK_PRESETS_DIR);
  AIArtHandle art = Styled();
  // Returns a copy of the field taken at the time of the call, so every call sees the latest
  // write.
  auto stroke = [&] { return doc->Model(art).style->paintFields[1]; };
  auto edit = [&](const json& options) {
    Write(art, Request({{"paintFields", json::array({{{"mode", "edit"}, {"strokeIndex", 1}, {"pFieldStroke", options}}})}}));
  };
  // Names match by case: "round" would be a cap, "Round" is not, so the cap stays butt while the
  // dashes and the width of the same request are written.
  edit({{"dashVector", {6, 3}}, {"lineCap", "Round"}, {"width", 2}});
  EXPECT_EQ(stroke().stroke.dash, (std::vector<double>{6, 3}));
  EXPECT_EQ(stroke().stroke.cap, hostapp::LineCap::Butt) << "\"Round\" is no cap name";
  // No width is given here, so the 2 from the previous edit has to remain.
  edit({{"dashVector", json::array()}, {"lineJoin", "bevel"}});
  EXPECT_TRUE(stroke().stroke.dash.empty()) << "an empty dash vector is solid";
  EXPECT_EQ(stroke().stroke.width, 2) << "an edit keeps the weight";
  EXPECT_EQ(stroke().stroke.join, hostapp::LineJoin::Bevel);

  // The arrowhead comes with an inside alignment and is passed over; the empty symbol list shows
  // that it was not even fetched.
  edit({{"strokeAlign", "Inside"}, {"beginArrow", "Triangle Arrow"}});
  EXPECT_TRUE(doc->Doc().symbols.empty()) << "aligned strokes get no arrowheads";
  edit({{"strokeAlign", "Center"}, {"beginArrow", "Triangle Arrow"}});
  ASSERT_EQ(doc->Doc().symbols.size(), 1u) << "fetched from Arrowheads.ai";
  // stroke() returns a temporary, so the dictionary is held in a local while the reference below
  // points into it.
  const hostapp::StyleDictionary options = stroke().infoParameters;
  ASSERT_NE(options, nullptr);
  const auto& brush = std::get<std::shared_ptr<hostapp::Dictionary>>(options->entries.at("BeautifulStrokes"));
  EXPECT_EQ(std::get<std::string>(brush->entries.at("ArrowheadStart")), "Triangle Arrow");
  // An empty name differs from a missing one: it takes out the entry set just above.
  edit({{"beginArrow", ""}});
  const hostapp::StyleDictionary removed = stroke().infoParameters;
  const auto& after = std::get<std::shared_ptr<hostapp::Dictionary>>(removed->entries.at("BeautifulStrokes"));
  EXPECT_EQ(after->entries.count("ArrowheadStart"), 0u) << "an empty name removes the arrowhead";
}

}  // namespace
}  // namespace paint_test

namespace paint_test {
namespace {

// Normalises a request against an art without writing to it. The request is taken by value, so the
// caller's own stays as read.
class StyleNormalize : public StyleWriter {
 protected:
  GStyle Normalized(AIArtHandle art, GStyle request) {
    OwnedStyleParser parser;
    EXPECT_TRUE(ParseArtStyle(art, parser));
    AIStyleParser handle = parser.get();
    // Normalize needs the parsed style, since whether an open mode means add or edit depends on
    // the fields the art already has.
    request.Normalize(handle);
    return request;
  }
};

TEST_F(StyleNormalize, ItemsOfOneTargetMergeAndOpenModesResolve) {
  AIArtHandle art = Styled();  // F10 (fill 1), S20 (stroke 1), F30 (fill 2)
  // Four items become three. Position 3 and fill 2 are both F30, so the first two merge. Fill 3 is
  // beyond the art's two fills, so that item turns into an add. The last has no index and receives
  // one.
  const GStyle request = Normalized(
      art, Request({{"paintFields", json::array({{{"mode", "edit"}, {"pfIndex", 3}, {"color", Gray(80)}},
                                                 {{"mode", "addEdit"}, {"fillIndex", 2}, {"opacity", 50}},
                                                 {{"mode", "addEdit"}, {"fillIndex", 3}},
                                                 {{"mode", "add"}, {"color", Gray(5)}}})}}));
  ASSERT_EQ(request.paintFields.size(), 3u);
  const PField& merged = request.paintFields[0];
  // The open addEdit takes on the edit of the item it joins, and the merged field has the colour
  // of one and the opacity of the other.
  EXPECT_EQ(merged.mode, "edit");
  EXPECT_TRUE(merged.colorGiven);
  EXPECT_EQ(merged.blending.opacity, 50) << "both items in one";
  EXPECT_EQ(request.paintFields[1].mode, "add") << "a third fill does not exist";
  EXPECT_TRUE(request.paintFields[1].colorGiven) << "a new paint field gets the document's colour model";
  EXPECT_EQ(request.paintFields[1].color.colorSpace, "RGB");
  EXPECT_TRUE(request.paintFields[2].pfIndexGiven);
  EXPECT_EQ(request.paintFields[2].pfIndex, 0) << "added without an index: at the top";

  // The items' readings taken from the request give what reading them again gives.
  GStyle unread = Request({{"paintFields", json::array({{{"mode", "edit"}, {"pfIndex", 3}, {"color", Gray(80)}},
                                                        {{"mode", "addEdit"}, {"fillIndex", 2}, {"opacity", 50}},
                                                        {{"mode", "addEdit"}, {"fillIndex", 3}},
                                                        {{"mode", "add"}, {"color", Gray(5)}}})}});
  ASSERT_EQ(unread.paintFieldsRead.size(), 4u);
  // Emptying the stored readings makes Normalize read all four items afresh.
  unread.paintFieldsRead.clear();
  const GStyle reread = Normalized(art, unread);
  ASSERT_EQ(reread.paintFields.size(), request.paintFields.size());
  for (size_t i = 0; i < reread.paintFields.size(); ++i) {
    // Comparing the JSON covers what the fields would write out, not just the few members checked
    // above.
    EXPECT_EQ(reread.paintFields[i].ToJson(), request.paintFields[i].ToJson()) << i;
  }
}

TEST_F(StyleNormalize, CombinedEffectsAreFiledAgainstTheCurrentPreEffects) {
  AIArtHandle art = Styled();
  hostapp::ArtStyle style = *doc->Model(art).style;
  // Two pre effects and no post effects: combined positions 1 and 2 fall among the pre effects and
  // anything above goes to the post effects.
  style.preEffects = {{"Adobe Twirl", true, nullptr}, {"Adobe Zigzag", true, nullptr}};
  doc->Model(art).style = std::make_shared<const hostapp::ArtStyle>(style);
  const GStyle request = Normalized(
      art, Request({{"effects", json::array({{{"name", "Adobe Drop Shadow"}, {"effectIndex", 1}},
                                             {{"name", "Adobe Inner Glow"}, {"effectIndex", 2}},
                                             {{"name", "Adobe Outer Glow"}, {"effectIndex", 5}}})}}));
  ASSERT_EQ(request.preEffects.size(), 2u);
  // The items for the pre effects come out in reverse order, the one for position 2 first.
  EXPECT_EQ(request.preEffects[0].name, "Adobe Inner Glow") << "moved from the last to the first";
  EXPECT_EQ(request.preEffects[0].mode, "edit");
  ASSERT_EQ(request.postEffects.size(), 1u);
  // Combined position 5 less the two pre effects is 3 among the post effects, held as 2. No effect
  // is there yet, so the mode is add.
  EXPECT_EQ(request.postEffects[0].effectIndex + 1, 3);
  EXPECT_EQ(request.postEffects[0].mode, "add");
}

// The alignment goes to the strokes the request wrote, at the positions
// they were written to; the other strokes and every colour stay.
TEST_F(StyleNormalize, StrokeAlignmentFollowsTheWrittenStrokes) {
  AIArtHandle art = Styled();
  auto aligned = [&] {
    std::vector<std::string> out;
    for (const PaintField& f : doc->Model(art).style->paintFields) {
      if (f.IsFill()) continue;
      std::string side = "Center";
      // Without the key a stroke counts as centred; with it, true means inside and false outside.
      if (f.infoParameters != nullptr && f.infoParameters->entries.count("StrokeOffsetInside") != 0) {
        side = std::get<bool>(f.infoParameters->entries.at("StrokeOffsetInside")) ? "Inside" : "Outside";
      }
      out.push_back(std::to_string(static_cast<int>(f.stroke.color.values[0] * 100 + 0.5)) + side);
    }
    return out;
  };
  const GStyle added = Request({{"paintFields", json::array({{{"mode", "add"}, {"isFill", false}, {"color", Gray(40)},
                                                              {"pFieldStroke", {{"strokeAlign", "Inside"}}}}})}});
  // The added stroke has no index and goes to the top, which makes S20 the second stroke. An
  // alignment sent to the stroke's old place would have hit S20 instead.
  ASSERT_TRUE(ApplyGStyleToArt(added, art, false, false));
  EXPECT_EQ(aligned(), (Names{"40Inside", "20Center"})) << testing::PrintToString(Fields(art));
  // Stroke index 2 now means S20. The request gives no colour, so its gray must still read 20
  // afterwards.
  const GStyle edited = Request({{"paintFields", json::array({{{"mode", "edit"}, {"strokeIndex", 2},
                                                               {"pFieldStroke", {{"strokeAlign", "Outside"}}}}})}});
  ASSERT_TRUE(ApplyGStyleToArt(edited, art, false, false));
  EXPECT_EQ(aligned(), (Names{"40Inside", "20Outside"}));
  // The three original fields and the added one: aligning strokes neither adds nor drops any.
  EXPECT_EQ(Fields(art).size(), 4u);
}

TEST_F(StyleNormalize, TextFramesKeepTheRequestsPaintOutOfTheirOwnStyle) {
  AIArtHandle frame = doc->AddTextFrame(doc->FirstLayer(), "Hello", {0, 0}, "frame");
  const hostapp::StyleRef before = doc->Model(frame).style;
  const GStyle request = Request({{"paintFields", json::array({{{"isFill", true}, {"color", Gray(100)}}})},
                                  {"postEffects", json::array({{{"name", "Adobe Drop Shadow"}}})}});
  // The same request is used for a frame and for a box, so the difference in result comes from the
  // kind of art.
  ASSERT_TRUE(ApplyGStyleToArt(request, frame, false, false));
  const hostapp::ArtStyle& after = *doc->Model(frame).style;
  EXPECT_EQ(after.paintFields.size(), before->paintFields.size());
  EXPECT_EQ(after.paintFields[0].fill.color, before->paintFields[0].fill.color) << "the frame's fill as it was";
  ASSERT_EQ(after.postEffects.size(), 1u) << "effects still reach the frame's style";

  AIArtHandle box = Styled();
  // With the third argument true, F10, S20 and F30 all go and the request's single fill is left.
  ASSERT_TRUE(ApplyGStyleToArt(request, box, true, false));
  EXPECT_EQ(Fields(box), (Names{"F100"})) << "replacing: only what the request gives";
}

}  // namespace
}  // namespace paint_test
