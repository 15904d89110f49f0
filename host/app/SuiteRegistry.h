#pragma once
// The suites the host publishes, by name and version, and the basic suite
// through which plug-ins acquire them.
#include <map>
#include <string>
#include <utility>

#include "suites/SPBasic.h"

namespace hostapp {

class SuiteRegistry {
 public:
  void Publish(const std::string& name, ai_int32 version, const void* table);
  // A withdrawn suite can no longer be acquired (start-up failure tests).
  void Withdraw(const std::string& name, ai_int32 version);

  AIErr Acquire(const std::string& name, ai_int32 version, const void** table);
  AIErr Release(const std::string& name, ai_int32 version);

  // Holds currently taken on the suite.
  int Holds(const std::string& name, ai_int32 version) const;
  int TotalHolds() const;

  SPBasicSuite* BasicSuite();

 private:
  struct Entry {
    const void* table = nullptr;
    int holds = 0;
    bool withdrawn = false;
  };
  std::map<std::pair<std::string, ai_int32>, Entry> suites_;
};

}  // namespace hostapp
