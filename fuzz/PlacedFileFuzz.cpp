// Any bytes through a reader of placed files (see PlacedFileInput.h); a
// failed check aborts with what failed.
#include <cstdio>
#include <cstdlib>

#include "PlacedFileInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string fault = fuzzing::RunPlacedFileInput(data, size);
  if (!fault.empty()) {
    std::fprintf(stderr, "placed file check failed: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
