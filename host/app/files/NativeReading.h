/*
 * Readers take a JSON value and the path that led to it, then return a C++ value or throw. Callers
 * extend the path with At as they descend, so a message names the nested spot. IfPresent joins key
 * lookup, path building and a reader into one step, and the reader passed in decides type and
 * range.
 */
#pragma once
// The strict reading helpers of the native format: each checks one value's
// JSON type and range and fails with the place of the fault
// ("layers/0/art/2/type: ...").
#include <cmath>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "suites/AITypes.h"

namespace hostapp::native {

using json = nlohmann::json;

struct ReadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An empty path stands for the top level, so the message then goes out without a leading colon.
[[noreturn]] inline void Fail(const std::string& where, const std::string& what) {
  throw ReadError(where.empty() ? what : where + ": " + what);
}

// Keeps a top-level key free of a leading slash: At("", "styles") gives "styles", and index 0
// below it gives "styles/0".
inline std::string At(const std::string& where, const std::string& key) { return where.empty() ? key : where + "/" + key; }
inline std::string At(const std::string& where, size_t index) { return At(where, std::to_string(index)); }

// A key passes if either set holds it, so a caller can join a shared set with its own. Missing
// keys are not reported, and the value must already be known to be an object.
inline void CheckKeys(const json& object, const std::set<std::string>& allowed, const std::set<std::string>& more,
               const std::string& where) {
  for (const auto& item : object.items()) {
    if (allowed.count(item.key()) == 0 && more.count(item.key()) == 0) Fail(At(where, item.key()), "unknown key");
  }
}

// The pointer reaches into the object, so it must not outlive it. A key whose value is JSON null
// still gives a pointer, and its reader then fails on the type.
inline const json* Field(const json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

inline const json& Object(const json& value, const std::string& where) {
  if (!value.is_object()) Fail(where, "must be an object");
  return value;
}

inline const json& Array(const json& value, const std::string& where) {
  if (!value.is_array()) Fail(where, "must be an array");
  return value;
}

inline double Real(const json& value, const std::string& where) {
  if (!value.is_number()) Fail(where, "must be a number");
  const double number = value.get<double>();
  if (!std::isfinite(number)) Fail(where, "must be a finite number");
  return number;
}

inline int64_t Integer(const json& value, const std::string& where, int64_t low, int64_t high) {
  if (!value.is_number_integer()) Fail(where, "must be an integer");
  // Stops large unsigned values before the signed conversion. With low -1 and high 3,
  // 18446744073709551615 would otherwise turn into -1 and pass.
  const bool tooLarge = value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(high);
  const int64_t number = tooLarge ? high : value.get<int64_t>();
  if (tooLarge || number < low || number > high) {
    Fail(where, "must lie between " + std::to_string(low) + " and " + std::to_string(high));
  }
  return number;
}

inline std::string Text(const json& value, const std::string& where) {
  if (!value.is_string()) Fail(where, "must be a string");
  return value.get<std::string>();
}

inline bool Flag(const json& value, const std::string& where) {
  if (!value.is_boolean()) Fail(where, "must be true or false");
  return value.get<bool>();
}

// The exact length check lets callers index up to count - 1 without a test of their own.
inline std::vector<double> Numbers(const json& value, size_t count, const std::string& where) {
  if (!value.is_array() || value.size() != count) Fail(where, "must be an array of " + std::to_string(count) + " numbers");
  std::vector<double> numbers;
  for (size_t i = 0; i < count; ++i) numbers.push_back(Real(value[i], At(where, i)));
  return numbers;
}

inline AIRealPoint PointOf(const json& value, const std::string& where) {
  const auto n = Numbers(value, 2, where);
  return AIRealPoint{n[0], n[1]};
}

inline AIRealRect RectOf(const json& value, const std::string& where) {
  const auto n = Numbers(value, 4, where);
  return AIRealRect{n[0], n[1], n[2], n[3]};
}

inline AIRealMatrix MatrixOf(const json& value, const std::string& where) {
  const auto n = Numbers(value, 6, where);
  return AIRealMatrix{n[0], n[1], n[2], n[3], n[4], n[5]};
}

// Optional keys: the reader is called only when the key is there.
template <typename Read>
void IfPresent(const json& object, const char* key, const std::string& where, Read read) {
  if (const json* value = Field(object, key)) read(*value, At(where, key));
}

}  // namespace hostapp::native
