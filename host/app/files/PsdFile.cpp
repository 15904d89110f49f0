#include "files/PsdFile.h"

#include <cmath>

#include "files/WholeFile.h"
#include "model/RasterPixels.h"

namespace hostapp {
namespace {

constexpr uint16_t kXmpResource = 1060;
constexpr uint16_t kResolutionResource = 1005;

void Put16(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
  out.push_back(static_cast<char>(v & 0xFF));
}

void Put32(std::string& out, uint32_t v) {
  Put16(out, v >> 16);
  Put16(out, v & 0xFFFF);
}

// 16.16 fixed point; a value that does not fit is written as 72.
uint32_t Fixed(double value) {
  if (!(value > 0) || value >= 65536) value = 72;
  return static_cast<uint32_t>(std::lround(value * 65536));
}

uint16_t ModeOf(int32_t colorSpace) {
  switch (colorSpace & ~kRasterAlphaFlag) {
    case kRasterGray:
      return 1;
    case kRasterCMYK:
      return 4;
    default:
      return 3;
  }
}

// The layer name, a Pascal string padded to a multiple of four bytes.
constexpr char kLayerName[] = "\x07Layer 1";

// The layer and mask section of a transparent image: one layer, the whole
// image, with its colour channels and its transparency (channel -1). The
// layer count is negative: the composite's first extra channel is then
// the merged transparency, as readers expect. The layer's channel data are
// the composite's planes again, each after its compression word; they go
// between `head` and `tail`, so the planes are held once.
struct PsdLayerSection {
  std::string head;
  std::string tail;
};

PsdLayerSection LayerSectionOf(const RasterImage& image, int channels) {
  const size_t planeBytes = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
  std::string record;
  Put32(record, 0);  // top, left, bottom, right
  Put32(record, 0);
  Put32(record, static_cast<uint32_t>(image.height));
  Put32(record, static_cast<uint32_t>(image.width));
  Put16(record, static_cast<uint32_t>(channels));
  for (int c = 0; c < channels; ++c) {
    Put16(record, c == channels - 1 ? 0xFFFF : static_cast<uint32_t>(c));  // alpha is -1
    Put32(record, static_cast<uint32_t>(2 + planeBytes));
  }
  record += "8BIMnorm";
  record.push_back(static_cast<char>(255));  // opacity
  record.push_back('\0');                    // clipping: base
  record.push_back('\0');                    // flags: visible
  record.push_back('\0');
  std::string extra;
  Put32(extra, 0);  // no layer mask
  Put32(extra, 0);  // no blending ranges
  extra.append(kLayerName, sizeof kLayerName - 1);
  Put32(record, static_cast<uint32_t>(extra.size()));
  record += extra;

  size_t infoBytes = 2 + record.size() + channels * (2 + planeBytes);
  const bool padded = infoBytes % 2 != 0;
  if (padded) ++infoBytes;
  PsdLayerSection section;
  Put32(section.head, static_cast<uint32_t>(4 + infoBytes + 4));
  Put32(section.head, static_cast<uint32_t>(infoBytes));
  Put16(section.head, 0xFFFF);  // -1: one layer
  section.head += record;
  if (padded) section.tail.push_back('\0');
  Put32(section.tail, 0);  // no global layer mask
  return section;
}

}  // namespace

std::string PsdImageResource(uint16_t id, const std::string& data) {
  std::string block = "8BIM";
  Put16(block, id);
  Put16(block, 0);  // empty name, padded to even
  Put32(block, static_cast<uint32_t>(data.size()));
  block += data;
  if (data.size() % 2 != 0) block.push_back('\0');
  return block;
}

std::string PsdResolutionInfo(double pixelsPerInch) {
  std::string info;
  for (int axis = 0; axis < 2; ++axis) {
    Put32(info, Fixed(pixelsPerInch));
    Put16(info, 1);  // shown as pixels per inch
    Put16(info, 1);  // width or height in inches
  }
  return info;
}

bool WritePsdFile(const RasterImage& image, double resolution, const std::string& path, std::string& reason) {
  const int channels = RasterChannels(image.colorSpace);
  const size_t pixelCount = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
  if (channels == 0 || image.pixels == nullptr || image.pixels->size() != pixelCount * channels) {
    reason = "the raster has no pixels of a known layout";
    return false;
  }
  std::string head = "8BPS";
  Put16(head, 1);
  head.append(6, '\0');
  Put16(head, static_cast<uint32_t>(channels));
  Put32(head, static_cast<uint32_t>(image.height));
  Put32(head, static_cast<uint32_t>(image.width));
  Put16(head, 8);
  Put16(head, ModeOf(image.colorSpace));
  Put32(head, 0);  // colour mode data

  std::string resources;
  if (!image.xmpPacket.empty()) resources += PsdImageResource(kXmpResource, image.xmpPacket);
  resources += PsdImageResource(kResolutionResource, PsdResolutionInfo(resolution));
  Put32(head, static_cast<uint32_t>(resources.size()));
  head += resources;

  // The host keeps alpha first; the file wants colour planes, then alpha.
  const bool alpha = RasterHasAlpha(image.colorSpace);
  const bool inverted = (image.colorSpace & ~kRasterAlphaFlag) == kRasterCMYK;
  std::string planes(pixelCount * channels, '\0');
  const uint8_t* source = image.pixels->data();
  for (int c = 0; c < channels; ++c) {
    const int from = alpha ? (c + 1) % channels : c;
    const bool ink = inverted && !(alpha && from == 0);
    char* plane = planes.data() + pixelCount * c;
    for (size_t p = 0; p < pixelCount; ++p) {
      const uint8_t v = source[p * channels + from];
      plane[p] = static_cast<char>(ink ? 255 - v : v);
    }
  }

  // Staged beside the target and renamed over it only when whole.
  StagedFile out(path);
  bool whole = out.Ready();
  const auto write = [&](const char* bytes, size_t size) { whole = whole && out.Append({bytes, size}); };
  const std::string raw(2, '\0');  // compression word: raw
  // Transparency is a layer's; a flat image has no layer section.
  if (alpha) {
    const PsdLayerSection layer = LayerSectionOf(image, channels);
    head += layer.head;
    write(head.data(), head.size());
    for (int c = 0; c < channels; ++c) {
      write(raw.data(), raw.size());
      write(planes.data() + pixelCount * c, pixelCount);
    }
    head = layer.tail;
  } else {
    Put32(head, 0);
  }
  head += raw;
  write(head.data(), head.size());
  write(planes.data(), planes.size());
  if (!whole || !out.Commit()) {
    reason = "can't write " + path;
    return false;
  }
  return true;
}

}  // namespace hostapp
