// The native document format: what is written reads back as the same
// document, fixtures load, and a malformed file says where it is wrong.
#include "HostTest.h"
#include "NestedDocument.h"

#include <unistd.h>

#include <fstream>

#include <filesystem>

#include "files/NativeDocument.h"
#include "files/NativeFormat.h"
#include "model/Consistency.h"

namespace host_tests {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// The documented layout of a native file: two-space indentation down to
// eight levels, anything deeper on one line, keys in the tree's order.
void LayOut(const json& value, int depth, std::string& out) {
  // Values that go on one line are scalars, empty containers and anything at depth 8 or more. The
  // root is depth 0, so a container at depth 7 is still spread out and indents its members by 2 *
  // 8 = 16 spaces, while a container among those members is already written inline.
  if (depth >= 8 || !value.is_structured() || value.empty()) {
    // dump() without an argument puts in no spaces or line breaks, so an inline array reads [1,2]
    // and not [1, 2].
    out += value.dump();
    return;
  }
  out += value.is_object() ? '{' : '[';
  bool first = true;
  for (auto it = value.begin(); it != value.end(); ++it) {
    // The separator goes in front of each member and not after it, so the last one is not followed
    // by a comma, which JSON forbids.
    out += first ? "\n" : ",\n";
    first = false;
    out.append(static_cast<size_t>(2 * (depth + 1)), ' ');
    // The key passes through dump() as well, which quotes and escapes it like any other string.
    // Only objects have keys: asking an array iterator for one throws, hence the condition.
    if (value.is_object()) out += json(it.key()).dump() + ": ";
    LayOut(*it, depth + 1, out);
  }
  // The closing bracket stands on its own line at the container's own indentation, two spaces less
  // than its members.
  out += '\n';
  out.append(static_cast<size_t>(2 * depth), ' ');
  out += value.is_object() ? '}' : ']';
}

// The writer streams its text: it must be exactly its own tree laid out.
void ExpectTextIsItsTreeLaidOut(const hostapp::Document& document) {
  // The expected layout is built from the writer's own text, parsed back. The parsed tree keeps
  // its keys sorted and prints numbers and escapes as dump() does, so the comparison fails on a
  // key out of order, a repeated key, a different number form or a different choice of escapes,
  // besides wrong white space.
  const std::string text = hostapp::NativeDocumentText(document);
  std::string laidOut;
  LayOut(json::parse(text), 0, laidOut);
  // LayOut ends at the closing bracket; the newline at the end of the file belongs to the writer's
  // format and is added here.
  EXPECT_EQ(text, laidOut + "\n");
}

// Adds to the host fixture a temporary folder that is removed after each test, and two ways to get
// a document from disk: RoundTrip for one the test has built, Open for a stored fixture.
class NativeFormatTest : public HostTest {
 protected:
  // Makes the folder but not the file. The process id in the folder's name keeps test processes
  // that run at the same time out of each other's files; within one process all calls share the
  // folder, so a repeated name means the same file.
  fs::path TempFile(const std::string& name) {
    const fs::path folder = fs::temp_directory_path() / ("host_tests-" + std::to_string(getpid()));
    fs::create_directories(folder);
    folders_.push_back(folder);
    return folder / name;
  }
  void TearDown() override {
    // The same folder can be listed several times. remove_all on a path that is already gone just
    // removes nothing, so the repeats do no harm.
    for (const fs::path& folder : folders_) fs::remove_all(folder);
  }

  // Writes the document, reads it into a fresh application, dumps that.
  json RoundTrip(const hostapp::Document& document) {
    // The name is the same on every call, so a test that makes several round trips writes over the
    // file of the one before.
    const fs::path file = TempFile("round-trip.ai");
    std::string reason;
    EXPECT_TRUE(hostapp::WriteNativeDocument(document, file.string(), reason)) << reason;
    // The reading application is a new one, so nothing the writing application holds can make up
    // for something the file lacks.
    hostapp::Application fresh;
    auto read = hostapp::ReadNativeDocument(file.string(), reason);
    EXPECT_TRUE(read) << reason;
    // EXPECT_TRUE records the failure but goes on, and ASSERT can't be used in a function that
    // returns a value. The null JSON returned here avoids using the missing document and differs
    // from any document's dump.
    if (!read) return nullptr;
    // Add takes over the document and gives a reference to it. The dump is a value of its own, so
    // it outlives the application that ends with this function.
    return hostapp::NativeDocumentJson(fresh.Documents().Add(std::move(read)));
  }

