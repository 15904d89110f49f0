/*
 * Sends the bytes after the first to one reader and inspects whatever comes back. No result means
 * the reader refused the file, which passes; the checks apply only to content that was accepted.
 */
#include "PlacedFileInput.h"

#include <vector>

#include "import/DecodedImage.h"
#include "import/ImportLimits.h"
#include "import/TextContent.h"
#include "import/VectorContent.h"
#include "text/Utf.h"

namespace fuzzing {
namespace {

using namespace hostapp;
using namespace hostapp::import;

std::string CheckImage(const std::optional<DecodedImage>& image) {
  if (!image) return {};
  if (!ImageSizeAllowed(image->width, image->height)) return "an image past the size limits";
  // Widening the width first makes the whole product a size_t. An image of 2 by 3 with 4 channels
  // must hold exactly 24 elements.
  const size_t expected = static_cast<size_t>(image->width) * image->height * image->Channels();
  if (!image->pixels || image->pixels->size() != expected) return "pixels of another size than stated";
  return {};
}

// `count` is shared by the whole recursion and includes the root, so the limit holds for the tree
// and not for each branch.
std::string CheckTree(const Art& art, size_t& count) {
  if (++count > kMaxSvgElements * 2) return "more art than the element limit allows";
  for (const auto& child : art.children) {
    if (child->parent != &art) return "a child whose parent is another art";
    if (std::string fault = CheckTree(*child, count); !fault.empty()) return fault;
  }
  return {};
}

}  // namespace

std::string RunPlacedFileInput(const uint8_t* data, size_t size) {
  if (size == 0) return {};
  const std::vector<uint8_t> bytes(data + 1, data + size);
  switch (data[0]) {
    case 'p': return CheckImage(DecodePng(bytes));
    case 'j': return CheckImage(DecodeJpeg(bytes));
    case 't': return CheckImage(DecodeTiff(bytes));
    case 'g': return CheckImage(DecodeGif(bytes));
    case 's': {
      const std::optional<VectorContent> svg = ReadSvg(bytes);
      if (!svg) return {};
      // Written as a negated "is positive", so an edge that compares false either way, such as a
      // NaN, also counts as empty.
      if (!(svg->box.right > svg->box.left && svg->box.top > svg->box.bottom)) return "an empty canvas";
      size_t count = 0;
      return CheckTree(*svg->art, count);
    }
    case 'x':
    case 'r': {
      const std::optional<std::string> text = data[0] == 'x' ? ReadPlainText(bytes) : ReadRtfText(bytes);
      if (text && !IsValidUtf8(*text)) return "text that is not UTF-8";
      return {};
    }
    default: return {};
  }
}

}  // namespace fuzzing
