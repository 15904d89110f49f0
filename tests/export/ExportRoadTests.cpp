// "exportFile" through the roads: items, order, names and results; the
// files written, read back by real readers; the document as it was after
// every export.
#include <sys/stat.h>

#include <tinyxml2.h>

#include "ExportRoad.h"
#include "suites/ContextSuite.h"
#include "suites/DocumentInfoSuite.h"

namespace export_test {
namespace {

// Gives these tests a suite name of their own; the document, the host, the output folder and the
// helpers they call are inherited from ExportRoad.
class ExportFileRoad : public ExportRoad {};

TEST_F(ExportFileRoad, FormatsBecomeItemsVectorFirst) {
  const json before = doc->Dump();
  // Formats match in any letter case, and "gif" is dropped without an error because other formats
  // remain. The PDF comes first in the reply although the payload names PNG first.
  json reply = Export({{"formats", {"PNG", "Pdf", "gif"}}, {"uid", "u1"}});
  ASSERT_TRUE(reply.contains("Results")) << reply.dump();
  EXPECT_EQ(reply["uid"], "u1");
  const json& results = reply["Results"];
  // One PDF item covers all three artboards and PNG gives one item for each of them, so 1 + 3 = 4
  // entries; "gif" leaves none.
  ASSERT_EQ(results.size(), 4u);
  // The whole object is compared, so a missing or an additional key fails as well as a wrong
  // value.
  EXPECT_EQ(results[0], (json{{"folderPath", out}, {"fileName", "name"}, {"fileFormat", "pdf"},
                              {"exportSuccessful", true}}));
  // Items per artboard number themselves: "name 1", "name 2", "name 3".
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(results[i]["fileName"], "name " + std::to_string(i));
    EXPECT_EQ(results[i]["fileFormat"], "png");
    EXPECT_EQ(results[i]["exportSuccessful"], true) << results[i].dump();
    EXPECT_TRUE(fs::exists(OutPath("name " + std::to_string(i) + ".png")));
  }
  // The three artboards are pages of one PDF, each page with the size of its own artboard.
  auto info = PdfInfo(OutPath("name.pdf"));
  EXPECT_EQ(info["Pages"], "3");
  EXPECT_EQ(info["Page    1 size"], "612 x 792 pts (letter)");
  EXPECT_EQ(info["Page    3 size"], "300 x 400 pts");
  // The dump taken before the export must match in full: whatever the export changes for its own
  // work has to be undone by the time it replies.
  EXPECT_EQ(doc->Dump(), before);
  EXPECT_FALSE(fs::exists(OutPath("name1.png")));
}

TEST_F(ExportFileRoad, ARangeExportsOnlyItsArtboardsAndTheirArt) {
  const json before = doc->Dump();
  // One item per format here: the AI file takes both artboards of the range together, just as the
  // PDF does.
  json reply = Export({{"formats", {"pdf", "ai"}}, {"artboardRange", "2-3"}});
  ASSERT_EQ(reply["Results"].size(), 2u) << reply.dump();
  // Pages count from 1 within the range, so artboard 3, which was page 3 in a full export, is page
  // 2 here and keeps its 300 x 400 size.
  auto info = PdfInfo(OutPath("name.pdf"));
  EXPECT_EQ(info["Pages"], "2");
  EXPECT_EQ(info["Page    2 size"], "300 x 400 pts");
  // The native copy holds what the item showed: "b" and "c" on two artboards.
  const json copy = ReadBack(OutPath("name.ai"));
  EXPECT_EQ(copy["artboards"].size(), 2u) << copy.dump();
  // The names are searched with their JSON quotes, so a letter inside a longer word doesn't count
  // as a find.
  const std::string text = copy.dump();
  EXPECT_NE(text.find("\"b\""), std::string::npos);
  EXPECT_NE(text.find("\"c\""), std::string::npos);
  EXPECT_EQ(text.find("\"a\""), std::string::npos);
  EXPECT_EQ(doc->Dump(), before);
}

TEST_F(ExportFileRoad, MetadataReachesTheFilesAndLeavesTheDocument) {
  const json before = doc->Dump();
  const json metadata = {{"author", {"Ann Example"}}, {"keywords", {"red", "square"}}};
  json reply = Export({{"formats", {"pdf", "svg"}}, {"metadata", metadata}, {"keepXMP", true},
                             {"artboardRange", "1"}});
  ASSERT_EQ(reply["Results"].size(), 2u) << reply.dump();
  for (const json& result : reply["Results"]) EXPECT_EQ(result["exportSuccessful"], true) << result.dump();
  EXPECT_EQ(PdfInfo(OutPath("name.pdf"))["Author"], "Ann Example");
  // The list of keywords becomes one text in the PDF, joined with a comma and a space.
  EXPECT_EQ(PdfInfo(OutPath("name.pdf"))["Keywords"], "red, square");

  tinyxml2::XMLDocument svg;
  ASSERT_EQ(svg.LoadFile(OutPath("name.svg").c_str()), tinyxml2::XML_SUCCESS);
  // The view box starts at 0 0 and takes the size of artboard 1, the one artboard in the range.
  EXPECT_STREQ(svg.RootElement()->Attribute("viewBox"), "0 0 612 792");
  const tinyxml2::XMLElement* xmp = svg.RootElement()->FirstChildElement("metadata");
  ASSERT_NE(xmp, nullptr);
  // Printing the element with its children gives one text to search, so the test doesn't depend on
  // how deep in the packet the author stands.
  tinyxml2::XMLPrinter printer;
  xmp->Accept(&printer);
  EXPECT_NE(std::string(printer.CStr()).find("Ann Example"), std::string::npos);
  EXPECT_EQ(doc->Dump(), before);
}

TEST_F(ExportFileRoad, EpsStatesTheFirstArtboardAsItsBoundingBox) {
  // Artboard 3 measures 300 x 400, unlike the first one, so the box below can come only from the
  // artboard in the range.
  ASSERT_EQ(Export({{"formats", {"eps"}}, {"artboardRange", "3"}})["Results"][0]["exportSuccessful"], true);
  const std::string eps = Contents(OutPath("name.eps"));
  // A search limited to position 0 is a test for a prefix: it answers 0 if the file starts with
  // the header and npos otherwise.
  EXPECT_EQ(eps.rfind("%!PS-Adobe-3.0 EPSF-3.0", 0), 0u);
  EXPECT_NE(eps.find("%%BoundingBox: 0 0 300 400\n"), std::string::npos) << eps.substr(0, 300);
}

TEST_F(ExportFileRoad, TheUndoOfAnItemRevertsOnlyTheItem) {
  // A batch [move, exportFile]: the move stays.
  const json start = doc->Dump();
  // Both events go to the host in one batch, so the translate is already in the document when the
  // export item runs and undoes its own changes.
  json batch = host.Batch(json::array(
      {{{"eventType", "com.zavik.event.translate"}, {"data", {{"tagSearch", "a"}, {"deltaX", 5}}}},
       {{"eventType", "com.zavik.event.exportFile"},
        {"data", Payload({{"formats", {"svg", "pdf"}}, {"artboardRange", "2"}})}}}))["data"];
  ASSERT_EQ(batch.size(), 2u) << batch.dump();
  EXPECT_EQ(batch[1]["data"]["Results"].size(), 2u) << batch.dump();
  const json moved = doc->Dump();
  // Shows that the move did change the document; otherwise the comparisons with this dump would
  // prove nothing about the undo.
  EXPECT_NE(moved, start);

  // "as_is" with a packet the host won't store changes nothing, so its
  // undo must not take back the move either.
  Fail(kAIDocumentSuite, "SetDocumentXAP");
  json reply = Export({{"formats", {"pdf"}}, {"as_is", true}, {"metadata", {{"title", "T"}}}});
  EXPECT_EQ(reply["Results"][0]["exportSuccessful"], true) << reply.dump();
  EXPECT_EQ(doc->Dump(), moved);
  // The fault must be cleared here, or it would still be in force for the export inside the
  // context.
  host.App().FaultInjection().Clear();

  // Inside a started context the item's undo stops at the item too.
  Script("startContext", {{"key", "k"}});
  Script("translate", {{"tagSearch", "b"}, {"deltaX", 5}});
  // Taken after "b" was moved inside the context, so an undo that went back to the start of the
  // context would show as a difference.
  const json inContext = doc->Dump();
  EXPECT_EQ(Export({{"formats", {"ai"}}})["Results"][0]["exportSuccessful"], true);
  EXPECT_EQ(doc->Dump(), inContext);
}

TEST_F(ExportFileRoad, TestExportsLeaveNoFileAndNeverAnExistingOne) {
  json reply = Export({{"formats", {"pdf"}}, {"testExport", true}});
  EXPECT_EQ(reply["Results"][0]["exportSuccessful"], true) << reply.dump();
  // A test export still creates the output folder; only the file is gone afterwards.
  EXPECT_TRUE(fs::is_directory(out));
  EXPECT_TRUE(fs::is_empty(out));

  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // the export runs. It relies on the folder left by the first export, since a stream creates no
  // folders.
  std::ofstream(OutPath("name.pdf")) << "keep";
  reply = Export({{"formats", {"pdf"}}, {"testExport", true}});
  EXPECT_EQ(reply["Results"][0]["exportSuccessful"], true) << reply.dump();
  EXPECT_EQ(Contents(OutPath("name.pdf")), "keep");
  // Counts the entries of the folder: the kept file is the single one, so the test export left
  // nothing beside it under another name.
  EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 1);
}

