/*
 * Ties pattern text to matching: a pattern is parsed to a tree, the tree is compiled into the
 * stored program, and searches and replacements read that program without changing it. A caller
 * walks a text by handing each match back to get the following one, and can expand a replacement
 * format against any match found. Positions in a match index the same text, so that text must be
 * passed again unchanged.
 */
#include "text/regex/Regex.h"

#include "text/regex/Parser.h"

namespace regex {

bool Regex::Compile(std::u32string_view pattern, const Flags& flags, std::string& error) {
  Tree tree;
  if (!Parse(pattern, flags, tree, error)) return false;
  // Reached only after a successful parse, so a refused pattern leaves the previous program in
  // place.
  program_ = regex::Compile(std::move(tree));
  return true;
}

Outcome Regex::Next(std::u32string_view text, const Captures& previous, Captures& captures) const {
  const size_t start = static_cast<size_t>(previous.Start());
  const size_t end = static_cast<size_t>(previous.End());
  // A non-empty match already moved forward, so the walk resumes at its end.
  if (start != end) return regex::Search(program_, text, end, false, false, captures);
  if (start == text.size()) return Outcome::NotFound;
  // After an empty match, searching again from here unrestricted would return that same empty
  // match forever.
  const Outcome anchored = regex::Search(program_, text, start, true, true, captures);
  if (anchored != Outcome::NotFound) return anchored;
  // The text end was ruled out above, so start + 1 is at most text.size().
  return regex::Search(program_, text, start + 1, false, false, captures);
}

namespace {

int Digit(char32_t c) { return c >= U'0' && c <= U'9' ? static_cast<int>(c - U'0') : -1; }

// An unset group gives an empty view, so in a replacement it adds nothing.
std::u32string_view Span(std::u32string_view text, const Captures& match, uint32_t group) {
  if (!match.Set(group)) return {};
  return text.substr(static_cast<size_t>(match.Start(group)), static_cast<size_t>(match.End(group) - match.Start(group)));
}

}  // namespace

std::u32string Regex::Expand(std::u32string_view text, const Captures& match, std::u32string_view format) const {
  if (format.find(U'$') == std::u32string_view::npos) return std::u32string(format);
  std::u32string out;
  const uint32_t groups = program_.captureCount;
  for (size_t i = 0; i < format.size(); ++i) {
    const char32_t c = format[i];
    const char32_t next = i + 1 < format.size() ? format[i + 1] : 0;
    if (c != U'$' || i + 1 == format.size()) {
      out += c;
    } else if (next == U'$') {
      out += U'$';
      ++i;
    } else if (next == U'&') {
      out += Span(text, match, 0);
      ++i;
    } else if (next == U'`') {
      out += text.substr(0, static_cast<size_t>(match.Start()));
      ++i;
    } else if (next == U'\'') {
      out += text.substr(static_cast<size_t>(match.End()));
      ++i;
    } else if (Digit(next) >= 0) {
      // Two digits when they name a group, else one; anything else stays as written.
      const int one = Digit(next);
      const int second = i + 2 < format.size() ? Digit(format[i + 2]) : -1;
      const int two = second >= 0 ? one * 10 + second : -1;
      // With 12 groups $12 is group 12; with 3 it is group 1 followed by a plain 2, because only
      // one digit is then consumed.
      if (two >= 1 && static_cast<uint32_t>(two) <= groups) {
        out += Span(text, match, static_cast<uint32_t>(two));
        i += 2;
      } else if (second >= 0 && two == 0) {
        out += U"$00";
        i += 2;
      } else if (one >= 1 && static_cast<uint32_t>(one) <= groups) {
        out += Span(text, match, static_cast<uint32_t>(one));
        i += 1;
      } else {
        out += c;
      }
    } else if (next == U'<' && !program_.names.empty()) {
      // Without named groups this branch is not entered and $< stays plain text.
      const size_t close = format.find(U'>', i + 2);
      if (close == std::u32string_view::npos) {
        out += c;
        continue;
      }
      const std::u32string_view name = format.substr(i + 2, close - i - 2);
      for (const NamedGroup& named : program_.names) {
        // The loop does not stop at a hit: if several groups share a name, each one that is set
        // adds its text. An unknown name adds nothing, yet is still consumed.
        if (named.name == name) out += Span(text, match, named.index);
      }
      i = close;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace regex
