#pragma once
// Sizes past which a placed file is refused before anything is allocated
// for it: files are outside input, and a few bytes of PNG, SVGZ or PDF can
// ask for gigabytes.
#include <cstddef>
#include <cstdint>

namespace hostapp::import {

constexpr size_t kMaxFileBytes = 256u << 20;          // read from disk
constexpr int64_t kMaxImageSide = 30000;               // pixels, either axis
constexpr int64_t kMaxImagePixels = 64ll << 20;        // width × height
constexpr size_t kMaxInflatedSvgBytes = 64u << 20;     // an SVGZ unpacked
constexpr size_t kMaxSvgElements = 200000;             // elements read, uses expanded
constexpr int kMaxSvgDepth = 64;                       // nesting, uses included
constexpr double kMaxPageSide = 14400;                 // points: a PDF page, an SVG canvas
constexpr size_t kMaxTextBytes = 16u << 20;            // a text file's text
constexpr size_t kMaxTextLines = 100000;               // line ends of a text file
constexpr int kMaxJpegScans = 100;                     // scans of a progressive JPEG
constexpr int64_t kMaxDecodedPixels = 64ll << 20;      // pixels of every image of one file together
constexpr size_t kMaxPdfOperations = 200000;           // drawing operations of a PDF page
constexpr size_t kMaxPdfStreamBytes = 256u << 20;      // a PDF's Flate streams inflated, all together

// Whether an image of this size may be decoded.
inline bool ImageSizeAllowed(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
         width * height <= kMaxImagePixels;
}

}  // namespace hostapp::import
