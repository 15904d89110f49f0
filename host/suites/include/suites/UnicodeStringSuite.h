#pragma once
#include "suites/AITypes.h"

constexpr const char* kAIUnicodeStringSuite = "AI Unicode String Suite";
constexpr ai_int32 kAIUnicodeStringSuiteVersion = 9;

// Encoding ids of byte texts. The host treats 0 (platform), 1 (the JSON
// roads) and 16 (UTF-8 as named) alike: as UTF-8, losslessly for valid UTF-8;
// an invalid sequence becomes U+FFFD.
enum AIUnicodeEncoding : ai_int32 {
  kAIPlatformCharacterEncoding = 0,
  kAIUTF8CharacterEncoding = 1,
  kAIUTF8NamedCharacterEncoding = 16,
};

// Not found, for FindSubstring.
constexpr size_t kAIUnicodeStringNpos = static_cast<size_t>(-1);

// Host-owned strings of UTF-16 code units. Every function taking a string
// answers kBadParameterErr for a null or disposed string.
struct AIUnicodeStringSuite {
  // Makes a new string from `length` bytes in `encoding`. Errors:
  // kBadParameterErr for an unknown encoding.
  AIErr (*NewFromBytes)(const char* bytes, size_t length, ai_int32 encoding, AIUnicodeStringRef* string);
  // Makes a new string from UTF-16 code units.
  AIErr (*NewFromUTF16)(const uint16_t* units, size_t length, AIUnicodeStringRef* string);
  AIErr (*Dispose)(AIUnicodeStringRef string);
  // Replaces the contents of `target` by those of `source`.
  AIErr (*Assign)(AIUnicodeStringRef target, AIUnicodeStringRef source);
  // Appends `tail` to `string`.
  AIErr (*Append)(AIUnicodeStringRef string, AIUnicodeStringRef tail);
  // Number of UTF-16 code units.
  AIErr (*Length)(AIUnicodeStringRef string, size_t* length);
  // Views the UTF-16 code units; the pointer stays valid until the string
  // changes or is disposed.
  AIErr (*GetUTF16)(AIUnicodeStringRef string, const uint16_t** units, size_t* length);
  // Converts to bytes in `encoding`; the view stays valid until the string
  // changes or is disposed. Errors: kBadParameterErr for an unknown encoding.
  AIErr (*GetAsBytes)(AIUnicodeStringRef string, ai_int32 encoding, const char** bytes, size_t* length);
  // Position of the first `needle` at or after `from`, in code units, or
  // kAIUnicodeStringNpos.
  AIErr (*FindSubstring)(AIUnicodeStringRef string, AIUnicodeStringRef needle, size_t from, size_t* position);
  // New string of at most `count` code units from `start`; a count running
  // past the end takes the rest. Errors: kBadParameterErr when start > length.
  AIErr (*Substring)(AIUnicodeStringRef string, size_t start, size_t count, AIUnicodeStringRef* result);
  // Lower-cases the string in place with the full Unicode case mapping of
  // the host (simple one-to-one mappings).
  AIErr (*ToLower)(AIUnicodeStringRef string);
  // Compares two strings code unit by code unit; writes <0, 0 or >0.
  AIErr (*Compare)(AIUnicodeStringRef a, AIUnicodeStringRef b, ai_int32* order);
  // Compares canonically equivalent forms as equal and ignores case (full
  // case folding); writes <0, 0 or >0.
  AIErr (*CompareCanonicalCaseless)(AIUnicodeStringRef a, AIUnicodeStringRef b, ai_int32* order);
};
