#pragma once
// Dictionaries of art and documents: keyed entries of integers, booleans,
// UTF-8 texts, nested dictionaries and detached art copies. A stored art
// copy never changes, so copies of a dictionary share it; nested
// dictionaries are copied with their dictionary.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace hostapp {

struct Art;
struct Dictionary;

using DictionaryValue =
    std::variant<int32_t, std::string, std::shared_ptr<const Art>, bool, std::shared_ptr<Dictionary>>;

struct Dictionary {
  std::map<std::string, DictionaryValue> entries;  // by key text
  int references = 0;  // references handed to plug-ins and not yet released
};

// A new dictionary with the same entries (nested dictionaries copied too)
// and no references.
std::unique_ptr<Dictionary> CopyDictionary(const Dictionary& source);
inline std::unique_ptr<Dictionary> Clone(const Dictionary& source) { return CopyDictionary(source); }

}  // namespace hostapp