  // Opens a fixture as hostsim --open does and wraps it in a builder.
  DocumentBuilder Open(const std::string& fixture) {
    std::string reason;
    auto document = hostapp::ReadNativeDocument(std::string(HOST_FIXTURES_DIR) + "/" + fixture, reason);
    EXPECT_TRUE(document) << reason;
    // The document has to be added before OfCurrent is called, since the builder is made from the
    // application's current document and not from a pointer.
    if (document) app.Documents().Add(std::move(document));
    return DocumentBuilder::OfCurrent(app);
  }

  // One entry for each TempFile call, repeats included; TearDown empties the disk from it.
  std::vector<fs::path> folders_;
};

// Fills one document with as many kinds of art and settings as the builder and the model offer,
// then compares the dump before saving with the dump after reading. State added to the format
// belongs here too, with a value that differs from its default, or losing it would go unnoticed.
TEST_F(NativeFormatTest, EveryPieceOfStateReadsBackAsWritten) {
  DocumentBuilder doc(app, 800, 600);
  doc.Doc().AddSymbol("Arrow");
  // Bounds are left, top, right, bottom, so this artboard is 600 wide and 600 high and lies to the
  // right of the 800 wide first one. The values after them are the pixel aspect ratio, the display
  // marks and the ruler origin.
  doc.Doc().artboards.push_back(hostapp::Artboard{"Second", {900, 600, 1500, 0}, 1.5, 3, {10, 20}});
  doc.Doc().activeArtboard = 1;
  const AILayerHandle top = doc.FirstLayer();
  AIArtHandle clip = doc.AddClipGroup(top, "clip");
  doc.ClipMask(doc.AddRect(clip, {0, 100, 100, 0}, "mask"));
  AIArtHandle curve = doc.AddPath(clip, {{0, 0}, {50, 80}}, false);
  // The second segment gets handles away from its anchor and is no corner, so anchor, in and out
  // are three different points and a mix-up between them shows in the dump.
  doc.Model(curve).As<hostapp::PathData>()->segments[1] = {{50, 80}, {40, 90}, {60, 70}, false};
  doc.Model(curve).As<hostapp::PathData>()->guide = true;
  AIArtHandle compound = doc.AddCompoundPath(top, "holes");
  doc.AddRect(compound, {0, 10, 10, 0});
  doc.AddTextFrame(top, "Hello\nthere", {5, 6}, "caption");
  doc.AddAreaText(top, {0, 40, 30, 0}, "area");
  AIArtHandle placed = doc.AddPlaced(top, "/data/logo.pdf", {0, 50, 80, 0});
  doc.Model(placed).As<hostapp::PlacedData>()->matrix = {0.5, 0, 0, 0.5, 100, 200};
  doc.AddRaster(top, {0, 30, 40, 0}, 400, 300, "photo");
  doc.Model(doc.AddArt(top, kSymbolArt)).As<hostapp::SymbolData>()->symbol = "Arrow";
  doc.AddRect(doc.AddEnvelope(top, "warp"), {0, 1, 1, 0});
  doc.AddArt(top, kMeshArt);
  doc.AddArt(top, kForeignArt, "foreign");

  const AILayerHandle sub = doc.AddSublayer(top, "Sub");
  AIArtHandle tagged = doc.AddRect(sub, {1, 2, 3, 0}, "tagged");
  doc.Tag(tagged, "red").SetTag(tagged, "other", "integer", "5").Select(tagged).Hide(tagged).Lock(tagged);
  // An art without a UUID must stay without one. The check at the end of the test looks for the
  // explicit null that tells this state from a UUID that was merely left out, which reading would
  // fill in.
  doc.ClearUuid(doc.AddRect(sub, {0, 1, 1, 0}, "anonymous"));
  hostapp::Art& model = doc.Model(tagged);
  model.note = "a note";
  model.textWrap = {4.5, true};
  // The plain entries are put straight into the model: a negative integer and a string, two types
  // the file has to keep apart.
  model.dictionary = std::make_unique<hostapp::Dictionary>();
  model.dictionary->entries["count"] = int32_t{-3};
  model.dictionary->entries["url"] = std::string("https://example.invalid");
  AIDictionaryRef dictionary = nullptr;
  // The art entry goes through the suites, on the same dictionary that was just made in the model.
  // The reference that GetDictionary hands out is given back with Release once the entry is set.
  ASSERT_EQ(art->GetDictionary(tagged, &dictionary), kNoErr);
  ASSERT_EQ(dictionaries->SetArtEntry(dictionary, dictionaries->Key("copy"), clip), kNoErr);
  dictionaries->Release(dictionary);

  const AILayerHandle bottom = doc.AddLayer("Bottom");
  doc.LockLayer(bottom).HideLayer(bottom).MakeCurrent(sub);
  // This is a reference into the document, so the assignments below change the layer itself; a
  // copy would leave the saved document as it was.
  hostapp::Layer& layer = *doc.Model(doc.LayerGroup(bottom)).layer;
  layer.isTemplate = true;
  layer.printed = false;
  layer.preview = false;
  layer.dimPlacedImages = true;
  layer.dimmedPercent = 30;
  layer.color = {1, 2, 3};

  const json written = doc.Dump();
  // The dump was taken before the round trip, so a write that altered the document it saves could
  // not hide the change.
  EXPECT_EQ(RoundTrip(doc.Doc()), written);
  ExpectTextIsItsTreeLaidOut(doc.Doc());
  // The index counts layers in document order with sublayers included: the first layer is 0, "Sub"
  // inside it is 1 and "Bottom" is 2. Counting top-level layers alone would make 1 mean "Bottom".
  EXPECT_EQ(written["currentLayer"], 1);
  // The first layer got ten pieces of art before "Sub", from "clip" at 0 to "foreign" at 9, so
  // "Sub" is art 10. In it "tagged" is 0 and "anonymous" is 1. Art added further up shifts these
  // numbers.
  EXPECT_EQ(written["layers"][0]["art"][10]["art"][1]["uuid"], nullptr);
}

TEST_F(NativeFormatTest, DetachedArtKeepsItsStyle) {
  // Art held in a dictionary belongs to no document, and still has paint.
  DocumentBuilder doc(app);
  AIArtHandle box = doc.AddRect(doc.FirstLayer(), {0, 10, 10, 0}, "box");
  // The stroke is set before the box goes into the dictionary, so that the art held there has a
  // paint to lose.
  doc.Stroke(box, 4);
  AIArtHandle holder = doc.AddRect(doc.FirstLayer(), {0, 1, 1, 0}, "holder");
  AIDictionaryRef dictionary = nullptr;
  ASSERT_EQ(art->GetDictionary(holder, &dictionary), kNoErr);
  ASSERT_EQ(dictionaries->SetArtEntry(dictionary, dictionaries->Key("copy"), box), kNoErr);
  dictionaries->Release(dictionary);
  const json written = doc.Dump();
  json copy;
  // The holder is looked up by name and not by position. value() gives an empty string for art
  // without a name, where a plain lookup in a const object would not be allowed. If there is no
  // holder, copy stays null and the style check below fails.
  for (const json& item : written["layers"][0]["art"]) {
    if (item.value("name", "") == "holder") copy = item["dictionary"]["copy"]["art"];
  }
  // The comparison covers the whole style object: the stroke and its width are listed, and a
  // further key such as a fill would fail the test. The extra parentheses keep the macro from
  // splitting the braces at their commas.
  EXPECT_EQ(copy["style"], (json{{"stroke", true}, {"strokeWidth", 4.0}})) << copy;
  EXPECT_EQ(RoundTrip(doc.Doc()), written);
}

TEST_F(NativeFormatTest, TextsAreEscapedAndTextThatIsNotUtf8IsNotSaved) {
  DocumentBuilder doc(app);
  // The literal is cut in two after \x9F because a hex escape takes in every hex digit that
  // follows, and the "e" would be read as one. The name also holds quotes and a backslash, which
  // JSON must escape.
  AIArtHandle box = doc.AddRect(doc.FirstLayer(), {0, 10, 10, 0}, "Stra\xC3\x9F" "e \"7\"\\");
  doc.SetTag(box, "label", "string", "tab\there\x01\x7F\nline");
  // A three-byte character has to come through as it is, and the slash may stand unescaped. The
  // other three are the remaining control characters with short escapes.
  doc.Model(box).note = "\xE2\x82\xAC/\b\f\r";
  ExpectTextIsItsTreeLaidOut(doc.Doc());
  const json written = RoundTrip(doc.Doc());
  EXPECT_EQ(written["layers"][0]["art"][0]["name"], "Stra\xC3\x9F" "e \"7\"\\");
  EXPECT_EQ(written["layers"][0]["art"][0]["note"], "\xE2\x82\xAC/\b\f\r");

  const fs::path file = TempFile("kept.ai");
  // The stream is a temporary, closed at the end of the statement, so "kept" is on disk before the
  // save below is tried.
  std::ofstream(file) << "kept";
  // The byte C3 starts a two-byte character and nothing follows it, so the name is not valid
  // UTF-8.
  doc.Model(box).name = "half \xC3";
  std::string reason;
  EXPECT_FALSE(hostapp::WriteNativeDocument(doc.Doc(), file.string(), reason));
  EXPECT_NE(reason.find("UTF-8"), std::string::npos) << reason;
  std::ifstream in(file);
  // A refused save must leave the old file as it was, so the check reads its contents and not just
  // the returned false. The empty braces stand for the iterator that marks the end of the stream.
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "kept");
}

