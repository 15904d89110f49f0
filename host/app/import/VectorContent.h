#pragma once
// Vector content read from a placed file: detached art (outside every
// document) with y growing upwards, and the box of the file's canvas.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Art.h"

namespace hostapp::import {

struct VectorContent {
  std::unique_ptr<Art> art;  // a group of the file's elements
  AIRealRect box{};          // the canvas: viewBox, page or artboard; top > bottom
};

// SVG text, or SVGZ bytes (gzip, recognised by its magic number). The
// reader reaches nothing outside the text: ids of the file and data: URIs
// only, no other file, no external entities. Nothing for a malformed file,
// one without an <svg> root, or one past the limits of ImportLimits.h.
std::optional<VectorContent> ReadSvg(const std::vector<uint8_t>& bytes);
// Page 1 of a PDF, drawn as SVG and read back by ReadSvg; text comes as
// outlines. The content is clipped by nothing here; the box is the page.
std::optional<VectorContent> ReadPdf(const std::vector<uint8_t>& bytes);
// The art of every layer of a native document, top layer first, and the
// bounds of its first artboard.
std::optional<VectorContent> ReadNativeContent(const std::string& path);

// A new detached art of the type with its default data.
std::unique_ptr<Art> NewDetachedArt(AIArtType type);
// Appends `child` at the back of `parent`'s children.
Art& AppendChild(Art& parent, std::unique_ptr<Art> child);

}  // namespace hostapp::import
