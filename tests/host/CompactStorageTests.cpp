// The compact storage of the document model: tag texts kept in place or on
// the heap, and the slab pool art come from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "model/CompactText.h"
#include "model/SlabPool.h"
#include "text/Utf.h"

namespace host_tests {
namespace {

using hostapp::CompactText;

TEST(CompactTextTest, KeepsEveryLengthAcrossTheInlineLimitWithItsTerminator) {
  for (size_t length : {0u, 1u, 7u, 14u, 15u, 16u, 17u, 40u, 300u}) {
    std::string text;
    for (size_t i = 0; i < length; ++i) text.push_back(static_cast<char>('a' + i % 26));
    if (length > 0) text[length / 2] = '\xC3';
    SCOPED_TRACE(length);
    const CompactText compact(text);
    EXPECT_EQ(compact.size(), length);
    EXPECT_EQ(compact.view(), text);
    EXPECT_EQ(compact.c_str()[length], '\0');
    EXPECT_EQ(compact.empty(), length == 0);

    CompactText copy(compact);
    CompactText moved(std::move(copy));
    EXPECT_EQ(moved, text);
    EXPECT_TRUE(copy.empty());
    CompactText assigned = "x";
    assigned = moved;
    EXPECT_EQ(assigned, compact);
    assigned = std::move(moved);
    EXPECT_EQ(assigned.view(), text);
    // A part of itself, which assigning must copy before it frees.
    assigned.assign(assigned.view().substr(length / 3));
    EXPECT_EQ(assigned.view(), text.substr(length / 3));
    EXPECT_EQ(std::string(assigned), text.substr(length / 3));
  }
}

TEST(CompactTextTest, ComparesAndConcatenatesLikeTheTextItHolds) {
  const CompactText name = "_v_tag_0123abcd";
  EXPECT_TRUE(name == "_v_tag_0123abcd");
  EXPECT_TRUE(name == std::string("_v_tag_0123abcd"));
  EXPECT_FALSE(name == std::string_view("_v_tag_0123abc"));
  EXPECT_TRUE(name.starts_with("_v_tag_"));
  EXPECT_LT(CompactText("a"), CompactText("ab"));
  EXPECT_EQ("<" + name + ">", "<_v_tag_0123abcd>");
  const std::vector<std::string> texts{CompactText("a longer text than fifteen bytes")};
  EXPECT_EQ(texts[0], "a longer text than fifteen bytes");
}

// Whether a text is valid UTF-8 is found once, when it is set, and every
// copy keeps the answer, also for 15 bytes, where the text fills the room
// in place and an invalid one is kept on the heap.
TEST(CompactTextTest, KnowsWhetherItIsValidUtf8ThroughCopiesAndMoves) {
  for (size_t length : {1u, 14u, 15u, 16u, 40u}) {
    for (const char* odd : {"", "\xFF", "\xC3", "\xC3\xA9"}) {
      std::string text(length, 'v');
      text.replace(length / 2, std::strlen(odd), odd);
      text.resize(length);
      const bool valid = hostapp::IsValidUtf8(text);
      SCOPED_TRACE(testing::Message() << length << " bytes, " << (valid ? "valid" : "invalid"));
      const CompactText compact(text);
      EXPECT_EQ(compact.IsValidUtf8(), valid);
      EXPECT_EQ(compact.view(), text);
      EXPECT_EQ(compact.c_str()[length], '\0');
      CompactText copy(compact);
      EXPECT_EQ(copy.IsValidUtf8(), valid);
      CompactText moved(std::move(copy));
      EXPECT_EQ(moved.IsValidUtf8(), valid);
      EXPECT_TRUE(copy.IsValidUtf8()) << "left empty";
      CompactText assigned = "\xFF";
      assigned = moved;
      EXPECT_EQ(assigned.IsValidUtf8(), valid);
      EXPECT_EQ(assigned.view(), text);
      CompactText taken = "x";
      taken = std::move(assigned);
      EXPECT_EQ(taken.IsValidUtf8(), valid);
      taken.assign("ok");
      EXPECT_TRUE(taken.IsValidUtf8());
    }
  }
}

TEST(SlabPoolTest, GivesPlacesInOrderAndReusesTheLowestFreedFirst) {
  constexpr size_t kStride = 64;
  hostapp::SlabPool pool(kStride, std::align_val_t{64}, 4);
  std::vector<char*> places;
  for (int i = 0; i < 4; ++i) places.push_back(static_cast<char*>(pool.Take()));
  for (size_t i = 1; i < places.size(); ++i) EXPECT_EQ(places[i] - places[i - 1], static_cast<std::ptrdiff_t>(kStride));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(places[0]) % 64, 0u);
  char* fromNextSlab = static_cast<char*>(pool.Take());
  EXPECT_EQ(std::set<char*>(places.begin(), places.end()).count(fromNextSlab), 0u);

  pool.Give(places[3]);
  pool.Give(places[0]);
  pool.Give(places[2]);
  EXPECT_EQ(pool.Take(), places[0]);
  EXPECT_EQ(pool.Take(), places[2]);
  EXPECT_EQ(pool.Take(), places[3]);
  char* fresh = static_cast<char*>(pool.Take());
  EXPECT_EQ(fresh - fromNextSlab, static_cast<std::ptrdiff_t>(kStride));

  // Across slabs too, whichever lies lower in memory.
  std::vector<char*> given = {fresh, places[1], fromNextSlab, places[3]};
  for (char* place : given) pool.Give(place);
  std::sort(given.begin(), given.end());
  for (char* place : given) EXPECT_EQ(pool.Take(), place);
}

TEST(SlabPoolTest, ReusesTheLowestFreedFirstAcrossTheWordsOfOneSlab) {
  // 300 places a slab: five words of free bits, where the lowest free one
  // may lie in any of them, before or after the last one taken from.
  constexpr size_t kStride = 16;
  hostapp::SlabPool pool(kStride, std::align_val_t{16}, 300);
  std::vector<char*> places;
  for (int i = 0; i < 300; ++i) places.push_back(static_cast<char*>(pool.Take()));
  for (int i : {250, 5, 130, 64}) pool.Give(places[i]);
  EXPECT_EQ(pool.Take(), places[5]);
  EXPECT_EQ(pool.Take(), places[64]);
  pool.Give(places[3]);  // below the word last taken from
  pool.Give(places[299]);
  for (int i : {3, 130, 250, 299}) EXPECT_EQ(pool.Take(), places[i]);
  pool.Give(places[200]);
  EXPECT_EQ(pool.Take(), places[200]);
}

}  // namespace
}  // namespace host_tests