TEST_F(NativeFormatTest, EveryFixtureLoadsAndRoundTrips) {
  // Counted so that the test can't pass on a folder without fixtures, where the loop body would
  // never run.
  int fixtures = 0;
  for (const auto& entry : fs::directory_iterator(HOST_FIXTURES_DIR)) {
    if (entry.path().extension() != ".json") continue;
    ++fixtures;
    std::string reason;
    auto document = hostapp::ReadNativeDocument(entry.path().string(), reason);
    ASSERT_TRUE(document) << reason;
    // The fixture is dumped from an application's document and the round trip from another's, so
    // both sides of the comparison have gone through Add.
    hostapp::Document& opened = app.Documents().Add(std::move(document));
    EXPECT_EQ(RoundTrip(opened), hostapp::NativeDocumentJson(opened)) << entry.path();
    ExpectTextIsItsTreeLaidOut(opened);
  }
  EXPECT_GT(fixtures, 0);
}

TEST_F(NativeFormatTest, AFixtureOpensWithItsTreeTagsAndSelection) {
  DocumentBuilder doc = Open("tagged-shapes.json");
  // Layers take part under their titles, each before its contents: "Shapes" is the first layer and
  // "Background" the second, with "paper" in it.
  EXPECT_EQ(doc.DocumentOrderNames(), (std::vector<std::string>{"Shapes", "row", "red", "green", "blue", "Caption",
                                                                 "Background", "paper"}));
  // A layer is matched like other art, so the selected spec finds "Shapes" as well as the path
  // "red".
  EXPECT_EQ(doc.NamesOf(Matching(kSelectedSpec)), (std::vector<std::string>{"Shapes", "red"}));
  AIUnicodeStringRef value = String();
  // The art named "blue" carries a tag named "red", so the lookup has to go by the tag's name and
  // not by the art's.
  EXPECT_EQ(tags->GetTag(doc.Find("blue"), DocumentBuilder::TagName("red").c_str(), "string", value), kNoErr);
  EXPECT_EQ(Text(value), "red");
  ai_int32 count = 0;
  EXPECT_EQ(tags->CountTags(doc.Find("blue"), &count), kNoErr);
  EXPECT_EQ(count, 2);
  // Starts as true, the opposite of what is expected, so that a call that leaves it alone can't
  // pass for a locked layer.
  AIBoolean editable = true;
  AILayerHandle background = nullptr;
  EXPECT_EQ(layers->GetNthLayer(1, &background), kNoErr);
  EXPECT_EQ(layers->GetLayerEditable(background, &editable), kNoErr);
  EXPECT_FALSE(editable);
  // Art without a UUID in the file is numbered in document order.
  AIUUID uuid;
  AIUnicodeStringRef text = String();
  ASSERT_EQ(uuids->GetArtUUID(doc.Find("green"), &uuid), kNoErr);
  ASSERT_EQ(uuids->UUIDToString(&uuid, text), kNoErr);
  // The number follows from the order checked above: "Shapes" is 1, "row" 2, "red" 3 and "green"
  // 4. The layer counts, so art put before "green" in the fixture changes this value.
  EXPECT_EQ(Text(text), "00000000-0000-4000-8000-000000000004");
  EXPECT_EQ(doc.Doc().width, 400);
  EXPECT_EQ(doc.Doc().artboards.size(), 1u) << "a document always has an artboard";
  EXPECT_EQ(doc.Doc().name, "tagged-shapes");
}

