#include "model/Art.h"

namespace hostapp {

ArtData DefaultArtData(AIArtType type) {
  switch (type) {
    case kGroupArt:
      return GroupData{};
    case kPathArt:
      return PathData{};
    case kPlacedArt:
      return PlacedData{};
    case kRasterArt:
      return RasterData{};
    case kTextFrameArt:
      return TextFrameData{};
    case kSymbolArt:
      return SymbolData{};
    case kPluginArt:
      return PluginData{};
    default:
      return std::monostate{};
  }
}

}  // namespace hostapp
