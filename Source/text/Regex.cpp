// Regular expressions on PCRE2 with 32-bit code units. A small translator
// gives ".", "^", "$", "\s" and "\S" their ECMAScript meaning (exactly
// U+000A, U+000D, U+2028 and U+2029 end lines; ECMAScript's white space);
// without PCRE2_UCP "\d", "\w" and "\b" stay ASCII, as in ECMAScript.
#define PCRE2_CODE_UNIT_WIDTH 32
#include "text/Regex.h"

#include <pcre2.h>

#include <memory>

namespace {

constexpr uint32_t kMatchLimit = 1'000'000;
constexpr uint32_t kDepthLimit = 10'000;

const std::u32string kLineTerminators = U"\\n\\r\\u{2028}\\u{2029}";
const std::u32string kWhiteSpace =
    U"\\t\\n\\u{0b}\\f\\r \\u{a0}\\u{1680}\\u{2000}-\\u{200a}\\u{2028}\\u{2029}\\u{202f}\\u{205f}\\u{3000}\\u{feff}";

// The pattern with ECMAScript's line terminators and white space spelled out.
std::u32string Translate(const std::u32string& pattern, const RegexOptions& options) {
  std::u32string out;
  bool inClass = false;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char32_t c = pattern[i];
    if (c == U'\\' && i + 1 < pattern.size()) {
      const char32_t next = pattern[++i];
      if (next == U's') {
        out += inClass ? kWhiteSpace : U"[" + kWhiteSpace + U"]";
      } else if (next == U'S' && !inClass) {
        out += U"[^" + kWhiteSpace + U"]";
      } else {
        out += c;
        out += next;
      }
      continue;
    }
    if (inClass) {
      if (c == U']') inClass = false;
      out += c;
      continue;
    }
    switch (c) {
      case U'[':
        inClass = true;
        out += c;
        if (i + 1 < pattern.size() && pattern[i + 1] == U'^') out += pattern[++i];
        break;
      case U'.':
        out += options.dotall ? U"[\\u{0}-\\u{10ffff}]" : U"[^" + kLineTerminators + U"]";
        break;
      case U'^':
        out += options.multiline ? U"(?<![^" + kLineTerminators + U"])" : U"\\A";
        break;
      case U'$':
        out += options.multiline ? U"(?![^" + kLineTerminators + U"])" : U"\\z";
        break;
      default:
        out += c;
    }
  }
  return out;
}

struct CodeDeleter {
  void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct DataDeleter {
  void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
struct ContextDeleter {
  void operator()(pcre2_match_context* context) const { pcre2_match_context_free(context); }
};
struct CompileContextDeleter {
  void operator()(pcre2_compile_context* context) const { pcre2_compile_context_free(context); }
};

class Compiled {
 public:
  bool Compile(const std::u32string& pattern, const RegexOptions& options) {
    const std::u32string translated = Translate(pattern, options);
    std::unique_ptr<pcre2_compile_context, CompileContextDeleter> compileContext(pcre2_compile_context_create(nullptr));
    pcre2_set_compile_extra_options(compileContext.get(), PCRE2_EXTRA_ALT_BSUX);
    uint32_t flags = PCRE2_UTF | PCRE2_ALT_BSUX | PCRE2_MATCH_UNSET_BACKREF | PCRE2_DOLLAR_ENDONLY |
                     PCRE2_ALLOW_EMPTY_CLASS | PCRE2_NO_UTF_CHECK;
    if (options.icase) flags |= PCRE2_CASELESS;
    int error = 0;
    PCRE2_SIZE offset = 0;
    code_.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(translated.data()), translated.size(), flags, &error,
                              &offset, compileContext.get()));
    if (!code_) return false;
    data_.reset(pcre2_match_data_create_from_pattern(code_.get(), nullptr));
    context_.reset(pcre2_match_context_create(nullptr));
    pcre2_set_match_limit(context_.get(), kMatchLimit);
    pcre2_set_depth_limit(context_.get(), kDepthLimit);
    return data_ && context_;
  }

