/*
 * Gives plug-ins strings that they hold by reference and can build, change, search and compare.
 * Every call looks its references up in the application's string table through Get, and an unknown
 * one gives kBadParameterErr. Reads go through HostStringUnits or the byte functions, changes
 * through MutableUnits or SetHostString. Positions and lengths count UTF-16 units, except where
 * bytes are handed in or out. GetUTF16 and GetAsBytes lend pointers instead of copies.
 */
#include "suites/UnicodeStringSuite.h"

#include <algorithm>
#include <memory>

#include <unicode/unorm.h>

#include "suites/SuiteSupport.h"
#include "text/Utf.h"

namespace hostapp {
namespace {

// The encoding is only checked for being known. Nothing after the check looks at it, so all three
// accepted values lead to the same bytes.
bool KnownEncoding(ai_int32 encoding) {
  return encoding == kAIPlatformCharacterEncoding || encoding == kAIUTF8CharacterEncoding ||
         encoding == kAIUTF8NamedCharacterEncoding;
}

HostString* Get(AIUnicodeStringRef string) { return App().Strings().Resolve(string); }

AIErr NewFromBytes(const char* bytes, size_t length, ai_int32 encoding, AIUnicodeStringRef* string) {
  HOST_FAULT(kAIUnicodeStringSuite, "NewFromBytes");
  // Null bytes are accepted with length 0 and make an empty string; with a greater length they are
  // an error.
  if (string == nullptr || (bytes == nullptr && length > 0) || !KnownEncoding(encoding)) return kBadParameterErr;
  auto s = std::make_unique<HostString>();
  SetHostString(*s, std::string_view(bytes ? bytes : "", length));
  *string = App().Strings().Add(std::move(s));
  return kNoErr;
}

AIErr NewFromUTF16(const uint16_t* units, size_t length, AIUnicodeStringRef* string) {
  HOST_FAULT(kAIUnicodeStringSuite, "NewFromUTF16");
  if (string == nullptr || (units == nullptr && length > 0)) return kBadParameterErr;
  auto s = std::make_unique<HostString>();
  // Units may be null when length is 0, so the assignment is skipped and the new string stays
  // empty. The length counts 16-bit units, not bytes.
  if (length > 0) MutableUnits(*s).assign(reinterpret_cast<const char16_t*>(units), length);
  *string = App().Strings().Add(std::move(s));
  return kNoErr;
}

AIErr Dispose(AIUnicodeStringRef string) {
  return App().Strings().Dispose(string) ? kNoErr : kBadParameterErr;
}

AIErr Assign(AIUnicodeStringRef target, AIUnicodeStringRef source) {
  HOST_FAULT(kAIUnicodeStringSuite, "Assign");
  HostString* t = Get(target);
  HostString* s = Get(source);
  if (t == nullptr || s == nullptr) return kBadParameterErr;
  // Assigning a string to itself succeeds and does nothing.
  if (t != s) *t = *s;
  return kNoErr;
}

AIErr Append(AIUnicodeStringRef string, AIUnicodeStringRef tail) {
  HOST_FAULT(kAIUnicodeStringSuite, "Append");
  HostString* s = Get(string);
  HostString* t = Get(tail);
  if (s == nullptr || t == nullptr) return kBadParameterErr;
  const std::u16string tailUnits = HostStringUnits(*t);  // a copy: the tail may be the string
  MutableUnits(*s) += tailUnits;
  return kNoErr;
}

// A character beyond U+FFFF is a surrogate pair and counts as 2.
AIErr Length(AIUnicodeStringRef string, size_t* length) {
  HostString* s = Get(string);
  if (s == nullptr || length == nullptr) return kBadParameterErr;
  *length = HostStringUnits(*s).size();
  return kNoErr;
}

AIErr GetUTF16(AIUnicodeStringRef string, const uint16_t** units, size_t* length) {
  HostString* s = Get(string);
  if (s == nullptr || units == nullptr || length == nullptr) return kBadParameterErr;
  // The pointer leads into the string's own storage, so it holds only while the string is neither
  // changed nor disposed of. Text may contain zero units, which is why the length goes out too.
  const std::u16string& text = HostStringUnits(*s);
  *units = reinterpret_cast<const uint16_t*>(text.c_str());
  *length = text.size();
  return kNoErr;
}

void HandOutBytes(std::string_view utf8, const char** bytes, size_t* length) {
  *bytes = utf8.data();
  *length = utf8.size();
}

// Out of line: a string a plug-in reads as bytes mostly holds them already.
[[gnu::noinline]] AIErr HandOutMadeBytes(HostString& string, const char** bytes, size_t* length) {
  HandOutBytes(HostStringBytes(string), bytes, length);
  return kNoErr;
}

AIErr BytesOf(AIUnicodeStringRef string, ai_int32 encoding, const char** bytes, size_t* length) {
  HostString* s = Get(string);
  if (s == nullptr || bytes == nullptr || length == nullptr || !KnownEncoding(encoding)) return kBadParameterErr;
  // With neither flag set the string has no bytes ready, and they must be made first. Otherwise
  // the view of what it already holds is enough.
  if (!s->shortValid && !s->bytesValid) return HandOutMadeBytes(*s, bytes, length);
  HandOutBytes(HostStringByteView(*s), bytes, length);
  return kNoErr;
}

AIErr GetAsBytes(AIUnicodeStringRef string, ai_int32 encoding, const char** bytes, size_t* length) {
  return FaultChecked<BytesOf>(kAIUnicodeStringSuite, "GetAsBytes", string, encoding, bytes, length);
}

AIErr FindSubstring(AIUnicodeStringRef string, AIUnicodeStringRef needle, size_t from, size_t* position) {
  HostString* s = Get(string);
  HostString* n = Get(needle);
  if (s == nullptr || n == nullptr || position == nullptr) return kBadParameterErr;
  // Not finding the needle is a success with kAIUnicodeStringNpos as the position. Searching
  // "abcabc" for "bc" from 2 gives 4. A from beyond the end finds nothing, even for an empty
  // needle.
  const size_t found = HostStringUnits(*s).find(HostStringUnits(*n), from);
  *position = found == std::u16string::npos ? kAIUnicodeStringNpos : found;
  return kNoErr;
}

AIErr Substring(AIUnicodeStringRef string, size_t start, size_t count, AIUnicodeStringRef* result) {
  HOST_FAULT(kAIUnicodeStringSuite, "Substring");
  HostString* s = Get(string);
  // substr throws when start lies past the end, so that is refused here. A start equal to the size
  // is allowed and gives an empty string.
  if (s == nullptr || result == nullptr || start > HostStringUnits(*s).size()) return kBadParameterErr;
  auto sub = std::make_unique<HostString>();
  // A count that reaches past the end is cut: "abcdef" with start 4 and count 10 gives "ef". The
  // units member is read directly, after HostStringUnits was called on the string in the check
  // above; keep that order.
  MutableUnits(*sub) = s->units.substr(start, count);
  *result = App().Strings().Add(std::move(sub));
  return kNoErr;
}

AIErr ToLower(AIUnicodeStringRef string) {
  HOST_FAULT(kAIUnicodeStringSuite, "ToLower");
  HostString* s = Get(string);
  if (s == nullptr) return kBadParameterErr;
  std::u16string& units = MutableUnits(*s);
  units = LowerCase(units);
  return kNoErr;
}

AIErr Compare(AIUnicodeStringRef a, AIUnicodeStringRef b, ai_int32* order) {
  HostString* x = Get(a);
  HostString* y = Get(b);
  if (x == nullptr || y == nullptr || order == nullptr) return kBadParameterErr;
  // The order is that of 16-bit units, not of code points: U+1F600 starts with the unit 0xD83D and
  // so sorts before U+FF5E. The sign is reduced to -1, 0 or 1.
  const int c = HostStringUnits(*x).compare(HostStringUnits(*y));
  *order = c < 0 ? -1 : (c > 0 ? 1 : 0);
  return kNoErr;
}

AIErr CompareCanonicalCaseless(AIUnicodeStringRef a, AIUnicodeStringRef b, ai_int32* order) {
  HOST_FAULT(kAIUnicodeStringSuite, "CompareCanonicalCaseless");
  HostString* x = Get(a);
  HostString* y = Get(b);
  if (x == nullptr || y == nullptr || order == nullptr) return kBadParameterErr;
  const std::u16string& s = HostStringUnits(*x);
  const std::u16string& t = HostStringUnits(*y);
  UErrorCode status = U_ZERO_ERROR;
  // Canonically equivalent spellings compare equal whatever their case: U+00C9 against "e"
  // followed by U+0301 gives 0 here, where Compare gives 1. ICU takes its lengths as int32_t.
  const int32_t c = unorm_compare(s.data(), static_cast<int32_t>(s.size()), t.data(), static_cast<int32_t>(t.size()),
                                  U_COMPARE_IGNORE_CASE, &status);
  if (U_FAILURE(status)) return kBadParameterErr;
  *order = c < 0 ? -1 : (c > 0 ? 1 : 0);
  return kNoErr;
}

const AIUnicodeStringSuite kSuite = {
    .NewFromBytes = NewFromBytes,
    .NewFromUTF16 = NewFromUTF16,
    .Dispose = Dispose,
    .Assign = Assign,
    .Append = Append,
    .Length = Length,
    .GetUTF16 = GetUTF16,
    .GetAsBytes = GetAsBytes,
    .FindSubstring = FindSubstring,
    .Substring = Substring,
    .ToLower = ToLower,
    .Compare = Compare,
    .CompareCanonicalCaseless = CompareCanonicalCaseless,
};

}  // namespace

void PublishUnicodeStringSuite(SuiteRegistry& registry) {
  registry.Publish(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion, &kSuite);
}

}  // namespace hostapp
