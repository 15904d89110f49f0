// Any bytes as a native document (see DocumentInput.h); a failed check
// aborts with what failed.
#include <cstdio>
#include <cstdlib>

#include "DocumentInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string fault = fuzzing::RunDocumentInput(data, size);
  if (!fault.empty()) {
    std::fprintf(stderr, "document check failed: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
