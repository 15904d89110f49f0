// GIF through giflib, read from memory: the first frame on the logical
// screen, its transparent index and the screen outside the frame as
// alpha. Sizes are checked before the frame's pixels are read.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "import/DecodedImage.h"
#include "import/ImportLimits.h"

namespace hostapp::import {
namespace {

struct MemoryFile {
  const std::vector<uint8_t>* bytes;
  // Read keeps this at or below bytes->size(), so the subtraction there can't wrap.
  size_t at = 0;
};

// Called by giflib for each piece it needs. A request past the end gets what is left, then 0,
// which giflib takes as a read error; a negative size counts as 0.
int Read(GifFileType* gif, GifByteType* data, int size) {
  auto* file = static_cast<MemoryFile*>(gif->UserData);
  const size_t n = std::min(file->bytes->size() - file->at, static_cast<size_t>(std::max(size, 0)));
  if (n == 0) return 0;
  std::memcpy(data, file->bytes->data() + file->at, n);
  file->at += n;
  return static_cast<int>(n);
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};
using GifFile = std::unique_ptr<GifFileType, GifCloser>;

// The frame's rows in file order: interlaced files give every 8th row from
// 0, every 8th from 4, every 4th from 2, then every 2nd from 1.
std::vector<int> RowOrder(int height, bool interlaced) {
  std::vector<int> rows;
  rows.reserve(static_cast<size_t>(height));
  if (!interlaced) {
    for (int r = 0; r < height; ++r) rows.push_back(r);
    return rows;
  }
  // For a height of 10 the passes give 0 8, then 4, then 2 6, then 1 3 5 7 9: each row once.
  constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass) {
    for (int r = kStart[pass]; r < height; r += kStep[pass]) rows.push_back(r);
  }
  return rows;
}

// Call it right after giflib has reported an image record, as the descriptor is the next thing
// read. `transparent` is a colour index, or -1 for none.
std::optional<DecodedImage> FirstFrame(GifFileType* gif, int transparent) {
  if (DGifGetImageDesc(gif) == GIF_ERROR) return std::nullopt;
  const GifImageDesc& frame = gif->Image;
  // The frame's own colour map goes before the screen's; with neither, the indices have no colours
  // and the file is refused.
  const ColorMapObject* map = frame.ColorMap != nullptr ? frame.ColorMap : gif->SColorMap;
  if (map == nullptr || map->Colors == nullptr || !ImageSizeAllowed(frame.Width, frame.Height)) return std::nullopt;
  // A screen of no size is taken as the frame's.
  const bool hasScreen = gif->SWidth > 0 && gif->SHeight > 0;
  DecodedImage image;
  image.width = hasScreen ? gif->SWidth : frame.Width;
  image.height = hasScreen ? gif->SHeight : frame.Height;
  if (!ImageSizeAllowed(image.width, image.height)) return std::nullopt;
  const int left = hasScreen ? frame.Left : 0, top = hasScreen ? frame.Top : 0;
  // A 4 × 4 frame at (3, 3) on a 10 × 10 screen leaves pixels no row writes, so the image needs
  // alpha even without a transparent index.
  const bool coversScreen =
      left <= 0 && top <= 0 && left + frame.Width >= image.width && top + frame.Height >= image.height;
  image.space = PixelSpace::Rgb;
  image.alpha = transparent >= 0 || !coversScreen;
  const size_t channels = static_cast<size_t>(image.Channels());
  // Zeros make every pixel start out clear where there is alpha; the loop below writes only what
  // the frame shows.
  auto pixels = std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(image.width) * image.height * channels, 0);
  std::vector<GifPixelType> line(static_cast<size_t>(frame.Width));
  for (const int row : RowOrder(frame.Height, frame.Interlace)) {
    // Rows off the screen are read too: giflib unpacks the lines in sequence, so skipping a read
    // would shift all later rows.
    if (DGifGetLine(gif, line.data(), frame.Width) == GIF_ERROR) return std::nullopt;
    const int y = top + row;
    if (y < 0 || y >= image.height) continue;
    for (int column = 0; column < frame.Width; ++column) {
      const int x = left + column;
      const int index = line[static_cast<size_t>(column)];
      // With `transparent` at -1 this never matches, since indices run from 0 to 255. Skipped
      // pixels keep their zeros.
      if (x < 0 || x >= image.width || index == transparent) continue;
      uint8_t* out = pixels->data() + (static_cast<size_t>(y) * image.width + x) * channels;
      // An index past the colour map shows black.
      if (index < map->ColorCount) {
        const GifColorType& c = map->Colors[index];
        out[0] = c.Red, out[1] = c.Green, out[2] = c.Blue;
      }
      if (image.alpha) out[3] = 255;
    }
  }
  image.pixels = std::move(pixels);
  return image;
}

}  // namespace

std::optional<DecodedImage> DecodeGif(const std::vector<uint8_t>& bytes) {
  MemoryFile file{&bytes};
  int error = 0;
  // giflib keeps a pointer to `file`, which is declared before `gif` and so is destroyed after it.
  GifFile gif(DGifOpen(&file, Read, &error));
  if (!gif) return std::nullopt;
  int transparent = -1;
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) return std::nullopt;
    if (type == IMAGE_DESC_RECORD_TYPE) return FirstFrame(gif.get(), transparent);
    if (type != EXTENSION_RECORD_TYPE) return std::nullopt;  // the end before any frame
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR) return std::nullopt;
    GraphicsControlBlock control;
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) {
      // A later control block replaces an earlier one, so the last before the frame counts. giflib
      // gives -1 when the block names no transparent colour.
      transparent = control.TransparentColor;
    }
    // All sub-blocks have to be read before the next record can be; giflib sets `block` to null at
    // the end of the extension.
    while (block != nullptr) {
      if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR) return std::nullopt;
    }
  }
}

}  // namespace hostapp::import