TEST_F(NativeFormatTest, SublayersHiddenLayersAndTheCurrentLayerOpenAsSaved) {
  DocumentBuilder doc = Open("layers.json");
  AILayerHandle inner = nullptr;
  AILayerHandle deepest = nullptr;
  ASSERT_EQ(layers->GetLayerByTitle(&inner, String("Inner")), kNoErr);
  ASSERT_EQ(layers->GetLayerByTitle(&deepest, String("Deepest")), kNoErr);
  AILayerHandle parent = nullptr;
  EXPECT_EQ(layers->GetLayerParent(deepest, &parent), kNoErr);
  // "Deepest" must hang on "Inner" itself. Finding both by title would also succeed if reading had
  // flattened the sublayers.
  EXPECT_EQ(parent, inner);
  AIBoolean visible = true;
  EXPECT_EQ(layers->GetLayerVisible(inner, &visible), kNoErr);
  EXPECT_FALSE(visible);
  AILayerHandle current = nullptr;
  AILayerHandle bottom = nullptr;
  EXPECT_EQ(layers->GetCurrentLayer(&current), kNoErr);
  // Layers are numbered from 0, so this is the second one at the top level. The current layer is
  // not the first, which keeps the check from passing on a default.
  EXPECT_EQ(layers->GetNthLayer(1, &bottom), kNoErr);
  EXPECT_EQ(current, bottom);
  ai_int16 type = 0;
  AIArtHandle member = nullptr;
  EXPECT_EQ(art->GetArtFirstChild(doc.Find("holes"), &member), kNoErr);
  EXPECT_EQ(art->GetArtType(member, &type), kNoErr);
  EXPECT_EQ(type, kPathArt);
}