TEST_F(ExportFileRoad, AnExistingFileIsReplacedWholeOrKept) {
  // The folder has to exist before the old file can be written into it; nothing has been exported
  // yet in this test.
  fs::create_directories(out);
  std::ofstream(OutPath("name.pdf")) << "old";
  ASSERT_EQ(Export({{"formats", {"pdf"}}})["Results"][0]["exportSuccessful"], true);
  // The file starts with the PDF header at position 0, so none of the old text is left in front of
  // it.
  EXPECT_EQ(Contents(OutPath("name.pdf")).rfind("%PDF-", 0), 0u);

  // A name that can't be replaced (a folder with a file in it) stays.
  fs::create_directories(OutPath("name.svg"));
  std::ofstream(OutPath("name.svg") + "/inside") << "kept";
  json reply = Export({{"formats", {"svg"}}, {"artboardRange", "1"}});
  EXPECT_EQ(reply["Results"][0]["error"], "Can't write a file") << reply.dump();
  EXPECT_EQ(Contents(OutPath("name.svg") + "/inside"), "kept");
  // The two entries are "name.pdf" and the folder "name.svg". The iterator doesn't descend, so the
  // file inside that folder isn't counted.
  EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 2) << "no staged copy left";
}

TEST_F(ExportFileRoad, ArtboardNamesStayInsideTheFolder) {
  // The names are set directly in the document's data, and the template below then asks for them
  // with a command.
  doc->Doc().artboards[0].name = "../up";
  doc->Doc().artboards[1].name = "a/b";
  json reply = Export({{"formats", {"svg"}}, {"artboardRange", "1-2"},
                             {"fileName", {{{"command", "artboard_name"}}}}});
  ASSERT_EQ(reply["Results"].size(), 2u) << reply.dump();
  // The separator alone is replaced, the dots stay: "../up" becomes ".._up", which is a plain name
  // inside the folder.
  EXPECT_TRUE(fs::exists(OutPath(".._up.svg"))) << reply.dump();
  EXPECT_TRUE(fs::exists(OutPath("a_b.svg")));
  EXPECT_FALSE(fs::exists(folder / "up.svg"));
}

