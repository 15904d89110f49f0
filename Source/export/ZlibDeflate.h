#pragma once
// zlib's deflate for lodepng's custom_deflate setting: the same raw deflate
// stream lodepng would write, made several times faster.
#include <cstddef>

#include <lodepng.h>

// Answers 0 and a malloc'd buffer (lodepng frees it), or non-zero on failure.
unsigned ZlibDeflate(unsigned char** out, size_t* outSize, const unsigned char* in, size_t inSize,
                     const LodePNGCompressSettings* settings);