TEST_F(NativeFormatTest, UuidsFromTheFileStayAndNewOnesComeAfterThem) {
  // The layer's UUID is null on purpose. Left out, the layer would be given a number of its own
  // before "fresh", and the values expected below would shift.
  const json file = json::parse(R"({"format": "hostsim-document", "layers": [{"uuid": null, "art": [
      {"type": "path", "name": "given", "uuid": "00000000-0000-4000-8000-000000000007"},
      {"type": "path", "name": "fresh"},
      {"type": "path", "name": "none", "uuid": null}]}]})");
  std::string reason;
  auto document = hostapp::DocumentFromNativeJson(file, reason);
  ASSERT_TRUE(document) << reason;
  // The lambda lets the document be added first and the builder be made from the current document
  // afterwards, in one initialisation.
  DocumentBuilder doc = [&] {
    app.Documents().Add(std::move(document));
    return DocumentBuilder::OfCurrent(app);
  }();
  EXPECT_EQ(hostapp::UuidText(*doc.Model(doc.Find("given")).uuid), "00000000-0000-4000-8000-000000000007");
  // "fresh" has no uuid key and gets the number after the highest in the file, 7 + 1 = 8. "none"
  // has an explicit null and stays without one.
  EXPECT_EQ(hostapp::UuidText(*doc.Model(doc.Find("fresh")).uuid), "00000000-0000-4000-8000-000000000008");
  EXPECT_FALSE(doc.Model(doc.Find("none")).uuid);
  EXPECT_FALSE(doc.Model(doc.LayerGroup(doc.FirstLayer())).uuid);
}

