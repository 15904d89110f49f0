#pragma once
// A layer: its group art holds the layer's art and sublayers. Visibility
// and lock are the hidden and locked attributes of that group.
#include <cstdint>
#include <string>

namespace hostapp {

struct Art;

struct LayerColor {
  uint16_t red = 0;  // 16-bit channels
  uint16_t green = 0;
  uint16_t blue = 0;
};

// What a command can change about a layer: the part an undo record copies.
struct LayerContent {
  std::string title;
  LayerColor color;
  bool isTemplate = false;
  bool printed = true;
  bool preview = true;
  bool dimPlacedImages = false;
  double dimmedPercent = 50;
};

struct Layer : LayerContent {
  Art* group = nullptr;
  bool alive = true;  // false once deleted
};

bool LayerVisible(const Layer& layer);
bool LayerEditable(const Layer& layer);

}  // namespace hostapp
