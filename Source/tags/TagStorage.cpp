/*
 * Writes, reads and removes this program's tags on art through the host's tag suite. A tag's name
 * is computed from its text, so the same text on one art leads to the same host tag, and removal
 * can work from names without reading values. Adding and setting normalise texts first, whereas
 * removal hashes them as given, so its callers must pass the stored form. Loops over an art's tags
 * start from a count and skip the art when the host cannot give one.
 */
#include "tags/TagStorage.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>

#include "common/ArtId.h"
#include "core/Suites.h"
#include "tags/TagSearchTables.h"
#include "tags/TagText.h"

const std::string TagPrefix = "_v_tag_";
const std::u32string TagReservedChars = U" {},:+*";

namespace {

// The reserved characters of a tag: the reserved texts, the first
// character of every operator token, and NUL, which the host's C strings
// would cut the text at (the value would lose what its name was made of).
const std::u32string& ReservedCharacters() {
  // Built at the first call, so the operator table of another source file is not read during this
  // file's static initialisation.
  static const std::u32string reserved = [] {
    std::u32string chars = TagReservedChars;
    chars.push_back(U'\0');
    for (const vpToken& row : TagSearchOperators) {
      // The ":" names share one first character, and ":" is in the reserved texts already; the
      // test keeps the list free of repeats.
      if (chars.find(row.token.front()) == std::u32string::npos) chars.push_back(row.token.front());
    }
    return chars;
  }();
  return reserved;
}

void WriteTag(AIArtHandle art, const std::string& text) {
  sAITag->SetTag(art, MakeTagName(text).c_str(), kAITagTypeString, text.c_str());
}

// Removes, from the last index down, the program tags `remove` accepts.
template <typename Predicate>
void RemoveProgramTags(AIArtHandle art, Predicate remove) {
  TagReader reader;
  ai_int32 count = 0;
  if (!reader.Count(art, count)) return;
  // Counting down keeps the indices still to visit unaffected by a removal.
  for (ai_int32 n = count - 1; n >= 0; --n) {
    // Copied because the host's name text is valid only until the art's tags change, which
    // RemoveTag does.
    const std::string name(reader.NameAt(art, n));
    if (IsTagName(name) && remove(name)) sAITag->RemoveTag(art, name.c_str());
  }
}

}  // namespace

std::string_view TagReader::NameAt(AIArtHandle art, ai_int32 n) {
  const char* name = NamePointerAt(art, n);
  return name != nullptr ? std::string_view(name) : std::string_view();
}

std::string MakeTagName(std::string_view text) {
  // Eight digits and the closing NUL; "%08x" pads small checksums with zeros, so the name length
  // is constant.
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(ComputeCrc32(text)));
  return TagPrefix + digits;
}

bool IsTagName(std::string_view name) {
  using tag_names::kHexDigit;
  using tag_names::kTagNameLength;
  if (name.size() != kTagNameLength) return false;
  static constexpr char kPrefix[] = "_v_tag_";
  // The length is already known to fit, so the loops test all characters without an early exit.
  // Upper-case hex digits pass as well, though MakeTagName writes lower-case ones.
  bool ok = true;
  for (size_t i = 0; i < sizeof kPrefix - 1; ++i) ok &= name[i] == kPrefix[i];
  for (size_t i = sizeof kPrefix - 1; i < kTagNameLength; ++i) ok &= kHexDigit[static_cast<unsigned char>(name[i])];
  return ok;
}

std::u32string NormalizeTag(std::u32string_view text) {
  const std::u32string& reserved = ReservedCharacters();
  std::u32string replaced;
  replaced.reserve(text.size());
  for (char32_t c : text) {
    if (reserved.find(c) == std::u32string::npos) {
      replaced.push_back(c);
    } else if (replaced.empty() || replaced.back() != U'_') {
      replaced.push_back(U'_');
    }
  }
  return HostLowerCase(replaced);
}

std::string NormalizeTagText(std::string_view text) { return Utf32ToUtf8(NormalizeTag(Utf8ToUtf32(text))); }