TEST_F(NativeFormatTest, DocumentSettingsArtboardsAndPathStylesReadBackAsWritten) {
  DocumentBuilder doc(app);
  doc.SetScale(4).SetRulerUnits(5).SetColorModel(2);
  // 8191.5 is the farthest coordinate the canvas allows, so this artboard touches its left and top
  // edges. Reading must accept the limit itself and refuse only what lies beyond.
  const int32_t second = doc.AddArtboard("Back", {-8191.5, 8191.5, -7000, 7000});
  doc.Doc().artboards[1].pixelAspectRatio = 0.5;
  doc.Doc().artboards[1].displayMarks = 6;
  doc.Doc().artboards[1].rulerOrigin = {-3, 4};
  doc.SetActiveArtboard(second);
  AIArtHandle stroked = doc.AddRect(doc.FirstLayer(), {0, 10, 10, 0}, "stroked");
  doc.Stroke(stroked, 2.5);
  // The path style is taken out of the art's style, changed, and put back on top of the old style.
  // The stroke set just before must be there first, as its width of 2.5 is kept and checked below.
  hostapp::PathStyle style = hostapp::PathStyleOf(*doc.Model(stroked).style);
  style.fill = false;
  style.evenOdd = true;
  doc.Model(stroked).style = hostapp::WithPathStyle(*doc.Model(stroked).style, style, doc.Doc().colorModel);
  doc.AddIntertwine(doc.FirstLayer(), "woven");

  const json saved = doc.Dump();
  EXPECT_EQ(saved["scale"], 4);
  EXPECT_EQ(saved["rulerUnits"], 5);
  EXPECT_EQ(saved["colorModel"], 2);
  EXPECT_EQ(saved["activeArtboard"], 1);
  // The whole object is compared, so a key written in addition to these five fails the test too.
  EXPECT_EQ(saved["artboards"][1],
            json::parse(R"({"name": "Back", "bounds": [-8191.5, 8191.5, -7000, 7000], "pixelAspectRatio": 0.5,
                            "displayMarks": 6, "rulerOrigin": [-3, 4]})"));
  EXPECT_EQ(saved["layers"][0]["art"][0]["style"],
            json::parse(R"({"fill": false, "stroke": true, "strokeWidth": 2.5, "evenOdd": true})"));
  EXPECT_EQ(saved["layers"][0]["art"][1]["intertwined"], true);
  EXPECT_EQ(RoundTrip(doc.Doc()), saved);

  // Defaults are left out.
  const json plain = DocumentBuilder(app).Dump();
  // The values set above are written because they differ from the defaults; a new document has
  // none of these keys. This pins down that a file without them means the default.
  for (const char* key : {"scale", "rulerUnits", "colorModel", "activeArtboard"}) EXPECT_FALSE(plain.contains(key)) << key;
}

TEST_F(NativeFormatTest, TheArtboardFixtureMeasuresItsStrokesAndPlacedArt) {
  DocumentBuilder doc = Open("artboards-and-strokes.json");
  EXPECT_EQ(doc.Doc().artboards.size(), 2u);
  EXPECT_EQ(doc.Doc().activeArtboard, 1u);
  EXPECT_EQ(doc.Doc().rulerUnits, 5);
  AIRealRect r;
  // Preview bounds take in the stroke, while the kNoStrokeBounds asked of the logo below leave it
  // out.
  ASSERT_EQ(art->GetArtBounds(doc.Find("framed"), nullptr, kPreviewBounds, &r), kNoErr);
  ExpectRect(r, 96, 704, 504, 96);
  ASSERT_EQ(art->GetArtBounds(doc.Find("line"), nullptr, kPreviewBounds, &r), kNoErr);
  // The box is 501 wide and only 1 high, from 0.5 below 400 to 0.5 above it.
  ExpectRect(r, 749.5, 400.5, 1250.5, 399.5);
  ASSERT_EQ(art->GetArtBounds(doc.Find("logo"), nullptr, kNoStrokeBounds, &r), kNoErr);
  ExpectRect(r, 800, 650, 900, 600);
}

