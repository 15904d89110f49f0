// PDF through cairo: a page of each artboard's size, in artboard order.
// Of the save options cairo honours the compatibility (1.4 or 1.5, the
// newest it writes) and the thumbnails; qpdf then adds the packet and the
// passwords and permissions. The others are only recorded.
#include <algorithm>

#include <cairo-pdf.h>

#include "files/PdfFinishing.h"
#include "files/StreamSurface.h"
#include "files/VectorFiles.h"
#include "files/XmpFields.h"

namespace hostapp {
namespace {

// 'comp' values of Acrobat 4 and 5; cairo writes nothing older than 1.4.
constexpr int32_t kLastPdf14Compatibility = 20;
constexpr int kThumbnailSide = 128;

void SetInformation(cairo_surface_t* surface, const Document& document) {
  const XmpFields fields = ReadXmpFields(document.xmpPacket);
  const std::pair<cairo_pdf_metadata_t, const std::string*> entries[] = {
      {CAIRO_PDF_METADATA_TITLE, &fields.title},
      {CAIRO_PDF_METADATA_AUTHOR, &fields.creator},
      {CAIRO_PDF_METADATA_SUBJECT, &fields.description},
      {CAIRO_PDF_METADATA_KEYWORDS, &fields.keywords},
  };
  for (const auto& [entry, text] : entries) {
    if (!text->empty()) cairo_pdf_surface_set_metadata(surface, entry, text->c_str());
  }
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "hostsim");
}

}  // namespace

AIErr WritePdfCopy(const Document& document, const std::string& native, const ActionParamBlock& parameters) {
  if (document.artboards.empty()) return kBadParameterErr;
  const AIRealRect& first = document.artboards.front().bounds;
  std::string drawn;
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(AppendToString, &drawn, PageWidth(first), PageHeight(first));
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return kCantHappenErr;
  }
  const bool pdf14 = parameters.Integer(ActionKey("comp"), 22) <= kLastPdf14Compatibility;
  cairo_pdf_surface_restrict_to_version(surface, pdf14 ? CAIRO_PDF_VERSION_1_4 : CAIRO_PDF_VERSION_1_5);
  SetInformation(surface, document);
  const bool thumbnails = parameters.Boolean(ActionKey("thum"), false);
  for (const Artboard& artboard : document.artboards) {
    const double width = PageWidth(artboard.bounds);
    const double height = PageHeight(artboard.bounds);
    cairo_pdf_surface_set_size(surface, width, height);
    if (thumbnails && width > 0 && height > 0) {
      const double shrink = kThumbnailSide / std::max(width, height);
      cairo_pdf_surface_set_thumbnail_size(surface, std::max(1, static_cast<int>(width * shrink)),
                                           std::max(1, static_cast<int>(height * shrink)));
    }
    cairo_t* cr = cairo_create(surface);
    DrawDocumentPage(cr, document, artboard.bounds);
    cairo_show_page(cr);
    cairo_destroy(cr);
  }
  cairo_surface_finish(surface);
  const bool written = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!written) return kCantHappenErr;
  return FinishPdfCopy(drawn, document.xmpPacket, PdfEncryptionOf(parameters), native);
}

}  // namespace hostapp
