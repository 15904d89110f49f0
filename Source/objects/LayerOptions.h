#pragma once
// The options of one layer; an absent field leaves the layer unchanged.
#include <cstdint>
#include <optional>
#include <string>

#include "core/JsonFields.h"
#include "suites/AITypes.h"

struct LayerColor {
  int32_t red = 0;  // 8-bit channels
  int32_t green = 0;
  int32_t blue = 0;
};

struct LayerOptions {
  std::optional<std::string> newName;
  std::optional<LayerColor> color;
  std::optional<bool> locked;
  std::optional<bool> hidden;  // the negation of "visible"
  std::optional<bool> isTemplate;
  std::optional<bool> print;
  std::optional<bool> preview;
  std::optional<int32_t> dimmedPercent;  // −1: no dimming; 0..100
};

// Keys of the wrong JSON type throw PayloadError. "color" needs all three
// channels; "dimmedPercent" outside −1..100 is ignored.
LayerOptions ReadLayerOptions(json object);

// Channels are clamped to 0..255 and widened to the host's 16 bits.
void ApplyLayerOptions(const LayerOptions& options, AILayerHandle& layer);

// An 8-bit channel as a 16-bit one, out-of-range values clamped first.
uint16_t LayerChannel16(int32_t channel);
