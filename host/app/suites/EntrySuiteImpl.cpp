#include "suites/EntrySuite.h"

#include <memory>

#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

ModelHandles& Handles() { return App().Documents().Handles(); }
HeldEntry* Get(AIEntryRef entry) { return Handles().entries.Resolve(entry); }

// Entry types by the alternatives of DictionaryValue, in their order.
constexpr AIEntryType kTypes[] = {kIntegerEntryType, kStringEntryType,     kArtEntryType,
                                  kBooleanEntryType, kDictionaryEntryType, kRealEntryType,
                                  kUnicodeStringEntryType, kPaintEntryType, kArrayEntryType};
static_assert(std::size(kTypes) == std::variant_size_v<DictionaryValue>);

AIEntryRef Make(DictionaryValue value) { return Handles().entries.Add(std::make_unique<HeldEntry>(HeldEntry{std::move(value)})); }

AIErr Release(AIEntryRef entry) {
  HOST_FAULT(kAIEntrySuite, "Release");
  return Handles().entries.Dispose(entry) ? kNoErr : kBadParameterErr;
}

AIEntryType GetType(AIEntryRef entry) {
  const HeldEntry* e = Get(entry);
  return e != nullptr ? kTypes[e->value.index()] : kUnknownEntryType;
}

AIErr ToInteger(AIEntryRef entry, ai_int32* value) {
  HOST_FAULT(kAIEntrySuite, "ToInteger");
  const HeldEntry* e = Get(entry);
  const int32_t* stored = e != nullptr ? std::get_if<int32_t>(&e->value) : nullptr;
  if (stored == nullptr || value == nullptr) return kBadParameterErr;
  *value = *stored;
  return kNoErr;
}

AIErr ToUnicodeString(AIEntryRef entry, AIUnicodeStringRef value) {
  HOST_FAULT(kAIEntrySuite, "ToUnicodeString");
  const HeldEntry* e = Get(entry);
  const UnicodeText* stored = e != nullptr ? std::get_if<UnicodeText>(&e->value) : nullptr;
  HostString* target = App().Strings().Resolve(value);
  if (stored == nullptr || target == nullptr) return kBadParameterErr;
  SetHostString(*target, stored->utf8);
  return kNoErr;
}

AIEntryRef FromInteger(ai_int32 value) {
  if (App().Fault(kAIEntrySuite, "FromInteger") != kNoErr) return nullptr;
  return Make(value);
}

AIEntryRef FromUnicodeString(AIUnicodeStringRef value) {
  if (App().Fault(kAIEntrySuite, "FromUnicodeString") != kNoErr) return nullptr;
  HostString* source = App().Strings().Resolve(value);
  if (source == nullptr) return nullptr;
  return Make(UnicodeText{HostStringBytes(*source)});
}

const AIEntrySuite kSuite = {Release, GetType, ToInteger, ToUnicodeString, FromInteger, FromUnicodeString};

}  // namespace

void PublishEntrySuite(SuiteRegistry& registry) { registry.Publish(kAIEntrySuite, kAIEntrySuiteVersion, &kSuite); }

}  // namespace hostapp
