/*
 * Walks the keys of a dictionary for plug-ins. An iteration holds its own list of keys, a position
 * in it and the dictionary's handle, which is resolved again on each step, so entries or the whole
 * dictionary may go away during the walk. AtEnd, Next and the two getters pass through Settled
 * first, which skips keys that have gone. GetCurrentEntry lends an entry that belongs to the
 * iteration, and Next or Release disposes of it.
 */
#include "suites/DictionaryIteratorSuite.h"

#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

ModelHandles& Handles() { return App().Documents().Handles(); }

// The iteration, moved past keys its dictionary no longer holds; null for
// a stale iterator.
DictionaryIteration* Settled(AIDictionaryIterator iterator) {
  DictionaryIteration* iteration = Handles().iterations.Resolve(iterator);
  if (iteration == nullptr) return nullptr;
  const Dictionary* dictionary = Handles().dictionaries.Resolve(iteration->dictionary);
  // With keys a, b, c and b deleted, position 1 moves on to 2. A dictionary that no longer
  // resolves sends the position to the end, so callers see a finished walk. Afterwards, a position
  // in range implies a live dictionary that holds the key.
  while (iteration->position < iteration->keys.size() &&
         (dictionary == nullptr || dictionary->entries.count(iteration->keys[iteration->position]) == 0)) {
    ++iteration->position;
  }
  return iteration;
}

void DropCurrentEntry(DictionaryIteration& iteration) {
  if (iteration.current != nullptr) Handles().entries.Dispose(iteration.current);
  iteration.current = nullptr;
}

AIErr Release(AIDictionaryIterator iterator) {
  HOST_FAULT(kAIDictionaryIteratorSuite, "Release");
  DictionaryIteration* iteration = Handles().iterations.Resolve(iterator);
  if (iteration == nullptr) return kStaleHandleErr;
  // The lent entry goes first, because the iteration that records it is gone after the next
  // Dispose.
  DropCurrentEntry(*iteration);
  Handles().iterations.Dispose(iterator);
  return kNoErr;
}

AIBoolean AtEnd(AIDictionaryIterator iterator) {
  // A fault reads as the end, so a loop that tests AtEnd stops.
  if (App().Fault(kAIDictionaryIteratorSuite, "AtEnd") != kNoErr) return true;
  const DictionaryIteration* iteration = Settled(iterator);
  return iteration == nullptr || iteration->position >= iteration->keys.size();
}

void Next(AIDictionaryIterator iterator) {
  DictionaryIteration* iteration = Settled(iterator);
  if (iteration == nullptr || iteration->position >= iteration->keys.size()) return;
  // Entry handles obtained before this step are no longer valid after it.
  DropCurrentEntry(*iteration);
  // The key landed on is not checked here; the next call settles the position again.
  ++iteration->position;
}

AIDictKey GetCurrentKey(AIDictionaryIterator iterator) {
  if (App().Fault(kAIDictionaryIteratorSuite, "GetCurrentKey") != kNoErr) return nullptr;
  const DictionaryIteration* iteration = Settled(iterator);
  if (iteration == nullptr || iteration->position >= iteration->keys.size()) return nullptr;
  return Handles().keys.Key(iteration->keys[iteration->position]);
}

AIEntryRef GetCurrentEntry(AIDictionaryIterator iterator) {
  if (App().Fault(kAIDictionaryIteratorSuite, "GetCurrentEntry") != kNoErr) return nullptr;
  DictionaryIteration* iteration = Settled(iterator);
  if (iteration == nullptr || iteration->position >= iteration->keys.size()) return nullptr;
  // The entry is made on first request and reused until DropCurrentEntry clears it. It holds a
  // copy of the value, so a later write to the same key does not replace what it holds.
  if (iteration->current == nullptr) {
    const Dictionary* dictionary = Handles().dictionaries.Resolve(iteration->dictionary);
    auto entry = std::make_unique<HeldEntry>();
    // Settled has left the position on a key that is present, so dictionary is not null and at()
    // finds the entry.
    entry->value = dictionary->entries.at(iteration->keys[iteration->position]);
    entry->iteratorOwned = true;
    iteration->current = Handles().entries.Add(std::move(entry));
  }
  return iteration->current;
}

const AIDictionaryIteratorSuite kSuite = {
    .Release = Release,
    .AtEnd = AtEnd,
    .Next = Next,
    .GetCurrentKey = GetCurrentKey,
    .GetCurrentEntry = GetCurrentEntry,
};

}  // namespace

void PublishDictionaryIteratorSuite(SuiteRegistry& registry) {
  registry.Publish(kAIDictionaryIteratorSuite, kAIDictionaryIteratorSuiteVersion, &kSuite);
}

}  // namespace hostapp