TEST_F(NativeFormatTest, AMalformedDocumentSaysWhereItIsWrong) {
  struct Row {
    const char* text;
    // Searched for within the full reason, so a row can give just the start of a message. Several
    // stop at "must lie between" and leave the limits open.
    const char* reason;
  };
  // Each row has one fault, and the reason names its place as keys and indexes from 0 joined by
  // slashes: layers/0/art/0/tags/1/name is the name of the second tag. Numbers are picked just
  // past what fits: 3000000000 is above the 32-bit maximum of 2147483647. The last two rows close
  // a symbol circle, first directly and then from A through B back to A.
  const Row rows[] = {
      {R"([])", "must be an object"},
      {R"({"format": "other"})", "format: must be \"hostsim-document\""},
      {R"({"format": "hostsim-document", "version": 2})", "version: must lie between 1 and 1"},
      {R"({"format": "hostsim-document", "colour": 1})", "colour: unknown key"},
      {R"({"format": "hostsim-document", "width": "wide"})", "width: must be a number"},
      {R"({"format": "hostsim-document", "layers": [{"art": [{"name": "x"}]}]})", "layers/0/art/0/type: is missing"},
      {R"({"format": "hostsim-document", "layers": [{"art": [{"type": "blob"}]}]})",
       "layers/0/art/0/type: unknown art type \"blob\""},
      {R"({"format": "hostsim-document", "layers": [{"type": "path"}]})", "layers/0: only layers stand at the top level"},
      {R"({"format": "hostsim-document", "layers": [{"art": [{"type": "group", "children": [{"type": "layer"}]}]}]})",
       "layers/0/art/0/children/0: a layer can only stand in a layer"},
      {R"({"format": "hostsim-document", "layers": [{"art": [{"type": "compoundPath", "children": [{"type": "group"}]}]}]})",
       "a compound path holds paths only"},
      {R"({"format": "hostsim-document", "layers": [{"art": [{"type": "path", "rect": [1, 2, 3]}]}]})",
       "layers/0/art/0/rect: must be an array of 4 numbers"},
      {R"({"format": "hostsim-document", "layers": [{"art": [{"type": "path", "children": []}]}]})",
       "layers/0/art/0/children: unknown key"},
      {R"({"format": "hostsim-document", "layers": [{"art": [{"type": "path", "attributes": ["shiny"]}]}]})",
       "unknown attribute \"shiny\""},
      {R"({"format": "hostsim-document", "layers": [{"art": [{"type": "path", "uuid": "xyz"}]}]})",
       "layers/0/art/0/uuid: must be a UUID"},
      {R"({"format": "hostsim-document", "layers": [{"art": [{"type": "path", "tags": [{"name": "a"}, {"name": "a"}]}]}]})",
       "layers/0/art/0/tags/1/name: \"a\" is already a tag of this art"},
      {R"({"format": "hostsim-document", "layers": [{"dictionary": {"k": {"integer": 3000000000}}}]})",
       "layers/0/dictionary/k/integer: must lie between"},
      {R"({"format": "hostsim-document", "layers": [{"dictionary": {"k": {"art": {"type": "layer"}}}}]})",
       "a dictionary can't hold a layer"},
      {R"({"format": "hostsim-document", "layers": [{"color": [1, 2, 70000]}]})", "layers/0/color/2: must lie between"},
      {R"({"format": "hostsim-document", "currentLayer": 1})", "currentLayer: must lie between 0 and 0"},
      {R"({"format": "hostsim-document", "scale": 0})", "scale: must be above 0"},
      {R"({"format": "hostsim-document", "rulerUnits": 12})", "rulerUnits: must lie between 0 and 11"},
      {R"({"format": "hostsim-document", "colorModel": 3})", "colorModel: must lie between 0 and 2"},
      {R"({"format": "hostsim-document", "artboards": [{"bounds": [0, 9000, 10, 0]}]})",
       "artboards/0/bounds: lies off the canvas"},
      {R"({"format": "hostsim-document", "artboards": [{"bounds": [10, 0, 0, 10]}]})",
       "artboards/0/bounds: must have a right above its left"},
      {R"({"format": "hostsim-document", "layers": [{"art": [{"type": "path", "style": {"strokeWidth": -1}}]}]})",
       "layers/0/art/0/style/strokeWidth: must not be negative"},
      {R"({"format": "hostsim-document", "layers": [{"art": [{"type": "path", "style": {"dashes": []}}]}]})",
       "layers/0/art/0/style/dashes: unknown key"},
      {R"({"format": "hostsim-document", "artboards": [{"name": "A"}]})", "artboards/0/bounds: is missing"},
      {R"({"format": "hostsim-document", "width": -10})", "width: must be above 0 and at most 8191.5 points"},
      {R"({"format": "hostsim-document", "height": 10000})", "height: must be above 0 and at most 8191.5 points"},
      {R"({"format": "hostsim-document", "symbols": [{"name": "S", "art": {"type": "group", "children": [{"type": "symbol", "symbol": "S"}]}}]})",
       "symbols: symbol \"S\" holds an instance of itself"},
      {R"({"format": "hostsim-document", "symbols": ["plain", {"name": "A", "art": {"type": "symbol", "symbol": "B"}},
          {"name": "B", "art": {"type": "group", "children": [{"type": "path"}, {"type": "symbol", "symbol": "A"}]}}]})",
       "symbols: symbol \"A\" holds an instance of itself"},
  };
  for (const Row& row : rows) {
    std::string reason;
    // Every text must be valid JSON, since parse throws on a syntax error before the reader sees
    // anything. The reason starts empty for each row, so one left by the row before can't satisfy
    // the next check.
    EXPECT_EQ(hostapp::DocumentFromNativeJson(json::parse(row.text), reason), nullptr) << row.text;
    EXPECT_NE(reason.find(row.reason), std::string::npos) << row.text << "\n  gave: " << reason;
  }
}

