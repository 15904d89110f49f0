/*
 * Implements typed key and value dictionaries for plug-ins. Each dictionary is a map from text to
 * a variant value; Lookup resolves the dictionary and key handles, and the typed getters and
 * setters go through Read and Write on top of it. A nested dictionary is shared with the caller
 * and gains a reference, while art, arrays and generic entries are copied on the way in or out.
 * References are counted, and Release lets a dictionary go when its count reaches zero.
 */
#include "suites/DictionarySuite.h"

#include <memory>

#include "model/ArtCopy.h"
#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

ModelHandles& Handles() { return App().Documents().Handles(); }
Dictionary* Get(AIDictionaryRef dictionary) { return Handles().dictionaries.Resolve(dictionary); }
const std::string* KeyText(AIDictKey key) { return Handles().keys.Text(key); }

// Resolves both arguments; the entry pointer is null when the key is absent.
AIErr Lookup(AIDictionaryRef dictionary, AIDictKey key, Dictionary*& d, const std::string*& text) {
  // A stale dictionary is reported ahead of a bad key, and text is set only once the dictionary
  // has resolved.
  d = Get(dictionary);
  if (d == nullptr) return kStaleHandleErr;
  text = KeyText(key);
  return text != nullptr ? kNoErr : kBadParameterErr;
}

// The type of the caller's pointer picks the variant alternative, and nothing is converted: an
// integer 5 read through GetRealEntry gives kBadParameterErr, while a missing key gives
// kNotFoundErr. The resulting pointer refers to the value inside the map, so it must be used
// before that entry is overwritten or erased.
template <typename Value>
AIErr Read(AIDictionaryRef dictionary, AIDictKey key, const Value*& value) {
  Dictionary* d = nullptr;
  const std::string* text = nullptr;
  if (AIErr error = Lookup(dictionary, key, d, text)) return error;
  auto it = d->entries.find(*text);
  if (it == d->entries.end()) return kNotFoundErr;
  value = std::get_if<Value>(&it->second);
  return value != nullptr ? kNoErr : kBadParameterErr;
}

// Replaces whatever the key held, even a value of another type: writing the real 1.5 over the
// integer 3 leaves only the real. A missing key is added.
AIErr Write(AIDictionaryRef dictionary, AIDictKey key, DictionaryValue value) {
  Dictionary* d = nullptr;
  const std::string* text = nullptr;
  if (AIErr error = Lookup(dictionary, key, d, text)) return error;
  d->entries[*text] = std::move(value);
  return kNoErr;
}

// Keys come from one table shared by all dictionaries, so a key made here can be used with any of
// them.
AIDictKey Key(const char* text) {
  if (App().Fault(kAIDictionarySuite, "Key") != kNoErr || text == nullptr) return nullptr;
  return Handles().keys.Key(text);
}

AIBoolean IsKnown(AIDictionaryRef dictionary, AIDictKey key) {
  if (App().Fault(kAIDictionarySuite, "IsKnown") != kNoErr) return false;
  Dictionary* d = nullptr;
  const std::string* text = nullptr;
  // A stale dictionary or an unresolved key reads as not known, since this call can't return an
  // error code.
  return Lookup(dictionary, key, d, text) == kNoErr && d->entries.count(*text) > 0;
}

AIErr DeleteEntry(AIDictionaryRef dictionary, AIDictKey key) {
  HOST_FAULT(kAIDictionarySuite, "DeleteEntry");
  Dictionary* d = nullptr;
  const std::string* text = nullptr;
  if (AIErr error = Lookup(dictionary, key, d, text)) return error;
  return d->entries.erase(*text) > 0 ? kNoErr : kNotFoundErr;
}

AIErr GetIntegerEntry(AIDictionaryRef dictionary, AIDictKey key, ai_int32* value) {
  HOST_FAULT(kAIDictionarySuite, "GetIntegerEntry");
  if (value == nullptr) return kBadParameterErr;
  const int32_t* stored = nullptr;
  if (AIErr error = Read(dictionary, key, stored)) return error;
  *value = *stored;
  return kNoErr;
}

AIErr SetIntegerEntry(AIDictionaryRef dictionary, AIDictKey key, ai_int32 value) {
  HOST_FAULT(kAIDictionarySuite, "SetIntegerEntry");
  return Write(dictionary, key, value);
}

