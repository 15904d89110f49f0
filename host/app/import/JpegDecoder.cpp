// JPEG through libjpeg-turbo. Its errors long-jump back here; nothing with
// a destructor lives between the setjmp and the decoder calls.
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "import/DecodedImage.h"
#include "import/ImportLimits.h"

namespace hostapp::import {
namespace {

struct JpegError {
  // Has to stay the first member: JumpBack gets a pointer to the manager and casts it to the whole
  // JpegError.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

// libjpeg requires that error_exit doesn't return. The jump lands in DecodeJpeg's setjmp, which
// frees what was made so far.
[[noreturn]] void JumpBack(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
// Each scan of a progressive file passes over every coefficient of the
// image: a few bytes of empty scans would hold the host for long.
void LimitScans(j_common_ptr info) {
  // The cast holds only for a decompressor, so that is tested first. Scan 101 is the first to be
  // refused.
  if (info->is_decompressor && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxJpegScans) {
    info->err->error_exit(info);
  }
}

// Warnings are dropped and decoding goes on, so a damaged file can still give an image.
void Quiet(j_common_ptr, int) {}
void QuietMessage(j_common_ptr) {}

// Adobe writes CMYK JPEGs inverted; its APP14 marker says so.
bool HasAdobeMarker(const jpeg_decompress_struct& info) {
  for (jpeg_saved_marker_ptr m = info.marker_list; m != nullptr; m = m->next) {
    // The length is tested before the five letters, as a marker may hold fewer bytes.
    if (m->marker == JPEG_APP0 + 14 && m->data_length >= 5 && m->data[0] == 'A' && m->data[1] == 'd' &&
        m->data[2] == 'o' && m->data[3] == 'b' && m->data[4] == 'e') {
      return true;
    }
  }
  return false;
}

}  // namespace

std::optional<DecodedImage> DecodeJpeg(const std::vector<uint8_t>& bytes, PixelBudget* budget) {
  if (bytes.size() < 4) return std::nullopt;
  jpeg_decompress_struct info{};
  JpegError error{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JumpBack;
  error.manager.emit_message = Quiet;
  error.manager.output_message = QuietMessage;
  // The pointer itself is volatile because a plain local changed after setjmp has no defined value
  // once longjmp returns.
  std::vector<uint8_t>* volatile pixels = nullptr;  // read again after a jump
  // Any libjpeg error from here on comes back to this branch. `info` started zeroed and `pixels`
  // null, so the clean-up also works for an early failure.
  if (setjmp(error.jump) != 0) {
    jpeg_destroy_decompress(&info);
    delete pixels;
    return std::nullopt;
  }
  jpeg_create_decompress(&info);
  jpeg_progress_mgr progress{};
  progress.progress_monitor = LimitScans;
  // Set after jpeg_create_decompress, which clears the struct apart from its error manager.
  info.progress = &progress;
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_save_markers(&info, JPEG_APP0 + 14, 64);
  jpeg_read_header(&info, TRUE);
  // Only the header has been read here. The budget is asked only once the size has passed, and a
  // null budget sets no bound.
  if (!ImageSizeAllowed(info.image_width, info.image_height) ||
      (budget != nullptr && !budget->Take(info.image_width, info.image_height))) {
    jpeg_destroy_decompress(&info);
    return std::nullopt;
  }
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  const bool gray = info.jpeg_color_space == JCS_GRAYSCALE;
  // libjpeg turns YCCK into CMYK but neither into RGB, so four-channel files stay CMYK.
  info.out_color_space = cmyk ? JCS_CMYK : gray ? JCS_GRAYSCALE : JCS_RGB;
  // A file of several scans is read through here, with LimitScans called on the way. The output
  // sizes used below are set by this call.
  jpeg_start_decompress(&info);
  const size_t row = static_cast<size_t>(info.output_width) * info.output_components;
  pixels = new std::vector<uint8_t>(row * info.output_height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW rows[1] = {pixels->data() + row * info.output_scanline};
    // Moves output_scanline on, which ends the loop. For data cut short libjpeg supplies an end
    // marker, so lines still come.
    jpeg_read_scanlines(&info, rows, 1);
  }
  jpeg_finish_decompress(&info);

  // Made only after jpeg_finish_decompress, since a jump would skip its destructor.
  DecodedImage image;
  image.width = static_cast<int>(info.output_width);
  image.height = static_cast<int>(info.output_height);
  image.space = cmyk ? PixelSpace::Cmyk : gray ? PixelSpace::Gray : PixelSpace::Rgb;
  if (cmyk && HasAdobeMarker(info)) {
    for (uint8_t& v : *pixels) v = static_cast<uint8_t>(255 - v);
  }
  // Unit 1 is dots per inch and 2 dots per centimetre: 118 per centimetre gives 299.72 per inch.
  // Other units state only a pixel ratio, so the resolution is left alone.
  const double scale = info.density_unit == 1 ? 1.0 : info.density_unit == 2 ? 2.54 : 0.0;
  if (scale > 0) {
    image.ppiX = SaneResolution(info.X_density * scale);
    image.ppiY = SaneResolution(info.Y_density * scale);
  }
  jpeg_destroy_decompress(&info);
  // The image owns the buffer from here on; nothing may delete `pixels` after this.
  image.pixels.reset(pixels);
  return image;
}

}  // namespace hostapp::import
