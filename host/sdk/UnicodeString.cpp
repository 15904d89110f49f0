/*
 * Wraps one host string handle per object and carries out text operations through the
 * sAIUnicodeString suite, so that suite must be acquired before a string is built or used. Host
 * failures go through check_ai_error and surface as ai::Error. Strings the host returns enter
 * through Adopt, and the destructor disposes of them. A moved-from object may hold a null handle,
 * which the operations pass on unchecked.
 */
#include "sdk/UnicodeString.h"

#include <utility>

#include "sdk/Error.h"
#include "sdk/SuiteList.h"

namespace ai {

UnicodeString::UnicodeString() : UnicodeString(std::string_view{}) {}

UnicodeString::UnicodeString(std::string_view bytes, ai_int32 encoding) {
  check_ai_error(sAIUnicodeString->NewFromBytes(bytes.data(), bytes.size(), encoding, &ref_));
}

UnicodeString UnicodeString::FromUTF16(const std::u16string& units) {
  AIUnicodeStringRef ref = nullptr;
  check_ai_error(
      sAIUnicodeString->NewFromUTF16(reinterpret_cast<const uint16_t*>(units.data()), units.size(), &ref));
  return Adopt(ref);
}

UnicodeString UnicodeString::Adopt(AIUnicodeStringRef ref) {
  // Starting from the null constructor means there is no host string here for the next line to
  // overwrite and leak.
  UnicodeString s(nullptr);
  s.ref_ = ref;
  return s;
}

UnicodeString::UnicodeString(std::nullptr_t) {}

// Delegating first gives Assign a real string to fill; it also counts as full construction, so the
// destructor still disposes of that string if Assign throws.
UnicodeString::UnicodeString(const UnicodeString& other) : UnicodeString() {
  check_ai_error(sAIUnicodeString->Assign(ref_, other.ref_));
}

UnicodeString& UnicodeString::operator=(const UnicodeString& other) {
  if (this != &other) check_ai_error(sAIUnicodeString->Assign(ref_, other.ref_));
  return *this;
}

UnicodeString::UnicodeString(UnicodeString&& other) noexcept : ref_(std::exchange(other.ref_, nullptr)) {}

UnicodeString& UnicodeString::operator=(UnicodeString&& other) noexcept {
  // The old string moves into `other` and lives until that object is destroyed or reassigned.
  std::swap(ref_, other.ref_);
  return *this;
}

UnicodeString::~UnicodeString() {
  // ReleaseSuiteList clears the suite pointer, so a string destroyed after that skips the call
  // instead of dereferencing null.
  if (ref_ && sAIUnicodeString) sAIUnicodeString->Dispose(ref_);
}

size_t UnicodeString::length() const {
  size_t n = 0;
  check_ai_error(sAIUnicodeString->Length(ref_, &n));
  return n;
}

std::u16string UnicodeString::utf16() const {
  const uint16_t* units = nullptr;
  size_t n = 0;
  check_ai_error(sAIUnicodeString->GetUTF16(ref_, &units, &n));
  return std::u16string(reinterpret_cast<const char16_t*>(units), n);
}

std::string UnicodeString::getInStdString(ai_int32 encoding) const {
  const char* bytes = nullptr;
  size_t n = 0;
  check_ai_error(sAIUnicodeString->GetAsBytes(ref_, encoding, &bytes, &n));
  return std::string(bytes, n);
}

size_t UnicodeString::find(const UnicodeString& needle, size_t from) const {
  size_t position = npos;
  check_ai_error(sAIUnicodeString->FindSubstring(ref_, needle.ref_, from, &position));
  return position;
}

UnicodeString UnicodeString::substr(size_t start, size_t count) const {
  AIUnicodeStringRef result = nullptr;
  check_ai_error(sAIUnicodeString->Substring(ref_, start, count, &result));
  return Adopt(result);
}

UnicodeString& UnicodeString::append(const UnicodeString& tail) {
  check_ai_error(sAIUnicodeString->Append(ref_, tail.ref_));
  return *this;
}

UnicodeString& UnicodeString::toLower() {
  check_ai_error(sAIUnicodeString->ToLower(ref_));
  return *this;
}

int UnicodeString::canonicalCaseCompare(const UnicodeString& other) const {
  ai_int32 order = 1;
  check_ai_error(sAIUnicodeString->CompareCanonicalCaseless(ref_, other.ref_, &order));
  return order;
}

bool UnicodeString::operator==(const UnicodeString& other) const {
  // Starts unequal, so only a 0 written by the host yields true; 1 or -1 yields false.
  ai_int32 order = 1;
  check_ai_error(sAIUnicodeString->Compare(ref_, other.ref_, &order));
  return order == 0;
}

}  // namespace ai
