/*
 * Reads and changes raster art: its pixel format, its pixels by rectangular tile, its bounding box
 * and its matrix. Each call first resolves the handle through LiveRaster, then checks its other
 * arguments, and the setters call the document's Edit just before the first change. Tile calls in
 * both directions share one check and one copy routine, which relies on that check for its bounds.
 * Pixel storage is replaced, not written in place, because it can be shared with copies of the
 * art.
 */
#include "suites/RasterSuite.h"

#include <cstring>
#include <memory>
#include <vector>

#include "model/ArtBounds.h"
#include "model/Document.h"
#include "model/RasterPixels.h"
#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

// Both outputs are usable only when this returns kNoErr. Callers test the result as a truth value,
// which works because kNoErr is zero.
AIErr LiveRaster(AIArtHandle handle, Art*& art, RasterData*& raster) {
  art = App().Documents().LiveArt(handle);
  if (art == nullptr) return kStaleHandleErr;
  raster = art->As<RasterData>();
  return raster == nullptr ? kBadParameterErr : kNoErr;
}

AIErr GetRasterInfo(AIArtHandle handle, AIRasterRecord* info) {
  HOST_FAULT(kAIRasterSuite, "GetRasterInfo");
  Art* art = nullptr;
  RasterData* raster = nullptr;
  if (AIErr error = LiveRaster(handle, art, raster)) return error;
  if (info == nullptr) return kBadParameterErr;
  *info = AIRasterRecord{};
  // Pixel bounds start at 0, 0 with bottom as the height, the same form SetRasterInfo demands.
  info->bounds = {0, 0, raster->pixelWidth, raster->pixelHeight};
  info->byteWidth = static_cast<ai_int32>(RasterRowBytes(*raster));
  info->colorSpace = static_cast<ai_int16>(raster->colorSpace);
  info->bitsPerPixel = static_cast<ai_int16>(raster->bitsPerPixel);
  return kNoErr;
}

// Pixels past this are refused, as for rasterizing (see host/README.md).
constexpr int64_t kMaxRasterSide = 32767;
// Needed besides the side limit: 32767 by 32767 passes that one but has over a billion pixels.
// 16384 by 16384 is exactly 2^28 and is still accepted.
constexpr int64_t kMaxRasterPixels = int64_t{1} << 28;

AIErr SetRasterInfo(AIArtHandle handle, const AIRasterRecord* info) {
  HOST_FAULT(kAIRasterSuite, "SetRasterInfo");
  Art* art = nullptr;
  RasterData* raster = nullptr;
  if (AIErr error = LiveRaster(handle, art, raster)) return error;
  if (info == nullptr || info->bounds.left != 0 || info->bounds.top != 0) return kBadParameterErr;
  // Held in 64 bits so that the product below cannot overflow. A width or height of zero is
  // accepted.
  const int64_t width = info->bounds.right;
  const int64_t height = info->bounds.bottom;
  if (width < 0 || height < 0 || width > kMaxRasterSide || height > kMaxRasterSide ||
      width * height > kMaxRasterPixels) {
    return kBadParameterErr;
  }
  const int channels = RasterChannels(info->colorSpace);
  // The zero test also keeps the remainder from dividing by zero. Bits must split evenly over the
  // channels: with 3 channels, 24 passes and 25 does not.
  if (channels == 0 || info->bitsPerPixel <= 0 || info->bitsPerPixel % channels != 0) return kBadParameterErr;
  art->document->Edit(*art);
  // Worked out before anything changes. Art that already has an extent keeps its box, so a new
  // pixel count alters its resolution, not its size on the page.
  const bool sized = raster->box.right != raster->box.left || raster->box.top != raster->box.bottom;
  raster->pixelWidth = static_cast<int>(width);
  raster->pixelHeight = static_cast<int>(height);
  raster->colorSpace = info->colorSpace;
  raster->bitsPerPixel = info->bitsPerPixel;
  // Must follow the four assignments above, since the byte count is computed from the raster
  // itself. The old pixels are dropped and the new ones are all zero.
  raster->pixels = std::make_shared<const std::vector<uint8_t>>(RasterByteCount(*raster), uint8_t{0});
  if (!sized) {
    // One document unit per pixel. The vertical axis points up, so 50 rows below a top of 200 put
    // the bottom at 150.
    raster->box.right = raster->box.left + static_cast<double>(width);
    raster->box.bottom = raster->box.top - static_cast<double>(height);
  }
  return kNoErr;
}

