// Every command of the tables, run on the fuzz fixture through the panel,
// is taken back whole by undoing to the start: whatever a command changes
// in a document is recorded by the document itself.
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Application.h"
#include "CommandInput.h"
#include "files/NativeFormat.h"
#include "model/UndoHistory.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// What a request does to the fixture.
enum class Effect {
  // The fixture's JSON must differ after the request. This is the default of a row, so a request
  // that leaves the fixture alone has to say kNone.
  Changes,
  // Reads, or finds nothing to do on the fixture (no file, no stored copy,
  // nothing to clean): the round trip shows no stray change either.
  None,
};

// One command as the fuzz harness takes it. Text is held as plain pointers to literals, and the
// payload is used as it stands apart from the folder mark; applyPaint sends XML where the others
// send JSON.
struct Request {
  const char* command = "";
  const char* payload = "{}";  // @DIR@ stands for a fresh folder
  Effect effect = Effect::Changes;
};

// Requests that change the fixture where they can (see fuzz/fixture.json).
constexpr Effect kNone = Effect::None;
// Rows don't build on each other, since the fixture is restarted for each, so their order is free
// and a command may have several rows, such as one for each mode of editArtboards. A new command
// in the tables needs at least one row here. The testTokens row uses the delimiter j because its
// payload holds a parenthesis followed by a quote, which would end a plain raw string too early.
const Request kRequests[] = {
    {"alignObjects", R"({"tagSearch": "item", "keyArt": "red", "anchorPoint": "T"})"},
    {"alignObjects", R"({"tagSearch": "g", "anchorPoint": "C", "targetAnchorPoint": "BR", "absOffset": 5})"},
    // The panel names tags by their stored names: this one is "blue".
    {"applyPaint", "<payload><tag>_v_tag_52ca9688</tag><fill><cyan>1</cyan><magenta>0</magenta><yellow>0</yellow><black>0</black></fill></payload>"},
    {"arrange", R"({"tagSearch": "item", "order": "moveBackward"})"},
    {"barcode", R"({"format": "QR Code", "data": "HELLO", "tagSearch": "blue"})"},
    {"barcode", R"({"format": "Code 128", "data": "A1"})"},
    {"batchCall", R"({"data": [{"eventType": "com.zavik.event.setTags", "data": {"tagSearch": "red", "tags": ["b1"]}},
                               {"eventType": "com.zavik.event.translate", "data": {"tagSearch": "b1", "deltaX": 4}}]})"},
    {"checkTextOverset", R"({"tagSearch": "text"})", kNone},
    {"cleanDocument", "{}", kNone},
    {"clipping", R"({"mode": "release", "tagSearch": "clip", "seriesTag": "r"})"},
    {"clipping", R"({"mode": "make", "tagSearch": "donut | image"})"},
    // The untitled fixture has no path to close it by; a closed document has
    // nothing left to undo.
    {"closeDocument", R"({"saveChanges": false})", kNone},
    {"comment", R"({"text": "hello"})", kNone},
    {"compoundPath", R"({"mode": "release", "tagSearch": "donut", "seriesTag": "part"})"},
    {"compoundPath", R"({"mode": "make", "tagSearch": "item", "tags": ["made"]})"},
    {"copyFile", R"({"sourcePath": "@DIR@/none", "destinationPath": "@DIR@/copy"})", kNone},
    {"copyToDictionary", R"({"tagSearch": "row"})"},
    {"counters", R"({"method": "add", "name": "c1", "start": 5, "incrementBy": 2, "padding": 3})", kNone},
    {"createGraphicStyle", R"({"styleName": "Signal", "newStyle": {"paintFields": [{"mode": "add", "isFill": true,
       "color": {"colorSpace": "RGB", "channel_1": 230}}]}})"},
    {"distributeObjects", R"({"tagSearch": "g | shape | image", "anchorPoint": "L"})"},
    {"duplicate", R"({"tagSearch": "red", "numberOfCopies": 2, "tags": ["copy"]})"},
    {"duplicate", R"({"tagSearch": "row", "targetTagSearch": "clip", "location": "insideOnTop"})"},
    {"editArtboards", R"({"mode": "add", "width": 4, "height": 3, "units": "in", "name": "Card"})"},
    {"editArtboards", R"({"mode": "remove", "artboardNumber": 2})"},
    {"editArtboards", R"({"mode": "edit", "artboardName": "Artboard 1", "newName": "First", "rulerX": 10})"},
    {"editArtboards", R"({"mode": "rearrange"})"},
    {"editGraphicStyle", R"({"layerName": "Front", "uiMethod": false,
       "newStyle": {"name": "Renamed", "visible": false, "paintFields": []}})"},
    {"editGraphicStyle", R"({"tagSearch": "red", "newStyle": {"paintFields": [{"mode": "add", "isFill": true,
       "color": {"colorSpace": "RGB", "channel_2": 200}}]}})"},
    {"editLayer", R"({"mode": "add", "name": "New", "color": {"red": 10, "green": 20, "blue": 30}})"},
    {"editLayer", R"({"mode": "edit", "layerName": "Front", "visible": false, "locked": true})"},
    {"editLayer", R"({"mode": "edit", "layerNumber": 2, "newName": "Renamed", "dimmedPercent": 30, "template": true})"},
    {"editLayer", R"({"mode": "remove", "layerName": "Hidden"})"},
    {"editTextStyle", R"({"charStyle": "Emphasis", "newStyle": {"fontSize": 14}})"},
    {"expand", R"({"tagSearch": "symbol | envelope", "seriesTag": "expanded"})"},
    {"exportFile", R"({"formats": ["svg", "png"], "folderPath": ["@DIR@"], "fileName": ["fixture"]})", kNone},
    {"fitArtboardToBounds", R"({"tagSearch": "row", "artboardNumber": 1})"},
    {"getAllTags", "{}", kNone},
    {"getArtStyleList", "{}", kNone},
    {"getByTags", R"({"tagSearch": "red | blue"})", kNone},
    {"getDocumentUnits", "{}", kNone},
    {"getFontList", "{}", kNone},
    {"getGraphicStyle", R"({"tagSearch": "red"})", kNone},
    {"getObjectAttributes", R"({"tagSearch": "row"})", kNone},
    {"getSymbolList", "{}", kNone},
    {"getTags", R"({"tagSearch": "row > *"})", kNone},
    {"getTextStyle", R"({"tagSearch": "label"})", kNone},
    {"groupObjects", R"({"tagSearch": "item", "tags": ["pair"]})"},
    {"listUndoPoints", "{}", kNone},
    {"makeClipGroup", R"({"tagSearch": "shape | symbol", "clipObject": "shape", "tags": ["framed"]})"},
    {"makeCompoundPath", R"({"tagSearch": "item", "tags": ["ring"]})"},
    {"makeSwatch", R"({"color": {"swatchName": "Ocean", "colorSpace": "CMYK", "channel_1": 100}})"},
    {"mergeSwatches", R"({"target": "Black", "swatches": ["White"]})"},
    {"nameToTags", R"({"tagSearch": ""})"},
    {"openCloudFile", R"({"fileName": "none"})", kNone},
    {"openFile", R"({"filePath": "@DIR@/none.ai"})", kNone},
    {"outlineText", R"({"tagSearch": "label", "seriesTag": "outline"})"},
    {"panelready", "{}", kNone},
    {"pathfinder", R"({"tagSearch": "red | green", "mode": "unite", "seriesTag": "union"})"},
    {"pathfinder", R"({"tagSearch": "item", "mode": "divide"})"},
    {"place", R"({"placeTagSearch": "donut", "tagSearch": "blue"})"},
    {"rasterize", R"({"tagSearch": "red | green", "resolution": 36, "seriesTag": "r"})"},
    {"reduceToBasicAppearance", R"({"tagSearch": "donut"})"},
    {"releaseClipGroup", R"({"tagSearch": "clip"})"},
    {"releaseCompoundPath", R"({"tagSearch": "donut"})"},
    {"remove", R"({"tagSearch": "red | inner"})"},
    {"removeTags", R"({"tagSearch": "red", "tags": ["red", "a"]})"},
    {"removeTagsSelected", R"({"tags": ["red"]})"},
    {"restoreFromDictionary", R"({"tagSearch": "row"})", kNone},
    {"revert", "{}", kNone},
    {"rotate", R"({"tagSearch": "red", "rotation": 45})"},
    {"saveCloudFile", R"({"fileName": "fixture"})", kNone},
    {"saveFile", R"({"outputPath": "@DIR@", "fileName": "fixture-copy.ai"})", kNone},
    {"selectByTags", R"({"tagSearch": "item"})"},
    {"setDocumentColorMode", R"({"colorMode": "CMYK"})"},
    {"setObjectAttributes", R"({"tagSearch": "red", "name": "renamed", "note": "n", "locked": true})"},
    {"setTags", R"({"tagSearch": "red", "tags": ["a:b", "c"], "replace": true})"},
    {"startContext", R"({"key": "k"})"},
    {"tagNotify", "{}", kNone},
    {"tagNotifyOff", "{}", kNone},
    {"tagNotifyOn", "{}", kNone},
    {"tagsToName", R"({"tagSearch": "item"})"},
    {"testTokens", R"j({"tagSearch": "a & (b | c)"})j", kNone},
    {"text", R"({"tagSearch": "text", "searchText": "e", "replaceText": "EE", "mode": 0})"},
    {"transform", R"({"tagSearch": "row", "rotation": 90, "anchorPoint": "c", "scale": 0.5})"},
    {"translate", R"({"tagSearch": "red", "deltaX": 10})"},
    {"undoChanges", "{}", kNone},
    {"ungroupObjects", R"({"tagSearch": "row", "seriesTag": "cell", "seriesStart": 1})"},
    {"validateTagSearches", R"({"tagSearches": ["red", "red &"]})", kNone},
    {"version", "{}", kNone},
    {"z-order", R"({"tagSearch": "red", "targetTagSearch": "donut", "location": "below"})"},
    {"z-order", R"({"tagSearch": "row", "targetTagSearch": "red"})"},
};

