/*
 * Parses a file held wholly in memory, front to back, through a bounds-checked cursor. Each
 * section's length field decides where the next one starts, so the reads must keep the file's
 * order. On failure the fields read so far stay filled.
 */
#include "PsdReader.h"

#include <fstream>
#include <sstream>

namespace testing_support {
namespace {

// Holds a reference, so the string must outlive the cursor.
class Cursor {
 public:
  explicit Cursor(const std::string& bytes) : bytes_(bytes) {}
  bool Take(size_t n, std::string& out) {
    // at_ never passes the size, so this subtraction can't wrap, while at_ + n could for a huge n.
    if (bytes_.size() - at_ < n) return false;
    out = bytes_.substr(at_, n);
    at_ += n;
    return true;
  }
  template <typename Value>
  bool Big(Value& value) {
    std::string raw;
    if (!Take(sizeof(Value), raw)) return false;
    uint64_t v = 0;
    // Most significant byte first: 01 02 gives 1, then 1 * 256 + 2 = 258.
    for (unsigned char c : raw) v = (v << 8) | c;
    value = static_cast<Value>(v);
    return true;
  }
  bool Skip(size_t n) {
    std::string ignored;
    return Take(n, ignored);
  }
  size_t At() const { return at_; }

 private:
  const std::string& bytes_;
  size_t at_ = 0;
};

}  // namespace

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// Resources and planes are appended, so pass a newly made `c`.
bool ReadPsdFile(const std::string& path, PsdFileContents& c, std::string& reason) {
  const std::string bytes = ReadFileBytes(path);
  Cursor in(bytes);
  std::string signature;
  if (!in.Take(4, signature) || signature != "8BPS") {
    reason = "no 8BPS signature";
    return false;
  }
  if (!in.Big(c.version) || !in.Skip(6) || !in.Big(c.channels) || !in.Big(c.height) || !in.Big(c.width) ||
      !in.Big(c.depth) || !in.Big(c.mode) || !in.Big(c.colorModeDataLength) || !in.Skip(c.colorModeDataLength)) {
    reason = "short header";
    return false;
  }
  uint32_t resourcesLength = 0;
  if (!in.Big(resourcesLength)) {
    reason = "no image resources";
    return false;
  }
  const size_t end = in.At() + resourcesLength;
  while (in.At() < end) {
    PsdResource resource;
    uint8_t nameLength = 0;
    uint32_t size = 0;
    // The name with its length byte is padded to an even size: length 4 skips 5 bytes, length 3
    // skips 3. Odd-sized data has one pad byte that its size leaves out.
    if (!in.Take(4, signature) || signature != "8BIM" || !in.Big(resource.id) || !in.Big(nameLength) ||
        !in.Skip(nameLength + (nameLength % 2 == 0 ? 1 : 0)) || !in.Big(size) || !in.Take(size, resource.data) ||
        !in.Skip(size % 2)) {
      reason = "bad image resource block";
      return false;
    }
    c.resources.push_back(std::move(resource));
  }
  // A last block that ran past the section's end also leaves the loop, and is rejected here.
  if (in.At() != end || !in.Big(c.layerSectionLength) || !in.Skip(c.layerSectionLength) ||
      !in.Big(c.compression)) {
    reason = "bad layer section";
    return false;
  }
  if (c.compression != 0) return true;
  // Ten by four pixels at 16 bits make 80 bytes a plane.
  const size_t planeBytes = static_cast<size_t>(c.width) * c.height * (c.depth / 8);
  for (uint16_t k = 0; k < c.channels; ++k) {
    std::string plane;
    if (!in.Take(planeBytes, plane)) {
      reason = "short image data";
      return false;
    }
    c.planes.push_back(std::move(plane));
  }
  return true;
}

const PsdResource* FindPsdResource(const PsdFileContents& contents, uint16_t id) {
  for (const PsdResource& r : contents.resources) {
    if (r.id == id) return &r;
  }
  return nullptr;
}

}  // namespace testing_support
