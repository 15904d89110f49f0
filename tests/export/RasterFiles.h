/*
 * Decodes a PNG or JPEG file fully into memory, so that single pixels and header values can be
 * compared with what an export should have written. Each reader opens the path, copies header
 * values into a plain struct, decodes the rows into one contiguous byte vector and sets read as
 * its last step. Callers have to look at read first: Pixel indexes that vector without a range
 * check, and the struct for a file that can't be opened holds no pixels.
 */
#pragma once
// Raster files read back by real readers: PNG through libpng (its chunks
// and its pixels expanded to 8-bit RGBA), JPEG through libjpeg.
#include <png.h>

#include <jpeglib.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace export_test {

struct PngFile {
  bool read = false;
  png_uint_32 width = 0, height = 0;
  int colorType = -1, bitDepth = 0;
  bool transparency = false;  // an alpha channel or a tRNS chunk
  // Pixels per unit, 11811 per metre for 300 dpi. libpng leaves an output alone when its chunk is
  // absent, so physUnit or srgbIntent still at -1 means the file has no such chunk.
  png_uint_32 physX = 0, physY = 0;
  int physUnit = -1;
  // Fixed point scaled by 100000: a gamma of 1/2.2 reads 45455.
  png_fixed_point gamma = 0;
  png_fixed_point white[2] = {}, red[2] = {}, green[2] = {}, blue[2] = {};
  int srgbIntent = -1;
  std::vector<uint8_t> rgba;  // row after row

  std::vector<int> Pixel(size_t x, size_t y) const {
    const uint8_t* p = rgba.data() + (y * width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
  }
};

inline PngFile ReadPng(const std::string& path) {
  PngFile file;
  FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) return file;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports a decoding error by jumping back here, so the jump has to be armed before the
  // first read.
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(in);
    file.read = false;
    return file;
  }
  png_init_io(png, in);
  png_read_info(png, info);
  // Taken before the transforms below take effect, so the values describe the file and not the
  // RGBA output.
  file.width = png_get_image_width(png, info);
  file.height = png_get_image_height(png, info);
  file.colorType = png_get_color_type(png, info);
  file.bitDepth = png_get_bit_depth(png, info);
  file.transparency = (file.colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  png_get_pHYs(png, info, &file.physX, &file.physY, &file.physUnit);
  png_get_gAMA_fixed(png, info, &file.gamma);
  png_get_cHRM_fixed(png, info, &file.white[0], &file.white[1], &file.red[0], &file.red[1], &file.green[0],
                     &file.green[1], &file.blue[0], &file.blue[1]);
  png_get_sRGB(png, info, &file.srgbIntent);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  // Applies the transforms to the row layout. Each row is then width × 4 bytes, which the buffer
  // size and the row pointers rely on.
  png_read_update_info(png, info);
  file.rgba.resize(static_cast<size_t>(file.width) * file.height * 4);
  std::vector<png_bytep> rows(file.height);
  for (png_uint_32 y = 0; y < file.height; ++y) rows[y] = file.rgba.data() + static_cast<size_t>(y) * file.width * 4;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(in);
  file.read = true;
  return file;
}

struct JpegFile {
  bool read = false;
  JDIMENSION width = 0, height = 0;
  int components = 0;
  bool progressive = false;
  int largestSampling = 0;  // 1: no chroma subsampling
  std::vector<uint8_t> pixels;

  std::vector<int> Pixel(size_t x, size_t y) const {
    const uint8_t* p = pixels.data() + (y * width + x) * components;
    return std::vector<int>(p, p + components);
  }
};

inline JpegFile ReadJpeg(const std::string& path) {
  JpegFile file;
  FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) return file;
  jpeg_decompress_struct info{};
  jpeg_error_mgr error{};
  info.err = jpeg_std_error(&error);
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, in);
  jpeg_read_header(&info, TRUE);
  file.progressive = info.progressive_mode != 0;
  // A 4:2:0 file samples luma 2 × 2 and chroma 1 × 1, which gives 2.
  for (int c = 0; c < info.num_components; ++c) {
    file.largestSampling = std::max({file.largestSampling, info.comp_info[c].h_samp_factor, info.comp_info[c].v_samp_factor});
  }
  jpeg_start_decompress(&info);
  file.width = info.output_width;
  file.height = info.output_height;
  file.components = info.output_components;
  file.pixels.resize(static_cast<size_t>(file.width) * file.height * file.components);
  // libjpeg advances output_scanline itself, and that count also picks the row to fill.
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = file.pixels.data() + static_cast<size_t>(info.output_scanline) * file.width * file.components;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::fclose(in);
  file.read = true;
  return file;
}

}  // namespace export_test
