/*
 * Lets plug-ins steer the undo history: the kind of the undo context, tags on transactions, a
 * mark, and the counts of past and future steps. The kind is kept by the application, while the
 * other calls act on the current document's history and return kNoDocumentErr when no document is
 * open.
 */
#include "suites/UndoSuite.h"

#include "model/UndoHistory.h"
#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

AIErr SetKind(ai_int32 kind) {
  HOST_FAULT(kAIUndoSuite, "SetKind");
  // The range check relies on the undo kinds being consecutive numbers from kAIStandardUndoContext
  // to kAIAppendUndoContext.
  if (kind < kAIStandardUndoContext || kind > kAIAppendUndoContext) return kBadParameterErr;
  App().SetUndoKind(kind);
  App().Log("SetUndoKind " + std::to_string(kind));
  return kNoErr;
}

AIErr CountTransactions(ai_int32* past, ai_int32* future) {
  HOST_FAULT(kAIUndoSuite, "CountTransactions");
  if (past == nullptr || future == nullptr) return kBadParameterErr;
  Document* d = App().Documents().Current();
  if (d == nullptr) return kNoDocumentErr;
  // The result is ignored. The call has to come before Past and Future, which would otherwise
  // count the state before the reopening.
  d->History().At(0);  // an append context reopens the newest first
  *past = static_cast<ai_int32>(d->History().Past());
  *future = static_cast<ai_int32>(d->History().Future());
  return kNoErr;
}

AIErr SetTag(AIUnicodeStringRef tag, ai_int32 tagInteger) {
  HOST_FAULT(kAIUndoSuite, "SetTag");
  Document* d = App().Documents().Current();
  if (d == nullptr) return kNoDocumentErr;
  // An unknown string reference is turned away here, before StringBytes is asked for its content.
  if (App().Strings().Resolve(tag) == nullptr) return kBadParameterErr;
  d->History().SetTag(App().StringBytes(tag), tagInteger);
  return kNoErr;
}

AIErr GetTag(ai_int32 offset, AIUnicodeStringRef tag, ai_int32* tagInteger) {
  HOST_FAULT(kAIUndoSuite, "GetTag");
  Document* d = App().Documents().Current();
  if (d == nullptr) return kNoDocumentErr;
  const UndoTransaction* transaction = d->History().At(offset);
  if (transaction == nullptr) return kBadParameterErr;
  // The string is assigned first, so when that fails tagInteger stays untouched. A null tagInteger
  // is allowed and means the caller wants only the text.
  if (!App().AssignString(tag, transaction->tag)) return kBadParameterErr;
  if (tagInteger != nullptr) *tagInteger = transaction->tagInteger;
  return kNoErr;
}

AIErr SetMark() {
  HOST_FAULT(kAIUndoSuite, "SetMark");
  Document* d = App().Documents().Current();
  if (d == nullptr) return kNoDocumentErr;
  d->History().SetMark();
  return kNoErr;
}

AIErr ClearMark() {
  HOST_FAULT(kAIUndoSuite, "ClearMark");
  Document* d = App().Documents().Current();
  if (d == nullptr) return kNoDocumentErr;
  d->History().ClearMark();
  return kNoErr;
}

const AIUndoSuite kSuite = {
    .SetKind = SetKind,
    .CountTransactions = CountTransactions,
    .SetTag = SetTag,
    .GetTag = GetTag,
    .SetMark = SetMark,
    .ClearMark = ClearMark,
};

}  // namespace

void PublishUndoSuite(SuiteRegistry& registry) { registry.Publish(kAIUndoSuite, kAIUndoSuiteVersion, &kSuite); }

}  // namespace hostapp
