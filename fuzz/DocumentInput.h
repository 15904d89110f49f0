#pragma once
// One fuzz input as a native document file: refused with the place of the
// fault, or read into a sound document that writes back identically.
// Shared by the libFuzzer target and the regression replay test.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzing {

// Empty when every check passed, else what failed.
std::string RunDocumentInput(const uint8_t* data, size_t size);

}  // namespace fuzzing
