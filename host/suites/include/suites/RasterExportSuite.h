#pragma once
// Writing one raster art as an image file (Photoshop or TIFF), with an
// option dictionary of the format's keys.
#include "suites/ArtTypes.h"

constexpr const char* kAIRasterExportSuite = "AI Raster Export Suite";
constexpr ai_int32 kAIRasterExportSuiteVersion = 3;

enum AIRasterExportFormat : ai_int32 { kRasterExportPSD = 1, kRasterExportTIFF = 2 };

struct AIRasterExportSuite {
  // Writes the raster's pixels to the file, replacing it. Options may be
  // null. Errors: kStaleHandleErr, kBadParameterErr for art that is no
  // raster of 8 bits a channel, an unknown format or a stale dictionary;
  // kCantHappenErr when the file can't be written.
  AIErr (*Export)(AIArtHandle raster, AIFilePathRef path, ai_int32 format, AIDictionaryRef options);
};
