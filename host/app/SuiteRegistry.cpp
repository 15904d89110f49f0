/*
 * Hands out function tables by name and version and counts the holds taken on them. Plug-ins come
 * in through the C functions of `gBasicSuite`, which reject null arguments and forward to the
 * application's registry. Publishing must come before acquiring, and each release gives back one
 * earlier hold.
 */
#include "SuiteRegistry.h"

#include <cstring>

#include "Application.h"

namespace hostapp {
namespace {

AIErr AcquireSuite(const char* name, ai_int32 version, const void** suite) {
  // Checked before the call, since building a std::string from a null pointer is undefined.
  if (name == nullptr || suite == nullptr) return kBadParameterErr;
  return App().Suites().Acquire(name, version, suite);
}

AIErr ReleaseSuite(const char* name, ai_int32 version) {
  if (name == nullptr) return kBadParameterErr;
  return App().Suites().Release(name, version);
}

AIBoolean IsEqual(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

SPBasicSuite gBasicSuite = {
    .AcquireSuite = AcquireSuite,
    .ReleaseSuite = ReleaseSuite,
    .IsEqual = IsEqual,
};

}  // namespace

void SuiteRegistry::Publish(const std::string& name, ai_int32 version, const void* table) {
  // Publishing the same name and version again replaces the entry, so its holds return to 0 and a
  // withdrawal is undone.
  suites_[{name, version}] = Entry{table, 0, false};
}

void SuiteRegistry::Withdraw(const std::string& name, ai_int32 version) {
  auto it = suites_.find({name, version});
  // The entry stays, so holds already taken can still be released and counted.
  if (it != suites_.end()) it->second.withdrawn = true;
}

AIErr SuiteRegistry::Acquire(const std::string& name, ai_int32 version, const void** table) {
  if (AIErr fault = App().Fault("SPBasic Suite", "AcquireSuite")) return fault;
  auto it = suites_.find({name, version});
  if (it == suites_.end() || it->second.withdrawn) return kSPSuiteNotFoundErr;
  ++it->second.holds;
  *table = it->second.table;
  return kNoErr;
}

AIErr SuiteRegistry::Release(const std::string& name, ai_int32 version) {
  auto it = suites_.find({name, version});
  if (it == suites_.end() || it->second.holds == 0) return kSPSuiteNotFoundErr;
  --it->second.holds;
  return kNoErr;
}

int SuiteRegistry::Holds(const std::string& name, ai_int32 version) const {
  auto it = suites_.find({name, version});
  return it == suites_.end() ? 0 : it->second.holds;
}

int SuiteRegistry::TotalHolds() const {
  int total = 0;
  for (const auto& [key, entry] : suites_) total += entry.holds;
  return total;
}

SPBasicSuite* SuiteRegistry::BasicSuite() { return &gBasicSuite; }

}  // namespace hostapp
