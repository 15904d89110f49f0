#pragma once
// Dictionaries of art: keyed entries of integers, UTF-8 texts and detached
// art copies. A stored art copy never changes, so copies of a dictionary
// share it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace hostapp {

struct Art;

using DictionaryValue = std::variant<int32_t, std::string, std::shared_ptr<const Art>>;

struct Dictionary {
  std::map<std::string, DictionaryValue> entries;  // by key text
  int references = 0;  // references handed to plug-ins and not yet released
};

}  // namespace hostapp
