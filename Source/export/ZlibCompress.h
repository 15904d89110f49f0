#pragma once
// zlib for lodepng's custom_zlib setting: the zlib stream of the image data
// (header, deflate at zlib's default level, checksum) made by zlib itself,
// several times faster than lodepng's own deflate and checksum.
#include <cstddef>

#include <lodepng.h>

// Answers 0 and a malloc'd buffer (lodepng frees it), or non-zero on failure.
unsigned ZlibCompress(unsigned char** out, size_t* outSize, const unsigned char* in, size_t inSize,
                      const LodePNGCompressSettings* settings);
