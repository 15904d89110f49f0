#pragma once
// The raster writers the plug-in encodes itself: the prepared document is
// rasterized by the host over the raster area, its three-pixel border cut
// off, and the pixels written as JPEG (libjpeg) or PNG (lodepng) with the
// item's "fileResolution".
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "common/RasterOptions.h"
#include "export/RasterPixels.h"
#include "sdk/FilePath.h"

// Each answers whether the file was written; only options it can't read
// leave a sentence ("Can't read export options").
bool ExportJpeg(const nlohmann::json& item, ai::FilePath file, AIRealRect rasterArea, std::string& error);
bool ExportPng(const nlohmann::json& item, ai::FilePath file, AIRealRect rasterArea, std::string& error);

// The encoder's output: one byte onto JpegOutputBuffer.
void AppendJpegByte(uint8_t byte);

// Grey (one channel) or RGB pixels as a baseline JPEG stream in
// JpegOutputBuffer, emptied first; false for other buffers and for a side
// past 65535 pixels, which JPEG can't hold.
bool EncodeJpeg(const PixelBuffer& image, int quality);

// The raster area rasterized with the options and read, without the
// border the preparation added; false when any step fails.
bool RasterizeTrimmedPixels(const RasterOptions& options, const AIRealRect& rasterArea, PixelBuffer& trimmed);

// The JPEG quality of "jpegQuality" ("Low" 80, "Medium" 90, "High" 95,
// "Maximum" 100, exactly); 100 for anything else.
int JpegQualityOf(const nlohmann::json& item);
