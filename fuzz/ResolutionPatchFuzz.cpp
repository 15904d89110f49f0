// Any bytes as a written PSD or TIFF file: the patchers must end, crash-free,
// read nothing past the end (AddressSanitizer), keep the file's length and
// write no more than their few fields.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "export/ResolutionPatching.h"

namespace {

std::string gFile;

void Fail(const char* condition, int line) {
  std::fprintf(stderr, "resolution patch check failed at line %d: %s\n", line, condition);
  std::abort();
}

#define CHECK(condition) ((condition) ? void() : Fail(#condition, __LINE__))

void WriteFile(const uint8_t* data, size_t size) {
  std::ofstream out(gFile, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

Bytes ReadFile() {
  std::ifstream in(gFile, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

size_t ChangedBytes(const Bytes& before, const Bytes& after) {
  CHECK(before.size() == after.size());
  size_t changed = 0;
  for (size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i];
  return changed;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char folder[] = "/tmp/resolution-patch-fuzz-XXXXXX";
  if (mkdtemp(folder) == nullptr) std::abort();
  gFile = std::string(folder) + "/file";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Bytes input(data, data + size);
  std::string error;

  WriteFile(data, size);
  const bool psd = SetPsdResolution(gFile, 300, error);
  CHECK(psd || !error.empty());
  CHECK(ChangedBytes(input, ReadFile()) <= 8);

  WriteFile(data, size);
  error.clear();
  const bool tiff = SetTiffResolution(gFile, 300, error);
  CHECK(tiff || !error.empty());
  CHECK(ChangedBytes(input, ReadFile()) <= 20);  // two rationals and the unit

  WriteFile(data, size);
  error.clear();
  const bool removed = RemoveTiffTags(gFile, {700, 34377, 34665}, error);
  CHECK(removed || !error.empty());
  const Bytes after = ReadFile();
  ChangedBytes(input, after);
  if (removed && after != input) {
    // The directory shrank: its count is smaller, nothing else grew.
    uint16_t before = 0, now = 0;
    bool big = input[0] == 'M';
    uint32_t offset = 0;
    ReadTiff32(input, 4, big, offset);
    CHECK(ReadTiff16(input, offset, big, before) && ReadTiff16(after, offset, big, now));
    CHECK(now > 0 && now < before);
  }
  return 0;
}