// A file name from the payload is one name: one that would leave the
// folder fails its item and writes nothing, the other items go on.
TEST_F(ExportFileRoad, PayloadNamesThatLeaveTheFolderFailTheirItem) {
  // A step up, a subfolder, a backslash and the bare parent name. Literal names like these are
  // refused, while the same characters in an artboard's name are replaced.
  for (const char* name : {"../escaped", "sub/inner", "..\\win", ".."}) {
    SCOPED_TRACE(name);
    // Two jobs in one call, the bad one first: the second result shows that a failed item doesn't
    // stop those after it.
    const json reply = Export({{"jobs", {{{"formats", {"pdf"}}, {"fileName", {name}}},
                                         {{"formats", {"pdf"}}, {"fileName", {"fine"}}}}}});
    ASSERT_EQ(reply["Results"].size(), 2u) << reply.dump();
    EXPECT_EQ(reply["Results"][0]["exportSuccessful"], false);
    EXPECT_EQ(reply["Results"][0]["error"], "Can't process a file name or path");
    EXPECT_EQ(reply["Results"][1]["exportSuccessful"], true) << reply.dump();
  }
  EXPECT_FALSE(fs::exists(folder / "escaped.pdf"));
  EXPECT_FALSE(fs::exists(OutPath("sub")));
  // Lists the whole folder after all four rounds. Each round writes "fine.pdf" over the one
  // before, so exactly one path is left.
  const std::vector<fs::path> written(fs::directory_iterator(out), fs::directory_iterator{});
  EXPECT_EQ(written, (std::vector<fs::path>{OutPath("fine.pdf")}));
}