// Hands out the stored string's own buffer, not a copy. It is valid only until the entry is
// replaced or deleted or the dictionary goes away, so a caller who needs the text longer has to
// copy it.
AIErr GetStringEntry(AIDictionaryRef dictionary, AIDictKey key, const char** value) {
  HOST_FAULT(kAIDictionarySuite, "GetStringEntry");
  if (value == nullptr) return kBadParameterErr;
  const std::string* stored = nullptr;
  if (AIErr error = Read(dictionary, key, stored)) return error;
  *value = stored->c_str();
  return kNoErr;
}

AIErr SetStringEntry(AIDictionaryRef dictionary, AIDictKey key, const char* value) {
  HOST_FAULT(kAIDictionarySuite, "SetStringEntry");
  if (value == nullptr) return kBadParameterErr;
  // Building the std::string explicitly copies the caller's text and selects the string
  // alternative of the variant.
  return Write(dictionary, key, std::string(value));
}

AIErr SetArtEntry(AIDictionaryRef dictionary, AIDictKey key, AIArtHandle art) {
  HOST_FAULT(kAIDictionarySuite, "SetArtEntry");
  Art* a = App().Documents().LiveArt(art);
  if (a == nullptr) return kStaleHandleErr;
  // A layer can't live outside the layer list.
  if (a->IsLayerGroup()) return kBadParameterErr;
  // A detached copy is stored, so later edits to the original art do not reach the entry. It is
  // held through a shared pointer to const, so copying the value, as GetEntry does, shares the art
  // instead of duplicating it.
  return Write(dictionary, key, std::shared_ptr<const Art>(DetachedCopy(*a)));
}

// Inserts a copy of the stored art, which stays in the dictionary and can be placed again. With
// prep the art goes into prep's document, which need not be the current one; without it, into the
// current document.
AIErr PlaceArtEntry(AIDictionaryRef dictionary, AIDictKey key, ai_int16 paintOrder, AIArtHandle prep,
                    AIArtHandle* art) {
  HOST_FAULT(kAIDictionarySuite, "PlaceArtEntry");
  if (art == nullptr) return kBadParameterErr;
  const std::shared_ptr<const Art>* stored = nullptr;
  if (AIErr error = Read(dictionary, key, stored)) return error;
  Art* reference = nullptr;
  Document* document = App().Documents().Current();
  if (prep != nullptr) {
    reference = App().Documents().LiveArt(prep);
    if (reference == nullptr) return kStaleHandleErr;
    document = reference->document;
  }
  if (document == nullptr) return kNoDocumentErr;
  const Art& copy = **stored;
  Place place;
  // The position is resolved before anything is inserted, so a refused paintOrder leaves the
  // document unchanged.
  if (AIErr error = PlaceErrorCode(ResolvePlace(*document, paintOrder, reference, Placing{copy.type}, place))) {
    return error;
  }
  *art = App().Documents().HandleOf(&document->InsertCopy(copy, place));
  return kNoErr;
}

AIErr AddRef(AIDictionaryRef dictionary) {
  HOST_FAULT(kAIDictionarySuite, "AddRef");
  Dictionary* d = Get(dictionary);
  if (d == nullptr) return kStaleHandleErr;
  ++d->references;
  return kNoErr;
}

AIErr Release(AIDictionaryRef dictionary) {
  HOST_FAULT(kAIDictionarySuite, "Release");
  Dictionary* d = Get(dictionary);
  if (d == nullptr) return kStaleHandleErr;
  // With no references left to give back, the call succeeds only if an owner keeps the dictionary
  // alive; otherwise it is a release without a matching reference.
  if (d->references <= 0) return d->ownerKeeps ? kNoErr : kBadParameterErr;
  // Going from 2 to 1 keeps the dictionary; going from 1 to 0 hands it to ReleaseHeld, after which
  // d must not be used.
  if (--d->references == 0) Handles().ReleaseHeld(d);
  return kNoErr;
}

AIErr GetBooleanEntry(AIDictionaryRef dictionary, AIDictKey key, AIBoolean* value) {
  HOST_FAULT(kAIDictionarySuite, "GetBooleanEntry");
  if (value == nullptr) return kBadParameterErr;
  const bool* stored = nullptr;
  if (AIErr error = Read(dictionary, key, stored)) return error;
  *value = *stored;
  return kNoErr;
}