// Right, bottom and back are exclusive. A slice may be empty in width or height, but it must cover
// at least one channel.
bool SliceFits(const AISlice& s, int32_t width, int32_t height, int32_t channels) {
  return s.left >= 0 && s.top >= 0 && s.front >= 0 && s.left <= s.right && s.top <= s.bottom && s.front < s.back &&
         s.right <= width && s.bottom <= height && s.back <= channels;
}

// Compares extents only, so the two slices may lie at different positions.
bool SameSize(const AISlice& a, const AISlice& b) {
  return a.right - a.left == b.right - b.left && a.bottom - a.top == b.bottom - b.top &&
         a.back - a.front == b.back - b.front;
}

bool InsideTile(const AISlice& s, const AITile& tile) {
  const AISlice& t = tile.bounds;
  // The depth limit bounds the index that CopyTile uses into channelInterleave.
  return s.left >= t.left && s.top >= t.top && s.right <= t.right && s.bottom <= t.bottom &&
         s.back - s.front <= kMaxChannels && tile.data != nullptr;
}

enum class Direction { ToTile, FromTile };

// Copies between the raster's bytes and the tile, a whole row at a time
// when the tile's layout is the raster's own.
void CopyTile(uint8_t* pixels, int32_t width, int32_t channels, const AISlice& art, AITile& tile,
              const AISlice& work, Direction direction) {
  const int32_t rows = art.bottom - art.top;
  const int32_t columns = art.right - art.left;
  const int32_t count = art.back - art.front;
  // The fast path needs tile pixels packed exactly like the raster's: for three channels, colBytes
  // 3, planeBytes 0 and interleave 0, 1, 2. Covering all channels also means art.front is 0, as
  // SliceFits holds the slice within them, so the row copy needs no channel offset.
  bool straight = tile.colBytes == channels && tile.planeBytes == 0 && count == channels;
  for (int32_t k = 0; straight && k < count; ++k) straight = tile.channelInterleave[k] == k;
  auto* base = static_cast<uint8_t*>(tile.data);
  for (int32_t r = 0; r < rows; ++r) {
    // Raster rows are packed without padding here. With width 10, 3 channels, top 2 and left 4,
    // the first row starts at byte (2 * 10 + 4) * 3 = 72.
    uint8_t* rasterRow = pixels + (static_cast<size_t>(art.top + r) * width + art.left) * channels;
    // The work slice uses the tile's coordinates, so the tile's own origin is subtracted before
    // scaling by its strides.
    uint8_t* tileRow = base + static_cast<ptrdiff_t>(work.top + r - tile.bounds.top) * tile.rowBytes +
                       static_cast<ptrdiff_t>(work.left - tile.bounds.left) * tile.colBytes;
    if (straight) {
      const size_t bytes = static_cast<size_t>(columns) * channels;
      if (direction == Direction::ToTile) {
        std::memcpy(tileRow, rasterRow, bytes);
      } else {
        std::memcpy(rasterRow, tileRow, bytes);
      }
      continue;
    }
    // With planeBytes 0 the interleave values are byte offsets within a pixel; otherwise they are
    // plane numbers. An interleave of 2 means offset 2 in the first case and, with planeBytes 100,
    // offset 200 in the second.
    const ptrdiff_t plane = tile.planeBytes != 0 ? tile.planeBytes : 1;
    for (int32_t c = 0; c < columns; ++c) {
      // Starts at the slice's first channel, so entry k of the interleave stands for raster
      // channel front + k.
      uint8_t* rasterPixel = rasterRow + static_cast<size_t>(c) * channels + art.front;
      uint8_t* tilePixel = tileRow + static_cast<ptrdiff_t>(c) * tile.colBytes;
      for (int32_t k = 0; k < count; ++k) {
        uint8_t& inTile = tilePixel[tile.channelInterleave[k] * plane];
        if (direction == Direction::ToTile) {
          inTile = rasterPixel[k];
        } else {
          rasterPixel[k] = inTile;
        }
      }
    }
  }
}

AIErr CheckTile(const RasterData& raster, const AISlice* artSlice, const AITile* tile, const AISlice* workSlice) {
  if (artSlice == nullptr || tile == nullptr || workSlice == nullptr) return kBadParameterErr;
  // CopyTile counts one byte per channel, so other pixel depths are refused before any copying.
  if (!RasterHasBytePixels(raster)) return kBadParameterErr;
  const int channels = RasterChannels(raster.colorSpace);
  if (!SliceFits(*artSlice, raster.pixelWidth, raster.pixelHeight, channels)) return kBadParameterErr;
  if (!SameSize(*artSlice, *workSlice) || !InsideTile(*workSlice, *tile)) return kBadParameterErr;
  return kNoErr;
}

