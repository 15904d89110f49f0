/*
 * Translates feature names to integers and back by scanning small constant tables. Each table is
 * passed as an array reference, so its length is known at compile time and it needs no end marker.
 * An unlisted name or value gives an empty optional.
 */
#pragma once
// The names of the enumerated text features and the engine values they
// stand for, shared by reading and writing.
#include <cstdint>
#include <optional>
#include <string>

struct FeatureName {
  const char* name;
  int32_t value;
};

inline constexpr FeatureName kCharDirections[] = {{"default", 0}, {"ltr", 1}, {"rtl", 2}};
inline constexpr FeatureName kBaselines[] = {{"none", 0}, {"superScript", 1}, {"subScript", 2}};
inline constexpr FeatureName kJoins[] = {{"miter", 0}, {"round", 1}, {"bevel", 2}};
inline constexpr FeatureName kKerning[] = {{"noKerning", 0}, {"metric", 1}, {"optical", 2}, {"metricRomanOnly", 3}};
inline constexpr FeatureName kJustifications[] = {{"left", 0},      {"right", 1},      {"center", 2}, {"fullLeft", 3},
                                                  {"fullRight", 4}, {"fullCenter", 5}, {"full", 6}};
inline constexpr FeatureName kComposers[] = {{"LatinCJKComposer", 0}, {"OptycaComposer", 1}, {"Adornment", 2}};

// Names must match exactly, case included: "bevel" in kJoins gives 2, "Bevel" gives nothing.
template <size_t N>
std::optional<int32_t> FeatureValueOf(const FeatureName (&table)[N], const std::string& name) {
  for (const FeatureName& entry : table) {
    if (name == entry.name) return entry.value;
  }
  return std::nullopt;
}

// The result depends on the table: 3 is "metricRomanOnly" in kKerning but absent from kJoins.
template <size_t N>
std::optional<std::string> FeatureNameOf(const FeatureName (&table)[N], int32_t value) {
  for (const FeatureName& entry : table) {
    if (value == entry.value) return std::string(entry.name);
  }
  return std::nullopt;
}
