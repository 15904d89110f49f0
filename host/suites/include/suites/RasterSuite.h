#pragma once
// Raster art: its record (size, colour space, depth) and its pixels,
// read and written through tiles.
#include "suites/ArtTypes.h"

constexpr const char* kAIRasterSuite = "AI Raster Suite";
constexpr ai_int32 kAIRasterSuiteVersion = 12;

struct AIRect {
  ai_int32 left = 0, top = 0, right = 0, bottom = 0;
};

// Colour spaces of raster art; the alpha flag puts an alpha channel first.
enum AIRasterColorSpace : ai_int16 {
  kGrayColorSpace = 0,
  kRGBColorSpace = 1,
  kCMYKColorSpace = 2,
  kColorSpaceHasAlpha = 0x10,
  kAlphaGrayColorSpace = 0x10,
  kAlphaRGBColorSpace = 0x11,
  kAlphaCMYKColorSpace = 0x12,
};

struct AIRasterRecord {
  ai_uint32 flags = 0;
  AIRect bounds;               // pixels: 0, 0, width, height
  ai_int32 byteWidth = 0;      // bytes one row takes (answered; ignored when set)
  ai_int16 colorSpace = kRGBColorSpace;
  ai_int16 bitsPerPixel = 24;  // all channels of one pixel
  ai_int16 originalColorSpace = -1;
};

// A block of pixels: rows top 0 … bottom, columns left … right, channels
// front … back.
struct AISlice {
  ai_int32 top = 0, left = 0, bottom = 0, right = 0, front = 0, back = 0;
};

constexpr int kMaxChannels = 8;

// Caller memory for a tile: the byte of (row, column, channel) sits at
// data + row × rowBytes + column × colBytes + planeBytes × … ; channel c of
// the slice goes to the tile's channel channelInterleave[c].
struct AITile {
  void* data = nullptr;
  AISlice bounds;
  ai_int32 rowBytes = 0;
  ai_int32 colBytes = 0;
  ai_int32 planeBytes = 0;  // 0: channels interleaved within a pixel
  ai_int16 channelInterleave[kMaxChannels] = {0, 1, 2, 3, 4, 5, 6, 7};
};

struct AIRasterSuite {
  // Errors: kStaleHandleErr, kBadParameterErr for art that is no raster.
  AIErr (*GetRasterInfo)(AIArtHandle raster, AIRasterRecord* info);
  // Sets the size, colour space and depth; the pixels become zeros. A new
  // raster (no size yet) measures one point a pixel from the top left it
  // was made at. kBadParameterErr for an unknown colour space or depth.
  AIErr (*SetRasterInfo)(AIArtHandle raster, const AIRasterRecord* info);
  // Copies the art slice of the raster into the tile at the work slice (the
  // tile's own coordinates), and back. Only 8 bits a channel;
  // kBadParameterErr for slices outside the raster or the tile.
  AIErr (*GetRasterTile)(AIArtHandle raster, const AISlice* artSlice, AITile* workTile, const AISlice* workSlice);
  AIErr (*SetRasterTile)(AIArtHandle raster, const AISlice* artSlice, AITile* workTile, const AISlice* workSlice);
  // The raster's box in points and the matrix that shows it.
  AIErr (*GetRasterBoundingBox)(AIArtHandle raster, AIRealRect* bounds);
  AIErr (*SetRasterBoundingBox)(AIArtHandle raster, const AIRealRect* bounds);
  AIErr (*GetRasterMatrix)(AIArtHandle raster, AIRealMatrix* matrix);
  AIErr (*SetRasterMatrix)(AIArtHandle raster, const AIRealMatrix* matrix);
};
