/*
 * Looks up, adds and removes the swatches, custom colours and gradients of a document. Custom
 * colours and gradients are only appended and numbered by position, so a number keeps its meaning.
 * Swatches are told apart by address or name, and each entry is a separate heap object, so
 * references stay good while the vectors grow.
 */
#include "model/Colors.h"

#include <algorithm>

namespace hostapp {

Swatch* SwatchList::Find(const std::string& name) const {
  for (const auto& swatch : swatches) {
    if (swatch->name == name) return swatch.get();
  }
  return nullptr;
}

Swatch& SwatchList::Insert(long index) {
  auto at = index < 0 || static_cast<size_t>(index) >= swatches.size() ? swatches.end() : swatches.begin() + index;
  return **swatches.insert(at, std::make_unique<Swatch>());
}

bool SwatchList::Remove(const Swatch* swatch) {
  auto it = std::find_if(swatches.begin(), swatches.end(), [&](const auto& s) { return s.get() == swatch; });
  if (it == swatches.end()) return false;
  // The swatch is moved out before its slot is erased, so the erase destroys only an empty pointer
  // and the swatch keeps its address.
  removed.push_back(std::move(*it));
  swatches.erase(it);
  return true;
}

CustomColor* DocumentPaint::Custom(uint32_t number) const {
  // Number 1 reads slot 0; with 3 colours, 0 and 4 both answer null. Deleted colours are still
  // returned, unlike in FindCustom.
  return number == 0 || number > customColors.size() ? nullptr : customColors[number - 1].get();
}

NamedPaint* DocumentPaint::Gradient(uint32_t number) const {
  return number == 0 || number > gradients.size() ? nullptr : gradients[number - 1].get();
}

CustomColor* DocumentPaint::FindCustom(const std::string& name) const {
  for (const auto& custom : customColors) {
    if (custom->alive && custom->name == name) return custom.get();
  }
  return nullptr;
}

CustomColor& DocumentPaint::AddCustom(const std::string& name, const CustomDefinition& definition) {
  // Taken before the push: the first entry gets 1, the fourth 4.
  const auto number = static_cast<uint32_t>(customColors.size() + 1);
  customColors.push_back(std::make_unique<CustomColor>(CustomColor{name, definition, true, number}));
  return *customColors.back();
}

NamedPaint& DocumentPaint::AddGradient(const std::string& name) {
  const auto number = static_cast<uint32_t>(gradients.size() + 1);
  gradients.push_back(std::make_unique<NamedPaint>(NamedPaint{name, number}));
  return *gradients.back();
}

void AddStarterSwatches(DocumentPaint& paint, bool cmyk) {
  paint.swatches.Insert(-1).name = kNoneSwatchName;
  // The custom colour must exist before the swatch below can refer to its number.
  CustomColor& registration = paint.AddCustom(kRegistrationSwatchName, {CustomKind::Four, {1, 1, 1, 1}, false});
  Swatch& reg = paint.swatches.Insert(-1);
  reg.name = kRegistrationSwatchName;
  reg.color = {ColorKind::Custom, {}, 0, registration.number, 0};
  Swatch& white = paint.swatches.Insert(-1);
  white.name = "White";
  // CMYK white is no ink at all, RGB white is full light; the fourth RGB value is unused.
  white.color = cmyk ? Color{ColorKind::Four, {0, 0, 0, 0}} : Color{ColorKind::Three, {1, 1, 1, 0}};
  Swatch& black = paint.swatches.Insert(-1);
  black.name = "Black";
  black.color = cmyk ? Color{ColorKind::Four, {0, 0, 0, 1}} : Color{ColorKind::Three, {0, 0, 0, 0}};
}

}  // namespace hostapp
