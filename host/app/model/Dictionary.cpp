#include "model/Dictionary.h"

namespace hostapp {

std::unique_ptr<Dictionary> CopyDictionary(const Dictionary& source) {
  auto copy = std::make_unique<Dictionary>();
  // The map copied whole (no key is looked up), then the nested ones apart.
  copy->entries = source.entries;
  for (auto& [key, value] : copy->entries) {
    if (auto* nested = std::get_if<std::shared_ptr<Dictionary>>(&value)) {
      *nested = std::shared_ptr<Dictionary>(CopyDictionary(**nested));
    }
  }
  return copy;
}

}  // namespace hostapp
