/*
 * Turns a file on disk into decoded pixels, vector art or text, with the extension alone choosing
 * the reader. ReadPlacedFile checks that the path exists and is a regular file, looks its
 * extension up in a table, then hands the bytes to the matching decoder; native documents go to
 * their reader by path instead. Sizes are checked before a file is loaded, and the failure
 * argument tells the caller why nothing came back. NaturalBox then measures the result for
 * placing.
 */
#include "import/PlacedFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "import/ImportLimits.h"
#include "import/TextContent.h"

namespace hostapp::import {
namespace {

enum class Reader { Png, Jpeg, Tiff, Gif, Svg, Pdf, Native, Text, Rtf };

struct ReaderOfExtension {
  const char* extension;
  Reader reader;
};

constexpr ReaderOfExtension kReaders[] = {
    {"png", Reader::Png},  {"jpg", Reader::Jpeg}, {"jpeg", Reader::Jpeg},  {"jpe", Reader::Jpeg},
    {"tif", Reader::Tiff}, {"tiff", Reader::Tiff}, {"svg", Reader::Svg},   {"svgz", Reader::Svg},
    {"pdf", Reader::Pdf},  {"ai", Reader::Native}, {"ait", Reader::Native}, {"txt", Reader::Text},
    {"rtf", Reader::Rtf},  {"gif", Reader::Gif},
};

// A stream that didn't open, or a file that shrank since it was measured, fails the read and gives
// nothing rather than part of the file. An empty file gives an empty vector.
std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error || size > kMaxFileBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes(size);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) return std::nullopt;
  return bytes;
}

template <typename T>
std::optional<PlacedContent> Wrap(std::optional<T> content, bool clipped = false) {
  if (!content) return std::nullopt;
  return PlacedContent{std::move(*content), clipped};
}

}  // namespace

std::optional<PlacedContent> ReadPlacedFile(const std::string& native, ReadFailure& failure) {
  const std::filesystem::path path(native);
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (error || !std::filesystem::exists(status)) {
    failure = ReadFailure::Missing;
    return std::nullopt;
  }
  // Set ahead of the checks, so that the early returns below report it; a successful read puts
  // None back.
  failure = ReadFailure::Unreadable;
  if (!std::filesystem::is_regular_file(status)) return std::nullopt;
  std::string extension = path.extension().string();
  // ".PNG" becomes "png" here and below; a name without an extension stays empty and matches no
  // entry.
  if (!extension.empty()) extension.erase(0, 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const auto* found = std::find_if(std::begin(kReaders), std::end(kReaders),
                                   [&](const ReaderOfExtension& r) { return extension == r.extension; });
  if (found == std::end(kReaders)) return std::nullopt;
  if (found->reader == Reader::Native) {
    // The size is checked before the document reader takes the whole file.
    if (std::filesystem::file_size(path, error) > kMaxFileBytes || error) return std::nullopt;
    std::optional<PlacedContent> content = Wrap(ReadNativeContent(native), true);
    if (content) failure = ReadFailure::None;
    return content;
  }
  std::optional<std::vector<uint8_t>> bytes = ReadBytes(path);
  if (!bytes) return std::nullopt;
  std::optional<PlacedContent> content;
  switch (found->reader) {
    case Reader::Png: content = Wrap(DecodePng(*bytes)); break;
    case Reader::Jpeg: content = Wrap(DecodeJpeg(*bytes)); break;
    case Reader::Tiff: content = Wrap(DecodeTiff(*bytes)); break;
    case Reader::Gif: content = Wrap(DecodeGif(*bytes)); break;
    case Reader::Svg: content = Wrap(ReadSvg(*bytes)); break;
    case Reader::Pdf: content = Wrap(ReadPdf(*bytes), true); break;
    case Reader::Text: {
      std::optional<std::string> text = ReadPlainText(*bytes);
      if (text) content = PlacedContent{TextFile{std::move(*text)}, false};
      break;
    }
    case Reader::Rtf: {
      std::optional<std::string> text = ReadRtfText(*bytes);
      if (text) content = PlacedContent{TextFile{std::move(*text)}, false};
      break;
    }
    // Native files have returned above; the case is here so that the switch covers the whole enum.
    case Reader::Native: break;
  }
  if (content) failure = ReadFailure::None;
  return content;
}

// The height is negated because y runs up from an origin at the top: a vector box of left 10, top
// 20, right 110, bottom -30 gives 0, 0, 100, -50. Text has no size of its own and gets an empty
// box.
AIRealRect NaturalBox(const PlacedContent& content) {
  if (const auto* image = std::get_if<DecodedImage>(&content.content)) {
    return {0, 0, static_cast<AIReal>(image->WidthPoints()), static_cast<AIReal>(-image->HeightPoints())};
  }
  if (const auto* vector = std::get_if<VectorContent>(&content.content)) {
    const AIRealRect& b = vector->box;
    return {0, 0, b.right - b.left, b.bottom - b.top};
  }
  return {0, 0, 0, 0};
}

}  // namespace hostapp::import
