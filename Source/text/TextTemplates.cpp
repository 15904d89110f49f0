/*
 * Cuts story text into plain and placeholder tokens, stores them in the art's dictionary, and
 * replaces or finds placeholders through them. A replacement first loads the stored tokens and
 * checks that their joined texts still equal the story; if not, it tokenizes the story again and
 * stores the result. It then walks the tokens with a running position, edits the story span by
 * span, and writes the updated tokens back. A token's value keeps the placeholder's name while its
 * text follows the story, which is how a later call finds the same placeholder again. Positions
 * and lengths count UTF-32 units.
 */
#include "text/TextTemplates.h"

#include "core/Suites.h"
#include "sdk/UnicodeString.h"
#include "text/Regex.h"

using TextTemplate::templateToken;

namespace {

constexpr char32_t kLeftBrace = U'{';
constexpr char32_t kRightBrace = U'}';
constexpr char32_t kLeftParenthesis = U'(';
constexpr char32_t kRightParenthesis = U')';

// The art's dictionary, released by Release (whose status counts) or when
// the scope ends.
class HeldDictionary {
 public:
  explicit HeldDictionary(AIArtHandle art) {
    if (sAIArt->GetDictionary(art, &ref_) != kNoErr) ref_ = nullptr;
  }
  HeldDictionary(const HeldDictionary&) = delete;
  HeldDictionary& operator=(const HeldDictionary&) = delete;
  ~HeldDictionary() { Release(); }
  AIDictionaryRef get() const { return ref_; }
  // Clears the reference whatever the outcome, so the destructor won't release it a second time.
  // Returns false when there was nothing to release.
  bool Release() {
    if (ref_ == nullptr) return false;
    const bool released = sAIDictionary->Release(ref_) == kNoErr;
    ref_ = nullptr;
    return released;
  }

 private:
  AIDictionaryRef ref_ = nullptr;
};

class HeldArray {
 public:
  HeldArray() = default;
  HeldArray(const HeldArray&) = delete;
  HeldArray& operator=(const HeldArray&) = delete;
  ~HeldArray() {
    if (ref_ != nullptr) sAIArray->Release(ref_);
  }
  AIArrayRef* out() { return &ref_; }
  AIArrayRef get() const { return ref_; }

 private:
  AIArrayRef ref_ = nullptr;
};

class HeldEntry {
 public:
  explicit HeldEntry(AIEntryRef ref = nullptr) : ref_(ref) {}
  HeldEntry(const HeldEntry&) = delete;
  HeldEntry& operator=(const HeldEntry&) = delete;
  ~HeldEntry() {
    if (ref_ != nullptr) sAIEntry->Release(ref_);
  }
  AIEntryRef* out() { return &ref_; }
  AIEntryRef get() const { return ref_; }

 private:
  AIEntryRef ref_ = nullptr;
};

bool HasDictionary(AIArtHandle art) {
  AIBoolean has = false;
  return sAIArt->HasDictionary(art, &has) == kNoErr && has;
}

AIDictKey TemplateKey() { return sAIDictionary->Key(TextTemplateTagKey); }

bool ReadText(AIArrayRef array, ai_int32 index, std::u32string& text) {
  HeldEntry entry;
  if (sAIArray->GetEntry(array, index, entry.out()) != kNoErr) return false;
  ai::UnicodeString value;
  if (sAIEntry->ToUnicodeString(entry.get(), value.Ref()) != kNoErr) return false;
  text = Utf8ToUtf32(value.as_UTF8());
  return true;
}

bool ReadInteger(AIArrayRef array, ai_int32 index, int64_t& number) {
  HeldEntry entry;
  ai_int32 value = 0;
  if (sAIArray->GetEntry(array, index, entry.out()) != kNoErr || sAIEntry->ToInteger(entry.get(), &value) != kNoErr) {
    return false;
  }
  number = value;
  return true;
}

bool AppendText(AIArrayRef array, const std::u32string& text) {
  const ai::UnicodeString value(Utf32ToUtf8(text));
  const HeldEntry entry(sAIEntry->FromUnicodeString(value.Ref()));
  return entry.get() != nullptr && sAIArray->AppendEntry(array, entry.get()) == kNoErr;
}

bool AppendInteger(AIArrayRef array, int64_t number) {
  const HeldEntry entry(sAIEntry->FromInteger(static_cast<ai_int32>(number)));
  return entry.get() != nullptr && sAIArray->AppendEntry(array, entry.get()) == kNoErr;
}

// Plain tokens are not chosen in any mode, and a mode outside 1 to 3 chooses nothing.
bool IsChosen(int32_t mode, int64_t type) {
  switch (mode) {
    case 1: return type == TextTemplate::kBraceToken;
    case 2: return type == TextTemplate::kParenthesisToken;
    case 3: return type == TextTemplate::kBraceToken || type == TextTemplate::kParenthesisToken;
    default: return false;
  }
}

std::u32string JoinedText(const TemplateTokens& tokens) {
  std::u32string text;
  for (const templateToken& token : tokens) text += token.text;
  return text;
}

// Whether the story now holds `text` at `position` and is `length` long:
// a span replacement may fail after its text went in (applying features).
bool StoryHolds(const ATE::ITextRange& story, size_t position, const std::u32string& text, size_t length) {
  std::u32string current;
  // The length is compared first, which also keeps the position within the string. It matters when
  // the new text begins the old one: with "ab" to be replaced by "a", an untouched story would
  // pass the text comparison alone.
  return GetTextRangeString(story, current) && current.size() == length &&
         current.compare(position, text.size(), text) == 0;
}

}  // namespace

