#pragma once
// Art and document dictionaries: keyed entries of integers, booleans,
// strings, nested dictionaries, arrays and art copies.
// Dictionaries are reference counted: every GetDictionary needs a Release.
// Entries are typed; reals, Unicode strings and fill and stroke styles
// come through the Entry suite or the calls below.
#include "suites/ArtTypes.h"

constexpr const char* kAIDictionarySuite = "AI Dictionary Suite";
constexpr ai_int32 kAIDictionarySuiteVersion = 10;

struct AIDictionarySuite {
  // The key for a text; the same text always gives the same key.
  AIDictKey (*Key)(const char* text);
  // Whether the dictionary holds the key.
  AIBoolean (*IsKnown)(AIDictionaryRef dictionary, AIDictKey key);
  // Errors: kNotFoundErr.
  AIErr (*DeleteEntry)(AIDictionaryRef dictionary, AIDictKey key);
  // Errors for reads: kNotFoundErr, kBadParameterErr for another type.
  AIErr (*GetIntegerEntry)(AIDictionaryRef dictionary, AIDictKey key, ai_int32* value);
  AIErr (*SetIntegerEntry)(AIDictionaryRef dictionary, AIDictKey key, ai_int32 value);
  // UTF-8 text; the read view lives until the entry changes.
  AIErr (*GetStringEntry)(AIDictionaryRef dictionary, AIDictKey key, const char** value);
  AIErr (*SetStringEntry)(AIDictionaryRef dictionary, AIDictKey key, const char* value);
  // Stores a detached deep copy of the art as it is now, replacing what the
  // key held; a refused store keeps the old entry. Errors:
  // kBadParameterErr for a layer group.
  AIErr (*SetArtEntry)(AIDictionaryRef dictionary, AIDictKey key, AIArtHandle art);
  // Puts a copy of the stored art into the document at `paintOrder`
  // relative to `prep` and answers it.
  AIErr (*PlaceArtEntry)(AIDictionaryRef dictionary, AIDictKey key, ai_int16 paintOrder, AIArtHandle prep,
                         AIArtHandle* art);
  AIErr (*AddRef)(AIDictionaryRef dictionary);
  // Errors: kBadParameterErr when released more often than got.
  AIErr (*Release)(AIDictionaryRef dictionary);
  AIErr (*GetBooleanEntry)(AIDictionaryRef dictionary, AIDictKey key, AIBoolean* value);
  AIErr (*SetBooleanEntry)(AIDictionaryRef dictionary, AIDictKey key, AIBoolean value);
  // A nested dictionary entry; needs a Release like GetDictionary's.
  AIErr (*GetDictEntry)(AIDictionaryRef dictionary, AIDictKey key, AIDictionaryRef* entry);
  // A copy of an array entry, with one reference to release (Array Suite).
  AIErr (*GetArrayEntry)(AIDictionaryRef dictionary, AIDictKey key, AIArrayRef* array);
  // Stores the array's entries as they are now.
  AIErr (*SetArrayEntry)(AIDictionaryRef dictionary, AIDictKey key, AIArrayRef array);
  AIErr (*GetRealEntry)(AIDictionaryRef dictionary, AIDictKey key, AIReal* value);
  AIErr (*SetRealEntry)(AIDictionaryRef dictionary, AIDictKey key, AIReal value);
  // A new empty dictionary no art holds, with one reference: it lives until
  // released.
  AIErr (*CreateDictionary)(AIDictionaryRef* dictionary);
  // Number of entries; 0 for a stale dictionary.
  ai_int32 (*Size)(AIDictionaryRef dictionary);
  // An iterator over the entries in key order (Dictionary Iterator suite).
  AIErr (*Begin)(AIDictionaryRef dictionary, AIDictionaryIterator* iterator);
  // The text of a key (null for a key the host did not make).
  const char* (*GetKeyString)(AIDictKey key);
  // Writes a Unicode string entry into `value` (an existing string).
  AIErr (*GetUnicodeStringEntry)(AIDictionaryRef dictionary, AIDictKey key, AIUnicodeStringRef value);
  // A copy of the entry as a value the caller releases (Entry suite).
  AIErr (*GetEntry)(AIDictionaryRef dictionary, AIDictKey key, AIEntryRef* entry);
  // Stores a copy of the entry's value; the caller still releases `entry`.
  AIErr (*SetEntry)(AIDictionaryRef dictionary, AIDictKey key, AIEntryRef entry);
};
