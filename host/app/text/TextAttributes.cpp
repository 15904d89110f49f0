/*
 * Combines sets of optional features: merging lays one set over another, intersecting keeps what
 * both agree on. The value arrays go through shared templates, while a character's font is handled
 * apart because null, not an empty optional, marks it unassigned.
 */
#include "text/TextAttributes.h"

namespace hostapp {

namespace {

template <typename Values>
bool NoneAssigned(const Values& values) {
  for (const auto& value : values) {
    if (value) return false;
  }
  return true;
}

template <typename Values>
void MergeValues(Values& into, const Values& from) {
  for (size_t i = 0; i < into.size(); ++i) {
    // Tests presence, not value: an assigned 0 replaces 12, an unassigned entry leaves the 12.
    if (from[i]) into[i] = from[i];
  }
}

template <typename Values>
void IntersectValues(Values& into, const Values& with) {
  for (size_t i = 0; i < into.size(); ++i) {
    // 12 against 10 or against unassigned becomes unassigned; two unassigned entries compare equal
    // and stay so.
    if (into[i] != with[i]) into[i].reset();
  }
}

}  // namespace

bool CharFeatures::Empty() const { return font == nullptr && !fillColor && !strokeColor && NoneAssigned(values); }

void CharFeatures::Merge(const CharFeatures& other) {
  MergeValues(values, other.values);
  if (other.font != nullptr) font = other.font;
  if (other.fillColor) fillColor = other.fillColor;
  if (other.strokeColor) strokeColor = other.strokeColor;
}

void CharFeatures::Intersect(const CharFeatures& other) {
  IntersectValues(values, other.values);
  if (font != other.font) font = nullptr;
  if (fillColor != other.fillColor) fillColor.reset();
  if (strokeColor != other.strokeColor) strokeColor.reset();
}

bool ParaFeatures::Empty() const { return NoneAssigned(values); }
void ParaFeatures::Merge(const ParaFeatures& other) { MergeValues(values, other.values); }
void ParaFeatures::Intersect(const ParaFeatures& other) { IntersectValues(values, other.values); }

}  // namespace hostapp
