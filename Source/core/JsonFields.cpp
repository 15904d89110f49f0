/*
 * Typed reads of single members from an already parsed JSON value. The overloads test for the key
 * first, then check the stored JSON type and write the output last, so a false answer leaves the
 * caller's default in place. The int32 read passes through JsonToInt32, which does the range
 * check; the other types are converted on the spot.
 */
#include "core/JsonFields.h"

#include <cmath>
#include <limits>

bool HasKey(const json& value, const std::string& key) { return value.is_object() && value.contains(key); }

bool JsonToInt32(const json& number, int32_t* out) {
  constexpr auto kMin = std::numeric_limits<int32_t>::min();
  constexpr auto kMax = std::numeric_limits<int32_t>::max();
  if (number.is_boolean()) {
    *out = number.get<bool>() ? 1 : 0;
    return true;
  }
  // This must come before the signed test, because is_number_integer is also true for unsigned
  // values. Read as int64, a number above the int64 maximum would turn negative and could slip
  // past the range check. Here 4294967295 exceeds 2147483647 and is refused.
  if (number.is_number_unsigned()) {
    const uint64_t v = number.get<uint64_t>();
    if (v > static_cast<uint64_t>(kMax)) return false;
    *out = static_cast<int32_t>(v);
    return true;
  }
  if (number.is_number_integer()) {
    const int64_t v = number.get<int64_t>();
    if (v < kMin || v > kMax) return false;
    *out = static_cast<int32_t>(v);
    return true;
  }
  if (number.is_number_float()) {
    // Truncating before the range check lets 2147483647.9 through as 2147483647, while
    // 2147483648.0 fails. NaN compares false with both bounds, so only isfinite stops it.
    const double v = std::trunc(number.get<double>());
    if (!std::isfinite(v) || v < kMin || v > kMax) return false;
    *out = static_cast<int32_t>(v);
    return true;
  }
  return false;
}

bool ReadField(const json& value, const std::string& key, int32_t* out) {
  if (!HasKey(value, key)) return false;
  int32_t read = 0;
  if (!JsonToInt32(value.at(key), &read)) return false;
  *out = read;
  return true;
}

bool ReadField(const json& value, const std::string& key, double* out) {
  if (!HasKey(value, key)) return false;
  const json& field = value.at(key);
  if (field.is_boolean()) {
    *out = field.get<bool>() ? 1.0 : 0.0;
    return true;
  }
  if (!field.is_number()) return false;
  *out = field.get<double>();
  return true;
}

// Numbers are not taken as booleans: a stored 1 answers false, although the number reads accept
// true as 1.
bool ReadField(const json& value, const std::string& key, bool* out) {
  if (!HasKey(value, key) || !value.at(key).is_boolean()) return false;
  *out = value.at(key).get<bool>();
  return true;
}

bool ReadField(const json& value, const std::string& key, std::string* out) {
  if (!HasKey(value, key) || !value.at(key).is_string()) return false;
  *out = value.at(key).get<std::string>();
  return true;
}
