#pragma once
// Handles of model objects, shared by every document of one application.
// Art handles are given when art is made, so their values follow creation
// order; nothing of the model is freed while the application runs, so a
// handle never resolves to something else.
#include <map>
#include <memory>
#include <set>
#include <string>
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
  AIDictKey Key(const std::string& text);
  // Null for a key this table did not hand out.
  const std::string* Text(AIDictKey key) const;

 private:
  std::map<std::string, AIDictKey> keys_;
  std::vector<std::string> texts_;
};

// An array a plug-in holds: its own copy of the entries.
struct HeldArray {
  std::vector<DictionaryValue> entries;
  int references = 1;
};

// An entry a plug-in holds.
struct HeldEntry {
  DictionaryValue value;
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

class ModelHandles {
 public:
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

  // A dictionary whose owner (a style parser's entry) goes away: one a
  // plug-in still holds a reference to is kept for the session, any other
  // one's handle goes stale.
  void RetireDictionary(std::shared_ptr<Dictionary> dictionary) {
    if (dictionary == nullptr) return;
    if (dictionary->references > 0) {
      retiredDictionaries_.push_back(std::move(dictionary));
    } else {
      dictionaries.Forget(dictionary.get());
    }
  }

 private:
  std::vector<std::shared_ptr<Dictionary>> retiredDictionaries_;
};

}  // namespace hostapp