// Replaces every mark, as copyFile has two. The folder goes in as it is, without JSON escaping, so
// its path must hold no quotes or backslashes.
std::string WithFolder(std::string payload, const std::string& folder) {
  // The search goes on from the place of the last replacement and so reads the inserted folder
  // again. A folder name containing the mark itself would keep the loop running for ever.
  for (size_t at = payload.find("@DIR@"); at != std::string::npos; at = payload.find("@DIR@", at)) {
    payload.replace(at, 5, folder);
  }
  return payload;
}

// Undo() does the work inside the condition and answers false once no step is left, hence the
// empty body. It demands the selection flag, but nobody reads it here.
void UndoAll(hostapp::Document& document) {
  bool selectionChanged = false;
  while (document.History().Undo(selectionChanged)) {
  }
}

TEST(UndoRoundTrip, EveryCommandOfTheTablesHasARequest) {
  fuzzing::CommandFuzzer fuzzer(ZAVIK_PLUGIN_MODULE, FUZZ_FIXTURE);
  std::set<std::string> requested;
  // The set folds the rows of one command into a single entry, so the count below is 1 or 0,
  // however many rows there are.
  for (const Request& request : kRequests) requested.insert(request.command);
  // EXPECT rather than ASSERT, so one run lists every command that still lacks a row.
  for (const std::string& command : fuzzer.Commands()) EXPECT_EQ(requested.count(command), 1u) << command;
}

