/*
 * Moves pixels between the host's raster art and plain byte buffers, and crops or reorders them in
 * between. A buffer holds one byte a channel, channels interleaved and rows without padding, so
 * its data is exactly width × height × channels bytes. The functions that take a buffer check this
 * before they touch its bytes. Reading and writing art both describe the whole raster as a single
 * tile over the buffer, which limits the sizes they accept.
 */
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

// Counts include alpha. A colour space not listed here gives 0 channels, which ReadRasterPixels
// refuses.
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

// The tile only points at data, so the buffer must stay alive and unresized while it is used. Ten
// RGB pixels a row give 30 row bytes and 3 column bytes; the interleave puts channel i at byte i
// of its pixel.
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
  // Dividing instead of multiplying keeps the test itself from overflowing; the width of 0 is let
  // through first because it can't divide.
  constexpr size_t kMax = static_cast<size_t>(std::numeric_limits<ai_int32>::max());
  return width <= kMax && height <= kMax && channels <= static_cast<size_t>(kMaxChannels) &&
         (width == 0 || channels <= kMax / width);
}

}  // namespace

// Both products are tested by division before they are formed, as a wrapped one could match a
// small buffer by chance. 10 × 4 pixels of 3 channels need exactly 120 bytes; a buffer with a zero
// dimension is valid only when its data is empty.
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

// ok turns true only after the host has filled the buffer; on every failure the result is an empty
// buffer.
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
  // RGB has to be 24 bits a pixel, CMYK with alpha 40.
  if (channels == 0) return pixels;
  // The tile is sized for one byte a channel; other depths would not fit it.
  if (record.bitsPerPixel != static_cast<ai_int16>(channels * 8)) return pixels;
  const size_t width = static_cast<size_t>(record.bounds.right);
  const size_t height = static_cast<size_t>(record.bounds.bottom);
  if (!FitsOneTile(width, height, channels)) return pixels;
  pixels.width = width;
  pixels.height = height;
  pixels.channels = channels;
  // Sized before the tile is made, since a later resize could move the bytes the tile points at.
  pixels.data.resize(width * height * channels);
  WholeRaster whole = WholeRasterTile(pixels, pixels.data.data());
  if (sAIRaster->GetRasterTile(raster, &whole.slice, &whole.tile, &whole.slice) != kNoErr) return PixelBuffer{};
  ok = true;
  return pixels;
}

// Cuts cx pixels off both the left and the right, and cy rows off both the top and the bottom: 100
// × 50 cropped by 3 and 3 leaves 94 × 44. A crop that would leave nothing is refused, and dst is
// then unchanged.
bool CropPixelBuffer(const PixelBuffer& src, size_t cx, size_t cy, PixelBuffer& dst) {
  if (!IsValidPixelBuffer(src)) return false;
  if (cx == 0 && cy == 0) {
    if (&dst != &src) dst = src;
    return true;
  }
  // Written so that no doubling can overflow: 2 × cx ≥ width, 2 × cy ≥ height.
  if (cx >= src.width || cx >= src.width - cx || cy >= src.height || cy >= src.height - cy) return false;
  const size_t width = src.width - 2 * cx;
  const size_t height = src.height - 2 * cy;
  const size_t channels = src.channels;
  const size_t rowBytes = width * channels;
  const size_t srcRowBytes = src.width * channels;
  // The first byte kept: for 100 pixels a row, 4 channels and a crop of 3 and 3, it is 4 × (300 +
  // 3) = 1212.
  const size_t offset = channels * (src.width * cy + cx);
  if (&dst == &src) {
    // In place: every row moves towards the front, never over one not yet moved.
    uint8_t* data = dst.data.data();
    // memmove, because a row can overlap its own old place: with cy = 0 and cx = 3, the first row
    // of 4 channels moves by only 12 bytes.
    for (size_t row = 0; row < height; ++row) std::memmove(data + row * rowBytes, data + offset + row * srcRowBytes, rowBytes);
    dst.data.resize(rowBytes * height);
  } else {
    std::vector<uint8_t> data;
    data.reserve(rowBytes * height);
    const uint8_t* from = src.data.data() + offset;
    for (size_t row = 0; row < height; ++row, from += srcRowBytes) data.insert(data.end(), from, from + rowBytes);
    dst.data = std::move(data);
  }
  // In place these overwrite the fields of src too, which is why the sizes were taken into locals
  // above.
  dst.width = width;
  dst.height = height;
  dst.channels = channels;
  return true;
}

// Moves the first channel of each pixel behind the others, so ARGB becomes RGBA. A single channel
// is refused, as there is nothing to reorder.
bool ReorderPixelChannels(const PixelBuffer& src, PixelBuffer& dst) {
  if (!IsValidPixelBuffer(src) || src.channels < 2) return false;
  if (&dst != &src) {
    dst.width = src.width;
    dst.height = src.height;
    dst.channels = src.channels;
    dst.data.resize(src.data.size());
  }
  const size_t n = src.channels;
  const uint8_t* from = src.data.data();
  uint8_t* to = dst.data.data();
  const size_t size = src.data.size();
  // Each pixel is read whole before it is written, so src may be dst. The
  // two counts the writers use get loops of their own.
  if (n == 4) {
    for (size_t at = 0; at < size; at += 4) {
      const uint8_t a = from[at], b = from[at + 1], c = from[at + 2], d = from[at + 3];
      to[at] = b;
      to[at + 1] = c;
      to[at + 2] = d;
      to[at + 3] = a;
    }
  } else if (n == 2) {
    for (size_t at = 0; at < size; at += 2) {
      const uint8_t a = from[at], b = from[at + 1];
      to[at] = b;
      to[at + 1] = a;
    }
  } else {
    // Five bytes 1 2 3 4 5 become 2 3 4 5 1. The first is saved before the shift overwrites it,
    // and the shifted ranges overlap when src is dst.
    for (size_t at = 0; at < size; at += n) {
      const uint8_t first = from[at];
      std::memmove(to + at, from + at + 1, n - 1);
      to[at + n - 1] = first;
    }
  }
  return true;
}

// The record supplies the colour space and the other raster settings, while the size comes from
// the buffer. Their channel counts must agree, or the host would read the bytes with the wrong
// stride.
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
  // The info goes first, so that the art has its size and colour space before the tile is written
  // into it.
  if (sAIRaster->SetRasterInfo(art, &sized) != kNoErr ||
      sAIRaster->SetRasterTile(art, &whole.slice, &whole.tile, &whole.slice) != kNoErr) {
    sAIArt->DisposeArt(art);  // no half-made raster beside the art
    return nullptr;
  }
  return art;
}
