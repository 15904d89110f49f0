// Path segments and flags, clip groups, new rectangles at the insertion
// point, and intertwined art.
#include "HostTest.h"

namespace host_tests {
namespace {

class PathAndShapeTest : public HostTest {
 protected:
  // Declared before layer, whose initialiser calls it; members are initialised in the order they
  // are declared.
  DocumentBuilder doc{app};
  AILayerHandle layer = doc.FirstLayer();

  // Asks for the count first to size the buffer, then reads the whole range from 0. The checks are
  // EXPECT rather than ASSERT because a fatal check cannot be used in a function that returns a
  // value.
  std::vector<AIPathSegment> Segments(AIArtHandle path) {
    ai_int16 count = 0;
    EXPECT_EQ(paths->GetPathSegmentCount(path, &count), kNoErr);
    std::vector<AIPathSegment> segments(static_cast<size_t>(count));
    EXPECT_EQ(paths->GetPathSegments(path, 0, count, segments.data()), kNoErr);
    return segments;
  }
  // Names of the layer's children from front to back: index 0 is the topmost art.
  std::vector<std::string> LayerChildren() {
    std::vector<std::string> names;
    for (const auto& child : doc.Model(doc.LayerGroup(layer)).children) names.push_back(child->name);
    return names;
  }
};

void ExpectAnchor(const AIPathSegment& s, double h, double v) {
  EXPECT_EQ(s.p.h, h);
  EXPECT_EQ(s.p.v, v);
}

// NewRect takes top, left, bottom, right, with v growing upwards: (80, 10, 20, 60) spans h from 10
// to 60 and v from 20 to 80.
TEST_F(PathAndShapeTest, NewRectRunsFromTheTopLeftCornerAndGoesToTheInsertionPoint) {
  AIArtHandle rect = nullptr;
  ASSERT_EQ(shapes->NewRect(80, 10, 20, 60, false, &rect), kNoErr);
  doc.Name(rect, "first");
  std::vector<AIPathSegment> s = Segments(rect);
  ASSERT_EQ(s.size(), 4u);
  ExpectAnchor(s[0], 10, 80);
  ExpectAnchor(s[1], 10, 20);  // down the left side: counter-clockwise
  ExpectAnchor(s[2], 60, 20);
  ExpectAnchor(s[3], 60, 80);
  AIBoolean closed = false;
  EXPECT_EQ(paths->GetPathClosed(rect, &closed), kNoErr);
  EXPECT_TRUE(closed);

  AIArtHandle reversed = nullptr;
  ASSERT_EQ(shapes->NewRect(80, 10, 20, 60, true, &reversed), kNoErr);
  doc.Name(reversed, "reversed");
  // Both directions start at the top left, so the second anchor alone tells them apart: (60, 80)
  // runs along the top, clockwise, where the first rectangle went down to (10, 20).
  ExpectAnchor(Segments(reversed)[1], 60, 80);
  EXPECT_EQ(LayerChildren(), (std::vector<std::string>{"reversed", "first"})) << "on top of the current layer";

  // With art as the insertion point, new art goes directly above it instead of on top of the
  // layer, hence between "reversed" and "first".
  ASSERT_EQ(art->SetInsertionPoint(rect), kNoErr);
  AIArtHandle above = nullptr;
  ASSERT_EQ(shapes->NewRect(1, 0, 0, 1, false, &above), kNoErr);
  doc.Name(above, "above first");
  EXPECT_EQ(LayerChildren(), (std::vector<std::string>{"reversed", "above first", "first"}));

  // Locking the layer that holds the insertion point makes NewRect fail, and the output handle
  // must stay null.
  doc.LockLayer(layer);
  AIArtHandle refused = nullptr;
  EXPECT_EQ(shapes->NewRect(1, 0, 0, 1, false, &refused), kArtLockedErr);
  EXPECT_EQ(refused, nullptr);
}

// Ranges are a zero-based first index and a count, and they must lie wholly within the current
// segments.
TEST_F(PathAndShapeTest, SegmentsAreReadAndWrittenInRanges) {
  AIArtHandle path = doc.AddPath(layer, {{0, 0}, {10, 0}}, false);
  ASSERT_EQ(paths->SetPathSegmentCount(path, 3), kNoErr);
  std::vector<AIPathSegment> s = Segments(path);
  ASSERT_EQ(s.size(), 3u);
  ExpectAnchor(s[2], 10, 0);  // a new segment sits on the last anchor
  // The fields are anchor, in handle, out handle and the corner flag, so the in handle's h of 15
  // is what is read back below.
  const AIPathSegment curve{{20, 10}, {15, 10}, {25, 10}, false};
  ASSERT_EQ(paths->SetPathSegments(path, 2, 1, &curve), kNoErr);
  s = Segments(path);
  ExpectAnchor(s[2], 20, 10);
  EXPECT_EQ(s[2].in.h, 15);
  EXPECT_FALSE(s[2].corner);

  // The path has segments 0 to 2. Two from index 2 would run past the end and are refused, not cut
  // to one; writing at index 3 does not append either. A path grows only through
  // SetPathSegmentCount.
  AIPathSegment out[4];
  EXPECT_EQ(paths->GetPathSegments(path, 2, 2, out), kBadParameterErr);
  EXPECT_EQ(paths->GetPathSegments(path, -1, 1, out), kBadParameterErr);
  EXPECT_EQ(paths->SetPathSegments(path, 3, 1, &curve), kBadParameterErr);
  EXPECT_EQ(paths->SetPathSegmentCount(path, -1), kBadParameterErr);
  ASSERT_EQ(paths->SetPathSegmentCount(path, 1), kNoErr);
  EXPECT_EQ(Segments(path).size(), 1u);

  AIBoolean guide = false;
  ASSERT_EQ(paths->SetPathGuide(path, true), kNoErr);
  EXPECT_EQ(paths->GetPathGuide(path, &guide), kNoErr);
  EXPECT_TRUE(guide);
  ASSERT_EQ(paths->SetPathClosed(path, true), kNoErr);
  // Read from the model rather than through the suite, to show that the flag reached the stored
  // path.
  EXPECT_TRUE(doc.Model(path).As<hostapp::PathData>()->closed);

  // A valid handle to the wrong kind of art is a bad parameter, for reading as well as for
  // writing.
  AIArtHandle group = doc.AddGroup(layer);
  ai_int16 count = 0;
  EXPECT_EQ(paths->GetPathSegmentCount(group, &count), kBadParameterErr);
  EXPECT_EQ(paths->SetPathClosed(group, true), kBadParameterErr);
}

TEST_F(PathAndShapeTest, GroupsAreClippedOrNotAndOtherArtIsNoGroup) {
  AIArtHandle group = doc.AddGroup(layer);
  // Starts as true, so the false expected of a new group must have been written by the call.
  AIBoolean clipped = true;
  EXPECT_EQ(groups->GetGroupClipped(group, &clipped), kNoErr);
  EXPECT_FALSE(clipped);
  ASSERT_EQ(groups->SetGroupClipped(group, true), kNoErr);
  EXPECT_EQ(groups->GetGroupClipped(group, &clipped), kNoErr);
  EXPECT_TRUE(clipped);
  EXPECT_EQ(doc.Dump()["layers"][0]["art"][0]["clipped"], true);

  AIArtHandle path = doc.AddRect(layer, {0, 1, 1, 0});
  EXPECT_EQ(groups->GetGroupClipped(path, &clipped), kBadParameterErr);
  EXPECT_EQ(groups->SetGroupClipped(path, true), kBadParameterErr);
  // Once disposed, the handle is reported as stale, a different error from the one a live path
  // gives above.
  ASSERT_EQ(art->DisposeArt(group), kNoErr);
  EXPECT_EQ(groups->SetGroupClipped(group, false), kStaleHandleErr);
}

// The call returns a plain boolean and has no way to report an error, so null, other art and even
// an injected failure on woven art all have to answer false.
TEST_F(PathAndShapeTest, OnlyIntertwinedArtSaysItIsIntertwined) {
  AIArtHandle woven = doc.AddIntertwine(layer);
  EXPECT_TRUE(intertwine->IsIntertwinedObject(woven));
  EXPECT_FALSE(intertwine->IsIntertwinedObject(doc.AddEnvelope(layer)));
  EXPECT_FALSE(intertwine->IsIntertwinedObject(doc.AddGroup(layer)));
  EXPECT_FALSE(intertwine->IsIntertwinedObject(nullptr));
  app.FaultInjection().Fail(kAIIntertwineSuite, "IsIntertwinedObject");
  EXPECT_FALSE(intertwine->IsIntertwinedObject(woven));
}

}  // namespace
}  // namespace host_tests
