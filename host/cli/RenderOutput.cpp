/*
 * Draws a document's artboards into a PNG file. The area is settled first, then rendered to
 * pixels, encoded in memory and written out; the first step that fails puts its message in
 * `reason` and ends the run, so the file is touched only when a complete image exists.
 */
#include "RenderOutput.h"

#include <lodepng.h>

#include <algorithm>

#include "RgbPng.h"
#include "files/WholeFile.h"
#include "render/Renderer.h"

namespace hostsim {
namespace {

// The area drawn: one artboard, or the box around them all.
bool AreaOf(const hostapp::Document& document, const RenderRequest& request, AIRealRect& area,
            std::string& reason) {
  const auto& boards = document.artboards;
  if (request.artboard) {
    const int n = *request.artboard;
    // Artboards count from 1, so 1 picks boards[0]. Zero has to be refused before the subtraction,
    // which would otherwise index outside the list.
    if (n < 1 || static_cast<size_t>(n) > boards.size()) {
      reason = "--artboard " + std::to_string(n) + ": the document has " + std::to_string(boards.size()) +
               " artboard(s)";
      return false;
    }
    area = boards[static_cast<size_t>(n - 1)].bounds;
    return true;
  }
  if (boards.empty()) {
    reason = "the document has no artboard to render";
    return false;
  }
  // Starting from a real artboard rather than from zeros keeps the origin out of the box when no
  // artboard covers it.
  area = boards.front().bounds;
  for (const hostapp::Artboard& b : boards) {
    area.left = std::min(area.left, b.bounds.left);
    // Vertical coordinates grow upwards, so top takes the maximum and bottom the minimum:
    // artboards spanning 0 to 792 and 100 to 900 give bottom 0 and top 900.
    area.top = std::max(area.top, b.bounds.top);
    area.right = std::max(area.right, b.bounds.right);
    area.bottom = std::min(area.bottom, b.bounds.bottom);
  }
  return true;
}

}  // namespace

bool RenderToPng(const hostapp::Document& document, const RenderRequest& request, std::string& reason) {
  hostapp::render::RenderSettings settings;
  settings.resolution = request.ppi;
  if (!AreaOf(document, request, settings.area, reason)) return false;
  hostapp::render::PixelImage image;
  switch (hostapp::render::RenderDocument(document, settings, image)) {
    case hostapp::render::RenderError::None:
      break;
    case hostapp::render::RenderError::TooLarge:
      reason = "--render: the image would exceed 32767 pixels a side or 2^28 pixels; lower --ppi";
      return false;
    default:
      reason = "--render: the area can't be drawn";
      return false;
  }
  std::vector<unsigned char> png;
  // lodepng returns 0 for success, so a nonzero code enters the branch.
  if (const unsigned error = EncodeRgbPng(png, image.data.data(), static_cast<unsigned>(image.width),
                                          static_cast<unsigned>(image.height))) {
    reason = "--render: can't encode " + request.path + " (" + lodepng_error_text(error) + ")";
    return false;
  }
  // Written whole or not at all: a full disk leaves no cut-short image.
  const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
  if (!hostapp::WriteWholeFile(request.path, bytes)) {
    reason = "--render: can't write " + request.path;
    return false;
  }
  return true;
}

}  // namespace hostsim
