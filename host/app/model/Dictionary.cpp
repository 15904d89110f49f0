#include "model/Dictionary.h"

namespace hostapp {

std::unique_ptr<Dictionary> CopyDictionary(const Dictionary& source) {
  auto copy = std::make_unique<Dictionary>();
  for (const auto& [key, value] : source.entries) {
    if (const auto* nested = std::get_if<std::shared_ptr<Dictionary>>(&value)) {
      copy->entries[key] = std::shared_ptr<Dictionary>(CopyDictionary(**nested));
    } else {
      copy->entries[key] = value;
    }
  }
  return copy;
}

}  // namespace hostapp
