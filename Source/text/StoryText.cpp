#include "text/StoryText.h"

#include <iterator>

#include <utf8.h>

#include "tags/TagSearch.h"
#include "text/Regex.h"
#include "text/StoryRanges.h"

std::u32string Utf8ToUtf32(const std::string& text) {
  std::u32string out;
  try {
    utf8::utf8to32(text.begin(), text.end(), std::back_inserter(out));
  } catch (...) {
    out.clear();
  }
  return out;
}

std::string Utf32ToUtf8(const std::u32string& text) {
  std::string out;
  try {
    utf8::utf32to8(text.begin(), text.end(), std::back_inserter(out));
  } catch (...) {
    out.clear();
  }
  return out;
}

namespace {

// False for a lone surrogate.
bool Utf16ToUtf32(const std::u16string& units, std::u32string& out) {
  out.clear();
  for (size_t i = 0; i < units.size(); ++i) {
    const char16_t u = units[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      out.push_back(0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (units[++i] - 0xDC00));
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      return false;
    } else {
      out.push_back(u);
    }
  }
  return true;
}

std::u16string Utf32ToUtf16(const std::u32string& text) {
  std::u16string units;
  for (char32_t c : text) {
    if (c > 0xFFFF) {
      units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      units.push_back(static_cast<char16_t>(c));
    }
  }
  return units;
}

}  // namespace

bool GetTextRangeString(const ATE::ITextRange& range, std::u32string& text) {
  try {
    std::u32string out;
    if (!Utf16ToUtf32(range.GetContents(), out)) return false;
    text = std::move(out);
    return true;
  } catch (...) {
    return false;
  }
}

size_t Utf16LengthOf(const std::u32string& text) {
  size_t length = 0;
  for (char32_t c : text) length += c > 0xFFFF ? 2 : 1;
  return length;
}

bool Utf16OffsetOf(const std::u32string& text, size_t position, ai_int32& offset) {
  if (position > text.size()) return false;
  offset = static_cast<ai_int32>(Utf16LengthOf(text.substr(0, position)));
  return true;
}

bool ApplyReplaceFeatures(ATE::ITextRange& range, const TextFeatures& features, bool clearChar, bool clearPara,
                          bool clearWholeParagraph) {
  try {
    if (clearWholeParagraph) {
      ATE::IParagraphsIterator paragraphs = range.GetParagraphsIterator();
      if (paragraphs.IsNull() || paragraphs.IsEmpty()) return false;
      for (; paragraphs.IsNotDone(); paragraphs.Next()) {
        ATE::IParagraph paragraph = paragraphs.Item();
        if (paragraph.IsNull()) continue;
        ATE::ITextRange text = paragraph.GetTextRange();
        if (text.IsNull()) continue;
        text.ClearLocalParaFeatures();
        text.ClearLocalCharFeatures();
      }
    }
    if (clearPara) range.ClearLocalParaFeatures();
    if (clearChar) range.ClearLocalCharFeatures();
    ApplyTextFeatures(features, range);
    return true;
  } catch (...) {
    return false;
  }
}

bool ReplaceTextSpan(const ATE::ITextRange& story, size_t start, size_t end, bool doReplace,
                     const std::u32string& text, const TextReplaceOptions& options) {
  try {
    std::u32string current;
    ai_int32 s = 0, e = 0;
    if (!GetTextRangeString(story, current) || !Utf16OffsetOf(current, start, s) || !Utf16OffsetOf(current, end, e)) {
      return false;
    }
    ATE::ITextRange span = story.Clone();
    span.SetStart(s);
    span.SetEnd(e);
    const ATE::ICharFeatures look = span.GetUniqueLocalCharFeatures();
    if (doReplace) {
      const std::u16string units = Utf32ToUtf16(text);
      span.InsertAfter(reinterpret_cast<const uint16_t*>(units.c_str()));
      span.SetEnd(e);
      span.Remove();
      span.SetEnd(s + static_cast<ai_int32>(units.size()));
    }
    span.ReplaceOrAddLocalCharFeatures(look);
    return ApplyReplaceFeatures(span, options.features, options.clearOverridesChar, options.clearOverridesPara,
                                options.clearOverridesOfWholeParagraph);
  } catch (...) {
    return false;
  }
}

bool ReplaceAllPlain(const ATE::ITextRange& story, const std::u32string& search, const std::u32string& replacement,
                     const TextReplaceOptions& options) {
  const bool doReplace = search != replacement;
  size_t pos = 0;
  while (true) {
    std::u32string text;
    if (!GetTextRangeString(story, text)) break;
    const bool wholeText = search.empty();
    const std::u32string& needle = wholeText ? text : search;
    const size_t found = wholeText ? 0 : text.find(needle, pos);
    if (found == std::u32string::npos) break;
    // A span that could not be replaced ends the walk: the same occurrence
    // would be found again for ever.
    if (!ReplaceTextSpan(story, found, found + needle.size(), doReplace, replacement, options)) break;
    pos = found + replacement.size();
    if (wholeText) break;
  }
  return true;
}

bool ReplaceAllRegex(const ATE::ITextRange& story, const std::u32string& pattern, const std::u32string& format,
                     const std::string& flags, const TextReplaceOptions& options) {
  const bool doReplace = pattern != format;
  std::u32string text;
  if (!GetTextRangeString(story, text)) return true;
  std::vector<RegexMatch> matches;
  if (pattern.empty()) {
    // The whole text is the one match; the format is expanded against it
    // as against a match of the text taken literally.
    if (text.empty()) return true;
    RegexFindAll(text, U"^[\\s\\S]*$", "s", format, matches);
    if (matches.empty()) return true;
  } else if (!RegexFindAll(text, pattern, flags, format, matches)) {
    return true;
  }
  int64_t shift = 0;
  for (const RegexMatch& match : matches) {
    const size_t start = static_cast<size_t>(static_cast<int64_t>(match.position) + shift);
    if (!ReplaceTextSpan(story, start, start + match.length, doReplace, match.text, options)) return false;
    if (doReplace) shift += static_cast<int64_t>(match.text.size()) - static_cast<int64_t>(match.length);
  }
  return true;
}

bool FindTextInArt(const std::string& tagSearch, const std::string& search, ATE::ITextRange& found) {
  if (search.empty()) return false;
  const ArtList art = tagSearch.empty() ? GetAllArt(false) : FindArtByTagSearch(tagSearch);
  const std::u32string needle = Utf8ToUtf32(search);
  for (AIArtHandle item : art) {
    ATE::ITextRange story;
    uint32_t id = 0;
    std::u32string text;
    if (!GetArtStoryRange(item, story, id) || !GetTextRangeString(story, text)) continue;
    const size_t at = text.find(needle);
    if (at == std::u32string::npos) continue;
    ai_int32 s = 0, e = 0;
    if (!Utf16OffsetOf(text, at, s) || !Utf16OffsetOf(text, at + needle.size(), e)) continue;
    try {
      found = story.Clone();
      found.SetStart(s);
      found.SetEnd(e);
      return true;
    } catch (...) {
      continue;
    }
  }
  return false;
}
