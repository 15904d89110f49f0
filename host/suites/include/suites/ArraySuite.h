#pragma once
// Arrays of entries, kept in dictionaries. An array a plug-in holds is its
// own copy: changing it changes no dictionary until it is stored again.
// Arrays are reference counted: CreateArray and GetArrayEntry (Dictionary
// Suite) hand out one reference, which needs a Release.
#include "suites/AITypes.h"

constexpr const char* kAIArraySuite = "AI Array Suite";
constexpr ai_int32 kAIArraySuiteVersion = 1;

struct AIArraySuite {
  AIErr (*CreateArray)(AIArrayRef* array);
  AIErr (*AddRef)(AIArrayRef array);
  // Answers a status: kNoErr, or kBadParameterErr for a stale array.
  AIErr (*Release)(AIArrayRef array);
  // Number of entries; 0 for a stale array.
  ai_int32 (*Count)(AIArrayRef array);
  // Appends a copy of the entry's value; the entry stays the caller's.
  AIErr (*AppendEntry)(AIArrayRef array, AIEntryRef entry);
  // A new entry holding the value at `index`, which needs a Release.
  // Errors: kBadParameterErr for an index out of range.
  AIErr (*GetEntry)(AIArrayRef array, ai_int32 index, AIEntryRef* entry);
};
