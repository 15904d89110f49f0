#pragma once
// The application's preferences, named by prefix and key.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <variant>

namespace hostapp {

class Preferences {
 public:
  using Value = std::variant<bool, int32_t>;

  Preferences();  // the application's defaults

  bool Exists(const std::string& prefix, const std::string& key) const;
  const Value* Find(const std::string& prefix, const std::string& key) const;
  void Set(const std::string& prefix, const std::string& key, Value value);
  bool Remove(const std::string& prefix, const std::string& key);

 private:
  std::map<std::pair<std::string, std::string>, Value> values_;
};

}  // namespace hostapp
