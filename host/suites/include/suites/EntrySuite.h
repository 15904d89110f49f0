#pragma once
// Entries: single values, as arrays hold them and dictionaries hand them
// out. Every entry a From… function makes, or an array or a dictionary's
// GetEntry hands out, belongs to the caller until Release; the entry a
// dictionary iterator hands out belongs to the iterator.
#include "suites/AITypes.h"
#include "suites/StyleRecords.h"

constexpr const char* kAIEntrySuite = "AI Entry Suite";
constexpr ai_int32 kAIEntrySuiteVersion = 7;

enum AIEntryType : ai_int32 {
  kUnknownEntryType = -1,
  kIntegerEntryType = 1,
  kBooleanEntryType = 2,
  kRealEntryType = 3,
  kStringEntryType = 4,
  kDictionaryEntryType = 5,
  kArrayEntryType = 6,
  kArtEntryType = 7,
  kUnicodeStringEntryType = 14,
  kFillStyleEntryType = 15,
  kStrokeStyleEntryType = 16,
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
  AIErr (*ToBoolean)(AIEntryRef entry, AIBoolean* value);
  AIErr (*ToReal)(AIEntryRef entry, AIReal* value);
  // UTF-8; the view lives as long as the entry.
  AIErr (*ToString)(AIEntryRef entry, const char** value);
  // Colours as the current document holds them (kNoDocumentErr without one).
  AIErr (*ToFillStyle)(AIEntryRef entry, AIFillStyle* value);
  AIErr (*ToStrokeStyle)(AIEntryRef entry, AIStrokeStyle* value);
  // Entries holding a fill or stroke style record of the current document;
  // null for a record it cannot hold.
  AIEntryRef (*FromFillStyle)(const AIFillStyle* value);
  AIEntryRef (*FromStrokeStyle)(const AIStrokeStyle* value);
};
