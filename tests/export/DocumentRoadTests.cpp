// "openFile", "openCloudFile", "saveFile", "saveCloudFile", "copyFile",
// "getDocumentUnits" and "setDocumentColorMode" through the roads.
#include <algorithm>

#include "DocumentRoad.h"
#include "suites/DocumentInfoSuite.h"
#include "suites/DocumentSuite.h"

namespace export_test {
namespace {

// Follows a document through opening, saving, copying and its settings, checking the reply, the
// host's state and the files. Tests of opening and saving write a JSON file with WriteDocument,
// let "openFile" turn it into a host document, and edit that through DocumentBuilder. ReadBack
// then parses what was saved, to be compared with Dump of the document in memory. Many replies are
// compared as whole objects, so an extra or missing key fails the test as well. Commands without a
// path work on the current document, so the order in which documents are opened or created matters
// throughout.
class OpenFile : public DocumentRoad {};

// "isOpen" tells whether the document was open before the command: false on the first call, true
// on the later ones, which only activate it.
TEST_F(OpenFile, OpensThenActivatesAndDefaultsToTheCurrentAiDocument) {
  const std::string path = WriteDocument("poster.ai");
  json reply = Script("openFile", {{"filePath", path}, {"uid", "u1"}});
  EXPECT_EQ(reply, (json{{"eventType", "openFile"}, {"uid", "u1"}, {"filePath", path}, {"isOpen", false},
                         {"isNew", false}, {"scaleFactor", 1.0}, {"colorSpace", "RGB"}, {"isSaved", true}}));
  ASSERT_EQ(OpenCount(), 1u);
  // Kept to show by pointer that the later calls bring back this same document instead of loading
  // the file again.
  hostapp::Document* opened = Current();

  DocumentBuilder other(host.App());  // a second, untitled document becomes current
  reply = Panel("openFile", {{"filePath", path}});
  EXPECT_EQ(reply["isOpen"], true);
  EXPECT_EQ(reply["isNew"], false);
  EXPECT_EQ(Current(), opened);
  // Still the poster and the untitled document: the second "openFile" added none.
  EXPECT_EQ(OpenCount(), 2u);

  // No path: the current document, found by its own path.
  reply = Script("openFile");
  EXPECT_EQ(reply["filePath"], path);
  EXPECT_EQ(reply["isOpen"], true);
  EXPECT_EQ(Current(), opened);
}

// Without a path, the current document must have a file whose name ends in "ai". With one, the
// path must lead to an existing file, so a folder is refused too.
TEST_F(OpenFile, WithoutAPathNeedsASavedAiDocument) {
  DocumentBuilder untitled(host.App());
  EXPECT_EQ(Script("openFile"), (json{{"eventType", "openFile"}, {"filePath", ""}, {"error", "File path not found"}}));
  // WriteDocument puts native content under this name, so only the ending sets it apart from a
  // document the pathless call accepts.
  const std::string pdf = WriteDocument("flyer.pdf");
  ASSERT_EQ(Script("openFile", {{"filePath", pdf}})["isOpen"], false);
  EXPECT_EQ(Script("openFile")["error"], "File path not found");
  EXPECT_EQ(Script("openFile", {{"filePath", folder.string()}})["error"], "File path not found");
  EXPECT_EQ(Script("openFile", {{"filePath", (folder / "missing.ai").string()}})["error"], "File path not found");
}

// The extra keys replace or extend the top level of the file, and each shows up in the reply:
// scale 10 as 10.0, color model 2 as "CMYK", the nested "dpi." entry as 300.
TEST_F(OpenFile, ExpandsTheHomeFolderAndReadsTheProperties) {
  const json dictionary = {{"AI Auto Rasterize", {{"dictionary", {{"dpi.", {{"integer", 300}}}}}}}};
  WriteDocument("art/wide.ai", {{"scale", 10}, {"colorModel", 2}, {"dictionary", dictionary}});
  const json reply = Script("openFile", {{"filePath", "~/art/wide.ai"}});
  // The reply gives the expanded path, not the "~" form that was sent.
  EXPECT_EQ(reply["filePath"], (folder / "art/wide.ai").string());
  EXPECT_EQ(reply["scaleFactor"], 10.0);
  EXPECT_EQ(reply["colorSpace"], "CMYK");
  EXPECT_EQ(reply["rasterEffectResolution"], 300);
  EXPECT_FALSE(reply.contains("error"));
}

// Only the spellings all in capitals or all in small letters count. "Cmyk" is ignored without an
// error, so the document keeps model 1.
TEST_F(OpenFile, ColourModeWordsApplyToNewlyOpenedDocumentsOnly) {
  const struct {
    const char* word;
    int16_t model;
  } cases[] = {{"CMYK", 2}, {"cmyk", 2}, {"Cmyk", 1}, {"RGB", 1}, {"", 1}};
  int n = 0;
  for (const auto& c : cases) {
    // A new file for each word, since a document that is already open ignores "colorMode".
    const std::string path = WriteDocument("c" + std::to_string(n++) + ".ai");
    const json reply = Script("openFile", {{"filePath", path}, {"colorMode", c.word}});
    EXPECT_EQ(Current()->colorModel, c.model) << c.word;
    EXPECT_FALSE(reply.contains("error")) << c.word;
    // Already open: the word changes nothing.
    Script("openFile", {{"filePath", path}, {"colorMode", c.model == 2 ? "RGB" : "CMYK"}});
    // The second call sent the opposite word, "RGB" for model 2 and "CMYK" for model 1, so a
    // change would show.
    EXPECT_EQ(Current()->colorModel, c.model) << c.word;
  }
  // The reply then carries both the error and the color space the document really has.
  Fail(kAIDocumentSuite, "SetDocumentColorModel");
  const json reply = Script("openFile", {{"filePath", WriteDocument("x.ai")}, {"colorMode", "CMYK"}});
  EXPECT_EQ(reply["error"], "Can't set a color mode");
  EXPECT_EQ(reply["colorSpace"], "RGB");
}

// Opening switches four warning preferences and the interaction level, then puts them back; the
// sequence must be the same whether the file opens or not.
TEST_F(OpenFile, OpensQuietlyAndRestoresPreferencesAndLevelAlsoOnFailure) {
  auto& prefs = host.App().Prefs();
  // Removed so that the quiet phase meets a preference that doesn't exist; it must be skipped, not
  // created by the restoring step.
  prefs.Remove("", "warning/liveTrace");
  const std::string good = WriteDocument("good.ai");
  const std::string foreign = (folder / "foreign.ai").string();
  std::ofstream(foreign) << "%PDF-1.4 not a native document";
  // An unknown key makes the native reader refuse the file, so this one fails although it is
  // well-formed JSON.
  const std::string strict = WriteDocument("strict.ai", {{"unknownKey", 1}});
  for (const std::string& path : {good, foreign, strict}) {
    // Each round searches the journal for the first quiet entry, so entries from the round before
    // have to go.
    host.App().ClearJournal();
    const size_t before = OpenCount();
    const json reply = Script("openFile", {{"filePath", path}});
    const auto& journal = host.App().Journal();
    // Drops whatever the command logged before the quiet phase. If the entry is missing, the list
    // is empty and the comparison below fails.
    const std::vector<std::string> quiet(std::find(journal.begin(), journal.end(), "PutBooleanPreference DontShowMissingFontDialogPreference 1"),
                                         journal.end());
    // Ten entries: four preferences set, the level to -1 and back to 2, four preferences restored.
    // The minimum keeps a shorter journal from being read past its end.
    EXPECT_EQ(std::vector<std::string>(quiet.begin(), quiet.begin() + std::min<size_t>(quiet.size(), 10)),
              (std::vector<std::string>{"PutBooleanPreference DontShowMissingFontDialogPreference 1",
                                        "PutBooleanPreference warning/colorConversion 0",
                                        "PutBooleanPreference warning/fontProblem 0",
                                        "PutBooleanPreference warning/legacyTextConversion 0",
                                        "SetInteractionAllowed -1", "SetInteractionAllowed 2",
                                        "PutBooleanPreference DontShowMissingFontDialogPreference 0",
                                        "PutBooleanPreference warning/colorConversion 1",
                                        "PutBooleanPreference warning/fontProblem 1",
                                        "PutBooleanPreference warning/legacyTextConversion 1"}))
        << path;
    EXPECT_EQ(host.App().InteractionLevel(), 2);
    EXPECT_FALSE(prefs.Exists("", "warning/liveTrace"));
    EXPECT_EQ(std::get<bool>(*prefs.Find("", "warning/colorConversion")), true);
    if (path == good) {
      EXPECT_EQ(OpenCount(), before + 1);
    } else {
      EXPECT_EQ(reply["error"], "Can't open a file") << path;
      EXPECT_EQ(reply["isOpen"], false);
      EXPECT_EQ(OpenCount(), before) << "no half-open document";
    }
  }
}

// A key of the wrong type is rejected before the command does anything, with the same reply on
// both roads.
TEST_F(OpenFile, StrictKeysOfTheWrongTypeChangeNothing) {
  const std::string path = WriteDocument("a.ai");
  // "key" is the one the message must name. The other keys in a row are valid where present, so
  // the error can come from nowhere else.
  const struct {
    const char* command;
    json payload;
    const char* key;
  } cases[] = {
      {"openFile", {{"filePath", 3}}, "filePath"},
      {"openFile", {{"filePath", path}, {"colorMode", 1}}, "colorMode"},
      {"openFile", {{"filePath", path}, {"uid", 1}}, "uid"},
      {"openCloudFile", {{"filePath", true}}, "filePath"},
      {"saveCloudFile", {{"filePath", json::array()}}, "filePath"},
      {"saveFile", {{"outputPath", 1}, {"fileName", "x.ai"}}, "outputPath"},
      {"saveFile", {{"outputPath", "out"}, {"fileName", 2}}, "fileName"},
      {"setDocumentColorMode", {{"colorMode", 2}}, "colorMode"},
  };
  // Gives the commands a current document, so "setDocumentColorMode" can't fail merely for want of
  // one.
  DocumentBuilder doc(host.App());
  for (const auto& c : cases) {
    const json expected = {{"eventType", c.command},
                           {"error", std::string("Invalid payload: \"") + c.key + "\" must be a string"}};
    EXPECT_EQ(Script(c.command, c.payload), expected) << c.command << " " << c.key;
    EXPECT_EQ(Panel(c.command, c.payload), expected) << c.command << " " << c.key;
  }
  // Two rows named the existing a.ai next to a bad key; a count of 1 shows it was not opened.
  EXPECT_EQ(OpenCount(), 1u);
  EXPECT_EQ(Current()->colorModel, 1);
}

class SaveFile : public DocumentRoad {};

// With both "outputPath" and "fileName" the command writes a copy; with one or neither it saves in
// place.
TEST_F(SaveFile, InPlaceClearsModifiedAndACopyKeepsPathAndFlag) {
  const std::string path = WriteDocument("plan.ai");
  ASSERT_FALSE(Script("openFile", {{"filePath", path}}).contains("error"));
  DocumentBuilder doc = DocumentBuilder::OfCurrent(host.App());
  // Makes the document differ from its file, so comparing ReadBack with Dump proves that the new
  // content was written.
  doc.AddRect(doc.FirstLayer(), {0, 50, 50, 0}, "added");
  Current()->modified = true;

  // A copy into a folder chain that does not exist yet.
  const std::string out = (folder / "out/deeper").string();
  EXPECT_EQ(Script("saveFile", {{"outputPath", out}, {"fileName", "copy.ai"}}), (json{{"eventType", "saveFile"}}));
  EXPECT_EQ(ReadBack(out + "/copy.ai"), doc.Dump());
  // The copy leaves the original unsaved: the flag stays set and the document still belongs to
  // plan.ai.
  EXPECT_TRUE(Current()->modified);
  EXPECT_EQ(Current()->filePath, path);

  // Only one of the two keys: in place.
  EXPECT_EQ(Script("saveFile", {{"outputPath", out}}), (json{{"eventType", "saveFile"}}));
  // A save in place clears the flag, and plan.ai now holds the added rectangle.
  EXPECT_FALSE(Current()->modified);
  EXPECT_EQ(ReadBack(path), doc.Dump());
  EXPECT_EQ(Script("openFile", {{"filePath", path}})["isSaved"], true);
}

// A failed save must leave the file's bytes, the modified flag and the interaction level as they
// were.
TEST_F(SaveFile, FailuresLeaveTheOldFile) {
  EXPECT_EQ(Script("saveFile")["error"], "Document not found");
  DocumentBuilder untitled(host.App());
  EXPECT_EQ(Script("saveFile")["error"], "File path not found");

  const std::string path = WriteDocument("keep.ai");
  Script("openFile", {{"filePath", path}});
  const std::string before = Contents(path);
  Current()->modified = true;
  Fail(kAIDocumentSuite, "WriteDocument");
  EXPECT_EQ(Script("saveFile")["error"], "Can't save a file");
  EXPECT_EQ(Contents(path), before);
  EXPECT_TRUE(Current()->modified);
  EXPECT_EQ(host.App().InteractionLevel(), 2);
  host.App().FaultInjection().Clear();

  // A folder under a file can't be made; a folder as the target can't be written.
  EXPECT_EQ(Script("saveFile", {{"outputPath", path + "/sub"}, {"fileName", "a.ai"}})["error"],
            "Can't create output directory");
  // A folder already has the target's name, so the directory step passes and the write itself
  // fails.
  fs::create_directories(folder / "taken/a.ai");
  EXPECT_EQ(Script("saveFile", {{"outputPath", (folder / "taken").string()}, {"fileName", "a.ai"}})["error"],
            "Can't save a file");
  // No leftovers of the atomic write.
  for (const auto& entry : fs::directory_iterator(folder)) {
    // rfind with position 0 is a prefix test: it gives npos unless the name begins with
    // ".keep.ai".
    EXPECT_EQ(entry.path().filename().string().rfind(".keep.ai", 0), std::string::npos) << entry.path();
  }
}

class CopyFile : public DocumentRoad {};

// Covers which path is used and what happens to whatever already stands at the destination.
TEST_F(CopyFile, CopiesWithTheRulesOfItsPaths) {
  const std::string source = WriteDocument("src.ai");
  const auto copy = [&](const json& payload) { return Script("copyFile", payload); };
  EXPECT_EQ(copy({{"source", source}}), (json{{"eventType", "copyFile"}, {"copySuccessful", false},
                                              {"error", "No destination path"}}));
  // An untitled current document has no file to serve as the default source, which gives the next
  // error.
  DocumentBuilder untitled(host.App());
  EXPECT_EQ(copy({{"destination", "x"}})["error"], "No source path");
  EXPECT_EQ(copy({{"source", source}, {"destination", source}})["error"], "Source and destination are the same");
  // The paths are compared after "~" is expanded: "~/src.ai" and the full path are the same file.
  EXPECT_EQ(copy({{"source", "~/src.ai"}, {"destination", source}})["error"], "Source and destination are the same");

  // "~" on both sides; a lenient key of another type counts as absent.
  EXPECT_EQ(copy({{"source", "~/src.ai"}, {"destination", "~/dst.ai"}, {"uid", "c"}}),
            (json{{"eventType", "copyFile"}, {"uid", "c"}, {"copySuccessful", true}}));
  EXPECT_EQ(Contents((folder / "dst.ai").string()), Contents(source));
  // The number is dropped as if no source had been given, and the untitled document can't supply
  // one.
  EXPECT_EQ(copy({{"source", 5}, {"destination", "~/dst.ai"}})["error"], "No source path");

  // An existing file is overwritten; an empty folder gives way to the copy;
  // a full folder takes the copy inside.
  std::ofstream(folder / "old.ai") << "old";
  EXPECT_EQ(copy({{"source", source}, {"destination", (folder / "old.ai").string()}})["copySuccessful"], true);
  EXPECT_EQ(Contents((folder / "old.ai").string()), Contents(source));
  fs::create_directories(folder / "empty");
  EXPECT_EQ(copy({{"source", source}, {"destination", (folder / "empty").string()}})["copySuccessful"], true);
  // The path that was an empty folder is now a plain file.
  EXPECT_TRUE(fs::is_regular_file(folder / "empty"));
  fs::create_directories(folder / "full");
  std::ofstream(folder / "full/other") << "x";
  EXPECT_EQ(copy({{"source", source}, {"destination", (folder / "full").string()}})["copySuccessful"], true);
  // Inside a folder with content the copy keeps the source's own name, src.ai.
  EXPECT_TRUE(fs::is_regular_file(folder / "full/src.ai"));
  EXPECT_EQ(copy({{"source", (folder / "missing").string()}, {"destination", "~/m"}})["error"], "Can't copy a file");

  // No source: the current document's file.
  Script("openFile", {{"filePath", source}});
  // The opened src.ai is current now instead of the untitled document, so the default source
  // exists.
  EXPECT_EQ(copy({{"destination", "~/current.ai"}})["copySuccessful"], true);
  EXPECT_TRUE(fs::is_regular_file(folder / "current.ai"));
}

// A folder is never copied into itself, and links inside it are copied as
// links: a loop of links copies once, and nothing outside the folder comes along.
TEST_F(CopyFile, CopiesAFolderOnlyOutsideItselfAndLinksAsLinks) {
  const fs::path source = folder / "tree";
  fs::create_directories(source / "sub" / "empty");
  std::ofstream(source / "sub" / "a.txt") << "a";
  // Points back at the tree that contains it, so a copy that followed links would never reach an
  // end.
  fs::create_directory_symlink(source, source / "sub" / "loop");
  fs::create_directories(folder / "outside");
  std::ofstream(folder / "outside" / "secret.txt") << "s";
  fs::create_directory_symlink(folder / "outside", source / "out");
  const auto copy = [&](const fs::path& destination) {
    return Script("copyFile", {{"source", source.string()}, {"destination", destination.string()}});
  };
  // Lists the source before and after each refused copy. The recursive iterator doesn't follow
  // folder links by default, so the loop can't trap it; sorting is needed because its order is
  // unspecified.
  const auto listing = [&] {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(source)) names.push_back(entry.path().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> before = listing();
  // A new name inside, an empty folder inside that would otherwise give way to the copy, a path
  // that returns through the link (sub/loop/x is really tree/x), and the source itself with a
  // trailing slash.
  for (const fs::path& inside : {source / "sub" / "copy", source / "sub" / "empty", source / "sub" / "loop" / "x",
                                 fs::path(source.string() + "/")}) {
    EXPECT_EQ(copy(inside)["error"], "Can't copy a file") << inside;
    EXPECT_EQ(listing(), before) << inside;
  }
  // A sibling whose name merely begins with "tree": it is outside the source, so comparing the
  // paths as plain text prefixes would wrongly refuse it.
  EXPECT_EQ(copy(folder / "tree copy")["copySuccessful"], true);
  EXPECT_EQ(Contents((folder / "tree copy" / "sub" / "a.txt").string()), "a");
  EXPECT_TRUE(fs::is_symlink(folder / "tree copy" / "sub" / "loop"));
  // The link keeps its old target, so secret.txt itself was not copied.
  EXPECT_EQ(fs::read_symlink(folder / "tree copy" / "out"), folder / "outside");
}

class DocumentSettings : public DocumentRoad {};

// Both commands need an open document. Units are reported by name, and the color mode takes the
// same spellings as in "openFile", but here a wrong word is an error.
TEST_F(DocumentSettings, UnitsByCodeAndColourModes) {
  EXPECT_EQ(Script("getDocumentUnits")["error"], "Can't determine document units");
  EXPECT_EQ(Script("setDocumentColorMode", {{"colorMode", "CMYK"}})["error"], "Document not found");
  DocumentBuilder doc(host.App());
  // Indexed by the host's unit code; codes 0 and 7 have no name and must answer the error.
  const char* names[] = {nullptr,       "inches", "centimeters", "points", "picas", "millimeters",
                         "pixels",      nullptr,  "feetInches",  "meters", "yards", "feet"};
  for (int16_t code = 0; code < 12; ++code) {
    doc.SetRulerUnits(code);
    const json reply = Script("getDocumentUnits", {{"uid", "g"}});
    if (names[code] == nullptr) {
      EXPECT_EQ(reply, (json{{"eventType", "getDocumentUnits"}, {"uid", "g"}, {"error", "Can't determine document units"}}));
    } else {
      EXPECT_EQ(reply, (json{{"eventType", "getDocumentUnits"}, {"uid", "g"}, {"documentUnits", names[code]}}));
    }
  }
  EXPECT_EQ(Script("setDocumentColorMode", {{"colorMode", "cmyk"}}), (json{{"eventType", "setDocumentColorMode"}}));
  EXPECT_EQ(doc.Doc().colorModel, 2);
  // Setting the mode the document already has is a success, not an error.
  EXPECT_FALSE(Script("setDocumentColorMode", {{"colorMode", "CMYK"}}).contains("error"));
  // A word in mixed case and a missing key are refused alike, and the document stays at model 2.
  for (const json& payload : {json{{"colorMode", "Rgb"}}, json::object()}) {
    EXPECT_EQ(Script("setDocumentColorMode", payload)["error"], "No valid color mode");
  }
  EXPECT_EQ(doc.Doc().colorModel, 2);
  Fail(kAIDocumentSuite, "SetDocumentColorModel");
  EXPECT_EQ(Script("setDocumentColorMode", {{"colorMode", "RGB"}})["error"], "Can't set a color mode");
  // The loop ended with code 11, hence "feet". In a batch the event name has a prefix, and the
  // reply's fields sit under "data" of the entry.
  EXPECT_EQ(host.Batch(json::array({{{"eventType", "com.zavik.event.getDocumentUnits"}, {"data", json::object()}}}))["data"][0]
                ["data"]["documentUnits"],
            "feet");
}

}  // namespace
}  // namespace export_test
