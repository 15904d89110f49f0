#include "suites/UnicodeStringSuite.h"

#include <algorithm>
#include <memory>

#include "suites/SuiteSupport.h"
#include "text/Utf.h"

namespace hostapp {
namespace {

bool KnownEncoding(ai_int32 encoding) {
  return encoding == kAIPlatformCharacterEncoding || encoding == kAIUTF8CharacterEncoding ||
         encoding == kAIUTF8NamedCharacterEncoding;
}

HostString* Get(AIUnicodeStringRef string) { return App().Strings().Resolve(string); }

AIErr Changed(HostString* s) {
  UnitsChanged(*s);
  return kNoErr;
}

AIErr NewFromBytes(const char* bytes, size_t length, ai_int32 encoding, AIUnicodeStringRef* string) {
  HOST_FAULT(kAIUnicodeStringSuite, "NewFromBytes");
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
  if (length > 0) s->units.assign(reinterpret_cast<const char16_t*>(units), length);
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
  t->units = s->units;
  t->bytes = s->bytes;
  t->bytesValid = s->bytesValid;
  return kNoErr;
}

AIErr Append(AIUnicodeStringRef string, AIUnicodeStringRef tail) {
  HOST_FAULT(kAIUnicodeStringSuite, "Append");
  HostString* s = Get(string);
  HostString* t = Get(tail);
  if (s == nullptr || t == nullptr) return kBadParameterErr;
  s->units += t->units;
  return Changed(s);
}

AIErr Length(AIUnicodeStringRef string, size_t* length) {
  HostString* s = Get(string);
  if (s == nullptr || length == nullptr) return kBadParameterErr;
  *length = s->units.size();
  return kNoErr;
}

AIErr GetUTF16(AIUnicodeStringRef string, const uint16_t** units, size_t* length) {
  HostString* s = Get(string);
  if (s == nullptr || units == nullptr || length == nullptr) return kBadParameterErr;
  *units = reinterpret_cast<const uint16_t*>(s->units.c_str());
  *length = s->units.size();
  return kNoErr;
}

AIErr GetAsBytes(AIUnicodeStringRef string, ai_int32 encoding, const char** bytes, size_t* length) {
  HOST_FAULT(kAIUnicodeStringSuite, "GetAsBytes");
  HostString* s = Get(string);
  if (s == nullptr || bytes == nullptr || length == nullptr || !KnownEncoding(encoding)) return kBadParameterErr;
  const std::string& utf8 = HostStringBytes(*s);
  *bytes = utf8.c_str();
  *length = utf8.size();
  return kNoErr;
}

AIErr FindSubstring(AIUnicodeStringRef string, AIUnicodeStringRef needle, size_t from, size_t* position) {
  HostString* s = Get(string);
  HostString* n = Get(needle);
  if (s == nullptr || n == nullptr || position == nullptr) return kBadParameterErr;
  const size_t found = s->units.find(n->units, from);
  *position = found == std::u16string::npos ? kAIUnicodeStringNpos : found;
  return kNoErr;
}

AIErr Substring(AIUnicodeStringRef string, size_t start, size_t count, AIUnicodeStringRef* result) {
  HOST_FAULT(kAIUnicodeStringSuite, "Substring");
  HostString* s = Get(string);
  if (s == nullptr || result == nullptr || start > s->units.size()) return kBadParameterErr;
  auto sub = std::make_unique<HostString>();
  sub->units = s->units.substr(start, count);
  *result = App().Strings().Add(std::move(sub));
  return kNoErr;
}

AIErr ToLower(AIUnicodeStringRef string) {
  HOST_FAULT(kAIUnicodeStringSuite, "ToLower");
  HostString* s = Get(string);
  if (s == nullptr) return kBadParameterErr;
  s->units = LowerCase(s->units);
  return Changed(s);
}

AIErr Compare(AIUnicodeStringRef a, AIUnicodeStringRef b, ai_int32* order) {
  HostString* x = Get(a);
  HostString* y = Get(b);
  if (x == nullptr || y == nullptr || order == nullptr) return kBadParameterErr;
  const int c = x->units.compare(y->units);
  *order = c < 0 ? -1 : (c > 0 ? 1 : 0);
  return kNoErr;
}

const AIUnicodeStringSuite kSuite = {NewFromBytes, NewFromUTF16,  Dispose,   Assign,  Append,
                                     Length,       GetUTF16,      GetAsBytes, FindSubstring, Substring,
                                     ToLower,      Compare};

}  // namespace

void PublishUnicodeStringSuite(SuiteRegistry& registry) {
  registry.Publish(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion, &kSuite);
}

}  // namespace hostapp
