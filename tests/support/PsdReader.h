#pragma once
// A small reader of flattened Photoshop files, for checking what a writer
// made: the header, the image resource blocks in file order, and the raw
// channel planes.
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct PsdResource {
  uint16_t id = 0;
  std::string data;
};

struct PsdFileContents {
  uint16_t version = 0;
  uint16_t channels = 0;
  uint32_t height = 0;
  uint32_t width = 0;
  uint16_t depth = 0;
  uint16_t mode = 0;  // 1 grey, 3 RGB, 4 CMYK
  uint32_t colorModeDataLength = 0;
  std::vector<PsdResource> resources;
  uint32_t layerSectionLength = 0;
  uint16_t compression = 0;
  std::vector<std::string> planes;  // one a channel when raw; empty otherwise
};

// False with a reason for a file that is short or not a Photoshop file.
bool ReadPsdFile(const std::string& path, PsdFileContents& contents, std::string& reason);

// The data of the first resource of the ID; null when there is none.
const PsdResource* FindPsdResource(const PsdFileContents& contents, uint16_t id);

// Reads a whole file; empty when it can't be read.
std::string ReadFileBytes(const std::string& path);

}  // namespace testing_support
