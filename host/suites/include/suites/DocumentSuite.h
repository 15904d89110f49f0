#pragma once
#include "suites/AITypes.h"
#include "suites/ArtTypes.h"  // ai_int16

constexpr const char* kAIDocumentListSuite = "AI Document List Suite";
constexpr ai_int32 kAIDocumentListSuiteVersion = 11;

struct AIDocumentListSuite {
  // Number of open documents.
  AIErr (*Count)(ai_int32* count);
  // The n-th open document, from 0, in the order they were opened.
  // Errors: kNotFoundErr for an index out of range.
  AIErr (*GetNthDocument)(ai_int32 index, AIDocumentHandle* document);
  // The current document. Errors: kNoDocumentErr when none is open.
  AIErr (*GetCurrentDocument)(AIDocumentHandle* document);
  // Makes `document` current. Errors: kStaleHandleErr.
  AIErr (*Activate)(AIDocumentHandle document);
  // Opens a native document (any extension) and makes it current, not
  // modified. `colorModel` 1 or 2 converts it to RGB or CMYK, -1 keeps the
  // file's. `dialogStatus` and `forceCopy` change nothing here. `document`
  // may be null. Errors: kNotFoundErr for a missing file, kBadParameterErr
  // for a file that is not a native document; nothing opens then.
  AIErr (*Open)(AIFilePathRef file, ai_int16 colorModel, ai_int32 dialogStatus, AIBoolean forceCopy,
                AIDocumentHandle* document);
  // Closes the document without asking; its handle and everything in it go
  // stale, and the document opened before it becomes current.
  AIErr (*Close)(AIDocumentHandle document);
};
