#pragma once
// Letter case and delimiter replacement of the texts that make export folder
// and file names. Case changes touch ASCII letters only; delimiters are
// matched as whole UTF-8 characters.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Space, "-", "_", ";", "|", "¦" (U+00A6) and ":", as one UTF-8 text.
inline constexpr std::string_view kNameDelimiters = " -_;|\xC2\xA6:";

std::string ToUpperCase(std::string text);
// A letter that starts the text or follows a non-letter is upper case, every
// other letter lower case: "hello wORLD-foo" gives "Hello World-Foo".
std::string ToTitleCase(const std::string& text);
// "lower", "upper" or "title" in any letter case; other modes leave the text.
std::string ApplyCase(const std::string& text, const std::string& mode);

// Every character of `set` in `name` becomes `delimiter`; an empty name, set
// or delimiter leaves the name unchanged.
std::string ReplaceDelimiters(const std::string& name, std::string_view set, const std::string& delimiter);

// The command object's "casing", then its "delimiter" (texts; absent or of
// another type: nothing) applied to a command's value.
std::string ApplyCasingAndDelimiter(const std::string& value, const nlohmann::json& command);

// Whether the UTF-8 character that ends `text` belongs to `set`.
bool EndsWithCharacterOf(const std::string& text, std::string_view set);

// The byte length of the UTF-8 character that starts at `text[at]`: 1 for a
// byte that does not start a complete sequence.
size_t Utf8CharacterLength(std::string_view text, size_t at);
