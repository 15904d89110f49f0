#include "tags/TextWords.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <random>

namespace {

uint64_t BytewiseWord(const char* bytes, size_t count) {
  uint64_t word = 0;
  for (size_t i = 0; i < count; ++i) word |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
  return word;
}

}  // namespace

// A short text reads as its own bytes whatever lies after it, and a text
// that ends where readable memory ends (a page with no access after it)
// is read without touching the next page.
TEST(TextWords, ShortWordIsTheTextsBytesAnywhereInAPage) {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  void* mapped = mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mapped, MAP_FAILED);
  auto* memory = static_cast<char*>(mapped);
  ASSERT_EQ(mprotect(memory + page, page, PROT_NONE), 0);
  std::mt19937 random(11);
  for (size_t i = 0; i < page; ++i) memory[i] = static_cast<char>(random());
  for (size_t start : {size_t{0}, size_t{1}, size_t{7}, page / 2 + 3, page - 17, page - 9}) {
    for (size_t count = 0; count <= 8; ++count) {
      EXPECT_EQ(ShortWord(memory + start, count), BytewiseWord(memory + start, count)) << start << " " << count;
    }
  }
  for (size_t start = page - 16; start < page; ++start) {
    for (size_t count = 0; count <= std::min<size_t>(8, page - start); ++count) {
      EXPECT_EQ(ShortWord(memory + start, count), BytewiseWord(memory + start, count)) << start << " " << count;
    }
  }
  // The bytes after the text do not count.
  const size_t start = page / 4;
  const uint64_t before = ShortWord(memory + start, 3);
  std::memset(memory + start + 3, 0x5A, 8);
  EXPECT_EQ(ShortWord(memory + start, 3), before);
  EXPECT_EQ(ShortWord(nullptr, 0), 0u);
  munmap(mapped, 2 * page);
}
