// The four text operations on the engine in text/regex.
#include "text/Regex.h"

#include "text/regex/Regex.h"

namespace {

// Ties a flag letter to the option it switches on, so a new letter needs only a row in the table.
struct FlagLetter {
  char letter;
  bool RegexOptions::*option;
};
constexpr FlagLetter kFlagLetters[] = {
    {'i', &RegexOptions::icase},
    {'m', &RegexOptions::multiline},
    {'s', &RegexOptions::dotall},
    {'v', &RegexOptions::unicodeSets},
};

regex::Flags EngineFlags(const RegexOptions& options) {
  return {.icase = options.icase,
          .multiline = options.multiline,
          .dotAll = options.dotall,
          .unicodeSets = options.unicodeSets};
}

// Empty flags mean plain text and are refused here, so the find and replace operations fail
// without running the engine. The engine's error text is dropped.
bool CompileFor(const std::u32string& pattern, const std::string& flags, regex::Regex& compiled) {
  RegexOptions options;
  if (!ParseRegexFlags(flags, options)) return false;
  std::string error;
  return compiled.Compile(pattern, EngineFlags(options), error);
}

}  // namespace

bool ParseRegexFlags(const std::string& flags, RegexOptions& options) {
  if (flags.empty()) return false;
  // Clears options left from an earlier call. Letters missing from the table are skipped: "ni"
  // sets only icase.
  options = RegexOptions{};
  for (char letter : flags) {
    for (const FlagLetter& entry : kFlagLetters) {
      if (letter == entry.letter) options.*entry.option = true;
    }
  }
  return true;
}

bool RegexFindAll(const std::u32string& text, const std::u32string& pattern, const std::string& flags,
                  const std::u32string& format, std::vector<RegexMatch>& matches) {
  regex::Regex compiled;
  if (!CompileFor(pattern, flags, compiled)) return false;
  std::vector<RegexMatch> found;
  regex::Captures match, next;
  regex::Outcome outcome = compiled.Search(text, 0, match);
  while (outcome == regex::Outcome::Found) {
    // Empty matches, such as those of "a*" between other letters, are not reported, but the search
    // still goes on from them.
    if (match.End() > match.Start()) {
      const auto position = static_cast<uint64_t>(match.Start());
      const auto length = static_cast<uint64_t>(match.End() - match.Start());
      found.push_back({position, length, compiled.Expand(text, match, format)});
    }
    outcome = compiled.Next(text, match, next);
    // The match just found becomes the starting point of the next step, and the old one is reused
    // as its output.
    std::swap(match, next);
  }
  // Running out of budget midway discards the matches already collected; `matches` is assigned
  // only after a complete search. Finding none is a success with an empty list.
  if (outcome == regex::Outcome::BudgetExhausted) return false;
  matches = std::move(found);
  return true;
}

bool RegexReplace(const std::u32string& text, const std::u32string& pattern, const std::string& flags,
                  const std::u32string& format, std::u32string& out) {
  regex::Regex compiled;
  if (!CompileFor(pattern, flags, compiled)) return false;
  regex::Captures match;
  if (compiled.Search(text, 0, match) != regex::Outcome::Found) return false;
  // The result is the expanded format alone, without the text around the match: "ab12" searched
  // for "[0-9]+" with the format "X" gives "X", not "abX".
  out = compiled.Expand(text, match, format);
  return true;
}

bool RegexSearch(const std::u32string& text, const std::u32string& pattern, uint64_t& position, uint64_t& length,
                 std::string& error) {
  regex::Regex compiled;
  std::string compileError;
  // A pattern that does not compile leaves `error` as it was, which lets the caller tell it from a
  // search that found nothing.
  if (!compiled.Compile(pattern, regex::Flags{}, compileError)) return false;
  regex::Captures match;
  if (compiled.Search(text, 0, match) != regex::Outcome::Found) {
    error = "Search error";
    return false;
  }
  position = static_cast<uint64_t>(match.Start());
  length = static_cast<uint64_t>(match.End() - match.Start());
  return true;
}

bool FindInString(const std::u32string& text, const std::u32string& search, const std::string& flags,
                  uint64_t& position, uint64_t& length) {
  if (!flags.empty()) {
    std::string error;
    // The flags only select the regular expression path; their letters are not passed on, and the
    // error text stays here.
    return RegexSearch(text, search, position, length, error);
  }
  // An empty search text is found at position 0 with length 0.
  const size_t found = text.find(search);
  if (found == std::u32string::npos) return false;
  position = found;
  length = search.size();
  return true;
}
