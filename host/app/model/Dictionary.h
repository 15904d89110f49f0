#pragma once
// Dictionaries of art and documents: keyed entries of integers, booleans,
// UTF-8 texts, nested dictionaries, arrays and detached art copies. A stored art
// copy never changes, so copies of a dictionary share it; nested
// dictionaries are copied with their dictionary.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "HandleTable.h"
#include "model/PaintStyles.h"

namespace hostapp {

struct Art;
struct Dictionary;
struct EntryArray;

// A fill or stroke style held by a dictionary (style and effect parameters).
struct DictionaryPaint {
  bool isStroke = false;
  FillStyle fill;
  StrokeStyle stroke;
  Color& color() { return isStroke ? stroke.color : fill.color; }
  bool operator==(const DictionaryPaint&) const = default;
};

// A paint style as a dictionary entry. It is several times the size of
// any other entry, so copies of a dictionary share it; it is copied before
// it changes.
class PaintEntry {
 public:
  PaintEntry(DictionaryPaint paint) : paint_(std::make_shared<DictionaryPaint>(std::move(paint))) {}
  const DictionaryPaint& operator*() const { return *paint_; }
  const DictionaryPaint* operator->() const { return paint_.get(); }
  DictionaryPaint& Edit() {
    if (paint_.use_count() > 1) paint_ = std::make_shared<DictionaryPaint>(*paint_);
    return *paint_;
  }
  bool operator==(const PaintEntry& other) const { return *paint_ == *other.paint_; }

 private:
  std::shared_ptr<DictionaryPaint> paint_;
};

// UTF-8 text held as a host Unicode string.
struct UnicodeText {
  std::string utf8;
  bool operator==(const UnicodeText&) const = default;
};

using DictionaryValue = std::variant<int32_t, std::string, std::shared_ptr<const Art>, bool, std::shared_ptr<Dictionary>,
                                     double, UnicodeText, PaintEntry, std::shared_ptr<const EntryArray>>;

// An array entry: a list of values. A stored array never changes (a plug-in
// edits its own copy and stores it again), so copies of a dictionary share it.
struct EntryArray {
  std::vector<DictionaryValue> entries;
};

struct Dictionary {
  std::map<std::string, DictionaryValue> entries;  // by key text
  int references = 0;  // references handed to plug-ins and not yet released
  // Handed out by its owner (a style parser) without a reference: a plug-in
  // that releases it anyway does no harm.
  bool ownerKeeps = false;
  // Its handle number once one was handed out, so handing out and
  // resolving a handle look nothing up.
  HandleNumber handleId;
};

// A new dictionary with the same entries (nested dictionaries copied too)
// and no references.
std::unique_ptr<Dictionary> CopyDictionary(const Dictionary& source);
inline std::unique_ptr<Dictionary> Clone(const Dictionary& source) { return CopyDictionary(source); }

}  // namespace hostapp
