#pragma once
// Walking the entries of a dictionary in key order. An iterator sees the
// keys the dictionary had when it began; a key deleted meanwhile is
// skipped. The entry it hands out belongs to the iterator: it lives until
// the iterator moves on or is released.
#include "suites/AITypes.h"

constexpr const char* kAIDictionaryIteratorSuite = "AI Dictionary Iterator Suite";
constexpr ai_int32 kAIDictionaryIteratorSuiteVersion = 5;

struct AIDictionaryIteratorSuite {
  // Errors: kStaleHandleErr.
  AIErr (*Release)(AIDictionaryIterator iterator);
  // Non-zero past the last entry (and for a stale iterator).
  AIBoolean (*AtEnd)(AIDictionaryIterator iterator);
  void (*Next)(AIDictionaryIterator iterator);
  // Null at the end.
  AIDictKey (*GetCurrentKey)(AIDictionaryIterator iterator);
  AIEntryRef (*GetCurrentEntry)(AIDictionaryIterator iterator);
};
