#pragma once
// TIFF files of one raster through libtiff.
#include <string>

#include "files/RasterImage.h"

namespace hostapp {

struct TiffWriteOptions {
  bool lzw = true;
  bool bigEndian = false;  // "MM" files; else "II"
};

// One image, 8 bits a sample, contiguous: RGB, CMYK (separated) or grey
// (min-is-black), alpha as an unassociated extra sample after the colour;
// the resolution in pixels per inch, the XMP packet (tag 700) and a
// Photoshop resource block holding ResolutionInfo (tag 34377). False with a
// reason when the file can't be written.
bool WriteTiffFile(const RasterImage& image, const TiffWriteOptions& options, const std::string& path,
                   std::string& reason);

}  // namespace hostapp