// For each row: restart, snapshot the fixture, run the request, compare, undo everything, compare
// again. The first comparison proves the row still does what it claims; the second proves that the
// history brings everything back.
TEST(UndoRoundTrip, UndoingEveryChangeGivesTheFixtureBack) {
  fuzzing::CommandFuzzer fuzzer(ZAVIK_PLUGIN_MODULE, FUZZ_FIXTURE);
  // 1 << 30 is 1073741824, far more inputs than there are rows, so the harness doesn't restart by
  // itself between the snapshot and the undoing, when `fixture` must stay the same document.
  fuzzer.SetInputsPerSession(1 << 30);  // restarted by hand, once a request
  const fs::path folder = fs::path(testing::TempDir()) / "undo-round-trip";
  // Cloud files go to a folder under the test's temporary directory, named through the environment
  // variable. It lasts for the whole loop, while `folder` is emptied before each row.
  const fs::path cloud = fs::path(testing::TempDir()) / "undo-round-trip-cloud";
  ::setenv("HOSTSIM_CLOUD_ROOT", cloud.c_str(), 1);
  for (const Request& request : kRequests) {
    // The checks below are shared by all rows, so a failure needs this trace to tell which request
    // it belongs to.
    SCOPED_TRACE(std::string(request.command) + " " + request.payload);
    // Files written by one row, such as those of exportFile, must not be there for the next: the
    // openFile and copyFile rows count on their source being missing.
    fs::remove_all(folder);
    fs::create_directories(folder);
    fuzzer.Restart();
    hostapp::Application& app = fuzzer.App();
    // Taken after the restart, so that it belongs to the session the request runs in. The pointer
    // is kept because the comparisons are about this document, whichever one is current after the
    // request.
    hostapp::Document* fixture = app.Documents().Current();
    const json start = hostapp::NativeDocumentJson(*fixture);

    // The harness reads a first line with "p " and the command name, then the payload. The
    // translate row starts with "p translate" and has its JSON from the second line on.
    const std::string input = std::string("p ") + request.command + "\n" + WithFolder(request.payload, folder);
    // Run() answers with an empty string when its checks pass. Any other text ends the whole test,
    // as the state of the document could no longer be relied on.
    ASSERT_EQ(fuzzer.Run(reinterpret_cast<const uint8_t*>(input.data()), input.size()), "");
    // Comes before the snapshot and the undoing because both need an open document. The
    // closeDocument row relies on the untitled fixture staying open.
    ASSERT_TRUE(fixture->open);
    // Cuts both ways: a Changes row must alter the JSON and a None row must not. Without it, a
    // request that had stopped matching anything would pass the round trip for nothing. It has to
    // run before UndoAll, which wipes out the difference.
    EXPECT_EQ(hostapp::NativeDocumentJson(*fixture) != start, request.effect == Effect::Changes)
        << "the request no longer does what its row says";
    UndoAll(*fixture);
    const json end = hostapp::NativeDocumentJson(*fixture);
    // json::diff gives a JSON Patch, an empty array when both sides are equal. On failure the
    // printed operations name the exact paths that undoing didn't restore, which a plain
    // comparison of two whole documents would bury.
    EXPECT_EQ(json::diff(start, end), json::array());
  }
  fs::remove_all(folder);
  fs::remove_all(cloud);
  ::unsetenv("HOSTSIM_CLOUD_ROOT");
}

}  // namespace
