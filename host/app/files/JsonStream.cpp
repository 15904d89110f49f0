/*
 * Appends JSON to the caller's string as the calls come in, without building a tree. `levels_` has
 * one entry per open container and settles commas and indentation; `afterKey_` ties a value to the
 * key before it. Callers must pair each Begin with its End and follow each Key with one value. The
 * string is held by reference and must outlive the stream.
 */
#include "files/JsonStream.h"

#include <charconv>
#include <cmath>

namespace hostapp {
namespace {

// Printable ASCII other than the quote and the backslash is written as it is.
bool Plain(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x80 || c == '"' || c == '\\') return false;
  }
  return true;
}

}  // namespace

JsonStream::JsonStream(std::string& out) : out_(out), dump_(nlohmann::detail::output_adapter<char>(out), ' ') {}

// Key has already written the comma and indentation, so the value after it only clears the flag.
void JsonStream::BeforeItem() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (levels_.empty()) return;
  Level& level = levels_.back();
  if (!level.empty) out_ += ',';
  level.empty = false;
  if (Indented()) {
    out_ += '\n';
    out_.append(2 * levels_.size(), ' ');
  }
}

void JsonStream::Open(char bracket, bool object) {
  BeforeItem();
  out_ += bracket;
  levels_.push_back(Level{object});
}

void JsonStream::Close(char bracket) {
  // Both are read before the pop, because they concern the container being closed, while the
  // bracket lines up with its parent: closing the second level indents by two spaces.
  const bool empty = levels_.back().empty;
  const bool indented = Indented();
  levels_.pop_back();
  if (!empty && indented) {
    out_ += '\n';
    out_.append(2 * levels_.size(), ' ');
  }
  out_ += bracket;
}

void JsonStream::Key(std::string_view key) {
  BeforeItem();
  WriteString(key);
  out_ += Indented() ? ": " : ":";
  afterKey_ = true;
}

void JsonStream::String(std::string_view text) {
  BeforeItem();
  WriteString(text);
}

void JsonStream::WriteString(std::string_view text) {
  if (Plain(text)) {
    out_ += '"';
    out_.append(text);
    out_ += '"';
  } else {
    // Escapes and UTF-8 checks exactly as the library does them.
    dump_.dump(nlohmann::json(std::string(text)), false, false, 0);
  }
}

void JsonStream::Number(double value) {
  // Whole numbers below 10^15 (coordinates mostly are) come out of the
  // library's shortest form as their digits and ".0": written directly,
  // without the digit search.
  constexpr double kDirectLimit = 1e15;
  // 12 becomes "12.0". Negative zero goes to the library because the integer cast would lose its
  // sign; infinities and NaN fail the tests and go there too.
  if (std::trunc(value) == value && std::fabs(value) < kDirectLimit && !(value == 0 && std::signbit(value))) {
    BeforeItem();
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<int64_t>(value)).ptr;
    out_.append(digits, end);
    out_ += ".0";
    return;
  }
  Scalar(nlohmann::json(value));
}

void JsonStream::Scalar(const nlohmann::json& value) {
  BeforeItem();
  dump_.dump(value, false, false, 0);
}

void JsonStream::Value(const nlohmann::json& value) {
  // With eight containers open, another would be written on one line anyway, so the library can
  // dump the whole subtree at once.
  if (!value.is_structured() || value.empty() || levels_.size() >= kIndentedLevels) {
    Scalar(value);
    return;
  }
  if (value.is_object()) {
    BeginObject();
    for (auto it = value.begin(); it != value.end(); ++it) {
      Key(it.key());
      Value(*it);
    }
    EndObject();
  } else {
    BeginArray();
    for (const nlohmann::json& item : value) Value(item);
    EndArray();
  }
}

}  // namespace hostapp
