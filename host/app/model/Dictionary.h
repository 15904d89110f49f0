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

// UTF-8 text held as a host Unicode string.
struct UnicodeText {
  std::string utf8;
  bool operator==(const UnicodeText&) const = default;
};

using DictionaryValue = std::variant<int32_t, std::string, std::shared_ptr<const Art>, bool, std::shared_ptr<Dictionary>,
                                     double, UnicodeText, DictionaryPaint, std::shared_ptr<const EntryArray>>;

// An array entry: a list of values. A stored array never changes (a plug-in
// edits its own copy and stores it again), so copies of a dictionary share it.
struct EntryArray {
  std::vector<DictionaryValue> entries;
};

struct Dictionary {
  std::map<std::string, DictionaryValue> entries;  // by key text
  int references = 0;  // references handed to plug-ins and not yet released
  bool ownerKeeps = false;  // handed out by an owner that frees it: no Release needed
};

// A new dictionary with the same entries (nested dictionaries copied too)
// and no references.
std::unique_ptr<Dictionary> CopyDictionary(const Dictionary& source);
inline std::unique_ptr<Dictionary> Clone(const Dictionary& source) { return CopyDictionary(source); }

}  // namespace hostapp
