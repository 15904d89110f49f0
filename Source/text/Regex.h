#pragma once
// Regular expressions over UTF-32 text with ECMAScript's syntax and meaning
// (always in Unicode mode), and plain text search. Positions and lengths
// count code points. A search that runs out of its step budget answers as
// a failed match does.
#include <cstdint>
#include <string>
#include <vector>

struct RegexOptions {
  bool icase = false;
  bool multiline = false;
  bool dotall = false;
  bool unicodeSets = false;  // the v mode: set notation and properties of strings in classes
};

struct RegexMatch {
  uint64_t position = 0;
  uint64_t length = 0;
  std::u32string text;  // the replacement format expanded against this match
};

// False for plain text (an empty "regExFlag"); "n" alone is a regular
// expression without options, other letters i, m, s, v add options.
bool ParseRegexFlags(const std::string& flags, RegexOptions& options);
// Every non-empty match in text order, each with its formatted replacement.
bool RegexFindAll(const std::u32string& text, const std::u32string& pattern, const std::string& flags,
                  const std::u32string& format, std::vector<RegexMatch>& matches);
// The format expanded against the first match only.
bool RegexReplace(const std::u32string& text, const std::u32string& pattern, const std::string& flags,
                  const std::u32string& format, std::u32string& out);
// The first match of the pattern compiled without options; "Search error"
// when it compiled and found nothing.
bool RegexSearch(const std::u32string& text, const std::u32string& pattern, uint64_t& position, uint64_t& length,
                 std::string& error);
bool FindInString(const std::u32string& text, const std::u32string& search, const std::string& flags,
                  uint64_t& position, uint64_t& length);