// The art is collected inside the document's context and the plug-in's
// application context, the writer works inside the document's context;
// every context goes back, and a host without one exports all the same.
TEST_F(ExportFileRoad, ContextsAreHeldAroundTheCollectionAndTheWriter) {
  // Picks the context calls out of the host's journal, from the first "AcquireContext" on; entries
  // before it are skipped.
  auto contextCalls = [this] {
    std::vector<std::string> calls;
    bool started = false;
    for (const std::string& entry : host.App().Journal()) {
      // The flag is set before it is tested, so the "AcquireContext" that starts the list is
      // itself part of it.
      started = started || entry == "AcquireContext";
      if (started && (entry.find("Context") != std::string::npos)) calls.push_back(entry);
    }
    return calls;
  };
  host.App().ClearJournal();
  ASSERT_EQ(Export({{"formats", {"pdf"}}, {"artboardRange", "1"}})["Results"][0]["exportSuccessful"], true);
  // The first four entries belong to the collection, the application context nested inside the
  // document's; the last pair belongs to the writer.
  const std::vector<std::string> held = {"AcquireContext", "PushAppContext", "PopAppContext", "ReleaseContext",
                                         "AcquireContext", "ReleaseContext"};
  std::vector<std::string> calls = contextCalls();
  // Compares the first six calls and ignores later ones. The minimum keeps a shorter list at its
  // own length instead of padding it with empty strings.
  calls.resize(std::min(calls.size(), held.size()));
  EXPECT_EQ(calls, held) << testing::PrintToString(host.App().Journal());
  EXPECT_EQ(host.App().HeldContextCount(), 0u);

  Fail(kAIContextSuite, "AcquireContext");
  host.App().ClearJournal();
  EXPECT_EQ(Export({{"formats", {"pdf"}}, {"artboardRange", "1"}})["Results"][0]["exportSuccessful"], true);
  // An empty list means that the journal holds no "AcquireContext" entry, so the refused call
  // isn't recorded and no writer context is taken either.
  EXPECT_TRUE(contextCalls().empty());
  EXPECT_EQ(host.App().HeldContextCount(), 0u);
}

// Sentences of the command, each with its reply keys, through the panel.
TEST_F(ExportFileRoad, CommandFailuresAnswerTheirSentence) {
  struct Case {
    json payload;
    std::string error;
  };
  // "gif" alone leaves no format and fails the command, unlike "gif" among others. The last row
  // has two bad values and expects the complaint about the length 300, not the one about the text
  // given for a boolean.
  const Case cases[] = {
      {{{"jobs", "x"}}, "Can't read jobs"},
      {{{"formats", {"gif"}}}, "Can't read file formats"},
      {{{"formats", {"pdf"}}, {"folderPath", nullptr}}, "Can't process file paths or names"},
      {{{"formats", {"pdf"}}, {"pdfThumbnails", "yes"}}, "Invalid payload: \"pdfThumbnails\" must be a boolean"},
      {{{"formats", {"pdf", 3}}}, "Invalid payload: \"formats\" must be an array of strings"},
      {{{"formats", {"pdf"}}, {"artboardNumberLength", 300}, {"appendArtboardNumbers", "yes"}},
       "Invalid payload: \"artboardNumberLength\" must be at most 255"},
  };
  for (const Case& c : cases) {
    // Sent through the panel, where the failure comes back as a reply with the event's name and
    // the sentence, and without "Results".
    json reply = Panel("exportFile", Payload(c.payload));
    EXPECT_EQ(reply, (json{{"eventType", "exportFile"}, {"error", c.error}})) << c.payload.dump();
  }
  // These failures come before any output: not even the folder was created.
  EXPECT_FALSE(fs::exists(out));

  // Without a file path the document has no specs to build names from, so a payload that is
  // otherwise good fails too.
  doc->SetFilePath("");
  EXPECT_EQ(Panel("exportFile", Payload({{"formats", {"pdf"}}}))["error"], "Can't get specs of a current document");
}

TEST_F(ExportFileRoad, ItemFailuresStayInTheirResultEntries) {
  // Selected art on the second artboard; the item's range names none.
  doc->Select(b);
  json reply = Export({{"formats", {"pdf"}}, {"exportSelected", true}, {"artboardRange", "9"}});
  EXPECT_EQ(reply["Results"][0]["exportSuccessful"], true) << "an invalid range falls back to the selection";
  // A search without a match fails inside the item's entry; the command itself still answers with
  // "Results".
  reply = Export({{"jobs", {{{"formats", {"svg"}}, {"tagSearch", "nothing"}}}}});
  EXPECT_EQ(reply["Results"][0]["error"], "Can't find an art to export") << reply.dump();

  // A plain file stands where a parent folder is needed, so the folder below it can't be created.
  const std::string blocked = (folder / "file").string();
  std::ofstream(blocked) << "x";
  reply = Script("exportFile", {{"formats", {"pdf"}}, {"folderPath", {blocked + "/sub"}}, {"fileName", {"n"}}});
  EXPECT_EQ(reply["Results"][0]["error"], "Can't create output directory") << reply.dump();
}

}  // namespace
}  // namespace export_test
