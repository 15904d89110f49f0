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

#include "core/Suites.h"
#include "sdk/UnicodeString.h"
#include "tags/ArtCollection.h"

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
}  // namespace tag_names

// The same for a host's NUL-terminated name, read no further than needed;
// inline, since a search asks it of every tag. The prefix is a constant,
// so the compares unroll; each stops at a shorter text's NUL.
inline bool IsTagName(const char* name) {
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
