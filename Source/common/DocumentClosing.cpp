/*
 * Closes documents without leaving them marked as modified, and deletes symbols that the host does
 * not list as used. Both ways of closing settle on a document handle and end in CloseUntilGone,
 * which repeats the close until the handle stops resolving. An optional save has to succeed before
 * the closing starts, so a refused write leaves the document open.
 */
#include "common/DocumentClosing.h"

#include <set>

#include "common/Documents.h"
#include "common/QuietOpen.h"
#include "core/Suites.h"
#include "sdk/FilePath.h"

namespace {

// The file itself is not wanted; the call only probes the handle. A refusal or an exception counts
// as closed.
bool StillOpen(AIDocumentHandle document) {
  try {
    ai::FilePath file;
    return sAIDocument->GetDocumentFileSpecificationFromHandle(document, file.Ref()) == kNoErr;
  } catch (...) {
    return false;
  }
}

}  // namespace

bool CloseUntilGone(AIDocumentHandle document) {
  // This call takes no handle and acts on the current document, which is why CloseOpenDocument
  // activates its document before coming here.
  if (sAIDocument->SetDocumentModified(false) != kNoErr) return false;
  for (int call = 0; call < kMaxCloseCalls; ++call) {
    if (sAIDocumentList->Close(document) != kNoErr) return false;
    if (!StillOpen(document)) return true;
  }
  return false;
}

bool CloseOpenDocument(const std::string& path, std::string& closedPath, bool saveChanges) {
  AIDocumentHandle document = nullptr;
  if (!path.empty()) {
    document = FindOpenDocument(-1, path);
  } else if (sAIDocument->GetDocument(&document) != kNoErr) {
    document = nullptr;
  }
  if (document == nullptr) return false;
  if (sAIDocumentList->Activate(document) != kNoErr) return false;
  try {
    ai::FilePath file;
    if (sAIDocument->GetDocumentFileSpecificationFromHandle(document, file.Ref()) != kNoErr) return false;
    closedPath = file.GetFullPath().as_UTF8();
    if (saveChanges &&
        WithoutInteraction([&] { return sAIDocument->WriteDocument(file.Ref(), kAINativeFileFormat, false); }) !=
            kNoErr) {
      return false;
    }
  } catch (...) {
    return false;
  }
  return CloseUntilGone(document);
}

bool CloseCurrentDocument() {
  AIDocumentHandle document = nullptr;
  if (sAIDocument->GetDocument(&document) != kNoErr || document == nullptr) return false;
  return CloseUntilGone(document);
}

bool RemoveUnusedSymbols() {
  AIPatternHandle** list = nullptr;
  ai_int32 usedCount = 0;
  if (sAISymbol->GetUsedPatterns(nullptr, 79, 0, 0, &list, &usedCount, nullptr) != kNoErr) return false;
  std::set<AIPatternHandle> used;
  if (list != nullptr) {
    for (ai_int32 i = 0; i < usedCount; ++i) used.insert((*list)[i]);
    // The list is host memory that the caller must dispose; the set keeps its own copy of the
    // handles.
    sAIMdMemory->MdMemoryDisposeHandle(list);
  }
  ai_int32 count = 0;
  if (sAISymbol->CountSymbolPatterns(&count, false) != kNoErr) return false;
  // Counting down keeps the indices still to be visited unchanged when a symbol is deleted.
  for (ai_int32 index = count - 1; index >= 0; --index) {
    AIPatternHandle symbol = nullptr;
    if (sAISymbol->GetNthSymbolPattern(index, &symbol, false) != kNoErr || symbol == nullptr) continue;
    if (used.count(symbol) > 0) continue;
    sAISymbol->DeleteSymbolPattern(symbol);
  }
  return true;
}
