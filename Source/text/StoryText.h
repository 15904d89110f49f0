#pragma once
// Reading and replacing the text of stories: code-point positions of
// UTF-32 text turned into the engine's UTF-16 offsets at the last moment.
#include <string>

#include "sdk/TextEngine.h"
#include "text/TextFeatures.h"

// What every replacement applies to the span it replaced.
struct TextReplaceOptions {
  TextFeatures features;
  bool clearOverridesChar = false;
  bool clearOverridesPara = false;
  bool clearOverridesOfWholeParagraph = false;
};

bool GetTextRangeString(const ATE::ITextRange& range, std::u32string& text);
size_t Utf16LengthOf(const std::u32string& text);
// False when the position lies beyond the end of the text.
bool Utf16OffsetOf(const std::u32string& text, size_t position, ai_int32& offset);

bool ReplaceTextSpan(const ATE::ITextRange& story, size_t start, size_t end, bool doReplace,
                     const std::u32string& text, const TextReplaceOptions& options);
bool ApplyReplaceFeatures(ATE::ITextRange& range, const TextFeatures& features, bool clearChar, bool clearPara,
                          bool clearWholeParagraph);
bool ReplaceAllPlain(const ATE::ITextRange& story, const std::u32string& search, const std::u32string& replacement,
                     const TextReplaceOptions& options);
bool ReplaceAllRegex(const ATE::ITextRange& story, const std::u32string& pattern, const std::u32string& format,
                     const std::string& flags, const TextReplaceOptions& options);
// The first plain occurrence of the text in the stories of the art.
bool FindTextInArt(const std::string& tagSearch, const std::string& search, ATE::ITextRange& found);

std::u32string Utf8ToUtf32(const std::string& text);
std::string Utf32ToUtf8(const std::u32string& text);
