#pragma once
// ECMAScript pattern syntax in Unicode mode (and the v mode's class syntax)
// to a tree. Anything the syntax refuses is a compile error.
#include <string>
#include <string_view>

#include "text/regex/Tree.h"

namespace regex {

// False with a short reason when the pattern does not compile.
bool Parse(std::u32string_view pattern, const Flags& flags, Tree& tree, std::string& error);

}  // namespace regex
