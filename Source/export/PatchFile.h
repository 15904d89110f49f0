#pragma once
// A written file opened for patching in place: reads and writes of a few
// bytes at fixed positions, never past its end, never changing its length.
#include <cstdint>
#include <fstream>
#include <string>

#include "export/ByteOrder.h"

class PatchFile {
 public:
  // Opens for reading and writing without truncation; IsOpen tells.
  explicit PatchFile(const std::string& path);

  bool IsOpen() const { return open_; }
  uint64_t Size() const { return size_; }
  // `length` bytes from `at` into `out`; false when they are not all there.
  bool Read(uint64_t at, uint64_t length, Bytes& out);
  // The bytes at `at`; false when they would reach past the end.
  bool Write(uint64_t at, const Bytes& bytes);

 private:
  std::fstream stream_;
  bool open_ = false;
  uint64_t size_ = 0;
};
