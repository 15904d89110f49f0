#include "suites/DocumentSuite.h"

#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

AIErr Count(ai_int32* count) {
  HOST_FAULT(kAIDocumentListSuite, "Count");
  if (count == nullptr) return kBadParameterErr;
  *count = static_cast<ai_int32>(App().Documents().Count());
  return kNoErr;
}

AIErr GetNthDocument(ai_int32 index, AIDocumentHandle* document) {
  HOST_FAULT(kAIDocumentListSuite, "GetNthDocument");
  if (document == nullptr) return kBadParameterErr;
  Document* d = index < 0 ? nullptr : App().Documents().At(static_cast<size_t>(index));
  if (d == nullptr) return kNotFoundErr;
  *document = App().DocumentHandles().HandleOf(d);
  return kNoErr;
}

AIErr GetCurrentDocument(AIDocumentHandle* document) {
  HOST_FAULT(kAIDocumentListSuite, "GetCurrentDocument");
  if (document == nullptr) return kBadParameterErr;
  Document* d = App().Documents().Current();
  if (d == nullptr) return kNoDocumentErr;
  *document = App().DocumentHandles().HandleOf(d);
  return kNoErr;
}

AIErr Activate(AIDocumentHandle document) {
  HOST_FAULT(kAIDocumentListSuite, "Activate");
  Document* d = App().DocumentHandles().Resolve(document);
  if (d == nullptr || !App().Documents().Activate(d)) return kStaleHandleErr;
  return kNoErr;
}

const AIDocumentListSuite kSuite = {Count, GetNthDocument, GetCurrentDocument, Activate};

}  // namespace

void PublishDocumentListSuite(SuiteRegistry& registry) {
  registry.Publish(kAIDocumentListSuite, kAIDocumentListSuiteVersion, &kSuite);
}

}  // namespace hostapp
