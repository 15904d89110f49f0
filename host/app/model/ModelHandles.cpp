#include "model/ModelHandles.h"

#include <cstdint>

namespace hostapp {

AIDictKey DictionaryKeys::Key(const std::string& text) {
  auto it = keys_.find(text);
  if (it != keys_.end()) return it->second;
  texts_.push_back(text);
  const AIDictKey key = reinterpret_cast<AIDictKey>(static_cast<uintptr_t>(texts_.size()));
  keys_.emplace(text, key);
  return key;
}

const std::string* DictionaryKeys::Text(AIDictKey key) const {
  const uintptr_t id = reinterpret_cast<uintptr_t>(key);
  return id >= 1 && id <= texts_.size() ? &texts_[id - 1] : nullptr;
}

}  // namespace hostapp
