#pragma once
// Entries: single values to put into arrays. Every entry a From… function
// makes, or an array hands out, belongs to the caller until Release.
#include "suites/AITypes.h"

constexpr const char* kAIEntrySuite = "AI Entry Suite";
constexpr ai_int32 kAIEntrySuiteVersion = 7;

enum AIEntryType : ai_int32 {
  kUnknownEntryType = -1,
  kIntegerEntryType = 0,
  kBooleanEntryType = 1,
  kRealEntryType = 2,
  kStringEntryType = 3,
  kDictionaryEntryType = 4,
  kArrayEntryType = 5,
  kArtEntryType = 6,
  kUnicodeStringEntryType = 7,
  kPaintEntryType = 8,
};

struct AIEntrySuite {
  AIErr (*Release)(AIEntryRef entry);
  AIEntryType (*GetType)(AIEntryRef entry);
  // Reads answer kBadParameterErr for an entry of another type.
  AIErr (*ToInteger)(AIEntryRef entry, ai_int32* value);
  // Assigns the entry's text to `value`, a string the caller owns.
  AIErr (*ToUnicodeString)(AIEntryRef entry, AIUnicodeStringRef value);
  // Null when out of memory or for a stale string.
  AIEntryRef (*FromInteger)(ai_int32 value);
  AIEntryRef (*FromUnicodeString)(AIUnicodeStringRef value);
};
