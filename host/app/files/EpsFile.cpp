// EPS through cairo's PostScript surface in EPS mode, one page holding
// every artboard (an EPS has a single page). cairo measures the bounding
// box from the ink drawn; the file states the page instead, as a page-sized
// EPS does. Versions,
// previews, transparency and CMYK options are only recorded.
#include <cmath>
#include <cstdio>

#include <cairo-ps.h>

#include "files/StreamSurface.h"
#include "files/VectorFiles.h"

namespace hostapp {
namespace {

// Replaces the value of the DSC comment `name` ("%%BoundingBox:") on the
// line where it first appears in the header.
void ReplaceComment(std::string& bytes, const std::string& name, const std::string& value) {
  const size_t header = bytes.find("%%EndComments");
  const size_t at = bytes.find(name);
  if (at == std::string::npos || (header != std::string::npos && at > header)) return;
  const size_t end = bytes.find('\n', at);
  if (end == std::string::npos) return;
  bytes.replace(at, end - at, name + " " + value);
}

}  // namespace

AIErr WriteEpsCopy(const Document& document, const std::string& native, const ActionParamBlock&) {
  if (document.artboards.empty()) return kBadParameterErr;
  const AIRealRect page = SinglePageBox(document);
  const double width = PageWidth(page);
  const double height = PageHeight(page);
  std::string bytes;
  cairo_surface_t* surface = cairo_ps_surface_create_for_stream(AppendToString, &bytes, width, height);
  cairo_ps_surface_set_eps(surface, 1);
  if (!DrawSinglePage(surface, document)) return kCantHappenErr;

  char box[64];
  std::snprintf(box, sizeof box, "0 0 %.0f %.0f", std::ceil(width), std::ceil(height));
  ReplaceComment(bytes, "%%BoundingBox:", box);
  std::snprintf(box, sizeof box, "0 0 %.4f %.4f", width, height);
  ReplaceComment(bytes, "%%HiResBoundingBox:", box);
  return WriteWholeFile(native, bytes) ? kNoErr : kCantHappenErr;
}

}  // namespace hostapp
