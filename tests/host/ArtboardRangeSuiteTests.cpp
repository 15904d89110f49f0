// Artboard range texts: their syntax, the indices they name, and range
// objects with their iteration.
#include "HostTest.h"

#include "model/ArtboardRanges.h"
#include "suites/ArtboardRangeSuite.h"

namespace host_tests {
namespace {

using Indices = std::vector<int32_t>;

// Checks the range syntax first in the parser alone, then through the suite's range objects. The
// parser turns a text and an artboard count into ascending indices, or into nothing when the text
// is malformed. The suite tests create a range from a text, count it, walk it with an iterator and
// dispose of it, after which its handle is refused.
TEST(ArtboardRangeTextTest, NamesAscendingIndicesOnceEach) {
  // Texts count from 1 and indices from 0. The count of 3 closes open ranges, so "2-" gives 1 and
  // 2 while "5-" starts past the end and gives none. A single number is not cut to the count: "9"
  // still gives 8.
  const std::pair<const char*, Indices> rows[] = {
      {"2", {1}},         {"1-3", {0, 1, 2}}, {"3,1", {0, 2}},     {"2-", {1, 2}},     {"-2", {0, 1}},
      {" 1 , 1-2 ", {0, 1}}, {"9", {8}},     {"5-", {}},          {"2-2", {1}},       {"1000", {999}},
  };
  for (const auto& [text, indices] : rows) {
    const auto parsed = hostapp::ParseArtboardRangeText(text, 3);
    ASSERT_TRUE(parsed) << text;
    EXPECT_EQ(*parsed, indices) << text;
  }
  // 1000 is accepted above and 1001 refused here, so the upper limit is inclusive. A reversed
  // range such as "3-1" is an error, not an empty range.
  for (const char* text : {"", " ", "0", "a", "3-1", "-", "1,,2", "1,", "1001", "1-2-3", "1-x", "+1", "99999"})
    EXPECT_FALSE(hostapp::ParseArtboardRangeText(text, 3)) << text;
}

class ArtboardRangeSuiteTest : public HostTest {
 protected:
  void SetUp() override {
    doc.AddArtboard("B", {700, 792, 1312, 0});
    doc.AddArtboard("C", {1400, 792, 2012, 0});
  }
  Indices Walk(AIArtboardRangeHandle range) {
    AIArtboardRangeIterator it = nullptr;
    EXPECT_EQ(suite->Begin(range, &it), kNoErr);
    Indices out;
    ai_int32 index = 0;
    AIErr error = kNoErr;
    while ((error = suite->Next(it, &index)) == kNoErr) out.push_back(index);
    // The loop stops on any error, so this tells a regular end from a failure halfway.
    EXPECT_EQ(error, kAIEndOfRangeErr);
    EXPECT_EQ(suite->DisposeIterator(it), kNoErr);
    return out;
  }
  DocumentBuilder doc{app};
  const AIArtboardRangeSuite* suite = Acquire<AIArtboardRangeSuite>(kAIArtboardRangeSuite, kAIArtboardRangeSuiteVersion);
};

TEST_F(ArtboardRangeSuiteTest, CountsAndWalksARangeThenGoesStale) {
  EXPECT_EQ(suite->ValidateString(String("2-")), kNoErr);
  EXPECT_EQ(suite->ValidateString(String("x")), kBadParameterErr);
  AIArtboardRangeHandle range = nullptr;
  // Artboard 3 is named twice, by itself and by "2-", but counts once: the indices are 1 and 2.
  ASSERT_EQ(suite->Create(false, String("3, 2-"), &range), kNoErr);
  ai_int32 count = 0;
  EXPECT_EQ(suite->GetCount(range, &count), kNoErr);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(Walk(range), (Indices{1, 2}));
  // The flag takes precedence over the text the range was created with, so the walk now also gives
  // index 0.
  EXPECT_EQ(suite->SetAllArtboards(range, true), kNoErr);
  EXPECT_EQ(Walk(range), (Indices{0, 1, 2}));
  EXPECT_EQ(suite->Dispose(range), kNoErr);
  EXPECT_EQ(suite->GetCount(range, &count), kStaleHandleErr);
  EXPECT_EQ(suite->Dispose(range), kStaleHandleErr);
  EXPECT_EQ(suite->Create(false, String("0"), &range), kBadParameterErr);
}

}  // namespace
}  // namespace host_tests
