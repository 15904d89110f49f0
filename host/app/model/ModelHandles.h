#pragma once
// Handles of model objects, shared by every document of one application.
// Art handles are given when art is made, so their values follow creation
// order. A number is never given out twice, and art is freed only where no
// undo can reach it (a closed document, dropped undo records, art a command
// made and disposed), its handle going stale first, so a handle never
// resolves to something else.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "HandleTable.h"
#include "model/Art.h"
#include "model/ArtboardRanges.h"
#include "model/Artboards.h"
#include "model/Dictionary.h"
#include "model/Layer.h"
#include "suites/ArtboardRangeSuite.h"

namespace hostapp {

// Art sets iterate in ascending handle value, i.e. creation order.
struct ArtSet {
  std::set<AIArtHandle> members;
};

// Dictionary keys: one key per text, never freed.
class DictionaryKeys {
 public:
  AIDictKey Key(std::string_view text);
  // Null for a key this table did not hand out.
  const std::string* Text(AIDictKey key) const;

 private:
  std::map<std::string, AIDictKey, std::less<>> keys_;  // looked up without a copy of the text
  std::vector<std::string> texts_;
};

// An array a plug-in holds: its own copy of the entries.
struct HeldArray {
  std::vector<DictionaryValue> entries;
  int references = 1;
};

// An entry a plug-in holds, or one a dictionary iterator hands out (which
// the iterator frees).
struct HeldEntry {
  DictionaryValue value;
  bool iteratorOwned = false;
};

// An artboard list handed to a plug-in: the document it was asked of.
struct ArtboardListRef {
  Document* document = nullptr;
};

// A plug-in's copy of artboard properties; invalid when made for an index
// out of range.
struct ArtboardProperties {
  bool valid = true;
  Artboard artboard;
};

// A walk over a dictionary's keys as they were when it began.
struct DictionaryIteration {
  AIDictionaryRef dictionary = nullptr;
  std::vector<std::string> keys;
  size_t position = 0;
  AIEntryRef current = nullptr;  // the entry handed out at `position`
};

class ModelHandles {
 public:
  // Dictionaries no art holds: made by plug-ins (alive until the last
  // release), or left by a style parser while a plug-in held them.
  AIDictionaryRef Hold(std::shared_ptr<Dictionary> dictionary);
  // A dictionary whose owner lets it go: kept while referenced, else its
  // handle (and those of nested dictionaries only it holds) goes stale.
  void RetireDictionary(std::shared_ptr<Dictionary> dictionary);
  // After a release: frees a held dictionary nobody references any more.
  void ReleaseHeld(Dictionary* dictionary);

  HandleTable<AIArtHandle, Art> art;
  HandleTable<AILayerHandle, Layer> layers;
  HandleTable<AIDictionaryRef, Dictionary> dictionaries;
  OwningHandleTable<AIArtSetHandle, ArtSet> artSets;
  DictionaryKeys keys;
  OwningHandleTable<AIArrayRef, HeldArray> arrays;
  OwningHandleTable<AIEntryRef, HeldEntry> entries;
  OwningHandleTable<AIArtboardListRef, ArtboardListRef> artboardLists;
  OwningHandleTable<AIArtboardPropertiesRef, ArtboardProperties> artboardProperties;
  OwningHandleTable<AIArtboardRangeHandle, ArtboardRange> artboardRanges;
  OwningHandleTable<AIArtboardRangeIterator, ArtboardRangeIteration> artboardRangeIterations;
  OwningHandleTable<AIDictionaryIterator, DictionaryIteration> iterations;

 private:
  std::map<Dictionary*, std::shared_ptr<Dictionary>> held_;
};

}  // namespace hostapp
