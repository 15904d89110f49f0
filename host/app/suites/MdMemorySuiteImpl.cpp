/*
 * Gives callers one way to dispose of a memory block by handle: null counts as success, and a
 * handle the application will not dispose of is a bad parameter.
 */
#include "suites/MdMemorySuite.h"

#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

AIErr MdMemoryDisposeHandle(void* handle) {
  HOST_FAULT(kAIMdMemorySuite, "MdMemoryDisposeHandle");
  if (handle == nullptr) return kNoErr;
  return App().DisposeMemoryBlock(handle) ? kNoErr : kBadParameterErr;
}

const AIMdMemorySuite kSuite = {
    .MdMemoryDisposeHandle = MdMemoryDisposeHandle,
};

}  // namespace

void PublishMdMemorySuite(SuiteRegistry& registry) {
  registry.Publish(kAIMdMemorySuite, kAIMdMemorySuiteVersion, &kSuite);
}

}  // namespace hostapp
