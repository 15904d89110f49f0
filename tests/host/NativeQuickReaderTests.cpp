// The quick reader of native documents against the full reader: on every
// document file of the repository and on texts the two parsers see
// differently, it gives the full reader's document or declines, and what it
// declines opens (or fails) exactly as through the full reader alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "NestedDocument.h"
#include "files/NativeDocument.h"
#include "files/NativeFormat.h"
#include "files/NativeQuickReader.h"
#include "model/Consistency.h"
#include "model/Document.h"

namespace host_tests {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

std::string TextOf(const fs::path& file) {
  // Binary mode keeps the bytes as they are, since the readers are compared on exact texts. A file
  // that can't be opened gives an empty string and no error.
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// What the full reader gave: a document, or null with the reason it was refused.
struct FullRead {
  std::unique_ptr<hostapp::Document> document;
  std::string reason;
};

FullRead ReadFully(const std::string& text) {
  FullRead read;
  // The last argument turns exceptions off, so text that is no JSON gives a discarded value to
  // test for. Many rows below are broken on purpose and must not end the test by throwing.
  const json file = json::parse(text, nullptr, false);
  if (file.is_discarded()) {
    // These words are compared with the reason from NativeDocumentFromText, so they have to match
    // that function's message exactly.
    read.reason = "not JSON";
    return read;
  }
  read.document = hostapp::DocumentFromNativeJson(file, read.reason);
  return read;
}

// The same document: the same saved text, the same selection, and the same
// next UUID (so the UUIDs the file named were noted alike; both take one).
void ExpectSameDocument(hostapp::Document& quick, hostapp::Document& full, const std::string& label) {
  EXPECT_EQ(hostapp::FindInconsistency(quick), "") << label;
  EXPECT_EQ(hostapp::NativeDocumentText(quick), hostapp::NativeDocumentText(full)) << label;
  // The selection is compared by the number of selected items; which attributes each item carries
  // is covered by the saved text above.
  EXPECT_EQ(quick.SelectedInTree().size(), full.SelectedInTree().size()) << label;
  // NewUuid uses up a number in both documents, so it comes last, and neither document is fit for
  // another comparison with a fresh one afterwards.
  EXPECT_EQ(quick.NewUuid(), full.NewUuid()) << label;
}

// What a test demands of the quick reader. Either leaves the choice open and still asks for
// agreement with the full reader.
enum class Quick { Reads, Declines, Either };

// Returns whether the quick reader took the text.
bool ExpectAgreement(const std::string& text, Quick expected, const std::string& label) {
  // The quick reader is tried on its own first, so that its declining can be seen; through the
  // public function below a declined text just opens by the slower way.
  hostapp::QuickRead quick = hostapp::QuickNativeDocument(text);
  FullRead full = ReadFully(text);
  if (expected == Quick::Reads) {
    EXPECT_TRUE(quick.document) << label << ": declined";
  }
  if (expected == Quick::Declines) {
    EXPECT_FALSE(quick.document) << label << ": read";
  }
  if (quick.document) {
    // A text that the full reader refuses must never be read quickly, or a faulty file would open
    // without a word about its fault.
    EXPECT_TRUE(full.document) << label << ": the full reader refuses it: " << full.reason;
    if (full.document) ExpectSameDocument(*quick.document, *full.document, label);
    // The flag tells whether the text itself has a name. A file without one is named after the
    // file, so a wrong flag would lose a given name or leave the document without any.
    EXPECT_EQ(quick.named, json::parse(text).contains("name")) << label;
  }
  // The public road gives what the full reader gives.
  std::string reason;
  std::unique_ptr<hostapp::Document> opened = hostapp::NativeDocumentFromText(text, reason);
  FullRead again = ReadFully(text);  // the first was changed by taking a UUID
  EXPECT_EQ(opened != nullptr, again.document != nullptr) << label;
  if (opened && again.document) ExpectSameDocument(*opened, *again.document, label);
  // The reason matters only for a refusal. It must be the full reader's own, so that a user sees
  // the same message whichever reader looked at the file first.
  if (!full.document) {
    EXPECT_EQ(reason, full.reason) << label;
  }
  // The answer lets a caller count the texts that were really read quickly.
  return quick.document != nullptr;
}

TEST(NativeQuickReader, AgreesWithTheFullReaderOnEveryDocumentFile) {
  // The fixtures lie two folders below the root of the repository, and the folders listed next are
  // taken from there.
  const fs::path root = fs::path(HOST_FIXTURES_DIR) / ".." / "..";
  std::vector<fs::path> files;
  for (const char* folder : {"tests/fixtures", "fuzz/corpus/document", "fuzz/regressions/document", "examples"}) {
    // Looks at the folder itself and not at those inside it. A folder that is missing makes the
    // iterator throw, so the test fails instead of quietly covering less.
    for (const auto& entry : fs::directory_iterator(root / folder)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
  }
  files.push_back(root / "fuzz/fixture.json");
  files.push_back(root / "host/presets/Arrowheads.ai");
  int read = 0;
  for (const fs::path& file : files) {
    const std::string text = TextOf(file);
    // Files that never mention the format are no native documents and are passed over. This is a
    // plain text search, so damaged documents that still contain the word are compared too.
    if (text.find("hostsim-document") == std::string::npos) continue;
    // The returned bool adds 1 for each file the quick reader took and 0 for each it declined.
    read += ExpectAgreement(text, Quick::Either, file.string());
  }
  // A quick reader that declined everything would agree with the full one on every file; the lower
  // bound keeps that from passing.
  EXPECT_GE(read, 5);
  // The common kinds of document are the quick reader's.
  for (const char* fixture : {"layers.json", "artboards-and-strokes.json", "empty.json"}) {
    ExpectAgreement(TextOf(fs::path(HOST_FIXTURES_DIR) / fixture), Quick::Reads, fixture);
  }
}

// A saved document of every part the quick reader reads.
TEST(NativeQuickReader, ReadsASavedDocumentOfItsPartsAsTheFullReaderDoes) {
  // The UUID ending in 99 stands on the first layer and again on a path in the sublayer, so both
  // readers must replace the second one alike. The last UUID has an upper-case digit. 65535 is the
  // top of the colour range, 1e-7 tests a number with an exponent, and the second artboard gives
  // nothing but its bounds, leaving the rest to defaults.
  const std::string text = R"({"format": "hostsim-document", "version": 1, "name": "parts", "width": 300.5,
    "height": 200, "scale": 2, "rulerUnits": 3, "colorModel": 1, "xmp": "<x/>",
    "artboards": [{"name": "A", "bounds": [0, 200, 300, 0], "pixelAspectRatio": 1.5, "displayMarks": 3,
                   "rulerOrigin": [1, 2]}, {"bounds": [10, 100, 20, 0]}],
    "activeArtboard": 1, "currentLayer": 1, "symbols": ["plain"], "gradients": ["g"],
    "layers": [
      {"title": "L1", "color": [1, 2, 65535], "visible": false, "editable": false, "template": true,
       "printed": false, "preview": false, "dimPlacedImages": true, "dimmedPercent": 20, "clipped": true,
       "uuid": "00000000-0000-4000-8000-000000000099", "attributes": ["selected"],
       "art": [{"type": "group", "clipped": true, "styledAsWhole": true, "name": "g", "note": "n",
                "textWrap": {"offset": 2.5, "inside": true}, "attributes": ["locked", "hidden", "selected"],
                "children": [
                  {"type": "path", "rect": [0, 10, 10, 0], "tags": [{"name": "a", "value": "1"},
                   {"name": "b", "type": "string", "value": "2"}], "style": {"fill": false, "stroke": true}},
                  {"type": "path", "segments": [[0, 0], {"anchor": [5, 5], "in": [4, 4], "out": [6, 6],
                   "corner": false}, {"anchor": [1e-7, -3]}], "closed": true, "guide": true, "uuid": null},
                  {"type": "compoundPath", "children": [{"type": "path", "segments": [[1, 2], [3, 4]]}]}]},
               {"type": "path", "artStyle": {"paintFields": [{"kind": "fill", "color": {"rgb": [1, 0, 0.5]}},
                {"kind": "stroke", "color": {"gray": 0.25}, "width": 2}], "blend": {"transparency": {"Opacity": {"real": 0.8}}}}},
               {"type": "placed", "file": "x.png", "box": [0, 1, 1, 0], "matrix": [1, 0, 0, 1, 5, 6]},
               {"type": "symbol", "symbol": "plain", "matrix": [2, 0, 0, 2, 0, 0]},
               {"type": "plugin", "envelope": true, "intertwined": true, "children": [{"type": "path"}]}]},
      {"type": "layer", "art": [{"type": "layer", "title": "sub",
        "art": [{"type": "path", "uuid": "00000000-0000-4000-8000-000000000099"},
                {"type": "path", "uuid": "00000000-0000-4000-8000-00000000000A"}]}]}]})";
  // Declining would be a failure here, so a part the quick reader stops reading shows up at once.
  ExpectAgreement(text, Quick::Reads, "parts");
}

// Texts the two parsers see differently, kinds the quick reader leaves to
// the full one, and faults: each opens or fails as through the full reader.
TEST(NativeQuickReader, LeavesAwkwardTextsToTheFullReader) {
  struct Row {
    const char* label;
    // A string and not a pointer, because most rows are joined from pieces while the test runs.
    std::string text;
    Quick quick;
  };
  const auto nested = host_tests::DocumentNestedInGroups;
  // Leaves the object open: each row that starts with it adds its own keys and the closing brace,
  // except where the missing end is the fault.
  const std::string doc = R"({"format": "hostsim-document", )";
  // Several rows turn on how numbers are held. 18446744073709551615 is the largest unsigned 64-bit
  // integer and too big for a signed one; 100000000000000000000 fits neither, and the full parser
  // makes it a real. It also takes -0 as the integer 0, while -0.0 stays a real with its sign. The
  // row that is not UTF-8 uses an ordinary literal, since a raw one would hold the characters of
  // \xff and not the byte.
  const std::vector<Row> rows = {
      {"repeated document key", doc + R"("name": "a", "name": "b"})", Quick::Declines},
      {"repeated item key", doc + R"("layers": [{"title": "a", "title": "b"}]})", Quick::Declines},
      {"repeated tag key", doc + R"("layers": [{"art": [{"type": "path", "tags": [{"name": "a", "name": "b"}]}]}]})",
       Quick::Declines},
      {"repeated key in a style", doc + R"("layers": [{"art": [{"type": "path", "style": {"fill": true, "fill": false}}]}]})",
       Quick::Reads},
      {"integer past 64 bits", doc + R"("width": 100000000000000000000000})", Quick::Declines},
      {"integer past 64 bits read as a real",
       doc + R"("layers": [{"dimmedPercent": 100000000000000000000, "color": [1, 2, 3]}]})", Quick::Declines},
      {"unsigned 64-bit integer", doc + R"("rulerUnits": 18446744073709551615})", Quick::Declines},
      {"integer written as a real", doc + R"("rulerUnits": 2.0})", Quick::Declines},
      {"negative zero", doc + R"("layers": [{"art": [{"type": "path", "segments": [[-0, -0.0]]}]}]})",
       Quick::Declines},
      {"nesting at the limit", nested(hostapp::kMaxNativeNesting - 2), Quick::Reads},
      {"nesting past the limit", nested(hostapp::kMaxNativeNesting), Quick::Declines},
      {"nesting past the parser's limit", nested(2000), Quick::Declines},
      {"declined kind: text frame",
       doc + R"("layers": [{"art": [{"type": "textFrame", "kind": "point", "contents": "hi"}]}]})",
       Quick::Declines},
      {"declined kind: raster", doc + R"("layers": [{"art": [{"type": "raster", "pixels": [1, 1], "colorSpace": 1,
       "bitsPerPixel": 8, "data": "AA==", "box": [0, 1, 1, 0]}]}]})", Quick::Declines},
      {"declined kind: dictionary", doc + R"("layers": [{"dictionary": {"k": {"integer": 1}}}]})", Quick::Declines},
      {"declined kind: symbol art",
       doc + R"("symbols": [{"name": "S", "art": {"type": "path"}}]})", Quick::Declines},
      {"declined kind: text styles", doc + R"("textStyles": {}})", Quick::Declines},
      {"unknown key", doc + R"("layers": [{"art": [{"type": "path", "colour": 1}]}]})", Quick::Declines},
      {"unknown type", doc + R"("layers": [{"art": [{"type": "blob"}]}]})", Quick::Declines},
      {"repeated tag name", doc + R"("layers": [{"art": [{"type": "path", "tags": [{"name": "a"}, {"name": "a"}]}]}]})",
       Quick::Declines},
      {"bad segment", doc + R"("layers": [{"art": [{"type": "path", "segments": [[1, 2, 3]]}]}]})", Quick::Declines},
      {"bad style", doc + R"("layers": [{"art": [{"type": "path", "style": {"strokeWidth": -1}}]}]})",
       Quick::Declines},
      {"bad current layer", doc + R"("currentLayer": 1})", Quick::Declines},
      {"upper-case UUID", doc + R"("layers": [{"uuid": "00000000-0000-4000-8000-00000000AB0F"}]})", Quick::Reads},
      {"UUID with a dash out of place", doc + R"("layers": [{"uuid": "00000000-0000-4000-80000-0000000000f"}]})",
       Quick::Declines},
      {"UUID with a letter past f", doc + R"("layers": [{"uuid": "00000000-0000-4000-8000-00000000000g"}]})",
       Quick::Declines},
      {"UUID a digit short", doc + R"("layers": [{"uuid": "00000000-0000-4000-8000-00000000000"}]})",
       Quick::Declines},
      {"wrong format", R"({"format": "other"})", Quick::Declines},
      {"not JSON", doc + R"("layers": [)", Quick::Declines},
      {"trailing text", doc + R"("layers": []} x)", Quick::Declines},
      {"not UTF-8", doc + "\"name\": \"\xff\"}", Quick::Declines},
      {"escapes", doc + R"("name": "a\"b\\c\u0000d\u00e9"})", Quick::Reads},
      {"no name", doc + R"("layers": []})", Quick::Reads},
      {"byte order mark", "\xEF\xBB\xBF" + doc + R"("name": "b"})", Quick::Either},
  };
  // The label goes into every failure message, as the texts themselves can be thousands of levels
  // deep.
  for (const Row& row : rows) ExpectAgreement(row.text, row.quick, row.label);
}

// The road of a file: the quick reader's document is named after the file
// when the file has no name, as the full reader's is.
TEST(NativeQuickReader, AFileWithoutANameIsNamedAfterIt) {
  // The process id keeps runs at the same time apart, and it makes the expected name one that
  // could not come from a fixed default.
  const fs::path file = fs::temp_directory_path() / ("quick-reader-" + std::to_string(::getpid()) + ".ai");
  // The text has no name key, and it holds nothing but kinds that the quick reader takes. The
  // temporary stream is closed at the end of the statement, before the file is read.
  std::ofstream(file) << R"({"format": "hostsim-document", "layers": [{"art": [{"type": "path"}]}]})";
  std::string reason;
  std::unique_ptr<hostapp::Document> document = hostapp::ReadNativeDocument(file.string(), reason);
  ASSERT_TRUE(document) << reason;
  // stem() drops the folder and the .ai ending, so the document is called "quick-reader-" and the
  // process id.
  EXPECT_EQ(document->name, file.stem().string());
  fs::remove(file);
}

}  // namespace
}  // namespace host_tests