// Searches the remaining text repeatedly, cutting off what precedes the match as a plain token and
// the match as a token of the given type. For "Hi {{name}}!" the result is "Hi ", the value "name"
// with the text "{{name}}", and "!". The texts joined in order give back the input.
TemplateTokens SplitTemplateTokens(const std::u32string& text, char32_t opening, char32_t closing, int64_t type) {
  // Both delimiters are escaped because braces and parentheses have a meaning in a regex. The lazy
  // ".*?" ends a placeholder at the nearest closing pair, so "{{a}} {{b}}" gives two placeholders.
  const std::u32string pattern = {U'\\', opening, U'\\', opening, U'.', U'*', U'?', U'\\', closing, U'\\', closing};
  TemplateTokens tokens;
  std::u32string rest = text;
  while (!rest.empty()) {
    uint64_t position = 0;
    uint64_t length = 0;
    std::string error;
    if (!RegexSearch(rest, pattern, position, length, error)) {
      tokens.push_back({rest, TextTemplate::kPlainToken, rest});
      break;
    }
    if (position > 0) {
      const std::u32string before = rest.substr(0, position);
      tokens.push_back({before, TextTemplate::kPlainToken, before});
    }
    const std::u32string match = rest.substr(position, length);
    // Four units are just the two delimiter pairs. A placeholder without a name stays plain text,
    // so that no mode picks it.
    if (length == 4) {
      tokens.push_back({U"", TextTemplate::kPlainToken, match});
    } else {
      tokens.push_back({match.substr(2, length - 4), type, match});
    }
    rest.erase(0, position + length);
  }
  return tokens;
}

// Braces are cut first and only the plain pieces between them are searched for parentheses, so
// "{{((a))}}" stays one brace token whose value is "((a))".
TemplateTokens TokenizeTemplate(const std::u32string& storyText) {
  TemplateTokens tokens;
  for (templateToken& token : SplitTemplateTokens(storyText, kLeftBrace, kRightBrace, TextTemplate::kBraceToken)) {
    if (token.type == TextTemplate::kBraceToken) {
      tokens.push_back(std::move(token));
      continue;
    }
    for (templateToken& inner :
         SplitTemplateTokens(token.text, kLeftParenthesis, kRightParenthesis, TextTemplate::kParenthesisToken)) {
      tokens.push_back(std::move(inner));
    }
  }
  return tokens;
}

// Tokens are stored as a flat array of value, type and text: entry 3k, 3k + 1 and 3k + 2 belong to
// token k. A failure on the way leaves the tokens empty instead of partly filled.
bool ReadTemplateTokens(AIArtHandle art, TemplateTokens& tokens) {
  tokens.clear();
  if (!HasDictionary(art)) return false;
  HeldDictionary dictionary(art);
  if (dictionary.get() == nullptr) return false;
  const AIDictKey key = TemplateKey();
  HeldArray array;
  if (!sAIDictionary->IsKnown(dictionary.get(), key) ||
      sAIDictionary->GetArrayEntry(dictionary.get(), key, array.out()) != kNoErr) {
    return false;
  }
  const ai_int32 count = sAIArray->Count(array.get());
  // An array of 6 entries makes two tokens; an empty one, or one of 7, is not a template.
  if (count <= 0 || count % 3 != 0) return false;
  for (ai_int32 k = 0; k < count / 3; ++k) {
    templateToken token;
    if (!ReadText(array.get(), 3 * k, token.value) || !ReadInteger(array.get(), 3 * k + 1, token.type) ||
        !ReadText(array.get(), 3 * k + 2, token.text)) {
      tokens.clear();
      return false;
    }
    tokens.push_back(std::move(token));
  }
  if (!dictionary.Release()) {
    tokens.clear();
    return false;
  }
  return true;
}

