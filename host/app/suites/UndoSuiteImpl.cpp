#include "suites/UndoSuite.h"

#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

AIErr SetKind(ai_int32 kind) {
  HOST_FAULT(kAIUndoSuite, "SetKind");
  if (kind < kAIStandardUndoContext || kind > kAIAppendUndoContext) return kBadParameterErr;
  App().SetUndoKind(kind);
  App().Log("SetUndoKind " + std::to_string(kind));
  return kNoErr;
}

const AIUndoSuite kSuite = {SetKind};

}  // namespace

void PublishUndoSuite(SuiteRegistry& registry) { registry.Publish(kAIUndoSuite, kAIUndoSuiteVersion, &kSuite); }

}  // namespace hostapp
