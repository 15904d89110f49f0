/*
 * Gives plug-ins a context on the current document and takes it back later. The application keeps
 * the contexts, and the handle is just a number cast to a pointer type, so it must not be
 * dereferenced.
 */
#include "suites/ContextSuite.h"

#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

// A handle is the number the application gave the context, never 0.
AIErr AcquireContext(AIContextHandle* context) {
  HOST_FAULT(kAIContextSuite, "AcquireContext");
  if (context == nullptr) return kBadParameterErr;
  Document* document = App().Documents().Current();
  if (document == nullptr) return kNoDocumentErr;
  *context = reinterpret_cast<AIContextHandle>(App().HoldContext(*document));
  App().Log("AcquireContext");
  return kNoErr;
}

// The document comes from the caller's handle and need not be the current one, so a context can be
// given back after another document has become current.
AIErr ReleaseContext(AIDocumentHandle document, AIContextHandle context) {
  HOST_FAULT(kAIContextSuite, "ReleaseContext");
  const Document* d = App().DocumentHandles().Resolve(document);
  if (d == nullptr || !App().ReleaseContext(reinterpret_cast<uintptr_t>(context), *d)) return kBadParameterErr;
  App().Log("ReleaseContext");
  return kNoErr;
}

const AIContextSuite kSuite = {
    .AcquireContext = AcquireContext,
    .ReleaseContext = ReleaseContext,
};

}  // namespace

void PublishContextSuite(SuiteRegistry& registry) { registry.Publish(kAIContextSuite, kAIContextSuiteVersion, &kSuite); }

}  // namespace hostapp
