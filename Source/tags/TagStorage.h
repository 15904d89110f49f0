#pragma once
// Tags on art: each distinct tag text is one host art tag named "_v_tag_"
// and the CRC-32 of the text in eight lower-case hex digits, of type
// "string", whose value is the text. Other host tags are left alone.
// Nothing here reports an error: host failures skip the art or the tag.
#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/ArtCollection.h"
#include "core/Suites.h"
#include "sdk/UnicodeString.h"

// Ascending byte order.
using TagSet = std::set<std::string>;
using TagList = std::vector<std::string>;

extern const std::string TagPrefix;
// Characters a tag text may not hold, next to the operator characters.
extern const std::u32string TagReservedChars;

std::string MakeTagName(std::string_view text);
bool IsTagName(std::string_view name);

namespace tag_names {
inline constexpr size_t kTagNameLength = 7 + 8;  // the prefix and eight hex digits
constexpr std::array<bool, 256> MakeHexDigitTable() {
  std::array<bool, 256> table{};
  for (const char* c = "0123456789abcdefABCDEF"; *c != '\0'; ++c) table[static_cast<unsigned char>(*c)] = true;
  return table;
}
inline constexpr std::array<bool, 256> kHexDigit = MakeHexDigitTable();

#if defined(__SSE2__)
// The sixteen bytes at `name` (fifteen and the NUL) checked at once. It may
// read past a shorter name's NUL, within the page, as a string search
// does; so the sanitizer is told not to check these reads.
__attribute__((no_sanitize_address)) inline bool IsTagNameBlock(const char* name) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(name));
  const __m128i prefix = _mm_setr_epi8('_', 'v', '_', 't', 'a', 'g', '_', 0, 0, 0, 0, 0, 0, 0, 0, 0);
  // A byte is a hex digit when it is at most 9 above '0' or, folded to
  // lower case, at most 5 above 'a'.
  const __m128i digit = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
  const __m128i letter = _mm_sub_epi8(_mm_or_si128(bytes, _mm_set1_epi8(0x20)), _mm_set1_epi8('a'));
  const __m128i hex = _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(digit, _mm_set1_epi8(9)), digit),
                                   _mm_cmpeq_epi8(_mm_min_epu8(letter, _mm_set1_epi8(5)), letter));
  // The prefix's seven bytes and the closing NUL match the pattern; the
  // eight between are hex digits.
  const int same = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, prefix)) & 0x807F;
  const int hexDigits = _mm_movemask_epi8(hex) & 0x7F80;
  return (same | hexDigits) == 0xFFFF;
}
#endif
}  // namespace tag_names

// The same for a host's NUL-terminated name; inline, since a search asks
// it of every tag. Sixteen bytes at once where they lie within one page;
// else byte by byte, each compare stopping at a shorter text's NUL.
inline bool IsTagName(const char* name) {
#if defined(__SSE2__)
  constexpr uintptr_t kPage = 4096;
  if ((reinterpret_cast<uintptr_t>(name) & (kPage - 1)) <= kPage - 16) return tag_names::IsTagNameBlock(name);
#endif
  static constexpr char kPrefix[] = "_v_tag_";
  for (size_t i = 0; i < sizeof kPrefix - 1; ++i) {
    if (name[i] != kPrefix[i]) return false;
  }
  for (size_t i = sizeof kPrefix - 1; i < tag_names::kTagNameLength; ++i) {
    if (!tag_names::kHexDigit[static_cast<unsigned char>(name[i])]) return false;
  }
  return name[tag_names::kTagNameLength] == '\0';
}

// Runs of reserved characters become one "_" (none right after a "_"),
// then the host lower-cases the text.
std::u32string NormalizeTag(std::u32string_view text);
std::string NormalizeTagText(std::string_view text);

void AddTagsToArt(AIArtHandle art, const TagSet& texts);
void SetArtTags(const ArtList& art, const TagSet& texts, bool replace);
void TagArtSeries(const ArtList& art, const std::string& seriesTag, int64_t seriesStart);
std::string SeriesTagName(const std::string& seriesTag, int32_t number);

TagSet ReadArtTags(AIArtHandle art);
TagSet ReadContentTags(AIArtHandle art);
TagSet ReadTagsOfArtList(const ArtList& list);

// Texts are taken byte for byte, not normalised.
void RemoveArtTags(AIArtHandle art, const TagList& texts);
void RemoveAllArtTags(AIArtHandle art);
void RemoveTagsFromArtList(const ArtList& list, const TagList& texts, bool all);

// Host access to the tags of one art after another through one host string.
class TagReader {
 public:
  // False when the host cannot count the art's tags.
  bool Count(AIArtHandle art, ai_int32& count) {
    count = 0;
    return sAITag->CountTags(art, &count) == kNoErr;
  }
  // The name of the n-th tag; empty on failure.
  std::string_view NameAt(AIArtHandle art, ai_int32 n);
  // The host's own name text, valid until the art's tags change; null on
  // failure. Inline, with Value: a search calls both for every tag.
  const char* NamePointerAt(AIArtHandle art, ai_int32 n) {
    const char* name = nullptr;
    return sAITag->GetNthTag(art, n, &name) == kNoErr ? name : nullptr;
  }
  // The value of a "string" tag, valid until the next read; false on failure.
  bool Value(AIArtHandle art, const char* name, std::string_view& value) {
    if (sAITag->GetTag(art, name, kAITagTypeString, value_.Ref()) != kNoErr) return false;
    const char* bytes = nullptr;
    size_t length = 0;
    if (sAIUnicodeString->GetAsBytes(value_.Ref(), kAIUTF8CharacterEncoding, &bytes, &length) != kNoErr) return false;
    value = std::string_view(bytes, length);
    return true;
  }

 private:
  ai::UnicodeString value_;
};