AIErr GetRasterTile(AIArtHandle handle, const AISlice* artSlice, AITile* tile, const AISlice* workSlice) {
  HOST_FAULT(kAIRasterSuite, "GetRasterTile");
  Art* art = nullptr;
  RasterData* raster = nullptr;
  if (AIErr error = LiveRaster(handle, art, raster)) return error;
  if (AIErr error = CheckTile(*raster, artSlice, tile, workSlice)) return error;
  PixelBytes pixels = RasterPixelsOrZeros(*raster);
  // CopyTile takes a writable pointer for both directions; with ToTile it only reads these bytes,
  // so the cast does not lead to a write.
  CopyTile(const_cast<uint8_t*>(pixels->data()), raster->pixelWidth, RasterChannels(raster->colorSpace), *artSlice,
           *tile, *workSlice, Direction::ToTile);
  return kNoErr;
}

AIErr SetRasterTile(AIArtHandle handle, const AISlice* artSlice, AITile* tile, const AISlice* workSlice) {
  HOST_FAULT(kAIRasterSuite, "SetRasterTile");
  Art* art = nullptr;
  RasterData* raster = nullptr;
  if (AIErr error = LiveRaster(handle, art, raster)) return error;
  if (AIErr error = CheckTile(*raster, artSlice, tile, workSlice)) return error;
  // Reached only after CheckTile has passed, so a refused tile causes no edit.
  art->document->Edit(*art);
  // Copies made earlier keep the old pixels.
  auto pixels = std::make_shared<std::vector<uint8_t>>(*RasterPixelsOrZeros(*raster));
  CopyTile(pixels->data(), raster->pixelWidth, RasterChannels(raster->colorSpace), *artSlice, *tile, *workSlice,
           Direction::FromTile);
  raster->pixels = std::move(pixels);
  return kNoErr;
}

AIErr GetRasterBoundingBox(AIArtHandle handle, AIRealRect* bounds) {
  HOST_FAULT(kAIRasterSuite, "GetRasterBoundingBox");
  Art* art = nullptr;
  RasterData* raster = nullptr;
  if (AIErr error = LiveRaster(handle, art, raster)) return error;
  if (bounds == nullptr) return kBadParameterErr;
  *bounds = raster->box;
  return kNoErr;
}

AIErr SetRasterBoundingBox(AIArtHandle handle, const AIRealRect* bounds) {
  HOST_FAULT(kAIRasterSuite, "SetRasterBoundingBox");
  Art* art = nullptr;
  RasterData* raster = nullptr;
  if (AIErr error = LiveRaster(handle, art, raster)) return error;
  if (bounds == nullptr) return kBadParameterErr;
  art->document->Edit(*art);
  // Pixel counts stay as they are, so a different box size changes the resolution of the raster.
  raster->box = *bounds;
  return kNoErr;
}

AIErr GetRasterMatrix(AIArtHandle handle, AIRealMatrix* matrix) {
  HOST_FAULT(kAIRasterSuite, "GetRasterMatrix");
  Art* art = nullptr;
  RasterData* raster = nullptr;
  if (AIErr error = LiveRaster(handle, art, raster)) return error;
  if (matrix == nullptr) return kBadParameterErr;
  *matrix = raster->matrix;
  return kNoErr;
}

AIErr SetRasterMatrix(AIArtHandle handle, const AIRealMatrix* matrix) {
  HOST_FAULT(kAIRasterSuite, "SetRasterMatrix");
  Art* art = nullptr;
  RasterData* raster = nullptr;
  if (AIErr error = LiveRaster(handle, art, raster)) return error;
  if (matrix == nullptr) return kBadParameterErr;
  art->document->Edit(*art);
  // Only the matrix is stored; the box and the pixels are not recomputed from it.
  raster->matrix = *matrix;
  return kNoErr;
}

const AIRasterSuite kSuite = {
    .GetRasterInfo = GetRasterInfo,
    .SetRasterInfo = SetRasterInfo,
    .GetRasterTile = GetRasterTile,
    .SetRasterTile = SetRasterTile,
    .GetRasterBoundingBox = GetRasterBoundingBox,
    .SetRasterBoundingBox = SetRasterBoundingBox,
    .GetRasterMatrix = GetRasterMatrix,
    .SetRasterMatrix = SetRasterMatrix,
};

}  // namespace

void PublishRasterSuite(SuiteRegistry& registry) { registry.Publish(kAIRasterSuite, kAIRasterSuiteVersion, &kSuite); }

}  // namespace hostapp
