/*
 * Offers reference-counted arrays of entries, held in the handle tables of App().Documents().
 * Appending copies the value out of an entry, and reading wraps the stored value in a new entry,
 * so the array never keeps the entry handle itself. Each added reference needs its own Release,
 * and the one that brings the count to zero disposes of the array.
 */
#include "suites/ArraySuite.h"

#include <memory>

#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

ModelHandles& Handles() { return App().Documents().Handles(); }
HeldArray* Get(AIArrayRef array) { return Handles().arrays.Resolve(array); }

AIErr CreateArray(AIArrayRef* array) {
  HOST_FAULT(kAIArraySuite, "CreateArray");
  if (array == nullptr) return kBadParameterErr;
  *array = Handles().arrays.Add(std::make_unique<HeldArray>());
  return kNoErr;
}

AIErr AddRef(AIArrayRef array) {
  HOST_FAULT(kAIArraySuite, "AddRef");
  HeldArray* a = Get(array);
  if (a == nullptr) return kBadParameterErr;
  ++a->references;
  return kNoErr;
}

AIErr Release(AIArrayRef array) {
  HOST_FAULT(kAIArraySuite, "Release");
  HeldArray* a = Get(array);
  if (a == nullptr) return kBadParameterErr;
  // After Dispose the pointer a must not be used again, so this stays the last step that touches
  // the array.
  if (--a->references == 0) Handles().arrays.Dispose(array);
  return kNoErr;
}

ai_int32 Count(AIArrayRef array) {
  // The return type has no room for an error, so the fault is asked directly. A fault and a dead
  // handle both read as 0, just like an empty array.
  if (App().Fault(kAIArraySuite, "Count") != kNoErr) return 0;
  const HeldArray* a = Get(array);
  return a != nullptr ? static_cast<ai_int32>(a->entries.size()) : 0;
}

AIErr AppendEntry(AIArrayRef array, AIEntryRef entry) {
  HOST_FAULT(kAIArraySuite, "AppendEntry");
  HeldArray* a = Get(array);
  const HeldEntry* e = Handles().entries.Resolve(entry);
  // Both handles are checked before the array is touched, so a bad entry leaves it unchanged.
  if (a == nullptr || e == nullptr) return kBadParameterErr;
  a->entries.push_back(e->value);
  return kNoErr;
}

AIErr GetEntry(AIArrayRef array, ai_int32 index, AIEntryRef* entry) {
  HOST_FAULT(kAIArraySuite, "GetEntry");
  const HeldArray* a = Get(array);
  // The null test must come before the size is read. With three entries, indexes 0 to 2 pass,
  // while -1 and 3 are refused. Every successful call adds a new HeldEntry, even for an index read
  // before.
  if (a == nullptr || entry == nullptr || index < 0 || static_cast<size_t>(index) >= a->entries.size()) {
    return kBadParameterErr;
  }
  *entry = Handles().entries.Add(std::make_unique<HeldEntry>(HeldEntry{a->entries[index]}));
  return kNoErr;
}

const AIArraySuite kSuite = {
    .CreateArray = CreateArray,
    .AddRef = AddRef,
    .Release = Release,
    .Count = Count,
    .AppendEntry = AppendEntry,
    .GetEntry = GetEntry,
};

}  // namespace

void PublishArraySuite(SuiteRegistry& registry) { registry.Publish(kAIArraySuite, kAIArraySuiteVersion, &kSuite); }

}  // namespace hostapp
