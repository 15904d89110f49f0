/*
 * Publishes a table of functions through which callers count, find, activate, open and close the
 * application's documents. Callers hold handles rather than Document pointers: functions that
 * yield a document turn it into a handle through DocumentHandles(), and Activate and Close resolve
 * the handle back before they touch the list. Failures come back as codes, and out parameters are
 * written only on success.
 */
#include "suites/DocumentSuite.h"

#include "files/DocumentFiles.h"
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
  // The sign is tested before the cast, because -1 as a size_t would be a huge index. A negative
  // index and a null from At both end as kNotFoundErr.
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
  // A handle that resolves to nothing and a document the list declines to activate give the same
  // code, so a caller can't tell the two apart.
  if (d == nullptr || !App().Documents().Activate(d)) return kStaleHandleErr;
  return kNoErr;
}

AIErr Open(AIFilePathRef file, ai_int16 colorModel, ai_int32, AIBoolean, AIDocumentHandle* document) {
  HOST_FAULT(kAIDocumentListSuite, "Open");
  const HostFilePath* path = App().FilePaths().Resolve(file);
  if (path == nullptr) return kBadParameterErr;
  Document* opened = nullptr;
  if (AIErr error = OpenNativeDocument(App(), path->native, colorModel, &opened)) return error;
  // The handle is optional here: a null out pointer still opens the file, whereas the getters
  // above refuse one.
  if (document != nullptr) *document = App().DocumentHandles().HandleOf(opened);
  return kNoErr;
}

AIErr Close(AIDocumentHandle document) {
  HOST_FAULT(kAIDocumentListSuite, "Close");
  Document* d = App().DocumentHandles().Resolve(document);
  if (d == nullptr || !App().Documents().Close(d)) return kStaleHandleErr;
  return kNoErr;
}

const AIDocumentListSuite kSuite = {
    .Count = Count,
    .GetNthDocument = GetNthDocument,
    .GetCurrentDocument = GetCurrentDocument,
    .Activate = Activate,
    .Open = Open,
    .Close = Close,
};

}  // namespace

void PublishDocumentListSuite(SuiteRegistry& registry) {
  // The registry gets the table's address, not its contents, which works because kSuite has static
  // storage.
  registry.Publish(kAIDocumentListSuite, kAIDocumentListSuiteVersion, &kSuite);
}

}  // namespace hostapp
