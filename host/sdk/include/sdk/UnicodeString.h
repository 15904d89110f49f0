#pragma once
// A host Unicode string owned by the plug-in. Operations that fail in the
// host throw ai::Error.
#include <cstdint>
#include <string>
#include <string_view>

#include "suites/UnicodeStringSuite.h"

namespace ai {

class UnicodeString {
 public:
  static constexpr size_t npos = kAIUnicodeStringNpos;

  UnicodeString();
  // Bytes in the given encoding (UTF-8 for the ids the plug-in uses).
  explicit UnicodeString(std::string_view bytes, ai_int32 encoding = kAIUTF8CharacterEncoding);
  static UnicodeString FromUTF16(const std::u16string& units);
  // Takes ownership of a string the host made.
  static UnicodeString Adopt(AIUnicodeStringRef ref);

  UnicodeString(const UnicodeString& other);
  UnicodeString& operator=(const UnicodeString& other);
  UnicodeString(UnicodeString&& other) noexcept;
  UnicodeString& operator=(UnicodeString&& other) noexcept;
  ~UnicodeString();

  AIUnicodeStringRef Ref() const { return ref_; }

  size_t length() const;
  bool empty() const { return length() == 0; }
  std::u16string utf16() const;
  std::string as_UTF8() const { return getInStdString(kAIUTF8CharacterEncoding); }
  std::string getInStdString(ai_int32 encoding) const;

  size_t find(const UnicodeString& needle, size_t from = 0) const;
  UnicodeString substr(size_t start, size_t count = npos) const;
  UnicodeString& append(const UnicodeString& tail);
  UnicodeString& toLower();
  bool operator==(const UnicodeString& other) const;
  // 0 when the texts are canonically equivalent ignoring case.
  int canonicalCaseCompare(const UnicodeString& other) const;

 private:
  explicit UnicodeString(std::nullptr_t);
  AIUnicodeStringRef ref_ = nullptr;
};

}  // namespace ai
