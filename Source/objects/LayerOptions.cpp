/*
 * Turns a request's JSON into optional layer settings and hands the ones present to the host.
 * ReadLayerOptions only parses, and ApplyLayerOptions only writes, so the request is checked in
 * full before the layer changes. Apart from dimming, the setters are independent, and a refused
 * one doesn't stop the rest.
 */
#include "objects/LayerOptions.h"

#include <algorithm>

#include "core/PayloadReaders.h"
#include "core/Suites.h"
#include "sdk/UnicodeString.h"

namespace {

constexpr int32_t kNoDimming = -1;

std::optional<LayerColor> ReadLayerColor(const json& object) {
  const auto color = ReadStrictObject(object, "color");
  if (!color) return std::nullopt;
  const auto red = ReadStrictInt(*color, "red");
  const auto green = ReadStrictInt(*color, "green");
  const auto blue = ReadStrictInt(*color, "blue");
  // A partial colour counts as none, because a missing channel has no sensible default.
  if (!red || !green || !blue) return std::nullopt;
  return LayerColor{*red, *green, *blue};
}

}  // namespace

// 257 is 65535 / 255, so the full range is covered: 0 stays 0, 128 gives 32896 and 255 gives
// 65535. A channel of 300 is first cut to 255.
uint16_t LayerChannel16(int32_t channel) { return static_cast<uint16_t>(std::clamp(channel, 0, 255) * 257); }

LayerOptions ReadLayerOptions(json object) {
  LayerOptions options;
  options.newName = ReadStrictString(object, "newName");
  options.color = ReadLayerColor(object);
  options.locked = ReadStrictBool(object, "locked");
  // Negated only when given, so an absent key stays absent.
  if (auto visible = ReadStrictBool(object, "visible")) options.hidden = !*visible;
  options.isTemplate = ReadStrictBool(object, "template");
  options.print = ReadStrictBool(object, "print");
  options.preview = ReadStrictBool(object, "preview");
  if (auto percent = ReadStrictInt(object, "dimmedPercent"); percent && *percent >= -1 && *percent <= 100) {
    options.dimmedPercent = *percent;
  }
  return options;
}

void ApplyLayerOptions(const LayerOptions& options, AILayerHandle& layer) {
  if (layer == nullptr) return;
  if (options.newName) {
    const ai::UnicodeString title(*options.newName);
    sAILayer->SetLayerTitle(layer, title.Ref());
  }
  if (options.color) {
    sAILayer->SetLayerColor(layer, LayerChannel16(options.color->red), LayerChannel16(options.color->green),
                            LayerChannel16(options.color->blue));
  }
  // The host stores the opposite sense: a locked layer is one that isn't editable.
  if (options.locked) sAILayer->SetLayerEditable(layer, !*options.locked);
  if (options.hidden) sAILayer->SetLayerVisible(layer, !*options.hidden);
  if (options.isTemplate) sAILayer->SetLayerIsTemplate(layer, *options.isTemplate);
  if (options.print) sAILayer->SetLayerPrinted(layer, *options.print);
  if (options.preview) sAILayer->SetLayerPreview(layer, *options.preview);
  if (options.dimmedPercent) {
    // -1 switches dimming off, whereas 0 switches it on with a percentage of 0.
    if (*options.dimmedPercent == kNoDimming) {
      sAILayer->SetLayerDimPlacedImages(layer, false);
    } else if (sAILayer->SetLayerDimPlacedImages(layer, true) == kNoErr) {
      // Set only once dimming is on.
      sAILayer->SetLayerDimmedPercent(layer, *options.dimmedPercent);
    }
  }
}