// The whole array is built before the stored template is removed, so a failure while building
// leaves the old one in place. An empty token list is refused.
bool WriteTemplateTokens(const TemplateTokens& tokens, AIArtHandle art) {
  if (tokens.empty()) return false;
  HeldArray array;
  if (sAIArray->CreateArray(array.out()) != kNoErr) return false;
  for (const templateToken& token : tokens) {
    if (!AppendText(array.get(), token.value) || !AppendInteger(array.get(), token.type) ||
        !AppendText(array.get(), token.text)) {
      return false;
    }
  }
  if (!RemoveTemplateTokens(art)) return false;
  HeldDictionary dictionary(art);
  if (dictionary.get() == nullptr ||
      sAIDictionary->SetArrayEntry(dictionary.get(), TemplateKey(), array.get()) != kNoErr) {
    return false;
  }
  return dictionary.Release();
}

bool RemoveTemplateTokens(AIArtHandle art) {
  // With no dictionary there is nothing to remove, which counts as success.
  if (!HasDictionary(art)) return true;
  HeldDictionary dictionary(art);
  if (dictionary.get() == nullptr) return false;
  const AIDictKey key = TemplateKey();
  if (sAIDictionary->IsKnown(dictionary.get(), key) && sAIDictionary->DeleteEntry(dictionary.get(), key) != kNoErr) {
    return false;
  }
  dictionary.Release();
  return true;
}

// An empty search takes the value itself as the pattern, so without a flag every value passed in
// matches. A search without a flag must equal the whole value: "name" doesn't match "first name".
// The new text is the replacement for the whole token, delimiters included.
bool ReplaceInTokenText(const std::u32string& value, const std::u32string& search, const std::u32string& replacement,
                        const std::string& regExFlag, std::u32string& newText) {
  const std::u32string& pattern = search.empty() ? value : search;
  if (!regExFlag.empty()) return RegexReplace(value, pattern, regExFlag, replacement, newText);
  if (value != pattern) return false;
  newText = replacement;
  return true;
}

bool ReplaceInTemplate(AIArtHandle art, const ATE::ITextRange& story, const std::u32string& search,
                       const std::u32string& replacement, int32_t mode, const std::string& regExFlag,
                       const TextReplaceOptions& options) {
  std::u32string storyText;
  if (!GetTextRangeString(story, storyText)) return false;
  TemplateTokens tokens;
  // A template the story no longer matches (edited by hand since) would put
  // replacements in the wrong places: the story is cut afresh instead.
  if (!ReadTemplateTokens(art, tokens) || JoinedText(tokens) != storyText) {
    tokens = TokenizeTemplate(storyText);
    if (!WriteTemplateTokens(tokens, art)) return false;
  }
  if (tokens.empty()) return false;
  // When search and replacement are equal, the chosen tokens get their current text written again:
  // the story's wording stays, while the options still go through the replacement call.
  const bool changes = search != replacement;
  size_t position = 0;
  size_t storyLength = storyText.size();
  for (templateToken& token : tokens) {
    std::u32string newText;
    if (!IsChosen(mode, token.type) || !ReplaceInTokenText(token.value, search, replacement, regExFlag, newText)) {
      position += token.text.size();
      continue;
    }
    if (!changes) newText = token.text;
    // For "Hi {{name}}!" with "Bob" as the new text this is 12 - 8 + 3 = 7, the length the story
    // must have if the replacement went in.
    const size_t newLength = storyLength - token.text.size() + newText.size();
    // A span that failed keeps its old text, so the token keeps describing it.
    if (ReplaceTextSpan(story, position, position + token.text.size(), true, newText, options) ||
        StoryHolds(story, position, newText, newLength)) {
      token.text = std::move(newText);
      storyLength = newLength;
    }
    // Uses the token's text as it is after the attempt. In the same example the next token starts
    // at 3 + 3 = 6 after a success and at 3 + 8 = 11 after a failure.
    position += token.text.size();
  }
  if (!changes) return true;
  return WriteTemplateTokens(tokens, art);
}

// The search runs on the values, but the place is the sum of the current texts before the token,
// so it fits the story only while the tokens match it. On false, position and length are left as
// they were.
bool FindInTemplateTokens(const TemplateTokens& tokens, const std::u32string& search, const std::string& regExFlag,
                          int32_t mode, uint64_t& position, uint64_t& length) {
  if (mode < 1 || mode > 3) return false;
  uint64_t at = 0;
  for (const templateToken& token : tokens) {
    uint64_t foundAt = 0;
    uint64_t foundLength = 0;
    if (IsChosen(mode, token.type) && FindInString(token.value, search, regExFlag, foundAt, foundLength)) {
      position = at;
      length = token.text.size();
      return true;
    }
    at += token.text.size();
  }
  return false;
}
