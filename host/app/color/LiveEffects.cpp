/*
 * Keeps the installed effect names with their handles, and owns the parameter dictionaries. The
 * constructor passes the stock names through Install, which asks Find first so a listed name is
 * not added again. Effects and dictionaries are allocated one by one, so their addresses hold
 * while the vectors grow.
 */
#include "color/LiveEffects.h"

#include <algorithm>

namespace hostapp {
namespace {

// Effects of a stock installation that styles name.
constexpr const char* kStockEffects[] = {
    "Adobe Deform",       "Adobe Drop Shadow",        "Adobe Fuzzy Mask",     "Adobe Inner Glow",
    "Adobe Offset Path",  "Adobe Outer Glow",         "Adobe Outline Stroke", "Adobe Outline Type",
    "Adobe PSL Gaussian Blur", "Adobe Pathfinder",    "Adobe Punk and Bloat", "Adobe Rasterize",
    "Adobe Round Corners", "Adobe Roughen",           "Adobe Scribble Fill",  "Adobe Scribble and Tweak",
    "Adobe Shape Effects", "Adobe Transform",         "Adobe Trim Marks",     "Adobe Twirl",
    "Adobe Zigzag",
};

}  // namespace

LiveEffects::LiveEffects() {
  for (const char* name : kStockEffects) Install(name);
}

void LiveEffects::Install(const std::string& name) {
  if (Find(name) != nullptr) return;
  installed_.push_back(std::make_unique<InstalledEffect>(InstalledEffect{name}));
}

AILiveEffectHandle LiveEffects::Find(const std::string& name) {
  if (name.empty()) return nullptr;
  for (const auto& effect : installed_) {
    // Names must match exactly, including case and spaces.
    if (effect->name == name) return handles_.HandleOf(effect.get());
  }
  return nullptr;
}

Dictionary& LiveEffects::NewDictionary() {
  // Nothing here removes a dictionary, so the reference returned lasts as long as this object.
  dictionaries_.push_back(std::make_unique<Dictionary>());
  return *dictionaries_.back();
}

}  // namespace hostapp
