#pragma once
#include "suites/AITypes.h"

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
};
