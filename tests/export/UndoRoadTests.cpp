// "startContext", "undoChanges" and "listUndoPoints" through the panel and
// script roads, over commands that change a document.
#include "DocumentRoad.h"
#include "suites/DocumentInfoSuite.h"
#include "suites/UndoSuite.h"

namespace export_test {
namespace {

class UndoPoints : public DocumentRoad {
 protected:
  void SetUp() override {
    DocumentRoad::SetUp();
    doc = std::make_unique<DocumentBuilder>(host.App());
    a = doc->AddRect(doc->FirstLayer(), {0, 10, 10, 0}, "a");
    b = doc->AddRect(doc->FirstLayer(), {20, 30, 30, 20}, "b");
    doc->Tag(a, "a").Tag(b, "b");
  }
  json Points() { return Script("listUndoPoints")["undoPoints"]; }
  json Move(const char* search, double dx) { return Panel("translate", {{"tagSearch", search}, {"deltaX", dx}}); }

  std::unique_ptr<DocumentBuilder> doc;
  AIArtHandle a = nullptr;
  AIArtHandle b = nullptr;
};

TEST_F(UndoPoints, AContextCollectsCommandsAndUndoesBackToItsStart) {
  const json start = doc->Dump();
  EXPECT_EQ(Points(), json::array());
  EXPECT_EQ(Panel("startContext", {{"uid", "s"}}), (json{{"eventType", "startContext"}, {"uid", "s"}}));
  ASSERT_FALSE(Move("a", 10).contains("error"));
  ASSERT_FALSE(Panel("setTags", {{"tagSearch", "b"}, {"tags", {"more"}}}).contains("error"));
  const json changed = doc->Dump();
  // While the context is open its transaction runs again in every command.
  EXPECT_EQ(Points(), json::parse(R"([[0,"com.zavik.TeskUtils_Tag"]])")) << "one transaction holds all three";
  EXPECT_EQ(host.App().Documents().Current()->dictionary->entries.count("com.zavik.TeskUtils_Tag"), 1u);

  EXPECT_EQ(Panel("undoChanges", {{"key", "com.zavik.TeskUtils_Tag"}}), (json{{"eventType", "undoChanges"}}));
  EXPECT_EQ(doc->Dump(), start);
  EXPECT_EQ(Points(), json::parse(R"([[1,"com.zavik.TeskUtils_Tag"]])"));
  // Forward again: the key now lies at a positive offset.
  EXPECT_EQ(Script("undoChanges", {{"key", "com.zavik.TeskUtils_Tag"}}), (json{{"eventType", "undoChanges"}}));
  EXPECT_EQ(doc->Dump(), changed);
  EXPECT_EQ(doc->Model(a).alive, true);
}

TEST_F(UndoPoints, NamedPointsDuplicatesAndTheEmptyKey) {
  const json start = doc->Dump();
  Script("startContext", {{"key", "first"}});
  Move("a", 5);
  Script("undoChanges", {{"key", "nothing"}});  // ends the context
  Move("b", 5);  // a transaction of its own, untagged
  Script("startContext", {{"key", "first"}, {"uid", "2"}});
  Move("a", 5);
  const json twice = doc->Dump();
  Script("startContext", {{"key", 7}});  // a key of another type: the default
  EXPECT_EQ(Points(), json::parse(R"([[-3,"first"],[-1,"first"],[0,"com.zavik.TeskUtils_Tag"]])"));

  // The first match from the oldest end wins: back to before the first "first".
  EXPECT_FALSE(Script("undoChanges", {{"key", "first"}}).contains("error"));
  EXPECT_EQ(doc->Dump(), start);
  EXPECT_EQ(Points(), json::parse(R"([[1,"first"],[3,"first"],[4,"com.zavik.TeskUtils_Tag"]])"));
  EXPECT_EQ(Script("undoChanges", {{"key", "nope"}}), (json{{"eventType", "undoChanges"}, {"error", "Key not found"}}));
  // Redo to the second "first" would need 3 steps; the first match is at +1.
  Script("undoChanges", {{"key", "com.zavik.TeskUtils_Tag"}});
  EXPECT_EQ(doc->Dump(), twice);

  // The empty key undoes past + 1 times: everything and one step more.
  EXPECT_EQ(Script("undoChanges"), (json{{"eventType", "undoChanges"}}));
  EXPECT_EQ(doc->Dump(), start);
  EXPECT_EQ(Points(), json::parse(R"([[1,"first"],[3,"first"],[4,"com.zavik.TeskUtils_Tag"]])"));
}

TEST_F(UndoPoints, SwatchesCustomColoursAndTheColourModeGoBackWithTheirIdentity) {
  hostapp::Document& document = *host.App().Documents().Current();
  hostapp::Swatch* black = document.paint.swatches.Find("Black");
  ASSERT_NE(black, nullptr);
  const json start = doc->Dump();
  Script("startContext", {{"key", "paint"}});
  ASSERT_FALSE(Script("makeSwatch", {{"color", {{"swatchName", "Ink"}, {"colorSpace", "CMYK"}, {"channel_1", 100}}}})
                   .contains("error"));
  ASSERT_FALSE(Script("setDocumentColorMode", {{"colorMode", "CMYK"}}).contains("error"));
  hostapp::Swatch* ink = document.paint.swatches.Find("Ink");
  ASSERT_NE(ink, nullptr);
  ASSERT_NE(document.paint.FindCustom("Ink"), nullptr);
  const json changed = doc->Dump();
  ASSERT_NE(changed, start);

  EXPECT_FALSE(Script("undoChanges", {{"key", "paint"}}).contains("error"));
  EXPECT_EQ(doc->Dump(), start);
  EXPECT_EQ(document.paint.swatches.Find("Ink"), nullptr);
  EXPECT_EQ(document.paint.FindCustom("Ink"), nullptr);
  EXPECT_EQ(document.paint.swatches.Find("Black"), black) << "a swatch that stayed keeps its handle";

  EXPECT_FALSE(Script("undoChanges", {{"key", "paint"}}).contains("error"));
  EXPECT_EQ(doc->Dump(), changed);
  EXPECT_EQ(document.paint.swatches.Find("Ink"), ink) << "redo brings the new swatch back as it was made";
}

TEST_F(UndoPoints, OffsetZeroAndFailingHostCalls) {
  Script("startContext", {{"key", "K"}});
  // Inside an appending context the tagged transaction runs again at offset 0.
  host.App().SetUndoKind(kAIAppendUndoContext);
  EXPECT_EQ(Script("undoChanges", {{"key", "K"}})["error"], "Key not found");

  host.App().FaultInjection().Fail(kAIUndoSuite, "CountTransactions");
  EXPECT_EQ(Script("undoChanges", {{"key", "K"}}), (json{{"eventType", "undoChanges"}}));
  EXPECT_EQ(Script("listUndoPoints"), (json{{"eventType", "listUndoPoints"}}));
  host.App().FaultInjection().Clear();
  host.App().FaultInjection().Fail(kAIDocumentSuite, "GetDictionary");
  EXPECT_EQ(Panel("startContext", {{"key", "L"}})["error"], "Dictionary not found");
  host.App().FaultInjection().Clear();
  EXPECT_EQ(Points(), json::parse(R"([[-1,"K"],[0,"L"]])")) << "the tag was set before the dictionary failed";
  host.App().FaultInjection().Fail(kAIUndoSuite, "GetTag");
  EXPECT_EQ(Points(), json::array());

  host.App().FaultInjection().Clear();
  host.App().Documents().Close(host.App().Documents().Current());
  EXPECT_EQ(Script("listUndoPoints")["error"], "Document not found");
}

}  // namespace
}  // namespace export_test
