// Writing, reading and removing tags on art of the stand-in host.
#include <gtest/gtest.h>

#include "KitSuites.h"
#include "TagDocument.h"
#include "tags/TagStorage.h"

namespace {

using tagtest::Tags;

// Group G holds P1 and P2, which share the tag one, while Q stands outside without tags. That lets
// the tests tell a group's own tags from those of its content.
class TagStorageTest : public testing::Test {
 protected:
  void SetUp() override {
    hostapp::Art& g = doc.Group(doc.Layer(0), "G", {"group"});
    doc.Path(g, "P1", {"one"});
    doc.Path(g, "P2", {"two", "one"});
    doc.Path(doc.Layer(0), "Q");
  }
  AIArtHandle H(const std::string& label) { return doc.Handle(label); }

  testing_support::KitSuites kit;
  tagtest::TagDocument doc{kit.App()};
};

TEST_F(TagStorageTest, AddWritesNormalisedTextsUnderTheirChecksumNames) {
  AddTagsToArt(H("Q"), {"abc", "", "Foo Bar"});
  // Adding accepts the empty text and names it by the checksum's start value. The expected order
  // is not that of the arguments.
  EXPECT_EQ(doc.TagNames("Q"), (Tags{"_v_tag_80000000", MakeTagName("foo_bar"), "_v_tag_ca659850"}));
  EXPECT_EQ(doc.TagValues("Q"), (Tags{"", "foo_bar", "abc"}));
  EXPECT_EQ(doc["Q"].tags[0].type, "string");
  AddTagsToArt(H("Q"), {"ABC"});
  // "ABC" normalises to the stored abc, so no fourth tag appears.
  EXPECT_EQ(doc.TagValues("Q").size(), 3u);
}

TEST_F(TagStorageTest, SetCollapsesTextsAndAddsOnlyWhatIsMissing) {
  // "Foo" and "foo" normalise to one text, and the empty one is dropped here, unlike in
  // AddTagsToArt.
  SetArtTags({H("Q"), H("P1")}, {"Foo", "foo", ""}, false);
  EXPECT_EQ(doc.TagValues("Q"), Tags{"foo"});
  EXPECT_EQ(doc.TagValues("P1"), (Tags{"one", "foo"}));
  SetArtTags({H("Q")}, {"FOO"}, false);
  EXPECT_EQ(doc.TagValues("Q"), Tags{"foo"});
}

TEST_F(TagStorageTest, ReplaceRemovesEveryProgramTagAndKeepsOthers) {
  doc.RawTag(doc["P2"], "other.plugin", "string", "keep");
  // The last character is no hex digit, so this is not a program tag despite its prefix and
  // length, and it must survive replacing.
  doc.RawTag(doc["P2"], "_v_tag_1234567g", "string", "keep too");
  // Replacing with an empty list still clears the program tags.
  SetArtTags({H("P2")}, {}, true);
  EXPECT_EQ(doc.TagNames("P2"), (Tags{"other.plugin", "_v_tag_1234567g"}));
  SetArtTags({H("P2")}, {"x", "Y"}, true);
  EXPECT_EQ(doc.TagValues("P2"), (Tags{"x", "y"}));
}

TEST_F(TagStorageTest, RemovalComparesStoredTextsByteForByte) {
  doc.RawTag(doc["P2"], "other.plugin", "string", "one");
  // Removal does not normalise its arguments, so a capital or a trailing space is enough to miss
  // the stored text.
  RemoveArtTags(H("P2"), {"One", "two "});
  EXPECT_EQ(doc.TagValues("P2"), (Tags{"two", "one"}));
  RemoveArtTags(H("P2"), {"one"});
  EXPECT_EQ(doc.TagValues("P2"), Tags{"two"});
  // With the flag set, the empty list does not matter: all program tags go, and the foreign tag
  // stays although its text is also "one".
  RemoveTagsFromArtList({H("P1"), H("P2")}, {}, true);
  EXPECT_TRUE(doc.TagValues("P1").empty());
  EXPECT_EQ(doc.TagNames("P2"), Tags{"other.plugin"});
}

TEST_F(TagStorageTest, SeriesNumbersFollowDocumentOrder) {
  // The handles are passed in reverse, yet P1 gets number 1 and Q number 3. The joined name is
  // normalised too, so "Row" is stored as "row1".
  TagArtSeries({H("Q"), H("P2"), H("P1")}, "Row", 1);
  EXPECT_EQ(doc.TagValues("P1").back(), "row1");
  EXPECT_EQ(doc.TagValues("P2").back(), "row2");
  EXPECT_EQ(doc.TagValues("Q").back(), "row3");
  TagArtSeries({H("P1"), H("Q")}, "n", -1);
  EXPECT_EQ(doc.TagValues("P1").back(), "n-1");
  EXPECT_EQ(doc.TagValues("Q").back(), "n0");
  // Numbers keep their low 32 bits.
  TagArtSeries({H("P1"), H("Q")}, "w", 2147483647);
  // 2147483647 + 1 wraps round to -2147483648.
  EXPECT_EQ(doc.TagValues("Q").back(), "w-2147483648");
}

TEST_F(TagStorageTest, ReadersTakeProgramTagsOnly) {
  doc.RawTag(doc["Q"], "other", "string", "nope");
  doc.RawTag(doc["Q"], "_v_tag_ABCDEF01", "string", "upper digits");
  // The name has the right form, but the type is not string, so the reader passes over it.
  doc.RawTag(doc["Q"], MakeTagName("num"), "number", "num");
  EXPECT_EQ(ReadArtTags(H("Q")), TagSet{"upper digits"});
  EXPECT_EQ(ReadArtTags(H("G")), TagSet{"group"});
  // Content means the art below, so G's own tag is left out. A path and a null handle both give an
  // empty set.
  EXPECT_EQ(ReadContentTags(H("G")), (TagSet{"one", "two"}));
  EXPECT_TRUE(ReadContentTags(H("P1")).empty());
  EXPECT_TRUE(ReadContentTags(nullptr).empty());
  // Only the listed art is read, without descending: "two" on P2 is absent though its group is in
  // the list.
  EXPECT_EQ(ReadTagsOfArtList({H("P1"), H("G")}), (TagSet{"group", "one"}));
}

TEST_F(TagStorageTest, HostFailuresSkipTheArtOrTheTag) {
  // While tags cannot be counted, reading gives nothing, and adding, replacing and removing leave
  // the art as it was.
  kit.App().FaultInjection().Fail("AI Tag Suite", "CountTags");
  EXPECT_TRUE(ReadArtTags(H("P2")).empty());
  SetArtTags({H("Q")}, {"new"}, false);
  SetArtTags({H("P2")}, {}, true);
  RemoveAllArtTags(H("P2"));
  // Cleared before the checks, so that they read the stored tags with the host working again.
  kit.App().FaultInjection().Clear();
  EXPECT_TRUE(doc.TagValues("Q").empty());
  EXPECT_EQ(doc.TagValues("P2"), (Tags{"two", "one"}));

  // The failure costs only the tag it hits: "two" is lost, and reading goes on to "one".
  kit.App().FaultInjection().Fail("AI Tag Suite", "GetTag", kInjectedFaultErr, 1);
  EXPECT_EQ(ReadArtTags(H("P2")), TagSet{"one"});
}

}  // namespace
