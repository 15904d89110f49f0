/*
 * Keeps injected errors by suite and function name, and uses up their skip and repeat counts as
 * calls arrive.
 */
#include "Faults.h"

namespace hostapp {

void Faults::Fail(const std::string& suite, const std::string& function, AIErr error, int times, int afterCalls) {
  faults_[{suite, function}] = Fault{error, times, afterCalls};
}

AIErr Faults::CheckSet(std::string_view suite, std::string_view function) {
  auto it = faults_.find({std::string(suite), std::string(function)});
  if (it == faults_.end()) return kNoErr;
  Fault& fault = it->second;
  if (fault.skip > 0) {
    --fault.skip;
    return kNoErr;
  }
  // Copied first, because erasing the entry on its last use destroys `fault`.
  const AIErr error = fault.error;
  if (fault.times > 0 && --fault.times == 0) faults_.erase(it);
  return error;
}

}  // namespace hostapp
