/*
 * Numbers dictionary texts as keys, and keeps alive dictionaries that plug-ins still reference.
 * Hold and RetireDictionary store them in held_; ReleaseHeld takes one out once its references
 * reach zero and passes it back to RetireDictionary, which drops its handle.
 */
#include "model/ModelHandles.h"

#include <cstdint>

namespace hostapp {

AIDictKey DictionaryKeys::Key(std::string_view text) {
  auto it = keys_.find(text);
  if (it != keys_.end()) return it->second;
  texts_.emplace_back(text);
  // The key is the text's position counted from 1, so the first text gets 1 and no key is null.
  const AIDictKey key = reinterpret_cast<AIDictKey>(static_cast<uintptr_t>(texts_.size()));
  keys_.emplace(std::string(text), key);
  return key;
}

const std::string* DictionaryKeys::Text(AIDictKey key) const {
  const uintptr_t id = reinterpret_cast<uintptr_t>(key);
  return id >= 1 && id <= texts_.size() ? &texts_[id - 1] : nullptr;
}

AIDictionaryRef ModelHandles::Hold(std::shared_ptr<Dictionary> dictionary) {
  Dictionary* raw = dictionary.get();
  held_[raw] = std::move(dictionary);
  return dictionaries.HandleOf(raw);
}

void ModelHandles::RetireDictionary(std::shared_ptr<Dictionary> dictionary) {
  if (dictionary == nullptr) return;
  if (dictionary->references > 0) {
    held_[dictionary.get()] = std::move(dictionary);
    return;
  }
  for (auto& [key, value] : dictionary->entries) {
    // A use count of 1 means this entry is the last owner; a dictionary shared elsewhere keeps its
    // handle.
    if (auto* nested = std::get_if<std::shared_ptr<Dictionary>>(&value); nested && nested->use_count() == 1)
      RetireDictionary(std::move(*nested));
  }
  dictionaries.Forget(dictionary.get());
}

void ModelHandles::ReleaseHeld(Dictionary* dictionary) {
  auto it = held_.find(dictionary);
  if (it == held_.end() || dictionary->references > 0) return;
  std::shared_ptr<Dictionary> freed = std::move(it->second);
  held_.erase(it);
  RetireDictionary(std::move(freed));
}

}  // namespace hostapp
