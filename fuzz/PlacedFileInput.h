#pragma once
// One fuzz input through a reader of placed files. The first byte chooses
// the reader: 's' SVG or SVGZ, 'p' PNG, 'j' JPEG, 't' TIFF, 'g' GIF, 'x' plain text,
// 'r' RTF; the rest are the file's bytes. Answers "" when the reader either
// refused the bytes or gave content that holds together (sizes within the
// limits, pixel buffers of the stated size, art trees linked both ways),
// else what failed.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzing {

std::string RunPlacedFileInput(const uint8_t* data, size_t size);

}  // namespace fuzzing
