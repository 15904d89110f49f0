#include "export/RasterPixels.h"

#include <array>
#include <cstring>
#include <limits>

#include "core/Suites.h"

namespace {

struct ColorSpaceChannels {
  ai_int16 colorSpace;
  size_t channels;
};

constexpr std::array<ColorSpaceChannels, 6> kColorSpaceChannels = {{
    {kGrayColorSpace, 1},
    {kRGBColorSpace, 3},
    {kCMYKColorSpace, 4},
    {kAlphaGrayColorSpace, 2},
    {kAlphaRGBColorSpace, 4},
    {kAlphaCMYKColorSpace, 5},
}};

// The slice of the whole raster and the tile over the buffer's bytes.
struct WholeRaster {
  AISlice slice;
  AITile tile;
};

WholeRaster WholeRasterTile(const PixelBuffer& buffer, void* data) {
  WholeRaster whole;
  whole.slice.bottom = static_cast<ai_int32>(buffer.height);
  whole.slice.right = static_cast<ai_int32>(buffer.width);
  whole.slice.back = static_cast<ai_int32>(buffer.channels);
  whole.tile.data = data;
  whole.tile.bounds = whole.slice;
  whole.tile.rowBytes = static_cast<ai_int32>(buffer.channels * buffer.width);
  whole.tile.colBytes = static_cast<ai_int32>(buffer.channels);
  for (int i = 0; i < kMaxChannels; ++i) whole.tile.channelInterleave[i] = static_cast<ai_int16>(i);
  return whole;
}

// Sizes a tile can address: row bytes are 32-bit for the host.
bool FitsOneTile(size_t width, size_t height, size_t channels) {
  constexpr size_t kMax = static_cast<size_t>(std::numeric_limits<ai_int32>::max());
  return width <= kMax && height <= kMax && channels <= static_cast<size_t>(kMaxChannels) &&
         (width == 0 || channels <= kMax / width);
}

}  // namespace

bool IsValidPixelBuffer(const PixelBuffer& buffer) {
  if (buffer.width != 0 && buffer.channels > std::numeric_limits<size_t>::max() / buffer.width) return false;
  const size_t row = buffer.width * buffer.channels;
  if (row != 0 && buffer.height > std::numeric_limits<size_t>::max() / row) return false;
  return buffer.data.size() == row * buffer.height;
}

size_t ChannelsOfColorSpace(ai_int16 colorSpace) {
  for (const ColorSpaceChannels& entry : kColorSpaceChannels) {
    if (entry.colorSpace == colorSpace) return entry.channels;
  }
  return 0;
}

PixelBuffer ReadRasterPixels(AIArtHandle raster, bool& ok) {
  ok = false;
  PixelBuffer pixels;
  if (raster == nullptr) return pixels;
  ai_int16 type = kUnknownArt;
  if (sAIArt->GetArtType(raster, &type) != kNoErr || type != kRasterArt) return pixels;
  AIRasterRecord record;
  if (sAIRaster->GetRasterInfo(raster, &record) != kNoErr) return pixels;
  if (record.bounds.right <= 0 || record.bounds.bottom <= 0) return pixels;
  const size_t channels = ChannelsOfColorSpace(record.colorSpace);
  if (channels == 0) return pixels;
  // The tile is sized for one byte a channel; other depths would not fit it.
  if (record.bitsPerPixel != static_cast<ai_int16>(channels * 8)) return pixels;
  const size_t width = static_cast<size_t>(record.bounds.right);
  const size_t height = static_cast<size_t>(record.bounds.bottom);
  if (!FitsOneTile(width, height, channels)) return pixels;
  pixels.width = width;
  pixels.height = height;
  pixels.channels = channels;
  pixels.data.resize(width * height * channels);
  WholeRaster whole = WholeRasterTile(pixels, pixels.data.data());
  if (sAIRaster->GetRasterTile(raster, &whole.slice, &whole.tile, &whole.slice) != kNoErr) return PixelBuffer{};
  ok = true;
  return pixels;
}

bool CropPixelBuffer(const PixelBuffer& src, size_t cx, size_t cy, PixelBuffer& dst) {
  if (!IsValidPixelBuffer(src)) return false;
  if (cx == 0 && cy == 0) {
    dst = src;
    return true;
  }
  // Written so that no doubling can overflow: 2 × cx ≥ width, 2 × cy ≥ height.
  if (cx >= src.width || cx >= src.width - cx || cy >= src.height || cy >= src.height - cy) return false;
  PixelBuffer trimmed;
  trimmed.channels = src.channels;
  trimmed.width = src.width - 2 * cx;
  trimmed.height = src.height - 2 * cy;
  const size_t rowBytes = trimmed.width * trimmed.channels;
  const size_t srcRowBytes = src.width * src.channels;
  trimmed.data.resize(rowBytes * trimmed.height);
  const uint8_t* from = src.data.data() + src.channels * (src.width * cy + cx);
  for (size_t row = 0; row < trimmed.height; ++row, from += srcRowBytes) {
    std::memcpy(trimmed.data.data() + row * rowBytes, from, rowBytes);
  }
  dst = std::move(trimmed);
  return true;
}

bool ReorderPixelChannels(const PixelBuffer& src, PixelBuffer& dst) {
  if (!IsValidPixelBuffer(src) || src.channels < 2) return false;
  PixelBuffer moved;
  moved.width = src.width;
  moved.height = src.height;
  moved.channels = src.channels;
  moved.data.resize(src.data.size());
  const size_t n = src.channels;
  for (size_t at = 0; at < src.data.size(); at += n) {
    std::memcpy(moved.data.data() + at, src.data.data() + at + 1, n - 1);
    moved.data[at + n - 1] = src.data[at];
  }
  dst = std::move(moved);
  return true;
}

AIArtHandle MakeRasterArtFromPixels(const PixelBuffer& buffer, const AIRasterRecord& record, ai_int16 paintOrder,
                                    AIArtHandle reference) {
  if (!IsValidPixelBuffer(buffer) || buffer.width == 0 || buffer.height == 0) return nullptr;
  if (ChannelsOfColorSpace(record.colorSpace) != buffer.channels) return nullptr;
  if (!FitsOneTile(buffer.width, buffer.height, buffer.channels)) return nullptr;
  AIRasterRecord sized = record;
  sized.bounds = {0, 0, static_cast<ai_int32>(buffer.width), static_cast<ai_int32>(buffer.height)};
  AIArtHandle art = nullptr;
  if (sAIArt->NewArt(kRasterArt, paintOrder, reference, &art) != kNoErr || art == nullptr) return nullptr;
  // The host reads the tile only; the cast is the suite's signature.
  WholeRaster whole = WholeRasterTile(buffer, const_cast<uint8_t*>(buffer.data.data()));
  if (sAIRaster->SetRasterInfo(art, &sized) != kNoErr ||
      sAIRaster->SetRasterTile(art, &whole.slice, &whole.tile, &whole.slice) != kNoErr) {
    sAIArt->DisposeArt(art);  // no half-made raster beside the art
    return nullptr;
  }
  return art;
}