AIErr SetBooleanEntry(AIDictionaryRef dictionary, AIDictKey key, AIBoolean value) {
  HOST_FAULT(kAIDictionarySuite, "SetBooleanEntry");
  // The comparison yields a real bool, so GetBooleanEntry finds the alternative it asks for
  // whatever type AIBoolean is.
  return Write(dictionary, key, value != 0);
}

AIErr GetDictEntry(AIDictionaryRef dictionary, AIDictKey key, AIDictionaryRef* entry) {
  HOST_FAULT(kAIDictionarySuite, "GetDictEntry");
  if (entry == nullptr) return kBadParameterErr;
  const std::shared_ptr<Dictionary>* stored = nullptr;
  if (AIErr error = Read(dictionary, key, stored)) return error;
  // The caller receives a reference of its own and owes a Release. The dictionary is shared, not
  // copied, so writes through the returned handle also show in the parent's entry.
  ++(*stored)->references;
  *entry = Handles().dictionaries.HandleOf(stored->get());
  return kNoErr;
}

// Each successful call makes a new array holding a copy of the stored entries. Changes to it reach
// the dictionary only if the caller passes it back through SetArrayEntry.
AIErr GetArrayEntry(AIDictionaryRef dictionary, AIDictKey key, AIArrayRef* array) {
  HOST_FAULT(kAIDictionarySuite, "GetArrayEntry");
  if (array == nullptr) return kBadParameterErr;
  const std::shared_ptr<const EntryArray>* stored = nullptr;
  if (AIErr error = Read(dictionary, key, stored)) return error;
  *array = Handles().arrays.Add(std::make_unique<HeldArray>(HeldArray{(*stored)->entries}));
  return kNoErr;
}

AIErr SetArrayEntry(AIDictionaryRef dictionary, AIDictKey key, AIArrayRef array) {
  HOST_FAULT(kAIDictionarySuite, "SetArrayEntry");
  const HeldArray* held = Handles().arrays.Resolve(array);
  if (held == nullptr) return kBadParameterErr;
  // The entries are copied at this moment, so later changes to the caller's array do not affect
  // what is stored.
  return Write(dictionary, key, std::make_shared<const EntryArray>(EntryArray{held->entries}));
}

AIErr GetRealEntry(AIDictionaryRef dictionary, AIDictKey key, AIReal* value) {
  HOST_FAULT(kAIDictionarySuite, "GetRealEntry");
  if (value == nullptr) return kBadParameterErr;
  const double* stored = nullptr;
  if (AIErr error = Read(dictionary, key, stored)) return error;
  *value = *stored;
  return kNoErr;
}

AIErr SetRealEntry(AIDictionaryRef dictionary, AIDictKey key, AIReal value) {
  HOST_FAULT(kAIDictionarySuite, "SetRealEntry");
  // Reals are kept as double, the alternative GetRealEntry reads; the cast selects it whatever
  // type AIReal is.
  return Write(dictionary, key, static_cast<double>(value));
}

AIErr CreateDictionary(AIDictionaryRef* dictionary) {
  HOST_FAULT(kAIDictionarySuite, "CreateDictionary");
  if (dictionary == nullptr) return kBadParameterErr;
  auto made = std::make_shared<Dictionary>();
  // This reference belongs to the caller, so a single Release without any AddRef gives the
  // dictionary up.
  made->references = 1;
  *dictionary = Handles().Hold(std::move(made));
  return kNoErr;
}

// A fault, a stale handle and an empty dictionary all give 0, so the result can't tell them apart.
ai_int32 Size(AIDictionaryRef dictionary) {
  if (App().Fault(kAIDictionarySuite, "Size") != kNoErr) return 0;
  const Dictionary* d = Get(dictionary);
  return d == nullptr ? 0 : static_cast<ai_int32>(d->entries.size());
}

