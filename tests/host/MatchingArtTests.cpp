// Matching-art queries: every art, selected art, by type and attribute,
// inside one art; the editing modes; the match lists as memory blocks.
#include "HostTest.h"

namespace host_tests {
namespace {

using Names = std::vector<std::string>;

// Layer 1: G {A, B}, sublayer Sub {S1}, C.  Layer 2: T (text), D.
class MatchingArtTest : public HostTest {
 protected:
  // The members build the tree sketched above in the order they are declared. New art goes below
  // what is already there, so moving a member changes the document order that the expected lists
  // depend on.
  DocumentBuilder doc{app};
  AILayerHandle layer1 = doc.FirstLayer();
  AIArtHandle g = doc.AddGroup(layer1, "G");
  AIArtHandle a = doc.AddRect(g, {0, 10, 10, 0}, "A");
  AIArtHandle b = doc.AddRect(g, {20, 10, 30, 0}, "B");
  AILayerHandle sub = doc.AddSublayer(layer1, "Sub");
  AIArtHandle s1 = doc.AddRect(sub, {0, 50, 10, 40}, "S1");
  AIArtHandle c = doc.AddRect(layer1, {40, 10, 50, 0}, "C");
  AILayerHandle layer2 = doc.AddLayer("Layer 2");
  AIArtHandle t = doc.AddTextFrame(layer2, "T");
  AIArtHandle d = doc.AddRect(layer2, {0, 1, 1, 0}, "D");
};

TEST_F(MatchingArtTest, TheSelectedQueryAlsoListsTheLayerGroupsThatHoldSelectedArt) {
  // A lies in the group G, yet G isn't in the answer: unselected containers are added only if they
  // are layer groups. Sub is such a group and is listed ahead of S1.
  doc.Select(a).Select(s1);
  // Layer 1 holds S1 through its sublayer; Layer 2 holds nothing selected.
  EXPECT_EQ(doc.NamesOf(Matching(kSelectedSpec)), (Names{"Layer 1", "A", "Sub", "S1"}));
  doc.Select(a, false).Select(s1, false);
  EXPECT_TRUE(Matching(kSelectedSpec).empty());
}

// Selected in any order, listed in document order; disposed art is gone.
TEST_F(MatchingArtTest, TheSelectedQueryListsInDocumentOrderWhateverTheOrderOfSelecting) {
  struct Row {
    std::vector<AIArtHandle> selectInTurn;
    Names names;
  };
  // The first column is the order of selecting, the second the expected answer. In the second row
  // C is selected first but listed last, because it comes after G's contents in the document.
  const Row rows[] = {
      {{d, a}, {"Layer 1", "A", "Layer 2", "D"}},
      {{c, g, b, a}, {"Layer 1", "G", "A", "B", "C"}},
      {{s1}, {"Layer 1", "Sub", "S1"}},
      {{t, s1, b}, {"Layer 1", "B", "Sub", "S1", "Layer 2", "T"}},
  };
  for (const Row& row : rows) {
    // Inside this loop art is a handle and hides the suite pointer of that name; after the loop
    // the name means the suite again.
    for (AIArtHandle art : row.selectInTurn) doc.Select(art);
    EXPECT_EQ(doc.NamesOf(Matching(kSelectedSpec)), row.names);
    // Clears the selection between rows, so that one row's art doesn't appear in the next.
    ASSERT_EQ(matching->DeselectAll(), kNoErr);
  }
  doc.Select(b).Select(c);
  // B is disposed of while still selected. The query must not return its handle, and Layer 1 stays
  // in the list because C is still selected.
  ASSERT_EQ(art->DisposeArt(b), kNoErr);
  EXPECT_EQ(doc.NamesOf(Matching(kSelectedSpec)), (Names{"Layer 1", "C"}));
}

TEST_F(MatchingArtTest, SpecificationsFilterByTypeAndAttributes) {
  doc.Lock(b).Lock(t).Hide(d);
  struct Row {
    AIMatchingArtSpec spec;
    Names names;
  };
  // A match needs the right type and, for the bits in the mask, exactly the values given. Mask
  // locked and hidden with value 0 therefore drops B, which is locked, and D, which is hidden. In
  // the last row the mask is empty but the value isn't, so no art can match.
  const Row rows[] = {
      {{kPathArt, 0, 0}, {"A", "B", "S1", "C", "D"}},
      {{kGroupArt, 0, 0}, {"Layer 1", "G", "Sub", "Layer 2"}},
      {{kTextFrameArt, 0, 0}, {"T"}},
      {{kAnyArt, kArtLocked, kArtLocked}, {"B", "T"}},
      {{kPathArt, kArtLocked | kArtHidden, 0}, {"A", "S1", "C"}},
      {{kRasterArt, 0, 0}, {}},
      {{kAnyArt, 0, 0}, {"Layer 1", "G", "A", "B", "Sub", "S1", "C", "Layer 2", "T", "D"}},
      {{kAnyArt, 0, kArtLocked}, {}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(doc.NamesOf(Matching(row.spec)), row.names) << "type " << row.spec.type << " mask " << row.spec.whichAttr;
  }
}

TEST_F(MatchingArtTest, SeveralSpecificationsMatchWhenAnyOfThemDoes) {
  // The text specification comes first, yet C is listed before T: the answer follows the document,
  // not the order of the specifications.
  const AIMatchingArtSpec specs[] = {{kTextFrameArt, 0, 0}, {kPathArt, kArtLocked, kArtLocked}};
  doc.Lock(c);
  AIArtHandle** block = nullptr;
  ai_int32 count = 0;
  ASSERT_EQ(matching->GetMatchingArt(specs, 2, &block, &count), kNoErr);
  // Stops the test if the count is wrong, because the next line reads two entries.
  ASSERT_EQ(count, 2);
  EXPECT_EQ(doc.NamesOf({(*block)[0], (*block)[1]}), (Names{"C", "T"}));
  EXPECT_EQ(memory->MdMemoryDisposeHandle(block), kNoErr);
  // A specification any art meets takes every art once, in document order,
  // beside one that tests the selection.
  doc.Select(b);
  // B meets both specifications and must still be listed once.
  const AIMatchingArtSpec withAny[] = {{kPathArt, kArtSelected, kArtSelected}, {kAnyArt, 0, 0}};
  ASSERT_EQ(matching->GetMatchingArt(withAny, 2, &block, &count), kNoErr);
  EXPECT_EQ(doc.NamesOf(std::vector<AIArtHandle>(*block, *block + count)),
            (Names{"Layer 1", "G", "A", "B", "Sub", "S1", "C", "Layer 2", "T", "D"}));
  EXPECT_EQ(memory->MdMemoryDisposeHandle(block), kNoErr);
}

TEST_F(MatchingArtTest, InsideAnArtTheArtComesFirstThenItsSubtree) {
  EXPECT_EQ(doc.NamesOf(MatchingIn(g, kAnySpec)), (Names{"G", "A", "B"}));
  EXPECT_EQ(doc.NamesOf(MatchingIn(a, kAnySpec)), (Names{"A"}));
  // The search goes down through the sublayer, so S1 is found. The layer group is the starting art
  // but not a path, so the type filter drops it.
  EXPECT_EQ(doc.NamesOf(MatchingIn(doc.LayerGroup(layer1), {kPathArt, 0, 0})), (Names{"A", "B", "S1", "C"}));
  doc.Select(b);
  // The starting art gets no special treatment: G isn't selected, so B is listed alone.
  EXPECT_EQ(doc.NamesOf(MatchingIn(g, kSelectedSpec)), (Names{"B"}));
}

TEST_F(MatchingArtTest, NoMatchesGiveANullListThatMayBeReleased) {
  AIMatchingArtSpec spec{kRasterArt, 0, 0};
  // A made-up non-null address that is never read. It shows that the call itself sets the block to
  // null when there are no matches.
  AIArtHandle** block = reinterpret_cast<AIArtHandle**>(1);
  ai_int32 count = -1;
  EXPECT_EQ(matching->GetMatchingArt(&spec, 1, &block, &count), kNoErr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(block, nullptr);
  EXPECT_EQ(memory->MdMemoryDisposeHandle(block), kNoErr);
}

TEST_F(MatchingArtTest, MatchListsAreHostMemoryReleasedOnce) {
  AIArtHandle** block = nullptr;
  ai_int32 count = 0;
  ASSERT_EQ(matching->GetMatchingArt(&kAnySpec, 1, &block, &count), kNoErr);
  // The list counts as a live block in the host until it is given back. This is why Matching in
  // the fixture releases what it receives.
  EXPECT_EQ(app.LiveMemoryBlocks(), 1u);
  EXPECT_EQ(memory->MdMemoryDisposeHandle(block), kNoErr);
  EXPECT_EQ(app.LiveMemoryBlocks(), 0u);
  EXPECT_EQ(memory->MdMemoryDisposeHandle(block), kBadParameterErr) << "already released";
  // An address the host didn't hand out is refused with the same error as a block that was already
  // released.
  int notABlock = 0;
  EXPECT_EQ(memory->MdMemoryDisposeHandle(&notABlock), kBadParameterErr);
}

TEST_F(MatchingArtTest, BadArgumentsAndNoDocumentAreErrors) {
  AIArtHandle** block = nullptr;
  ai_int32 count = 7;
  // Three bad inputs in turn: no specifications, a null list of them, and nowhere to put the
  // block. The count of 7 must survive them, and later the call without a document too.
  EXPECT_EQ(matching->GetMatchingArt(&kAnySpec, 0, &block, &count), kBadParameterErr);
  EXPECT_EQ(matching->GetMatchingArt(nullptr, 1, &block, &count), kBadParameterErr);
  EXPECT_EQ(matching->GetMatchingArt(&kAnySpec, 1, nullptr, &count), kBadParameterErr);
  EXPECT_EQ(count, 7);

  hostapp::Application empty;
  const AIMatchingArtSuite* suite = nullptr;
  ASSERT_EQ(empty.Suites().Acquire(kAIMatchingArtSuite, kAIMatchingArtSuiteVersion,
                                   reinterpret_cast<const void**>(&suite)),
            kNoErr);
  EXPECT_EQ(suite->GetMatchingArt(&kAnySpec, 1, &block, &count), kNoDocumentErr);
  EXPECT_EQ(suite->DeselectAll(), kNoDocumentErr);
  EXPECT_EQ(count, 7);
}

TEST_F(MatchingArtTest, WhileAGroupIsIsolatedQueriesListItsLayerGroupAndItFirst) {
  // B lies inside the isolated group and D in another layer, so the queries show which selected
  // art still counts.
  doc.Select(b).Select(d).Isolate(g);
  EXPECT_EQ(isolation->GetIsolationModeKind(), kAIIsolatedArt);
  AIArtHandle isolated = nullptr;
  EXPECT_EQ(isolation->GetIsolatedArt(&isolated), kNoErr);
  EXPECT_EQ(isolated, g);
  // The caller may pass null for outputs it doesn't need. Isolating a group is not pattern
  // editing, so the answer is false.
  EXPECT_FALSE(patterns->GetPatternEditMode(nullptr, nullptr));
  // D is selected but outside the isolation.
  EXPECT_EQ(doc.NamesOf(Matching(kSelectedSpec)), (Names{"Layer 1", "G", "B"}));
  EXPECT_EQ(doc.NamesOf(Matching(kAnySpec)), (Names{"Layer 1", "G", "A", "B"}));
}

TEST_F(MatchingArtTest, WhileAPatternIsEditedQueriesListItsLayerGroupAndTheGroupFirst) {
  doc.Select(a).EditPattern(g);
  EXPECT_EQ(isolation->GetIsolationModeKind(), kAIIsolatedPattern);
  AIArtHandle pattern = nullptr;
  // Points at something on purpose, so that the null checked below must have been written by the
  // call.
  void* reserved = &pattern;
  EXPECT_TRUE(patterns->GetPatternEditMode(&pattern, &reserved));
  EXPECT_EQ(pattern, g);
  EXPECT_EQ(reserved, nullptr);
  // Editing a pattern narrows the queries the same way as isolating a group does.
  EXPECT_EQ(doc.NamesOf(Matching(kSelectedSpec)), (Names{"Layer 1", "G", "A"}));
}

TEST_F(MatchingArtTest, DisposingTheIsolatedGroupEndsTheMode) {
  doc.Isolate(g);
  EXPECT_EQ(art->DisposeArt(g), kNoErr);
  EXPECT_EQ(isolation->GetIsolationModeKind(), kAINotIsolated);
  // Starts as a real handle. Once the mode has ended the call still succeeds, and null is its way
  // of saying that nothing is isolated.
  AIArtHandle isolated = a;
  EXPECT_EQ(isolation->GetIsolatedArt(&isolated), kNoErr);
  EXPECT_EQ(isolated, nullptr);
}

TEST_F(MatchingArtTest, DeselectAllClearsEverySelectedBit) {
  // A layer group is selected directly here, besides ordinary art in two layers, so its own bit
  // has to be cleared too.
  doc.Select(a).Select(doc.LayerGroup(layer2)).Select(t);
  EXPECT_EQ(matching->DeselectAll(), kNoErr);
  EXPECT_TRUE(Matching(kSelectedSpec).empty());
}

}  // namespace
}  // namespace host_tests
