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

struct AIUndoSuite {
  // Sets the kind of the current undo context; stays in force until the
  // plug-in's message returns. Errors: kBadParameterErr for an unknown kind.
  AIErr (*SetKind)(ai_int32 kind);
};