AIErr Begin(AIDictionaryRef dictionary, AIDictionaryIterator* iterator) {
  HOST_FAULT(kAIDictionarySuite, "Begin");
  const Dictionary* d = Get(dictionary);
  if (d == nullptr) return kStaleHandleErr;
  if (iterator == nullptr) return kBadParameterErr;
  auto iteration = std::make_unique<DictionaryIteration>();
  // The handle is stored and not the pointer, so the iterator can notice that the dictionary has
  // gone.
  iteration->dictionary = dictionary;
  // The keys are copied now: entries added after Begin are not visited, and deleted ones are
  // skipped by the iterator suite.
  for (const auto& [key, value] : d->entries) iteration->keys.push_back(key);
  *iterator = Handles().iterations.Add(std::move(iteration));
  return kNoErr;
}

// The returned text is the key table's own storage and must not be freed by the caller.
const char* GetKeyString(AIDictKey key) {
  if (App().Fault(kAIDictionarySuite, "GetKeyString") != kNoErr) return nullptr;
  const std::string* text = KeyText(key);
  return text == nullptr ? nullptr : text->c_str();
}

// Unicode text is a separate alternative from plain strings, so an entry written by SetStringEntry
// is refused here with kBadParameterErr. The entry is read before the target is resolved, so a
// missing key is reported ahead of a bad target string.
AIErr GetUnicodeStringEntry(AIDictionaryRef dictionary, AIDictKey key, AIUnicodeStringRef value) {
  HOST_FAULT(kAIDictionarySuite, "GetUnicodeStringEntry");
  const UnicodeText* stored = nullptr;
  if (AIErr error = Read(dictionary, key, stored)) return error;
  HostString* target = App().Strings().Resolve(value);
  if (target == nullptr) return kBadParameterErr;
  SetHostString(*target, stored->utf8);
  return kNoErr;
}

AIErr GetEntry(AIDictionaryRef dictionary, AIDictKey key, AIEntryRef* entry) {
  HOST_FAULT(kAIDictionarySuite, "GetEntry");
  if (entry == nullptr) return kBadParameterErr;
  Dictionary* d = nullptr;
  const std::string* text = nullptr;
  if (AIErr error = Lookup(dictionary, key, d, text)) return error;
  auto it = d->entries.find(*text);
  if (it == d->entries.end()) return kNotFoundErr;
  // This entry stands alone with a copy of the value. Unlike the one lent by GetCurrentEntry, it
  // is not tied to an iteration and outlives changes to the dictionary.
  auto made = std::make_unique<HeldEntry>();
  made->value = it->second;
  *entry = Handles().entries.Add(std::move(made));
  return kNoErr;
}

AIErr SetEntry(AIDictionaryRef dictionary, AIDictKey key, AIEntryRef entry) {
  HOST_FAULT(kAIDictionarySuite, "SetEntry");
  const HeldEntry* e = Handles().entries.Resolve(entry);
  if (e == nullptr) return kStaleHandleErr;
  // The value is copied whatever its type, so an entry taken from one dictionary can be stored in
  // another, and the caller's entry handle stays usable.
  return Write(dictionary, key, e->value);
}

const AIDictionarySuite kSuite = {
    .Key = Key,
    .IsKnown = IsKnown,
    .DeleteEntry = DeleteEntry,
    .GetIntegerEntry = GetIntegerEntry,
    .SetIntegerEntry = SetIntegerEntry,
    .GetStringEntry = GetStringEntry,
    .SetStringEntry = SetStringEntry,
    .SetArtEntry = SetArtEntry,
    .PlaceArtEntry = PlaceArtEntry,
    .AddRef = AddRef,
    .Release = Release,
    .GetBooleanEntry = GetBooleanEntry,
    .SetBooleanEntry = SetBooleanEntry,
    .GetDictEntry = GetDictEntry,
    .GetArrayEntry = GetArrayEntry,
    .SetArrayEntry = SetArrayEntry,
    .GetRealEntry = GetRealEntry,
    .SetRealEntry = SetRealEntry,
    .CreateDictionary = CreateDictionary,
    .Size = Size,
    .Begin = Begin,
    .GetKeyString = GetKeyString,
    .GetUnicodeStringEntry = GetUnicodeStringEntry,
    .GetEntry = GetEntry,
    .SetEntry = SetEntry,
};

}  // namespace

// The registry receives the address of kSuite, which has static lifetime, so the pointer stays
// valid while the program runs.
void PublishDictionarySuite(SuiteRegistry& registry) {
  registry.Publish(kAIDictionarySuite, kAIDictionarySuiteVersion, &kSuite);
}

}  // namespace hostapp
