#pragma once
#include "suites/AITypes.h"

constexpr const char* kAIContextSuite = "AI Context Suite";
constexpr ai_int32 kAIContextSuiteVersion = 1;

struct _AIContext;
using AIContextHandle = _AIContext*;

// The host's context of a document: held while a plug-in works on the
// document's present state through other suites, so the host keeps that
// state to itself until the plug-in hands it back.
struct AIContextSuite {
  // A handle on the context of the current document. Errors:
  // kBadParameterErr for a null `context`; kNoDocumentErr without a
  // current document.
  AIErr (*AcquireContext)(AIContextHandle* context);
  // Hands the context back together with the document it was acquired for.
  // Errors: kBadParameterErr for a handle that is not held or was acquired
  // for another document.
  AIErr (*ReleaseContext)(AIDocumentHandle document, AIContextHandle context);
};
