// Artboards through the suite: the list, value-copy properties that change
// the document only on Update, insertion at an index, and the limits.
#include "HostTest.h"

#include "model/Artboards.h"

namespace host_tests {
namespace {

using Names = std::vector<std::string>;

// Drives the artboard suite with raw references and compares the results with the document model.
// The fixture holds one list for the test's document, and its helpers record each properties
// reference they get, so that TearDown can dispose of them before it releases the list. Tests edit
// properties, which are detached values, and pass them to AddNew or Update to change the document.
// The later tests cover invalid indices, deletion and the active artboard, the limits on bounds
// and number, and a list whose document has been closed.
class ArtboardSuiteTest : public HostTest {
 protected:
  void SetUp() override { ASSERT_EQ(artboards->GetArtboardList(&list), kNoErr); }
  void TearDown() override {
    for (AIArtboardPropertiesRef p : properties_) artboards->DisposeArtboardProperties(p);
    // A test that releases the list itself sets it to null, so it is not released a second time
    // here.
    if (list != nullptr) artboards->ReleaseArtboardList(list);
  }

  // Getting properties succeeds even for an index out of range. The reference is then invalid but
  // is still recorded and disposed of like the others.
  AIArtboardPropertiesRef Properties(ai_int32 index) {
    AIArtboardPropertiesRef p = nullptr;
    EXPECT_EQ(artboards->GetArtboardProperties(list, index, &p), kNoErr);
    properties_.push_back(p);
    return p;
  }
  AIArtboardPropertiesRef NewProperties(const std::string& name, const AIRealRect& bounds) {
    AIArtboardPropertiesRef p = nullptr;
    EXPECT_EQ(artboards->NewArtboardProperties(&p), kNoErr);
    properties_.push_back(p);
    EXPECT_EQ(artboards->SetName(p, String(name)), kNoErr);
    EXPECT_EQ(artboards->SetPosition(p, &bounds), kNoErr);
    return p;
  }
  std::vector<std::string> BoardNames() const {
    std::vector<std::string> names;
    for (const hostapp::Artboard& a : doc.Doc().artboards) names.push_back(a.name);
    return names;
  }
  ai_int32 Active() {
    ai_int32 index = -1;
    EXPECT_EQ(artboards->GetActive(list, &index), kNoErr);
    return index;
  }

  DocumentBuilder doc{app};
  AIArtboardListRef list = nullptr;

