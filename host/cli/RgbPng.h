#pragma once
// An RGB image encoded into the very PNG lodepng's default settings write
// (its automatic colour type, its minimum-sum filters, its own deflate),
// with the colour count, the conversion and the filter choice done here in
// passes that skip rows and runs met before: a page of a few colours at
// the largest size the renderer allows takes a fraction of the time.
#include <vector>

namespace hostsim {

// lodepng's error code; 0 when `png` holds the file.
unsigned EncodeRgbPng(std::vector<unsigned char>& png, const unsigned char* rgb, unsigned width, unsigned height);

}  // namespace hostsim
