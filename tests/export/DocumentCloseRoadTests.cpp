// "closeDocument", "revert" and the cloud commands through the roads.
#include "DocumentRoad.h"
#include "suites/CloudDocumentSuite.h"
#include "suites/DocumentInfoSuite.h"
#include "suites/DocumentSuite.h"

namespace export_test {
namespace {

// Sends close, revert and cloud commands to a running host and checks each one on three sides: the
// reply JSON, the host's list of open documents, and the files on disk. Most tests write a native
// file, open it with "openFile", alter the current document through DocumentBuilder or directly,
// then run the command under test. Error paths come from Fail, which makes one named suite
// function fail, and the injection is cleared before a later step is meant to work. StubbornHost
// instead swaps in its own suite table, which has to happen before the plug-in starts.
class CloseDocument : public DocumentRoad {
 protected:
  // The returned path is what later names this document in "filePath". A failed open is only an
  // EXPECT, because gtest's ASSERT macros can't be used in a function that returns a value.
  std::string OpenNew(const std::string& name) {
    const std::string path = WriteDocument(name);
    EXPECT_FALSE(Script("openFile", {{"filePath", path}}).contains("error"));
    return path;
  }
};

// With no "filePath" the current document closes, here second.ai as the last one opened; with one,
// the named document closes even when another is current.
TEST_F(CloseDocument, ClosesTheCurrentOrTheNamedDocumentAndSavesWhenAsked) {
  const std::string first = OpenNew("first.ai");
  const std::string second = OpenNew("second.ai");
  const std::string before = Contents(second);
  DocumentBuilder::OfCurrent(host.App()).AddRect(DocumentBuilder::OfCurrent(host.App()).FirstLayer(), {0, 9, 9, 0});
  Current()->modified = true;
  // "saveChanges" of another type counts as false.
  EXPECT_EQ(Script("closeDocument", {{"saveChanges", "yes"}}), (json{{"eventType", "closeDocument"}}));
  // The added rectangle must not reach the file: the string "yes" didn't count as a request to
  // save.
  EXPECT_EQ(Contents(second), before);
  ASSERT_EQ(OpenCount(), 1u);
  EXPECT_EQ(Current()->filePath, first);

  // Creating a builder adds an untitled document and makes it current, so first.ai has to be
  // brought forward again before it can be edited.
  DocumentBuilder untitled(host.App());
  DocumentBuilder::OfCurrent(host.App());
  Script("openFile", {{"filePath", first}});
  DocumentBuilder opened = DocumentBuilder::OfCurrent(host.App());
  opened.AddRect(opened.FirstLayer(), {0, 5, 5, 0}, "saved");
  // Taken before the close, since the document no longer exists afterwards; it is the expected
  // content of the saved file.
  const json dump = opened.Doc().root ? opened.Dump() : json();
  // Makes the untitled document current, so only "filePath" can lead the command to first.ai.
  untitled.MakeCurrentDocument();
  EXPECT_EQ(Script("closeDocument", {{"filePath", first}, {"saveChanges", true}}), (json{{"eventType", "closeDocument"}}));
  EXPECT_EQ(ReadBack(first), dump);
  EXPECT_EQ(OpenCount(), 1u);
  // The file still exists, but no open document holds it any more, and that alone makes the close
  // fail.
  EXPECT_EQ(Script("closeDocument", {{"filePath", first}})["error"], "Can't close a document");
  EXPECT_EQ(Script("closeDocument")["error"], "Can't close a document") << "an untitled document has no file";
}

// Deletion depends on whether the document is still open after the close attempt, not on whether
// the close succeeded. When both steps fail, the reply carries the deletion error.
TEST_F(CloseDocument, DeletesOnlyFilesNoOpenDocumentHolds) {
  const std::string kept = OpenNew("kept.ai");
  Fail(kAIDocumentListSuite, "Close");
  EXPECT_EQ(Script("closeDocument", {{"deleteFile", true}})["error"], "Can't delete a file");
  EXPECT_TRUE(fs::exists(kept)) << "the document is still open";
  host.App().FaultInjection().Clear();

  // With Close working again, the same request closes the document and then removes its file.
  EXPECT_EQ(Script("closeDocument", {{"deleteFile", true}, {"uid", "d"}}), (json{{"eventType", "closeDocument"}, {"uid", "d"}}));
  EXPECT_FALSE(fs::exists(kept));
  EXPECT_EQ(OpenCount(), 0u);

  // A path naming no open document: the close fails, the file still goes.
  const std::string loose = WriteDocument("loose.ai");
  EXPECT_EQ(Script("closeDocument", {{"filePath", loose}, {"deleteFile", true}})["error"], "Can't close a document");
  EXPECT_FALSE(fs::exists(loose));
  // The file went in the previous call, so now the deletion fails too and its error replaces the
  // one about closing.
  EXPECT_EQ(Script("closeDocument", {{"filePath", loose}, {"deleteFile", true}})["error"], "Can't delete a file");
}

// A failure in saving, in clearing the modified flag or in activating the named document ends in
// the same error, and the document stays open.
TEST_F(CloseDocument, SaveAndCloseFailuresAreReported) {
  const std::string path = OpenNew("a.ai");
  Fail(kAIDocumentSuite, "WriteDocument");
  EXPECT_EQ(Script("closeDocument", {{"saveChanges", true}})["error"], "Can't close a document");
  EXPECT_EQ(OpenCount(), 1u);
  host.App().FaultInjection().Clear();
  // No "saveChanges" here: even a plain close goes through SetDocumentModified and fails with it.
  Fail(kAIDocumentSuite, "SetDocumentModified");
  EXPECT_EQ(Script("closeDocument")["error"], "Can't close a document");
  host.App().FaultInjection().Clear();
  // Activate matters because the document is named by path.
  Fail(kAIDocumentListSuite, "Activate");
  EXPECT_EQ(Script("closeDocument", {{"filePath", path}})["error"], "Can't close a document");
  EXPECT_EQ(OpenCount(), 1u);
}

// A host whose Close reports success but keeps the document open.
const AIDocumentListSuite* gRealList = nullptr;
// Answers success without closing anything, so a caller that trusts the return code would wrongly
// report a closed document.
AIErr KeepOnClose(AIDocumentHandle) { return kNoErr; }

class StubbornHost : public DocumentRoad {
 protected:
  // LoadOnly leaves the startup to SetUp, which first has to replace the suite table.
  StubbornHost() : DocumentRoad(PluginHost::Start::LoadOnly) {}
  void SetUp() override {
    DocumentRoad::SetUp();
    const void* table = nullptr;
    ASSERT_EQ(host.App().Suites().Acquire(kAIDocumentListSuite, kAIDocumentListSuiteVersion, &table), kNoErr);
    gRealList = static_cast<const AIDocumentListSuite*>(table);
    // Copies the whole real table so that Close is the only function that behaves differently.
    stubborn = *gRealList;
    stubborn.Close = KeepOnClose;
    host.App().Suites().Publish(kAIDocumentListSuite, kAIDocumentListSuiteVersion, &stubborn);
    // Must come after Publish, so that the plug-in starts with the replaced table already in
    // place.
    ASSERT_EQ(host.Startup(), kNoErr);
  }
  // A member rather than a local of SetUp, because Publish receives its address and the commands
  // run after SetUp has returned.
  AIDocumentListSuite stubborn{};
};

// Both commands must notice that the document is still listed although each Close answered kNoErr.
TEST_F(StubbornHost, CloseUntilGoneGivesUpAfterTenCalls) {
  const std::string path = WriteDocument("a.ai");
  ASSERT_FALSE(Script("openFile", {{"filePath", path}}).contains("error"));
  EXPECT_EQ(Script("closeDocument")["error"], "Can't close a document");
  EXPECT_EQ(Script("revert")["error"], "Can't close the document");
  EXPECT_EQ(OpenCount(), 1u);
}

class Revert : public DocumentRoad {};

// Revert closes the document and opens its file again, so unsaved edits vanish; a document with
// color model 0 comes back with 2.
TEST_F(Revert, DiscardsChangesAndReopensGreyInCmyk) {
  EXPECT_EQ(Script("revert"), (json{{"eventType", "revert"}, {"error", "Document not found"}}));
  DocumentBuilder untitled(host.App());
  EXPECT_EQ(Script("revert")["error"], "FilePath not found");

  const std::string path = WriteDocument("grey.ai", {{"colorModel", 0}});
  Script("openFile", {{"filePath", path}});
  const json original = DocumentBuilder::OfCurrent(host.App()).Dump();
  DocumentBuilder changed = DocumentBuilder::OfCurrent(host.App());
  changed.AddRect(changed.FirstLayer(), {0, 1, 1, 0}, "unsaved");
  host.App().ClearJournal();
  EXPECT_EQ(Script("revert", {{"uid", "r"}}), (json{{"eventType", "revert"}, {"uid", "r"}}));
  // The untitled document plus the reopened one; a leftover of the closed document would make
  // three.
  EXPECT_EQ(OpenCount(), 2u);
  EXPECT_EQ(Current()->filePath, path);
  EXPECT_EQ(Current()->colorModel, 2);
  json reopened = DocumentBuilder::OfCurrent(host.App()).Dump();
  // The color model goes from 0 to 2, so it is taken out of both dumps. All else must match, which
  // also proves the "unsaved" rectangle is gone.
  reopened.erase("colorModel");
  json expected = original;
  expected.erase("colorModel");
  EXPECT_EQ(reopened, expected);
  EXPECT_EQ(host.App().InteractionLevel(), 2);

  // Open runs after the close has succeeded, so this failure can't bring the document back: only
  // the untitled one remains.
  Fail(kAIDocumentListSuite, "Open");
  EXPECT_EQ(Script("revert")["error"], "Can't open the document");
  EXPECT_EQ(OpenCount(), 1u) << "the document stays closed";
  EXPECT_EQ(host.App().InteractionLevel(), 2);
}

// Each row breaks one host call that precedes the reopening, so the document must still be open
// after every row and the next can reuse it.
TEST_F(Revert, ReportsEachFailingStep) {
  Script("openFile", {{"filePath", WriteDocument("a.ai")}});
  const struct {
    const char* suite;
    const char* function;
    const char* error;
  } cases[] = {
      {kAIDocumentSuite, "GetDocumentFileSpecification", "FilePath not found"},
      {kAIDocumentSuite, "GetDocumentColorModel", "Color mode error"},
      {kAIDocumentSuite, "SetDocumentModified", "Can't close the document"},
      {kAIDocumentListSuite, "Close", "Can't close the document"},
  };
  for (const auto& c : cases) {
    Fail(c.suite, c.function);
    EXPECT_EQ(Script("revert")["error"], c.error) << c.function;
    host.App().FaultInjection().Clear();
    EXPECT_EQ(OpenCount(), 1u);
  }
  // The path exists but is a folder, which revert treats like a missing file, before closing
  // anything.
  fs::create_directories(folder / "dir.ai");
  Current()->filePath = (folder / "dir.ai").string();
  EXPECT_EQ(Script("revert")["error"], "FilePath not found");
}

class CloudCommands : public DocumentRoad {};

// Cloud names are relative to the cloud folder and get the extension "aic": "Plans/poster.ai" is
// stored as cloud/Plans/poster.aic.
TEST_F(CloudCommands, SaveUnderANameInPlaceAndUntitledThenOpen) {
  EXPECT_EQ(Script("saveCloudFile")["error"], "No current document");
  const std::string path = WriteDocument("Plans/poster.ai");
  Script("openFile", {{"filePath", path}});
  EXPECT_EQ(Script("saveCloudFile", {{"filePath", "Plans/poster.ai"}}), (json{{"eventType", "saveCloudFile"}}));
  const fs::path cloudFile = folder / "cloud/Plans/poster.aic";
  EXPECT_EQ(ReadBack(cloudFile.string()), DocumentBuilder::OfCurrent(host.App()).Dump());
  // Saving to the cloud moves the open document to the new file, which is why the next save needs
  // no "filePath".
  EXPECT_EQ(Current()->filePath, cloudFile.string());
  // Now a cloud document: saved where it is; its specs are its cloud path.
  DocumentBuilder current = DocumentBuilder::OfCurrent(host.App());
  current.AddRect(current.FirstLayer(), {0, 2, 2, 0}, "later");
  EXPECT_EQ(Script("saveCloudFile"), (json{{"eventType", "saveCloudFile"}}));
  EXPECT_EQ(ReadBack(cloudFile.string()), current.Dump());
  EXPECT_EQ(Script("copyFile", {{"destination", "~/copied.aic"}})["error"], "Can't copy a file")
      << "the source is the cloud path Plans/poster.aic, relative";

  // An untitled document goes under its own name.
  DocumentBuilder untitled(host.App());
  EXPECT_EQ(Script("saveCloudFile"), (json{{"eventType", "saveCloudFile"}}));
  EXPECT_TRUE(fs::is_regular_file(folder / "cloud" / (untitled.Doc().name + ".aic")));

  // A local document without "filePath" is named after its full path,
  // which the cloud refuses as absolute.
  Script("openFile", {{"filePath", WriteDocument("flat.ai")}});
  EXPECT_EQ(Script("saveCloudFile")["error"], "Can't save a cloud document");
  // Quotes and backslashes stay part of the one name.
  EXPECT_EQ(Script("saveCloudFile", {{"filePath", "we\"ird\\name.ai"}}), (json{{"eventType", "saveCloudFile"}}));
  // One file directly in the cloud folder: the backslash didn't act as a separator, and only the
  // ending changed from "ai" to "aic".
  EXPECT_TRUE(fs::is_regular_file(folder / "cloud" / "we\"ird\\name.aic"));
  EXPECT_FALSE(Script("openCloudFile", {{"filePath", "we\"ird\\name.aic"}}).contains("error"));

  // The poster document was never closed, yet opening it from the cloud adds another document to
  // the list.
  const size_t before = OpenCount();
  EXPECT_EQ(Script("openCloudFile", {{"filePath", "Plans/poster.aic"}, {"uid", "o"}}),
            (json{{"eventType", "openCloudFile"}, {"uid", "o"}}));
  EXPECT_EQ(OpenCount(), before + 1);
  EXPECT_EQ(Script("openCloudFile"), (json{{"eventType", "openCloudFile"}, {"error", "No file path"}}));
  // A missing file, a step out of the cloud folder, an unknown name with quotes and an absolute
  // path all get the same error.
  for (const char* bad : {"missing.aic", "../outside.aic", "a\"b\\c.aic", "/etc/passwd"}) {
    EXPECT_EQ(Script("openCloudFile", {{"filePath", bad}})["error"], "Can't open a file") << bad;
  }
  Fail(kAICloudDocumentSuite, "SaveAsCloudDocument");
  EXPECT_EQ(Script("saveCloudFile", {{"filePath", "x"}})["error"], "Can't save a cloud document");
  EXPECT_EQ(host.App().InteractionLevel(), 2);
}

}  // namespace
}  // namespace export_test
