// The container routines of "place": text frames in reading order, their
// two sort orders, and the file kinds.
#include "ObjectKit.h"
#include "objects/PlaceFiles.h"
#include "objects/PlaceJob.h"
#include "text/TextFrames.h"

namespace objects_test {
namespace {

// Adds nothing to ObjectKit: the tests build art straight in the fixture's document and call the
// container routines on its handles, with no command or payload in between.
class PlaceKit : public ObjectKit {};

// The left and top of each frame's shape, in story order.
std::vector<std::pair<double, double>> FrameCorners(hostapp::Art& frame) {
  // Takes segment 0 as the left top corner, which holds for frames made from AddRect shapes. Any
  // frame of the story will do as the argument, since the walk goes through the story's whole
  // frame list.
  std::vector<std::pair<double, double>> corners;
  for (hostapp::Art* f : hostapp::StoryOf(frame)->frames) {
    const auto& shape = *f->As<hostapp::TextFrameData>()->pathObject->As<hostapp::PathData>();
    corners.emplace_back(shape.segments[0].anchor.h, shape.segments[0].anchor.v);
  }
  return corners;
}

// The rectangles are added in the wrong reading order on purpose. Left edges 0 and 5 share a
// column and 300 starts another, so the text runs 0, 5, 300, with the higher top first inside the
// left column.
TEST_F(PlaceKit, TextRunsDownTheLeftColumnThenTheRight) {
  AIArtHandle group = doc->AddGroup(doc->FirstLayer(), "columns");
  doc->AddRect(group, {300, 100, 400, 0}, "right");
  doc->AddRect(group, {5, 50, 100, 0}, "lower left");
  doc->AddRect(group, {0, 100, 100, 60}, "upper left");
  ATE::ITextRange range;
  ASSERT_EQ(MakeTextFrameInContainer(group, range), group);
  const auto& frames = doc->Model(group).children;
  ASSERT_EQ(frames.size(), 3u);
  using Corners = std::vector<std::pair<double, double>>;
  EXPECT_EQ(FrameCorners(*frames.front()), (Corners{{0, 100}, {5, 50}, {300, 100}}));
}

// Both paths are 100 wide, so the tolerance is 20: a shift of 20 still counts as one column and 21
// makes two.
TEST_F(PlaceKit, AColumnHoldsLeftEdgesWithinAFifthOfTheWidth) {
  struct Case {
    double shift;  // of the lower path's left edge
    bool oneColumn;
  };
  for (const Case c : {Case{20, true}, Case{21, false}}) {
    // The framework sets up once per test, so the loop repeats it to build each case anew.
    SetUp();
    AIArtHandle group = doc->AddGroup(doc->FirstLayer(), "g");
    doc->AddRect(group, {0, 40, 100, 0}, "lower");
    doc->AddRect(group, {c.shift, 100, c.shift + 100, 60}, "upper");
    ATE::ITextRange range;
    ASSERT_EQ(MakeTextFrameInContainer(group, range), group);
    const auto corners = FrameCorners(*doc->Model(group).children.front());
    // One column reads from the top down; two read from the left.
    EXPECT_EQ(corners.front().second, c.oneColumn ? 100 : 40) << c.shift;
  }
}

// Tops grow upwards, so 100 sorts before 50. Equal art must compare false both ways, as a sort's
// comparison requires.
TEST_F(PlaceKit, SortOrdersCompareLeftEdgesAndTops) {
  AIArtHandle a = doc->AddRect(doc->FirstLayer(), {0, 100, 10, 0}, "a");
  AIArtHandle b = doc->AddRect(doc->FirstLayer(), {20, 50, 30, 0}, "b");
  EXPECT_TRUE(CompareArtLeftToRight(a, b));
  EXPECT_FALSE(CompareArtLeftToRight(b, a));
  EXPECT_TRUE(CompareArtTopToBottom(a, b));
  EXPECT_FALSE(CompareArtTopToBottom(b, a));
  EXPECT_FALSE(CompareArtLeftToRight(a, a));
}

// Only the exact extension counts: the trailing space in ".png " makes it unknown, and an unknown
// or absent extension gives an empty kind.
TEST_F(PlaceKit, FileKindsComeFromTheLowerCasedExtension) {
  struct Case {
    const char* path;
    const char* kind;
  };
  const Case cases[] = {{"/x/a.JPG", "raster"}, {"/x/a.svgz", "vector"}, {"/x/a.TXT", "text"},
                        {"/x/a", ""},           {"/x/a.png ", ""},       {"/x/a.docx", "text"}};
  for (const Case& c : cases) {
    EXPECT_EQ(ClassifyFileByExtension(ai::FilePath(ai::UnicodeString(c.path))), c.kind) << c.path;
  }
}

}  // namespace
}  // namespace objects_test
