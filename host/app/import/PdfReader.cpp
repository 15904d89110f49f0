// PDF through poppler: page 1 drawn by cairo's SVG surface into memory and
// read back by the SVG reader, so text arrives as outlines.
#include <cairo-svg.h>
#include <poppler.h>

#include <string>

#include "import/ImportLimits.h"
#include "import/VectorContent.h"

namespace hostapp::import {
namespace {

cairo_status_t Collect(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::string*>(closure);
  if (out->size() + length > kMaxInflatedSvgBytes) return CAIRO_STATUS_WRITE_ERROR;
  out->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

template <typename T>
struct GObjectRef {
  T* object = nullptr;
  ~GObjectRef() {
    if (object != nullptr) g_object_unref(object);
  }
};

}  // namespace

std::optional<VectorContent> ReadPdf(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 5 || std::string(bytes.begin(), bytes.begin() + 5) != "%PDF-") return std::nullopt;
  GBytes* data = g_bytes_new(bytes.data(), bytes.size());
  GObjectRef<PopplerDocument> document{poppler_document_new_from_bytes(data, nullptr, nullptr)};
  g_bytes_unref(data);
  if (document.object == nullptr || poppler_document_get_n_pages(document.object) < 1) return std::nullopt;
  GObjectRef<PopplerPage> page{poppler_document_get_page(document.object, 0)};
  if (page.object == nullptr) return std::nullopt;
  double width = 0, height = 0;
  poppler_page_get_size(page.object, &width, &height);
  if (!(width > 0 && height > 0 && width <= kMaxPageSide && height <= kMaxPageSide)) return std::nullopt;

  std::string svg;
  cairo_surface_t* surface = cairo_svg_surface_create_for_stream(Collect, &svg, width, height);
  cairo_t* cr = cairo_create(surface);
  poppler_page_render_for_printing(page.object, cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const bool written = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!written) return std::nullopt;
  std::optional<VectorContent> content = ReadSvg(std::vector<uint8_t>(svg.begin(), svg.end()));
  // The drawing's own nesting of plain groups around the page says nothing
  // of the page's content.
  while (content && content->art->children.size() == 1 && content->art->children.front()->type == kGroupArt &&
         !content->art->children.front()->As<GroupData>()->clipped &&
         content->art->children.front()->style->blend == std::nullopt) {
    content->art = content->art->children.Release(*content->art->children.front());
    content->art->parent = nullptr;
  }
  return content;
}

}  // namespace hostapp::import
