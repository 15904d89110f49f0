#include "text/StoryText.h"

#include <iterator>
#include <vector>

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
    // Nothing to apply: the walk over the range's whole paragraphs is
    // skipped, as it would be once for every match of a replace.
    if (features.HasAny()) ApplyTextFeatures(features, range);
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

namespace {

// One replacement: [start, end) in code points of the text as it was read.
struct Replacement {
  size_t start = 0;
  size_t end = 0;
  std::u32string text;
};

// The UTF-16 offset of every code-point position of the text, its end too.
std::vector<ai_int32> Utf16Offsets(const std::u32string& text) {
  std::vector<ai_int32> offsets;
  offsets.reserve(text.size() + 1);
  ai_int32 offset = 0;
  for (char32_t c : text) {
    offsets.push_back(offset);
    offset += c > 0xFFFF ? 2 : 1;
  }
  offsets.push_back(offset);
  return offsets;
}

ATE::ITextRange RangeAt(const ATE::ITextRange& any, ai_int32 start, ai_int32 end) {
  ATE::ITextRange range = any.Clone();
  range.SetStart(start);
  range.SetEnd(end);
  return range;
}

bool ApplyOptions(ATE::ITextRange& span, const TextReplaceOptions& options) {
  return ApplyReplaceFeatures(span, options.features, options.clearOverridesChar, options.clearOverridesPara,
                              options.clearOverridesOfWholeParagraph);
}

// The rebuild grows the story's last paragraph until the old text goes, and
// the first paragraph then keeps its old attributes: what a replacement in
// the first paragraph of a story of several does to paragraphs (breaks it
// inserts, paragraph options) would be lost, and clearing whole paragraphs
// would miss the text not copied yet. Those commands edit one span at a
// time.
bool NeedsOneByOne(const std::u32string& text, const std::vector<Replacement>& replacements,
                   const TextReplaceOptions& options) {
  if (text.empty() || options.clearOverridesOfWholeParagraph) return true;
  const size_t firstBreak = text.find(U'\r');
  if (firstBreak == std::u32string::npos) return false;
  const bool touchesParagraphs = options.clearOverridesPara || options.features.HasAny();
  for (const Replacement& r : replacements) {
    if (r.start > firstBreak) break;
    if (touchesParagraphs || r.text.find(U'\r') != std::u32string::npos) return true;
  }
  return false;
}

// Each replaced span keeps its own look, as one edit at a time would leave
// it: the new text takes the look of the span's last character with the
// span's common local features over it, then the options.
bool ReplaceOneByOne(const ATE::ITextRange& story, const std::vector<Replacement>& replacements, bool doReplace,
                     const TextReplaceOptions& options) {
  int64_t shift = 0;
  for (const Replacement& r : replacements) {
    const size_t start = static_cast<size_t>(static_cast<int64_t>(r.start) + shift);
    if (!ReplaceTextSpan(story, start, start + (r.end - r.start), doReplace, r.text, options)) return false;
    if (doReplace) shift += static_cast<int64_t>(r.text.size()) - static_cast<int64_t>(r.end - r.start);
  }
  return true;
}

// The looks alone change: no text moves, every span is found by its offsets.
bool RestyleSpans(const ATE::ITextRange& story, const std::u32string& text,
                  const std::vector<Replacement>& replacements, const TextReplaceOptions& options) {
  const std::vector<ai_int32> offsets = Utf16Offsets(text);
  const ATE::ITextRange anchor = story.Clone();
  for (const Replacement& r : replacements) {
    ATE::ITextRange span = RangeAt(anchor, offsets[r.start], offsets[r.end]);
    span.ReplaceOrAddLocalCharFeatures(span.GetUniqueLocalCharFeatures());
    if (!ApplyOptions(span, options)) return false;
  }
  return true;
}

// The story made again once: the new text is built after the old one,
// unchanged stretches copied with their looks and each replacement put in
// after a copy of the character whose look it takes, and then the old text
// is removed. Every edit happens at the end of the story, so the whole
// command costs the length of the text, not the length times the matches.
bool RebuildStory(const ATE::ITextRange& story, const std::u32string& text,
                  const std::vector<Replacement>& replacements, const TextReplaceOptions& options) {
  const std::vector<ai_int32> offsets = Utf16Offsets(text);
  const ai_int32 oldEnd = offsets.back();
  const ATE::ITextRange base = story.Clone();
  ai_int32 end = oldEnd;
  const auto copy = [&](ai_int32 from, ai_int32 to) {
    if (from >= to) return;
    RangeAt(base, end, end).InsertAfter(RangeAt(base, from, to));
    end += to - from;
  };
  size_t done = 0;  // code points of the old text handled
  for (const Replacement& r : replacements) {
    copy(offsets[done], offsets[r.start]);
    const ai_int32 s = offsets[r.start], e = offsets[r.end];
    const ATE::ICharFeatures look = RangeAt(base, s, e).GetUniqueLocalCharFeatures();
    const std::u16string units = Utf32ToUtf16(r.text);
    const auto length = static_cast<ai_int32>(units.size());
    if (length > 0) {
      const ai_int32 lookOf = e > 0 ? e - 1 : 0;
      copy(lookOf, lookOf + 1);
      RangeAt(base, end - 1, end).InsertAfter(reinterpret_cast<const uint16_t*>(units.c_str()));
      RangeAt(base, end - 1, end).Remove();
      end += length - 1;
    }
    ATE::ITextRange span = RangeAt(base, end - length, end);
    span.ReplaceOrAddLocalCharFeatures(look);
    if (!ApplyOptions(span, options)) return false;
    done = r.end;
  }
  copy(offsets[done], oldEnd);
  RangeAt(base, 0, oldEnd).Remove();
  return true;
}

bool ApplyReplacements(const ATE::ITextRange& story, const std::u32string& text,
                       const std::vector<Replacement>& replacements, bool doReplace,
                       const TextReplaceOptions& options) {
  if (replacements.empty()) return true;
  try {
    if (!doReplace) return RestyleSpans(story, text, replacements, options);
    if (NeedsOneByOne(text, replacements, options)) {
      return ReplaceOneByOne(story, replacements, doReplace, options);
    }
    return RebuildStory(story, text, replacements, options);
  } catch (...) {
    return false;
  }
}

}  // namespace

bool ReplaceAllPlain(const ATE::ITextRange& story, const std::u32string& search, const std::u32string& replacement,
                     const TextReplaceOptions& options) {
  std::u32string text;
  if (!GetTextRangeString(story, text)) return true;
  std::vector<Replacement> replacements;
  if (search.empty()) {
    // The whole text is the one occurrence.
    replacements.push_back({0, text.size(), replacement});
  } else {
    for (size_t found = text.find(search); found != std::u32string::npos;
         found = text.find(search, found + search.size())) {
      replacements.push_back({found, found + search.size(), replacement});
    }
  }
  ApplyReplacements(story, text, replacements, search != replacement, options);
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
  std::vector<Replacement> replacements;
  replacements.reserve(matches.size());
  for (const RegexMatch& match : matches) {
    replacements.push_back({match.position, match.position + match.length, match.text});
  }
  return ApplyReplacements(story, text, replacements, doReplace, options);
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
