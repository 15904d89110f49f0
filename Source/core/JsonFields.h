#pragma once
// Lenient typed reads of optional JSON fields. An absent key or a value of
// another type leaves the output untouched and answers false; nothing throws.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

using json = nlohmann::json;

// True when `value` is an object that has `key`.
bool HasKey(const json& value, const std::string& key);

// Integers accept integer, unsigned and real (truncated toward zero) numbers
// and booleans; a number outside the int32 range is not a value of the type.
bool ReadField(const json& value, const std::string& key, int32_t* out);
// Doubles accept every number and booleans (1 or 0).
bool ReadField(const json& value, const std::string& key, double* out);
// Booleans accept only booleans.
bool ReadField(const json& value, const std::string& key, bool* out);
// Strings accept only strings (UTF-8 as stored).
bool ReadField(const json& value, const std::string& key, std::string* out);

// The checked conversion behind the integer read, shared by the strict reads.
bool JsonToInt32(const json& number, int32_t* out);
