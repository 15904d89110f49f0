#pragma once
// A compiled ECMAScript regular expression over UTF-32 text, with match
// iteration and replacement patterns.
#include <string>
#include <string_view>
#include <vector>

#include "text/regex/Matcher.h"
#include "text/regex/Program.h"

namespace regex {

class Regex {
 public:
  // False with a reason when the pattern does not compile.
  bool Compile(std::u32string_view pattern, const Flags& flags, std::string& error);

  Outcome Search(std::u32string_view text, size_t from, Captures& captures) const {
    return regex::Search(program_, text, from, false, false, captures);
  }
  // The next match of a walk after `previous`: after an empty match, a non-empty one at
  // the same place, else the next match from one code point further on.
  Outcome Next(std::u32string_view text, const Captures& previous, Captures& captures) const;

  // ECMAScript's replacement patterns: $$ $& $` $' $1..$99 $<name>.
  std::u32string Expand(std::u32string_view text, const Captures& match, std::u32string_view format) const;

  uint32_t CaptureCount() const { return program_.captureCount; }

 private:
  Program program_;
};

}  // namespace regex
