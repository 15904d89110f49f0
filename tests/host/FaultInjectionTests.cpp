// Any suite function can be made to fail: it answers the injected error,
// changes nothing and writes no output.
#include "HostTest.h"

#include <functional>

namespace host_tests {
namespace {

// The members are built in the order they are declared, after the base class has its application:
// document, then group, then the path inside the group. Each initialiser uses the one before it,
// so the order must stay.
class FaultInjectionTest : public HostTest {
 protected:
  DocumentBuilder doc{app};
  AIArtHandle group = doc.AddGroup(doc.FirstLayer(), "G");
  AIArtHandle path = doc.AddRect(group, {0, 1, 1, 0}, "P");
};

TEST_F(FaultInjectionTest, AFailingFunctionAnswersTheFaultAndLeavesEverythingAsItWas) {
  doc.Tag(path, "t");
  // A second artboard and a list, so that every artboard edit would succeed.
  doc.AddArtboard("B", {0, 10, 10, 0});
  // The artboard rows need a real list and real properties as input, so both are fetched while no
  // fault is set.
  AIArtboardListRef boards = nullptr;
  AIArtboardPropertiesRef board = nullptr;
  ASSERT_EQ(artboards->GetArtboardList(&boards), kNoErr);
  ASSERT_EQ(artboards->GetArtboardProperties(boards, 1, &board), kNoErr);
  // One row asks for the list again and writes to boards. This second copy of the reference shows
  // afterwards whether that call changed it.
  const AIArtboardListRef list = boards;
  // Taken after the tag, the second artboard and the list are in place, so a difference at the end
  // can come only from the calls in the table.
  const nlohmann::json before = doc.Dump();
  // The outputs start at values a successful call would replace: null for handles and pointers, -1
  // for the numbers. They are checked once, after the whole table has run.
  AIArtHandle out = nullptr;
  ai_int32 value = -1;
  ai_int16 type = -1;
  AILayerHandle layer = nullptr;
  AIArtSetHandle set = nullptr;
  AIDictionaryRef dictionary = nullptr;
  AIArtHandle** block = nullptr;
  const char* name = nullptr;
  AIUUID uuid;
  AIReal real = -1;
  static constexpr AIRealMatrix kDouble{2, 0, 0, 2, 0, 0};
  // The call is stored and not run while the table is built, because its fault must be set first.
  // The lambdas capture by reference, so rows that share an output such as out or value write to
  // the same variable.
  struct Row {
    const char* suite;
    const char* function;
    std::function<AIErr()> call;
  };
  // The arguments are ones that would work without the fault, so an error can't come from bad
  // input. The rows share one document: if DisposeArt really removed the path, the dump would
  // differ at the end.
  const std::vector<Row> rows = {
      {kAIArtSuite, "GetArtType", [&] { return art->GetArtType(path, &type); }},
      {kAIArtSuite, "GetArtParent", [&] { return art->GetArtParent(path, &out); }},
      {kAIArtSuite, "GetArtFirstChild", [&] { return art->GetArtFirstChild(group, &out); }},
      {kAIArtSuite, "SetArtUserAttr", [&] { return art->SetArtUserAttr(path, kArtSelected, kArtSelected); }},
      {kAIArtSuite, "NewArt", [&] { return art->NewArt(kPathArt, kPlaceAbove, path, &out); }},
      {kAIArtSuite, "DisposeArt", [&] { return art->DisposeArt(path); }},
      {kAIArtSuite, "ReorderArt", [&] { return art->ReorderArt(path, kPlaceAboveAll, nullptr); }},
      {kAIArtSuite, "DuplicateArt", [&] { return art->DuplicateArt(path, kPlaceAbove, path, &out); }},
      {kAIArtSuite, "GetDictionary", [&] { return art->GetDictionary(path, &dictionary); }},
      {kAIArtSuite, "GetLayerOfArt", [&] { return art->GetLayerOfArt(path, &layer); }},
      {kAITagSuite, "SetTag", [&] { return tags->SetTag(path, "n", "string", "v"); }},
      {kAITagSuite, "RemoveTag", [&] { return tags->RemoveTag(path, DocumentBuilder::TagName("t").c_str()); }},
      {kAITagSuite, "CountTags", [&] { return tags->CountTags(path, &value); }},
      {kAITagSuite, "GetNthTag", [&] { return tags->GetNthTag(path, 0, &name); }},
      {kAIUUIDSuite, "GetArtUUID", [&] { return uuids->GetArtUUID(path, &uuid); }},
      {kAIMatchingArtSuite, "GetMatchingArt", [&] { return matching->GetMatchingArt(&kAnySpec, 1, &block, &value); }},
      {kAIMatchingArtSuite, "DeselectAll", [&] { return matching->DeselectAll(); }},
      {kAIArtSetSuite, "NewArtSet", [&] { return artSet->NewArtSet(&set); }},
      {kAILayerSuite, "CountLayers", [&] { return layers->CountLayers(&value); }},
      {kAILayerSuite, "InsertLayer", [&] { return layers->InsertLayer(nullptr, kPlaceAboveAll, &layer); }},
      {kAILayerSuite, "SetLayerVisible", [&] { return layers->SetLayerVisible(doc.FirstLayer(), false); }},
      {kAITransformArtSuite, "TransformArt", [&] { return transform->TransformArt(path, &kDouble, 2, 17); }},
      {kAIPathSuite, "SetPathSegmentCount", [&] { return paths->SetPathSegmentCount(path, 1); }},
      {kAIPathSuite, "SetPathClosed", [&] { return paths->SetPathClosed(path, false); }},
      {kAIGroupSuite, "SetGroupClipped", [&] { return groups->SetGroupClipped(group, true); }},
      {kAIShapeConstructionSuite, "NewRect", [&] { return shapes->NewRect(1, 0, 0, 1, false, &out); }},
      {kAIArtboardSuite, "GetArtboardList", [&] { return artboards->GetArtboardList(&boards); }},
      {kAIArtboardSuite, "AddNew", [&] { return artboards->AddNew(boards, board, &value); }},
      {kAIArtboardSuite, "Update", [&] { return artboards->Update(boards, 0, board); }},
      {kAIArtboardSuite, "Delete", [&] { return artboards->Delete(boards, 0); }},
      {kAIArtboardSuite, "SetActive", [&] { return artboards->SetActive(boards, 0); }},
      {kAIDocumentSuite, "SetDocumentRulerUnits", [&] { return documentInfo->SetDocumentRulerUnits(1); }},
      {kAIDocumentSuite, "GetDocumentScale", [&] { return documentInfo->GetDocumentScale(&real); }},
  };
  for (const Row& row : rows) {
    // Only the function of this row is set to fail, and the fault is cleared after the call.
    // Otherwise faults would pile up, and the clean-up calls after the loop would run with them
    // still set.
    app.FaultInjection().Fail(row.suite, row.function);
    EXPECT_EQ(row.call(), kInjectedFaultErr) << row.function;
    app.FaultInjection().Clear();
  }
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(value, -1);
  EXPECT_EQ(type, -1);
  EXPECT_EQ(layer, nullptr);
  EXPECT_EQ(set, nullptr);
  EXPECT_EQ(dictionary, nullptr);
  EXPECT_EQ(block, nullptr);
  EXPECT_EQ(name, nullptr);
  EXPECT_EQ(real, -1);
  // The failed GetArtboardList must leave the earlier reference in place, neither replaced nor set
  // to null.
  EXPECT_EQ(boards, list);
  EXPECT_EQ(doc.Dump(), before);
  // Released after the comparisons and with no fault set. The last check then covers the
  // selection, since one of the rows tried to select the path.
  artboards->DisposeArtboardProperties(board);
  artboards->ReleaseArtboardList(boards);
  EXPECT_FALSE(app.SelectionChangePending());
}

// These functions return their answer directly and so have no error code to give. A failure has to
// look like the plain negative answer: false, not isolated, or null.
TEST_F(FaultInjectionTest, FunctionsThatAnswerAValueAnswerNoWhenTheyFail) {
  // Without the faults the answers would be positive: the path is valid and has a note, and the
  // group is being edited as a pattern. The negative answers below can therefore come only from
  // the faults.
  art->SetArtNote(path, String("note"));
  doc.EditPattern(group);
  // Several faults are set at once here without clearing, and each must hit its own function while
  // the others stay in force.
  app.FaultInjection().Fail(kAIArtSuite, "ValidArt");
  app.FaultInjection().Fail(kAIArtSuite, "HasArtNote");
  app.FaultInjection().Fail(kAIPatternSuite, "GetPatternEditMode");
  app.FaultInjection().Fail(kAIIsolationModeSuite, "GetIsolationModeKind");
  app.FaultInjection().Fail(kAIDictionarySuite, "Key");
  AIArtboardPropertiesRef board = nullptr;
  // The properties are created before IsValid is made to fail, so they are good ones and the false
  // answer is the fault's. Disposing of them isn't affected, because a fault belongs to one
  // function.
  ASSERT_EQ(artboards->NewArtboardProperties(&board), kNoErr);
  app.FaultInjection().Fail(kAIArtboardSuite, "IsValid");
  EXPECT_FALSE(artboards->IsValid(board));
  artboards->DisposeArtboardProperties(board);
  EXPECT_FALSE(art->ValidArt(path, true));
  EXPECT_FALSE(art->HasArtNote(path));
  EXPECT_FALSE(patterns->GetPatternEditMode(nullptr, nullptr));
  EXPECT_EQ(isolation->GetIsolationModeKind(), kAINotIsolated);
  EXPECT_EQ(dictionaries->Key("k"), nullptr);
}

TEST_F(FaultInjectionTest, AFaultCanHitOnlyTheNthCall) {
  // The second count fails once; the calls around it succeed.
  app.FaultInjection().Fail(kAITagSuite, "CountTags", kCantHappenErr, 1, 1);
  ai_int32 count = 0;
  EXPECT_EQ(tags->CountTags(path, &count), kNoErr);
  EXPECT_EQ(tags->CountTags(path, &count), kCantHappenErr);
  EXPECT_EQ(tags->CountTags(path, &count), kNoErr);
}

}  // namespace
}  // namespace host_tests
