// The template commands that print lengths and resolutions in named units.
#include <cmath>

#include "common/Units.h"
#include "core/CommandFailure.h"
#include "core/PayloadReaders.h"
#include "export/ExportArt.h"
#include "export/TemplateCommands.h"
#include "objects/ArtBounds.h"
#include "sdk/ArtboardList.h"

// The options are read before the artboard is looked up, so one of the wrong type throws even when
// the item names no artboard.
std::string ArtboardSizeCommand(nlohmann::json command, nlohmann::json item) {
  const std::optional<int32_t> number = ReadStrictInt(item, "artboardNumber");
  const std::string unit = ReadStrictString(command, "unit").value_or("current");
  const int32_t decimals = ReadTemplateWidth(command, "decimalPlaces").value_or(-1);
  if (!number || *number < 0) return {};

  const ai::ArtboardList artboards;
  if (!artboards.IsValid()) return {};
  const ai::ArtboardProperties properties = artboards.GetArtboardProperties(*number);
  AIRealRect rect{};
  if (!properties.IsValid() || properties.GetPosition(rect) != kNoErr) return {};
  // Any command name other than "artboard_width" measures the height.
  const bool width = ReadStrictString(command, "command").value_or("") == "artboard_width";
  // The absolute value makes the size independent of the axis direction: top 0 and bottom -50 give
  // 50, as do top 50 and bottom 0.
  const double size = width ? std::abs(rect.left - rect.right) : std::abs(rect.top - rect.bottom);
  return FormatUnitValue(size, unit, decimals);
}

std::string ResolutionCommand(nlohmann::json command, nlohmann::json item) {
  double resolution = 72;
  ReadField(item, "resolution", &resolution);
  // Written as a negated comparison so that NaN falls back to 72 along with zero and negative
  // values, which keeps the division below valid.
  if (!(resolution > 0)) resolution = 72;
  const std::string unit = ReadStrictString(command, "unit").value_or("inches");
  const int32_t decimals = ReadTemplateWidth(command, "decimalPlaces").value_or(0);
  // 72 / resolution is the length of one dot in points, and its reciprocal in the unit is the
  // number of dots per unit. At 300 a dot is 0.24 points, or 1/300 inch, which gives 300 per inch
  // at scale 1.
  const double value = 1 / ConvertPointsToUnits(72 / resolution, unit) * GetDocumentScale();
  return FormatMeasurement(value, unit, decimals);
}

std::string ArtSizeCommand(nlohmann::json command, nlohmann::json item) {
  const ArtList art = CollectExportArt(item);
  std::string bounds;
  ReadField(command, "bounds", &bounds);
  AIRealRect rect{};
  // Without measurable art the text is empty, and the unit and decimal options are not looked at.
  if (!ArtListBounds(art, rect, bounds == "visible", false)) return {};
  const bool width = ReadStrictString(command, "command").value_or("") == "art_width";
  const double size = width ? std::abs(rect.left - rect.right) : std::abs(rect.top - rect.bottom);
  std::string unit = "current";
  ReadField(command, "unit", &unit);
  int32_t decimals = -1;
  ReadField(command, "decimalPlaces", &decimals);
  // The lenient read has no limit of its own, so the limit that ReadTemplateWidth sets elsewhere
  // is repeated here.
  if (decimals > 255) throw PayloadError("\"decimalPlaces\" must be at most 255");
  return FormatUnitValue(size, unit, decimals);
}
