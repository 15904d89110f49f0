#pragma once
// Tags on art: each distinct tag text is one host art tag named "_v_tag_"
// and the CRC-32 of the text in eight lower-case hex digits, of type
// "string", whose value is the text. Other host tags are left alone.
// Nothing here reports an error: host failures skip the art or the tag.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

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
// The same for a host's NUL-terminated name, read no further than needed.
bool IsTagName(const char* name);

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
  bool Count(AIArtHandle art, ai_int32& count);
  // The name of the n-th tag; empty on failure.
  std::string_view NameAt(AIArtHandle art, ai_int32 n);
  // The host's own name text, valid until the art's tags change; null on
  // failure.
  const char* NamePointerAt(AIArtHandle art, ai_int32 n);
  // The value of a "string" tag, valid until the next read; false on failure.
  bool Value(AIArtHandle art, const char* name, std::string_view& value);

 private:
  ai::UnicodeString value_;
};