  // 1: a match, 0: none, -1: an error (the match limit among them).
  int Match(const std::u32string& text, size_t from, uint32_t options) {
    const int rc = pcre2_match(code_.get(), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), from,
                               options | PCRE2_NO_UTF_CHECK, data_.get(), context_.get());
    if (rc == PCRE2_ERROR_NOMATCH) return 0;
    return rc > 0 ? 1 : -1;
  }

  size_t Start() const { return pcre2_get_ovector_pointer(data_.get())[0]; }
  size_t End() const { return pcre2_get_ovector_pointer(data_.get())[1]; }
  uint32_t GroupCount() const {
    uint32_t count = 0;
    pcre2_pattern_info(code_.get(), PCRE2_INFO_CAPTURECOUNT, &count);
    return count;
  }
  // Empty for an unset group.
  std::u32string Group(const std::u32string& text, uint32_t n) const {
    const PCRE2_SIZE* v = pcre2_get_ovector_pointer(data_.get());
    if (n >= pcre2_get_ovector_count(data_.get()) || v[2 * n] == PCRE2_UNSET) return {};
    return text.substr(v[2 * n], v[2 * n + 1] - v[2 * n]);
  }

  // ECMAScript's GetSubstitution: $$, $&, $`, $', $nn for an existing
  // group, else $n, else the text as it stands.
  std::u32string Expand(const std::u32string& text, const std::u32string& format) const {
    std::u32string out;
    const uint32_t groups = GroupCount();
    for (size_t i = 0; i < format.size(); ++i) {
      const char32_t c = format[i];
      if (c != U'$' || i + 1 == format.size()) {
        out += c;
        continue;
      }
      const char32_t next = format[i + 1];
      auto digit = [](char32_t d) { return d >= U'0' && d <= U'9' ? static_cast<int>(d - U'0') : -1; };
      if (next == U'$') {
        out += U'$';
        ++i;
      } else if (next == U'&') {
        out += text.substr(Start(), End() - Start());
        ++i;
      } else if (next == U'`') {
        out += text.substr(0, Start());
        ++i;
      } else if (next == U'\'') {
        out += text.substr(End());
        ++i;
      } else if (digit(next) >= 0) {
        const int one = digit(next);
        const int two = i + 2 < format.size() && digit(format[i + 2]) >= 0 ? one * 10 + digit(format[i + 2]) : -1;
        if (two >= 1 && static_cast<uint32_t>(two) <= groups) {
          out += Group(text, static_cast<uint32_t>(two));
          i += 2;
        } else if (one >= 1 && static_cast<uint32_t>(one) <= groups) {
          out += Group(text, static_cast<uint32_t>(one));
          i += 1;
        } else {
          out += c;
        }
      } else {
        out += c;
      }
    }
    return out;
  }

 private:
  std::unique_ptr<pcre2_code, CodeDeleter> code_;
  std::unique_ptr<pcre2_match_data, DataDeleter> data_;
  std::unique_ptr<pcre2_match_context, ContextDeleter> context_;
};

}  // namespace

bool ParseRegexFlags(const std::string& flags, RegexOptions& options) {
  if (flags.empty()) return false;
  options = RegexOptions{};
  if (flags == "n") return true;
  for (char letter : flags) {
    switch (letter) {
      case 'i':
        options.icase = true;
        break;
      case 'm':
        options.multiline = true;
        break;
      case 's':
        options.dotall = true;
        break;
      case 'v':
        options.unicodeSets = true;
        break;
      default:
        break;
    }
  }
  return true;
}

bool RegexFindAll(const std::u32string& text, const std::u32string& pattern, const std::string& flags,
                  const std::u32string& format, std::vector<RegexMatch>& matches) {
  RegexOptions options;
  if (!ParseRegexFlags(flags, options)) return false;
  Compiled regex;
  if (!regex.Compile(pattern, options)) return false;
  std::vector<RegexMatch> found;
  size_t from = 0;
  while (from <= text.size()) {
    int rc = regex.Match(text, from, 0);
    if (rc < 0) return false;
    if (rc == 0) break;
    if (regex.End() == regex.Start()) {
      // After an empty match try a non-empty one at the same place, else
      // step on by one code point.
      rc = regex.Match(text, regex.Start(), PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED);
      if (rc < 0) return false;
      if (rc == 0) {
        from = regex.Start() + 1;
        continue;
      }
    }
    found.push_back({regex.Start(), regex.End() - regex.Start(), regex.Expand(text, format)});
    from = regex.End();
  }
  matches = std::move(found);
  return true;
}

bool RegexReplace(const std::u32string& text, const std::u32string& pattern, const std::string& flags,
                  const std::u32string& format, std::u32string& out) {
  RegexOptions options;
  if (!ParseRegexFlags(flags, options)) return false;
  Compiled regex;
  if (!regex.Compile(pattern, options) || regex.Match(text, 0, 0) != 1) return false;
  out = regex.Expand(text, format);
  return true;
}

bool RegexSearch(const std::u32string& text, const std::u32string& pattern, uint64_t& position, uint64_t& length,
                 std::string& error) {
  Compiled regex;
  if (!regex.Compile(pattern, RegexOptions{})) return false;
  if (regex.Match(text, 0, 0) != 1) {
    error = "Search error";
    return false;
  }
  position = regex.Start();
  length = regex.End() - regex.Start();
  return true;
}

bool FindInString(const std::u32string& text, const std::u32string& search, const std::string& flags,
                  uint64_t& position, uint64_t& length) {
  if (!flags.empty()) {
    std::string error;
    return RegexSearch(text, search, position, length, error);
  }
  const size_t found = text.find(search);
  if (found == std::u32string::npos) return false;
  position = found;
  length = search.size();
  return true;
}
