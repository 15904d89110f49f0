#pragma once
// Text templates: a story cut into plain text and named placeholders
// ({{name}}, ((name))), kept in the art's dictionary so that a placeholder
// can be replaced again after its delimiters are gone from the story.
#include <cstdint>
#include <string>
#include <vector>

#include "sdk/TextEngine.h"
#include "suites/AITypes.h"
#include "text/StoryText.h"

constexpr const char* TextTemplateTagKey = "com.zavik.TeskUtils_Text_Template_Tag";

namespace TextTemplate {

enum TokenType : int64_t { kPlainToken = 0, kBraceToken = 1, kParenthesisToken = 2 };

struct templateToken {
  std::u32string value;  // a placeholder's name, or the plain text itself
  int64_t type = kPlainToken;
  std::u32string text;  // what the story holds for the token now
  bool operator==(const templateToken&) const = default;
};

}  // namespace TextTemplate

// The tokens' texts, in order, make the story's text.
using TemplateTokens = std::vector<TextTemplate::templateToken>;

TemplateTokens SplitTemplateTokens(const std::u32string& text, char32_t opening, char32_t closing, int64_t type);
TemplateTokens TokenizeTemplate(const std::u32string& storyText);

// False when the art holds no readable template.
bool ReadTemplateTokens(AIArtHandle art, TemplateTokens& tokens);
bool WriteTemplateTokens(const TemplateTokens& tokens, AIArtHandle art);
bool RemoveTemplateTokens(AIArtHandle art);

bool ReplaceInTokenText(const std::u32string& value, const std::u32string& search, const std::u32string& replacement,
                        const std::string& regExFlag, std::u32string& newText);
// Modes 1 (double braces), 2 (double parentheses) and 3 (both) of "text".
bool ReplaceInTemplate(AIArtHandle art, const ATE::ITextRange& story, const std::u32string& search,
                       const std::u32string& replacement, int32_t mode, const std::string& regExFlag,
                       const TextReplaceOptions& options);
// The first placeholder of the mode's kinds whose name contains the search
// text (or a match of it): its place and the length of its current text.
bool FindInTemplateTokens(const TemplateTokens& tokens, const std::u32string& search, const std::string& regExFlag,
                          int32_t mode, uint64_t& position, uint64_t& length);
