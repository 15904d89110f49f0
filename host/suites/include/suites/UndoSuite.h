#pragma once
#include "suites/AITypes.h"

constexpr const char* kAIUndoSuite = "AI Undo Suite";
constexpr ai_int32 kAIUndoSuiteVersion = 12;

// Kinds of the current undo context.
enum AIUndoContextKind : ai_int32 {
  kAIStandardUndoContext = 0,  // the command gets an undo transaction of its own
  kAISilentUndoContext = 1,    // changes are not recorded
  kAIAppendUndoContext = 2,    // changes join the transaction that precedes them
};

// Each script message and panel event runs in one undo transaction of each
// document it changes; the transaction ends when the message returns. A
// transaction with no change and no tag is not kept. Offsets name
// transactions of the current document: 0 the running one, -1 … -past the
// completed ones newest first, +1 … +future the undone ones, the next to
// redo first. Undo and Redo are in the Document suite.
struct AIUndoSuite {
  // Sets the kind of the current undo context; stays in force until the
  // plug-in's message returns. Append (2) makes the running transaction the
  // newest completed one, reopened. Errors: kBadParameterErr for an
  // unknown kind.
  AIErr (*SetKind)(ai_int32 kind);
  // Errors: kNoDocumentErr.
  AIErr (*CountTransactions)(ai_int32* past, ai_int32* future);
  // Tags the running transaction; a tagged transaction is kept even
  // without changes. Errors: kNoDocumentErr, kBadParameterErr.
  AIErr (*SetTag)(AIUnicodeStringRef tag, ai_int32 tagInteger);
  // The tag of the transaction at `offset` into `tag` (an existing string;
  // empty when untagged) and `tagInteger` (may be null). Errors:
  // kNoDocumentErr, kBadParameterErr for an offset outside the history.
  AIErr (*GetTag)(ai_int32 offset, AIUnicodeStringRef tag, ai_int32* tagInteger);
  // Marks the end of the current document's running transaction: until the
  // message returns or ClearMark, the Document suite's Undo reverts only
  // what changed after the mark, and nothing (no error) when nothing did.
  // Errors: kNoDocumentErr.
  AIErr (*SetMark)();
  AIErr (*ClearMark)();
};