// Nesting is bounded so that reading cannot exhaust the stack; the place
// of the fault is named. Deep art that is allowed writes back with lines
// that do not grow with the depth.
TEST_F(NativeFormatTest, NestingBeyondTheLimitIsRefusedAndDeepArtWritesCompactly) {
  const auto nested = host_tests::DocumentNestedInGroups;
  std::string reason;
  // As many groups as the limit are already too many, while two fewer are accepted further down:
  // the levels around the groups count as well.
  EXPECT_EQ(hostapp::NativeDocumentFromText(nested(hostapp::kMaxNativeNesting), reason), nullptr);
  EXPECT_NE(reason.find("nested deeper than 256 levels"), std::string::npos) << reason;
  // rfind with position 0 only matches at the very start, so this asks whether the reason begins
  // with the path. The path grows with the depth, hence the cut to 80 characters in the failure
  // message.
  EXPECT_EQ(reason.rfind("layers/0/art/0/children/0/children/0/", 0), 0u) << reason.substr(0, 80);
  // Far past the limit, reading must still end with a refusal; this is the depth at which
  // following the nesting without a bound would use up the stack.
  EXPECT_EQ(hostapp::NativeDocumentFromText(nested(20000), reason), nullptr);

  auto deep = hostapp::NativeDocumentFromText(nested(hostapp::kMaxNativeNesting - 2), reason);
  ASSERT_TRUE(deep) << reason;
  const std::string text = hostapp::NativeDocumentText(*deep);
  size_t widestIndent = 0;
  // Goes through the text line by line. The first character that is no space, less the start of
  // the line, gives its indentation; an empty line counts as 0 because the newline itself is
  // found. A last line without a newline ends the loop.
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find('\n', start);
    widestIndent = std::max(widestIndent, text.find_first_not_of(' ', start) - start);
    start = end == std::string::npos ? text.size() : end + 1;
  }
  // Eight levels of two spaces are the widest indentation the layout has, however deep the art
  // goes.
  EXPECT_LE(widestIndent, 16u);
  ExpectTextIsItsTreeLaidOut(*deep);
  auto again = hostapp::NativeDocumentFromText(text, reason);
  ASSERT_TRUE(again) << reason;
  EXPECT_EQ(hostapp::NativeDocumentText(*again), text);
}

// A UUID names one art: a repeated one in a file is replaced by a new one.
TEST_F(NativeFormatTest, ARepeatedUuidGetsANewOne) {
  std::string reason;
  auto document = hostapp::NativeDocumentFromText(
      R"({"format": "hostsim-document", "layers": [{"uuid": null, "art": [
          {"type": "path", "uuid": "00000000-0000-4000-8000-000000000005"},
          {"type": "path", "uuid": "00000000-0000-4000-8000-000000000005"}]}]})",
      reason);
  ASSERT_TRUE(document) << reason;
  // The first child of the root is the layer, and its children are the two paths in file order.
  // The local name hides the art suite that other tests call.
  const auto& art = document->root->children.front()->children;
  EXPECT_EQ(hostapp::UuidText(*art[0]->uuid), "00000000-0000-4000-8000-000000000005");
  // The first path keeps 5, and the second gets the next number after the highest in the file,
  // which is 6.
  EXPECT_EQ(hostapp::UuidText(*art[1]->uuid), "00000000-0000-4000-8000-000000000006");
  // An empty text means that no inconsistency was found.
  EXPECT_EQ(hostapp::FindInconsistency(*document), "");
}

TEST_F(NativeFormatTest, AFileThatIsNoDocumentIsRefusedWithItsName) {
  const fs::path file = TempFile("not.ai");
  {
    // The temporary stream is closed at the end of this statement, so the reader finds the whole
    // text.
    std::ofstream(file) << "not json";
  }
  std::string reason;
  EXPECT_EQ(hostapp::ReadNativeDocument(file.string(), reason), nullptr);
  EXPECT_NE(reason.find(file.string()), std::string::npos) << reason;
  // The folder exists and just the file is missing, so the failure comes from opening the file.
  EXPECT_EQ(hostapp::ReadNativeDocument((file.parent_path() / "missing.ai").string(), reason), nullptr);
  EXPECT_NE(reason.find("cannot open"), std::string::npos) << reason;
}

}  // namespace
}  // namespace host_tests
