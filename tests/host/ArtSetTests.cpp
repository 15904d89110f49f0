// Art sets hold each art once and iterate in creation order.
#include "HostTest.h"

namespace host_tests {
namespace {

// The members are created in the order their names say, which is the order the sets are expected
// to return.
class ArtSetTest : public HostTest {
 protected:
  DocumentBuilder doc{app};
  AIArtHandle first = doc.AddRect(doc.FirstLayer(), {0, 1, 1, 0}, "first");
  AIArtHandle second = doc.AddRect(doc.FirstLayer(), {0, 1, 1, 0}, "second");
  AIArtHandle third = doc.AddRect(doc.FirstLayer(), {0, 1, 1, 0}, "third");
  AIArtSetHandle set = nullptr;

  void SetUp() override { ASSERT_EQ(artSet->NewArtSet(&set), kNoErr); }
  // Runs after each test and expects success, so a test must leave this set alive. Tests that
  // dispose a set make one of their own.
  void TearDown() override { EXPECT_EQ(artSet->DisposeArtSet(&set), kNoErr); }

  // Reads the set as a plug-in would, by count and then by index. It uses EXPECT because the
  // ASSERT macros need a function that returns void.
  std::vector<std::string> Members() {
    size_t count = 0;
    EXPECT_EQ(artSet->CountArtSet(set, &count), kNoErr);
    std::vector<AIArtHandle> members;
    for (size_t i = 0; i < count; ++i) {
      AIArtHandle a = nullptr;
      EXPECT_EQ(artSet->IndexArtSet(set, i, &a), kNoErr);
      members.push_back(a);
    }
    return doc.NamesOf(members);
  }
};

TEST_F(ArtSetTest, MembersComeInCreationOrderWhateverTheyWereAddedIn) {
  // The third rectangle comes first and twice, so both sorting and the removal of duplicates are
  // put to the test.
  const AIArtHandle array[] = {third, first, third};
  EXPECT_EQ(artSet->ArrayArtSet(set, array, 3), kNoErr);
  EXPECT_EQ(artSet->AddArtToArtSet(set, second), kNoErr);
  EXPECT_EQ(artSet->AddArtToArtSet(set, first), kNoErr);
  EXPECT_EQ(Members(), (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(artSet->RemoveArtFromArtSet(set, second), kNoErr);
  EXPECT_EQ(artSet->RemoveArtFromArtSet(set, second), kNotFoundErr);
  EXPECT_EQ(Members(), (std::vector<std::string>{"first", "third"}));
  AIArtHandle a = first;
  // Two members are left, so index 2 is just past the end. The call fails and leaves the caller's
  // variable as it was.
  EXPECT_EQ(artSet->IndexArtSet(set, 2, &a), kNotFoundErr);
  EXPECT_EQ(a, first);
}

TEST_F(ArtSetTest, StaleArtIsRefusedAndAFailedFillAddsNothing) {
  ASSERT_EQ(art->DisposeArt(second), kNoErr);
  EXPECT_EQ(artSet->AddArtToArtSet(set, second), kStaleHandleErr);
  // The valid art comes before the stale one, so adding items until one fails would leave a member
  // behind.
  const AIArtHandle array[] = {first, second};
  EXPECT_EQ(artSet->ArrayArtSet(set, array, 2), kStaleHandleErr);
  EXPECT_TRUE(Members().empty());
  EXPECT_EQ(artSet->ArrayArtSet(set, nullptr, 1), kBadParameterErr);
}

TEST_F(ArtSetTest, ADisposedSetIsStale) {
  AIArtSetHandle other = nullptr;
  ASSERT_EQ(artSet->NewArtSet(&other), kNoErr);
  // DisposeArtSet sets the caller's handle to null, so a second copy is needed to try the old
  // value afterwards.
  AIArtSetHandle copy = other;
  EXPECT_EQ(artSet->DisposeArtSet(&other), kNoErr);
  EXPECT_EQ(other, nullptr);
  size_t count = 0;
  EXPECT_EQ(artSet->CountArtSet(copy, &count), kStaleHandleErr);
  EXPECT_EQ(artSet->DisposeArtSet(&copy), kStaleHandleErr);
  // The freed slot serves the next set under a new handle; the old one stays stale.
  AIArtSetHandle next = nullptr;
  ASSERT_EQ(artSet->NewArtSet(&next), kNoErr);
  EXPECT_NE(next, copy);
  EXPECT_EQ(artSet->CountArtSet(copy, &count), kStaleHandleErr);
  EXPECT_EQ(artSet->CountArtSet(next, &count), kNoErr);
  EXPECT_EQ(artSet->DisposeArtSet(&next), kNoErr);
}

}  // namespace
}  // namespace host_tests
