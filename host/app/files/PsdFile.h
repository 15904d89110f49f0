#pragma once
// A small Photoshop file writer: one flattened image, and for an image with
// transparency one layer holding it.
#include <cstdint>
#include <string>

#include "files/RasterImage.h"

namespace hostapp {

// One image resource block: "8BIM", the ID, an empty name, the data padded
// to even.
std::string PsdImageResource(uint16_t id, const std::string& data);
// ResolutionInfo's 16 bytes: both resolutions in 16.16 fixed point, shown
// in pixels per inch with inches for width and height.
std::string PsdResolutionInfo(double pixelsPerInch);

// Header (version 1, 8 bits, grey, RGB or CMYK), empty colour mode data,
// image resources (the XMP packet, then ResolutionInfo at `resolution`), the
// layer section (empty, or with alpha one layer of the whole image and its
// transparency), then the channels raw and planar, colour first and alpha
// as an extra channel. CMYK is stored as Photoshop keeps it, 255 for
// no ink. False with a reason when the file can't be written.
bool WritePsdFile(const RasterImage& image, double resolution, const std::string& path, std::string& reason);

}  // namespace hostapp
