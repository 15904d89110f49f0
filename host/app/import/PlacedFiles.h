#pragma once
// What a placed file holds, by the kind its extension names.
#include <optional>
#include <string>
#include <variant>

#include "import/DecodedImage.h"
#include "import/VectorContent.h"

namespace hostapp::import {

struct TextFile {
  std::string text;  // UTF-8, paragraphs ended by "\r"
};

// The page or artboard of "ai", "ait" and "pdf" files clips their content
// when it is embedded.
struct PlacedContent {
  std::variant<DecodedImage, VectorContent, TextFile> content;
  bool clippedToPage = false;
};

enum class ReadFailure { None, Missing, Unreadable };

// Reads the file at the native path by its lower-cased extension: png,
// jpg/jpeg/jpe, tif/tiff, gif, svg/svgz, pdf, ai/ait, txt, rtf. Any other kind,
// a folder, a file past kMaxFileBytes or content its reader refuses is
// Unreadable; a path that doesn't exist is Missing.
std::optional<PlacedContent> ReadPlacedFile(const std::string& native, ReadFailure& failure);

// The box a linked placement of the content shows, in points, y up, with
// its top left corner at the origin.
AIRealRect NaturalBox(const PlacedContent& content);

}  // namespace hostapp::import
