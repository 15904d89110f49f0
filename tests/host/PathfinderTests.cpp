// The pathfinder's result takes the place of the selection, and an undo
// gives the old selection back.
#include "HostTest.h"
#include "suites/PathfinderSuite.h"

namespace host_tests {
namespace {

using Operation = AIErr (*AIPathfinderSuite::*)(AIPathfinderData*, AIPathfinderMessage*);

// A and B overlap, C stands apart; all three selected.
class PathfinderTest : public HostTest {
 protected:
  void AddSquares() {
    a = doc.AddRect(doc.FirstLayer(), {0, 100, 100, 0}, "A");
    b = doc.AddRect(doc.FirstLayer(), {50, 150, 150, 50}, "B");
    c = doc.AddRect(doc.FirstLayer(), {400, 100, 410, 90}, "C");
    doc.Select(a).Select(b).Select(c);
  }
  // The art a run made: the record's result for a division, else the top
  // of the layer.
  AIArtHandle Run(Operation operation) {
    AIArtHandle operands[] = {a, b};
    AIPathfinderData data;
    data.fSelectedArt = operands;
    data.fSelectedArtCount = 2;
    AIPathfinderMessage message;
    EXPECT_EQ((pathfinder->*operation)(&data, &message), kNoErr);
    if (data.result != nullptr) return data.result;
    AIArtHandle top = nullptr;
    EXPECT_EQ(art->GetArtFirstChild(doc.LayerGroup(doc.FirstLayer()), &top), kNoErr);
    return top;
  }
  std::vector<AIArtHandle> ArtAndChildren(AIArtHandle parent) {
    std::vector<AIArtHandle> all{parent};
    AIArtHandle child = nullptr;
    for (art->GetArtFirstChild(parent, &child); child != nullptr; art->GetArtSibling(child, &child)) {
      all.push_back(child);
    }
    return all;
  }

  DocumentBuilder doc{app};
  const AIPathfinderSuite* pathfinder = Acquire<AIPathfinderSuite>(kAIPathfinderSuite, kAIPathfinderSuiteVersion);
  AIArtHandle a = nullptr;
  AIArtHandle b = nullptr;
  AIArtHandle c = nullptr;
};

TEST_F(PathfinderTest, TheResultWithEverythingInItIsAllThatStaysSelected) {
  struct Case {
    const char* name;
    Operation operation;
    size_t selected;  // the result and the art inside it
  };
  const Case cases[] = {
      {"unite", &AIPathfinderSuite::DoUniteEffect, 1},
      {"exclude", &AIPathfinderSuite::DoExcludeEffect, 3},  // a compound path of two pieces
      {"divide", &AIPathfinderSuite::DoDivideEffect, 4},    // a group of three pieces
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    AddSquares();
    AIArtHandle result = Run(test.operation);
    std::vector<AIArtHandle> expected = ArtAndChildren(result);
    ASSERT_EQ(expected.size(), test.selected);
    expected.insert(expected.begin(), doc.LayerGroup(doc.FirstLayer()));
    EXPECT_EQ(Matching(kSelectedSpec), expected);
    EXPECT_FALSE(doc.Model(c).Has(kArtSelected));
    EXPECT_EQ(art->DisposeArt(result), kNoErr);
    EXPECT_EQ(art->DisposeArt(c), kNoErr);
  }
}

TEST_F(PathfinderTest, AnUndoSelectsTheOperandsAndTheOtherArtAgain) {
  AddSquares();
  app.BeginCommand();
  AIArtHandle result = Run(&AIPathfinderSuite::DoUniteEffect);
  app.EndCommand();
  EXPECT_EQ(Matching(kSelectedSpec).size(), 2u);  // the layer and the result
  app.BeginCommand();
  ASSERT_EQ(documentInfo->Undo(), kNoErr);
  EXPECT_FALSE(art->ValidArt(result, false));
  EXPECT_EQ(doc.NamesOf(Matching(kSelectedSpec)), (std::vector<std::string>{"Layer 1", "A", "B", "C"}));
  // Art selected again by the undo is deselected like any other.
  ASSERT_EQ(matching->DeselectAll(), kNoErr);
  EXPECT_TRUE(Matching(kSelectedSpec).empty());
  app.EndCommand();
}

// The operands, selected, live on in the undo history; closing the
// document frees them with the rest, each leaving the selection list.
TEST_F(PathfinderTest, ClosingTheDocumentFreesSelectedArtTheUndoKept) {
  AddSquares();
  app.BeginCommand();
  AIArtHandle result = Run(&AIPathfinderSuite::DoUniteEffect);
  app.EndCommand();
  ASSERT_TRUE(app.Documents().Close(&doc.Doc()));
  for (AIArtHandle gone : {a, b, c, result}) EXPECT_FALSE(art->ValidArt(gone, true));
}

}  // namespace
}  // namespace host_tests
