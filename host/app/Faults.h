#pragma once
// Fault injection: a test names a suite function and the error it should
// answer; the function answers it without doing anything.
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "suites/AITypes.h"

namespace hostapp {

class Faults {
 public:
  // Makes `function` of `suite` answer `error`; `times` < 0 means always,
  // else the next `times` calls. `afterCalls` successful calls go first.
  void Fail(const std::string& suite, const std::string& function, AIErr error = kInjectedFaultErr,
            int times = -1, int afterCalls = 0);
  void Clear() { faults_.clear(); }
  bool Any() const { return !faults_.empty(); }

  // Called at the top of each suite function; costs nothing while no fault
  // is set.
  AIErr Check(std::string_view suite, std::string_view function) {
    return faults_.empty() ? kNoErr : CheckSet(suite, function);
  }

 private:
  AIErr CheckSet(std::string_view suite, std::string_view function);

  struct Fault {
    AIErr error = kInjectedFaultErr;
    int times = -1;
    int skip = 0;
  };
  std::map<std::pair<std::string, std::string>, Fault> faults_;
};

}  // namespace hostapp
