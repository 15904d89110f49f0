// JPEG through libjpeg-turbo: baseline, no chroma subsampling, the stream
// collected in JpegOutputBuffer one byte at a time and written at once.
// libjpeg's errors long-jump back into CompressJpeg; nothing with a
// destructor lives between its setjmp and the encoder calls.
#include <array>
#include <csetjmp>
#include <cstdio>
#include <string_view>

#include <jpeglib.h>

#include "core/ConstantTables.h"
#include "core/FileUtilities.h"
#include "core/JsonFields.h"
#include "export/RasterWriters.h"

namespace {

struct QualityName {
  std::string_view name;
  int quality;
};

constexpr std::array<QualityName, 4> kQualities = {
    {{"Low", 80}, {"Medium", 90}, {"High", 95}, {"Maximum", 100}}};

// JPEG stores each side in 16 bits.
constexpr size_t kMaxJpegSide = 65535;
// The JFIF header the encoder writes first: units at byte 13, then the X
// and Y densities, big-endian.
constexpr size_t kJfifUnits = 13;
constexpr size_t kShortestStream = 20;

struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

[[noreturn]] void JumpBack(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
void QuietMessage(j_common_ptr) {}

struct ByteDestination {
  jpeg_destination_mgr manager;
  std::array<JOCTET, 4096> buffer;
};

void FlushBytes(j_compress_ptr info, size_t count) {
  auto* d = reinterpret_cast<ByteDestination*>(info->dest);
  for (size_t i = 0; i < count; ++i) AppendJpegByte(d->buffer[i]);
  d->manager.next_output_byte = d->buffer.data();
  d->manager.free_in_buffer = d->buffer.size();
}

void InitDestination(j_compress_ptr info) { FlushBytes(info, 0); }
boolean EmptyOutputBuffer(j_compress_ptr info) {
  FlushBytes(info, reinterpret_cast<ByteDestination*>(info->dest)->buffer.size());
  return TRUE;
}
void TermDestination(j_compress_ptr info) {
  auto* d = reinterpret_cast<ByteDestination*>(info->dest);
  FlushBytes(info, d->buffer.size() - d->manager.free_in_buffer);
}

// libjpeg's part of EncodeJpeg, on checked pixels.
bool CompressJpeg(const PixelBuffer& image, int quality) {
  jpeg_compress_struct info{};
  JpegError error{};
  ByteDestination destination{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JumpBack;
  error.manager.output_message = QuietMessage;
  if (setjmp(error.jump) != 0) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  destination.manager.init_destination = InitDestination;
  destination.manager.empty_output_buffer = EmptyOutputBuffer;
  destination.manager.term_destination = TermDestination;
  info.dest = &destination.manager;
  info.image_width = static_cast<JDIMENSION>(image.width);
  info.image_height = static_cast<JDIMENSION>(image.height);
  info.input_components = static_cast<int>(image.channels);
  info.in_color_space = image.channels == 3 ? JCS_RGB : JCS_GRAYSCALE;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  for (int c = 0; c < info.num_components; ++c) {
    info.comp_info[c].h_samp_factor = 1;
    info.comp_info[c].v_samp_factor = 1;
  }
  jpeg_start_compress(&info, TRUE);
  const size_t rowBytes = image.width * image.channels;
  while (info.next_scanline < info.image_height) {
    // libjpeg only reads the rows; its row type is not const.
    JSAMPROW row = const_cast<JSAMPLE*>(image.data.data() + info.next_scanline * rowBytes);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

// Empties the program-wide output on every way out.
class JpegOutputScope {
 public:
  JpegOutputScope() { JpegOutputBuffer.clear(); }
  ~JpegOutputScope() {
    JpegOutputBuffer.clear();
    JpegOutputBuffer.shrink_to_fit();
  }
  JpegOutputScope(const JpegOutputScope&) = delete;
  JpegOutputScope& operator=(const JpegOutputScope&) = delete;
};

void SetJfifDensity(std::vector<uint8_t>& stream, uint16_t dpi) {
  stream[kJfifUnits] = 1;  // dots per inch
  for (size_t at : {kJfifUnits + 1, kJfifUnits + 3}) {
    stream[at] = static_cast<uint8_t>(dpi >> 8);
    stream[at + 1] = static_cast<uint8_t>(dpi & 0xFF);
  }
}

}  // namespace

void AppendJpegByte(uint8_t byte) { JpegOutputBuffer.push_back(byte); }

bool EncodeJpeg(const PixelBuffer& image, int quality) {
  JpegOutputBuffer.clear();
  if (!IsValidPixelBuffer(image) || image.width == 0 || image.height == 0) return false;
  if (image.channels != 1 && image.channels != 3) return false;
  // Never a side cut to 16 bits.
  if (image.width > kMaxJpegSide || image.height > kMaxJpegSide) return false;
  return CompressJpeg(image, quality);
}

int JpegQualityOf(const nlohmann::json& item) {
  std::string name;
  ReadField(item, "jpegQuality", &name);
  for (const QualityName& entry : kQualities) {
    if (entry.name == name) return entry.quality;
  }
  return 100;
}

bool ExportJpeg(const nlohmann::json& item, ai::FilePath file, AIRealRect rasterArea, std::string& error) {
  RasterOptions options;
  if (!ReadExportRasterOptions(item, options)) {
    error = "Can't read export options";
    return false;
  }
  if (options.colorModel != kRasterGrayscale) options.colorModel = kRasterRGB;
  options.transparentBackground = false;
  const int quality = JpegQualityOf(item);
  PixelBuffer trimmed;
  if (!RasterizeTrimmedPixels(options, rasterArea, trimmed)) return false;
  if (trimmed.channels != 1 && trimmed.channels != 3) return false;
  const std::string path = file.GetFullPath().as_UTF8();
  int32_t dpi = 72;
  if (!ReadField(item, "fileResolution", &dpi)) return false;
  if (dpi < 1 || dpi > 65535) dpi = 72;

  JpegOutputScope output;
  if (!EncodeJpeg(trimmed, quality) || JpegOutputBuffer.size() < kShortestStream) return false;
  SetJfifDensity(JpegOutputBuffer, static_cast<uint16_t>(dpi));
  // Created or truncated: never appended to bytes a file there held.
  return WriteFileBytes(path, JpegOutputBuffer.data(), JpegOutputBuffer.size());
}
