// Any bytes as a command through the panel, script or batch road (see
// CommandInput.h); a failed check aborts with what failed.
#include <cstdio>
#include <cstdlib>

#include "CommandInput.h"

namespace {
// Never destroyed: libFuzzer leaves by exit(), after the host's own statics
// (the event bus) may be gone.
fuzzing::CommandFuzzer* gFuzzer = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gFuzzer = new fuzzing::CommandFuzzer(ZAVIK_PLUGIN_MODULE, FUZZ_FIXTURE);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string fault = gFuzzer->Run(data, size);
  if (!fault.empty()) {
    std::fprintf(stderr, "command check failed: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