void AddTagsToArt(AIArtHandle art, const TagSet& texts) {
  for (const std::string& text : texts) WriteTag(art, NormalizeTagText(text));
}

void SetArtTags(const ArtList& art, const TagSet& texts, bool replace) {
  TagSet normalized;
  for (const std::string& text : texts) {
    // Empty texts are left out before normalising; texts that normalise alike fall together in the
    // set.
    if (!text.empty()) normalized.insert(NormalizeTagText(text));
  }
  TagReader reader;
  for (AIArtHandle item : art) {
    ai_int32 count = 0;
    // The count itself is not used; the call tells whether the host can read this art's tags
    // before anything is changed.
    if (!reader.Count(item, count)) continue;
    TagSet toWrite;
    if (replace) {
      RemoveAllArtTags(item);
      toWrite = normalized;
    } else {
      const TagSet present = ReadArtTags(item);
      // Both ranges come from sets with the same order, as set_difference requires. Tags the art
      // already has are not written again.
      std::set_difference(normalized.begin(), normalized.end(), present.begin(), present.end(),
                          std::inserter(toWrite, toWrite.end()));
    }
    for (const std::string& text : toWrite) WriteTag(item, text);
  }
}

std::string SeriesTagName(const std::string& seriesTag, int32_t number) { return seriesTag + std::to_string(number); }

void TagArtSeries(const ArtList& art, const std::string& seriesTag, int64_t seriesStart) {
  // The number follows the art's place in the index, not its place in the list: with seriesStart
  // 5, position 2 gives 7, so "row" becomes "row7". Art missing from the index gets no tag.
  const auto positions = DocumentOrderIndex(art);
  for (AIArtHandle item : art) {
    auto it = positions.find(item);
    if (it == positions.end()) continue;
    // Computed in 64 bits, kept as its low 32 bits.
    const auto number = static_cast<int32_t>(static_cast<uint64_t>(seriesStart) + it->second);
    AddTagsToArt(item, {SeriesTagName(seriesTag, number)});
  }
}

TagSet ReadArtTags(AIArtHandle art) {
  TagSet tags;
  TagReader reader;
  ai_int32 count = 0;
  if (!reader.Count(art, count)) return tags;
  for (ai_int32 n = 0; n < count; ++n) {
    const std::string name(reader.NameAt(art, n));
    std::string_view value;
    // The view is valid only until the next read, so emplace stores a copy. A tag whose value
    // cannot be read is skipped.
    if (IsTagName(name) && reader.Value(art, name.c_str(), value)) tags.emplace(value);
  }
  return tags;
}

TagSet ReadContentTags(AIArtHandle art) {
  if (art == nullptr) return {};
  ArtList tree = CollectArtTree(art);
  // The collected tree may hold the art itself, whose own tags are not part of its content.
  tree.erase(std::remove(tree.begin(), tree.end(), art), tree.end());
  return ReadTagsOfArtList(tree);
}

TagSet ReadTagsOfArtList(const ArtList& list) {
  TagSet tags;
  // merge moves over the texts not yet present; duplicates stay behind in the temporary set.
  for (AIArtHandle art : list) tags.merge(ReadArtTags(art));
  return tags;
}

void RemoveArtTags(AIArtHandle art, const TagList& texts) {
  // Names are computed once up front, then matched against each tag's name.
  std::set<std::string> names;
  for (const std::string& text : texts) names.insert(MakeTagName(text));
  RemoveProgramTags(art, [&](const std::string& name) { return names.count(name) != 0; });
}

void RemoveAllArtTags(AIArtHandle art) {
  RemoveProgramTags(art, [](const std::string&) { return true; });
}

void RemoveTagsFromArtList(const ArtList& list, const TagList& texts, bool all) {
  for (AIArtHandle art : list) {
    if (all) {
      RemoveAllArtTags(art);
    } else {
      RemoveArtTags(art, texts);
    }
  }
}
