// PNG through lodepng: encoded in memory with the colour and density
// chunks, then written with one call (which creates or truncates the file).
#include <cmath>
#include <cstdlib>
#include <vector>

#include <lodepng.h>

#include "core/FileUtilities.h"
#include "core/JsonFields.h"
#include "export/PngPresets.h"
#include "export/RasterWriters.h"
#include "export/ZlibCompress.h"

namespace {

// An inch is 0.0254 m, so 72 dpi comes to 2834.65 and is stored, rounded, as 2835 pixels per
// metre.
constexpr double kInchesPerMetre = 39.37007874015748;
// A density above this is not clamped to it: ExportPng falls back to 72.
constexpr int32_t kMaxPngDpi = 1664;

// Frees lodepng's state and output on every way out.
struct PngEncoding {
  // The compressor is set after the init, which would otherwise put the default settings back over
  // it.
  PngEncoding() {
    lodepng_state_init(&state);
    state.encoder.zlibsettings.custom_zlib = ZlibCompress;
  }
  // Also right when nothing was encoded: out is then still null, and free accepts null.
  ~PngEncoding() {
    lodepng_state_cleanup(&state);
    std::free(out);
  }
  // A copy would free the same state and output twice.
  PngEncoding(const PngEncoding&) = delete;
  PngEncoding& operator=(const PngEncoding&) = delete;
  LodePNGState state;
  PngPreset preset;  // read by lodepng while it encodes
  unsigned char* out = nullptr;
  size_t size = 0;
};

// Takes 1 to 4 channels only, as the count indexes the table directly; ExportPng refuses other
// counts before it calls this.
LodePNGColorType PngColorType(size_t channels) {
  constexpr LodePNGColorType kTypes[] = {LCT_GREY, LCT_GREY_ALPHA, LCT_RGB, LCT_RGBA};
  return kTypes[channels - 1];
}

// Gamma and chromaticities are stored times 100000: 45455 is 1/2.2, and a white x of 31270 is
// 0.3127. Unit 1 makes the density one per metre.
void SetPngChunks(LodePNGState& state, LodePNGColorType type, unsigned pixelsPerMetre) {
  state.info_raw.colortype = type;
  state.info_raw.bitdepth = 8;
  state.info_png.color.colortype = type;
  state.info_png.color.bitdepth = 8;
  LodePNGInfo& info = state.info_png;
  info.phys_defined = 1;
  info.phys_x = pixelsPerMetre;
  info.phys_y = pixelsPerMetre;
  info.phys_unit = 1;
  info.gama_defined = 1;
  info.gama_gamma = 45455;
  info.chrm_defined = 1;
  info.chrm_white_x = 31270;
  info.chrm_white_y = 32900;
  info.chrm_red_x = 64000;
  info.chrm_red_y = 33000;
  info.chrm_green_x = 30000;
  info.chrm_green_y = 60000;
  info.chrm_blue_x = 15000;
  info.chrm_blue_y = 6000;
  info.srgb_defined = 1;
  info.srgb_intent = 3;  // absolute colorimetric
}

}  // namespace

bool ExportPng(const nlohmann::json& item, ai::FilePath file, AIRealRect rasterArea, std::string& error) {
  RasterOptions options;
  if (!ReadExportRasterOptions(item, options)) {
    error = "Can't read export options";
    return false;
  }
  if (options.colorModel != kRasterGrayscale) options.colorModel = kRasterRGB;
  PixelBuffer image;
  if (!RasterizeTrimmedPixels(options, rasterArea, image)) return false;
  if (image.channels < 1 || image.channels > 4) return false;
  // PNG keeps alpha last.
  if ((image.channels == 2 || image.channels == 4) && !ReorderPixelChannels(image, image)) return false;
  const std::string path = file.GetFullPath().as_UTF8();
  int32_t dpi = 72;
  if (!ReadField(item, "fileResolution", &dpi)) return false;
  if (dpi < 1 || dpi > kMaxPngDpi) dpi = 72;
  const auto pixelsPerMetre = static_cast<unsigned>(std::round(dpi * kInchesPerMetre));

  // The pointer handed to lodepng leads either into image.data or into png.preset.pixels, so both
  // have to outlive the encode call.
  PngEncoding png;
  // Comes before PresetPngEncoding, which sets the colour modes anew but leaves the density, gamma
  // and sRGB fields as they are set here.
  SetPngChunks(png.state, PngColorType(image.channels), pixelsPerMetre);
  const PngPixels pixels{image.data.data(), static_cast<unsigned>(image.width), static_cast<unsigned>(image.height),
                         image.channels};
  const unsigned char* encoded = PresetPngEncoding(png.state, pixels, png.preset);
  if (encoded == nullptr ||
      lodepng_encode(&png.out, &png.size, encoded, pixels.width, pixels.height, &png.state) != 0) {
    return false;
  }
  // lodepng's own file writer ignores short writes.
  return WriteFileBytes(path, png.out, png.size);
}
