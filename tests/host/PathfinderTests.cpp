// The pathfinder's result takes the place of the selection, and an undo
// gives the old selection back.
#include "HostTest.h"
#include "model/ArtTree.h"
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

// A group's area is the union of its children's; a group of rectangles
// (barcode modules) must unite to exactly what the same rectangles given
// one by one do, contour for contour, whichever way each runs.
TEST_F(PathfinderTest, AGroupOfRectanglesUnitesAsTheRectanglesDo) {
  using Corners = std::vector<AIRealPoint>;
  auto box = [](double l, double t, double r, double b) { return Corners{{l, t}, {l, b}, {r, b}, {r, t}}; };
  auto reversed = [](Corners c) { return Corners(c.rbegin(), c.rend()); };
  struct Case {
    const char* name;
    std::vector<Corners> children;
  };
  const Case cases[] = {
      {"modules: overlapping, touching, meeting at a corner, a hole",
       {box(0, 10, 10, 0), box(10, 10, 20, 0), reversed(box(20, 20, 30, 10)), box(5, 40, 15, 30), box(0, 60, 30, 50),
        box(0, 80, 10, 60), box(20, 80, 30, 60), box(0, 90, 30, 80), box(2.0004, 5, 3, 2)}},
      {"one rectangle, run clockwise", {reversed(box(0, 10, 20, 0))}},
      {"a rectangle of no width among them", {box(0, 10, 10, 0), box(5, 20, 5, 0), box(8, 12, 30, 2)}},
      {"a triangle among them", {box(0, 10, 10, 0), Corners{{5, 5}, {25, 5}, {15, 20}}, box(20, 10, 30, 0)}},
      {"rectangles with five corners", {box(0, 10, 10, 0), Corners{{0, 20}, {0, 15}, {10, 15}, {10, 20}, {0, 20}}}},
  };
  auto geometryOf = [&](AIArtHandle result) {
    std::vector<std::vector<AIRealPoint>> contours;
    hostapp::WalkSubtree(doc.Model(result), [&](const hostapp::Art& a) {
      if (const hostapp::PathData* path = a.As<hostapp::PathData>()) {
        contours.emplace_back();
        for (const hostapp::PathSegment& s : path->segments) contours.back().push_back(s.anchor);
      }
    });
    return contours;
  };
  auto unite = [&](std::vector<AIArtHandle> operands) {
    AIPathfinderData data;
    data.fSelectedArt = operands.data();
    data.fSelectedArtCount = static_cast<ai_int32>(operands.size());
    AIPathfinderMessage message;
    EXPECT_EQ(pathfinder->DoUniteEffect(&data, &message), kNoErr);
    AIArtHandle top = nullptr;
    EXPECT_EQ(art->GetArtFirstChild(doc.LayerGroup(doc.FirstLayer()), &top), kNoErr);
    auto contours = geometryOf(top);
    EXPECT_EQ(art->DisposeArt(top), kNoErr);
    return contours;
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    std::vector<AIArtHandle> alone;
    for (const Corners& c : test.children) alone.push_back(doc.AddPath(doc.FirstLayer(), c, true));
    const auto expected = unite(alone);
    ASSERT_FALSE(expected.empty());
    AIArtHandle group = doc.AddGroup(doc.FirstLayer());
    for (const Corners& c : test.children) doc.AddPath(group, c, true);
    const auto united = unite({group});
    ASSERT_EQ(united.size(), expected.size());
    for (size_t i = 0; i < united.size(); ++i) {
      ASSERT_EQ(united[i].size(), expected[i].size()) << "contour " << i;
      for (size_t k = 0; k < united[i].size(); ++k) {
        EXPECT_EQ(united[i][k].h, expected[i][k].h) << "contour " << i << " corner " << k;
        EXPECT_EQ(united[i][k].v, expected[i][k].v) << "contour " << i << " corner " << k;
      }
    }
  }
}

}  // namespace
}  // namespace host_tests
