#pragma once
// Host error codes as exceptions: the kit's wrappers throw ai::Error when a
// suite call fails; handlers turn it into a reply.
#include <stdexcept>
#include <string>

#include "suites/AITypes.h"

namespace ai {

class Error : public std::runtime_error {
 public:
  explicit Error(AIErr code) : std::runtime_error("host error " + std::to_string(code)), code_(code) {}
  AIErr Code() const { return code_; }

 private:
  AIErr code_;
};

inline void check_ai_error(AIErr error) {
  if (error != kNoErr) throw Error(error);
}

}  // namespace ai