 private:
  std::vector<AIArtboardPropertiesRef> properties_;
};

TEST_F(ArtboardSuiteTest, ANewDocumentHasOneArtboardCoveringItsPage) {
  ai_int32 count = 0;
  EXPECT_EQ(artboards->GetCount(list, &count), kNoErr);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(Active(), 0);
  AIArtboardPropertiesRef first = Properties(0);
  EXPECT_TRUE(artboards->IsValid(first));
  AIRealRect bounds;
  EXPECT_EQ(artboards->GetPosition(first, &bounds), kNoErr);
  // The order is left, top, right, bottom with y pointing up, so the top, 792, is greater than the
  // bottom, 0.
  ExpectRect(bounds, 0, 792, 612, 0);
  AIUnicodeStringRef name = String();
  EXPECT_EQ(artboards->GetName(first, name), kNoErr);
  EXPECT_EQ(Text(name), "Artboard 1");
}

TEST_F(ArtboardSuiteTest, AddingInsertsAtTheIndexAndAnswersWhereItWent) {
  // The index goes both ways: asked is what the test passes in, got is what AddNew writes back.
  struct Case {
    const char* name;
    ai_int32 asked;
    ai_int32 got;
    Names after;
  };
  // The rows build on each other, so their order matters. With two artboards, -1 appends at 2;
  // with three, 99 is past the end and appends at 3; with four, 2 inserts before "end" and moves
  // the later ones up.
  const Case cases[] = {
      {"front", 0, 0, {"front", "Artboard 1"}},
      {"end", -1, 2, {"front", "Artboard 1", "end"}},
      {"past", 99, 3, {"front", "Artboard 1", "end", "past"}},
      {"middle", 2, 2, {"front", "Artboard 1", "middle", "end", "past"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ai_int32 index = c.asked;
    ASSERT_EQ(artboards->AddNew(list, NewProperties(c.name, {0, 100, 100, 0}), &index), kNoErr);
    EXPECT_EQ(index, c.got);
    EXPECT_EQ(BoardNames(), c.after);
  }
  // Inserting "front" at 0 moved "Artboard 1" from 0 to 1, and the active index moved with it. The
  // later insertions all land behind it.
  EXPECT_EQ(Active(), 1) << "the active artboard stays \"Artboard 1\"";
}

TEST_F(ArtboardSuiteTest, PropertiesAreCopiesUntilUpdateWritesThemBack) {
  AIArtboardPropertiesRef p = Properties(0);
  const AIRealRect moved{100, 500, 400, 200};
  const AIRealPoint origin{5, -5};
  EXPECT_EQ(artboards->SetPosition(p, &moved), kNoErr);
  EXPECT_EQ(artboards->SetName(p, String("Cover")), kNoErr);
  EXPECT_EQ(artboards->SetPixelAspectRatio(p, 2), kNoErr);
  EXPECT_EQ(artboards->SetShowDisplayMark(p, kAIArtboardCenterMark, true), kNoErr);
  EXPECT_EQ(artboards->SetShowDisplayMark(p, kAIArtboardVideoSafeAreas, true), kNoErr);
  EXPECT_EQ(artboards->SetRulerOrigin(p, &origin), kNoErr);
  EXPECT_EQ(BoardNames(), Names{"Artboard 1"}) << "nothing changes before Update";

  AIArtboardPropertiesRef clone = nullptr;
  ASSERT_EQ(artboards->CloneArtboardProperties(p, &clone), kNoErr);
  // Updating from the clone shows that it carries every edit made to p. It is disposed of before
  // the document is checked, so the document cannot depend on it.
  ASSERT_EQ(artboards->Update(list, 0, clone), kNoErr);
  ASSERT_EQ(artboards->DisposeArtboardProperties(clone), kNoErr);
  const hostapp::Artboard& board = doc.Doc().artboards[0];
  EXPECT_EQ(board.name, "Cover");
  ExpectRect(board.bounds, 100, 500, 400, 200);
  EXPECT_EQ(board.pixelAspectRatio, 2);
  // Marks are bits of one number: the centre mark and the safe areas together make 5. That leaves
  // the cross hairs off, and 3 below is refused because it covers two marks.
  EXPECT_EQ(board.displayMarks, 5);
  EXPECT_EQ(board.rulerOrigin.h, 5);

  AIBoolean shown = true;
  EXPECT_EQ(artboards->GetShowDisplayMark(p, kAIArtboardCrossHairs, &shown), kNoErr);
  EXPECT_FALSE(shown);
  EXPECT_EQ(artboards->GetShowDisplayMark(p, 3, &shown), kBadParameterErr) << "one mark at a time";
  EXPECT_EQ(artboards->SetPixelAspectRatio(p, 0), kBadParameterErr);
}

TEST_F(ArtboardSuiteTest, PropertiesOfAnIndexOutOfRangeAreInvalid) {
  AIArtboardPropertiesRef p = Properties(5);
  EXPECT_FALSE(artboards->IsValid(p));
  AIRealRect bounds{1, 2, 3, 4};
  EXPECT_EQ(artboards->GetPosition(p, &bounds), kBadParameterErr);
  // A failed call leaves the caller's rectangle as it was.
  EXPECT_EQ(bounds.left, 1);
  EXPECT_EQ(artboards->Update(list, 0, p), kBadParameterErr);
  // Here the properties are valid and the index is not, which gives a different error from the
  // invalid properties above.
  EXPECT_EQ(artboards->Update(list, 1, Properties(0)), kNotFoundErr);
  EXPECT_EQ(artboards->SetActive(list, 1), kNotFoundErr);
  // -1 means the end only when adding; as an artboard to activate it is simply not found.
  EXPECT_EQ(artboards->SetActive(list, -1), kNotFoundErr);
}

TEST_F(ArtboardSuiteTest, DeletingKeepsTheActiveArtboardAndNeverTheLast) {
  doc.AddArtboard("B", {700, 100, 800, 0});
  doc.AddArtboard("C", {900, 100, 1000, 0});
  ASSERT_EQ(artboards->SetActive(list, 2), kNoErr);
  // The active artboard is C at index 2. Removing index 0 shifts it to 1, so the active index has
  // to follow.
  ASSERT_EQ(artboards->Delete(list, 0), kNoErr);
  EXPECT_EQ(BoardNames(), (Names{"B", "C"}));
  EXPECT_EQ(Active(), 1) << "still C";
  // This removes the active artboard itself. Only B is left, so the active index falls back to 0.
  ASSERT_EQ(artboards->Delete(list, 1), kNoErr);
  EXPECT_EQ(Active(), 0) << "the active one went: the new last one takes over";
  EXPECT_EQ(artboards->Delete(list, 3), kNotFoundErr);
  EXPECT_EQ(artboards->Delete(list, 0), kAIArtboardLastErr);
  EXPECT_EQ(BoardNames(), Names{"B"});
}

TEST_F(ArtboardSuiteTest, BoundsOffTheCanvasEmptyBoundsAndTooManyArtboardsAreRefused) {
  struct Case {
    AIRealRect bounds;
    AIErr error;
  };
  // The edge of 8191.5 is still allowed on all four sides, while -8192 on the left or 9000 at the
  // top is over the limit. Reversed sides and a width of zero are a bad parameter instead.
  const Case cases[] = {
      {{-8191.5, 8191.5, 8191.5, -8191.5}, kNoErr},
      {{-8192, 100, 0, 0}, kAIArtboardLimitErr},
      {{0, 9000, 100, 0}, kAIArtboardLimitErr},
      {{10, 0, 0, 10}, kBadParameterErr},
      {{0, 100, 0, 0}, kBadParameterErr},
  };
  for (const Case& c : cases) {
    ai_int32 index = -1;
    EXPECT_EQ(artboards->AddNew(list, NewProperties("x", c.bounds), &index), c.error) << c.bounds.left;
    // Update must apply the same checks as AddNew, or an artboard could be moved to where it could
    // not be added.
    EXPECT_EQ(artboards->Update(list, 0, NewProperties("x", c.bounds)), c.error) << c.bounds.left;
  }
  while (doc.Doc().artboards.size() < hostapp::kMaxArtboards) doc.AddArtboard("more", {0, 10, 10, 0});
  ai_int32 index = -1;
  // The bounds are valid, so only the number of artboards can be the reason for the refusal. The
  // index keeps its -1.
  EXPECT_EQ(artboards->AddNew(list, NewProperties("one too many", {0, 10, 10, 0}), &index), kAIArtboardLimitErr);
  EXPECT_EQ(index, -1);
}

TEST_F(ArtboardSuiteTest, AListBelongsToItsDocumentAndGoesStaleWithIt) {
  DocumentBuilder other(app);
  other.AddArtboard("Other B", {0, 10, 10, 0});
  ai_int32 count = 0;
  // The second document has two artboards, so an answer of 1 shows that the list stays with the
  // document it was got from.
  EXPECT_EQ(artboards->GetCount(list, &count), kNoErr);
  EXPECT_EQ(count, 1) << "asked of the first document";
  ASSERT_TRUE(app.Documents().Close(&doc.Doc()));
  EXPECT_EQ(artboards->GetCount(list, &count), kStaleHandleErr);
  // Queries on the list are stale once its document is closed, but the reference itself can still
  // be released, exactly once.
  EXPECT_EQ(artboards->ReleaseArtboardList(list), kNoErr);
  EXPECT_EQ(artboards->ReleaseArtboardList(list), kStaleHandleErr);
  list = nullptr;
  ASSERT_TRUE(app.Documents().Close(&other.Doc()));
  AIArtboardListRef none = nullptr;
  EXPECT_EQ(artboards->GetArtboardList(&none), kNoDocumentErr);
}

}  // namespace
}  // namespace host_tests
