// SVG through cairo's SVG surface (SVG 1.1), one drawing holding every
// artboard: the view box is the box around them, and with 'IXAP' the document's XMP packet goes into
// <metadata>. Profiles, font, image, style and precision options are only
// recorded.
#include <cstdio>

#include <cairo-svg.h>
#include <tinyxml2.h>

#include "files/StreamSurface.h"
#include "files/VectorFiles.h"
#include "files/XmpFields.h"

namespace hostapp {
namespace {

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

// Copies the packet's root (x:xmpmeta) into a <metadata> first in the root.
void AddMetadata(XMLDocument& svg, const std::string& packet) {
  const std::string meta = XmpMetaText(packet);
  XMLDocument xmp;
  if (meta.empty() || xmp.Parse(meta.data(), meta.size()) != tinyxml2::XML_SUCCESS) return;
  if (xmp.RootElement() == nullptr) return;
  XMLElement* metadata = svg.NewElement("metadata");
  metadata->InsertEndChild(xmp.RootElement()->DeepClone(&svg));
  svg.RootElement()->InsertFirstChild(metadata);
}

}  // namespace

AIErr WriteSvgCopy(const Document& document, const std::string& native, const ActionParamBlock& parameters) {
  if (document.artboards.empty()) return kBadParameterErr;
  const AIRealRect page = SinglePageBox(document);
  const double width = PageWidth(page);
  const double height = PageHeight(page);
  std::string bytes;
  cairo_surface_t* surface = cairo_svg_surface_create_for_stream(AppendToString, &bytes, width, height);
  cairo_svg_surface_restrict_to_version(surface, CAIRO_SVG_VERSION_1_1);
  if (!DrawSinglePage(surface, document)) return kCantHappenErr;

  XMLDocument svg;
  if (svg.Parse(bytes.data(), bytes.size()) != tinyxml2::XML_SUCCESS || svg.RootElement() == nullptr) {
    return kCantHappenErr;
  }
  char viewBox[96];
  std::snprintf(viewBox, sizeof viewBox, "0 0 %g %g", width, height);
  svg.RootElement()->SetAttribute("viewBox", viewBox);
  if (parameters.Boolean(ActionKey("IXAP"), false)) AddMetadata(svg, document.xmpPacket);
  tinyxml2::XMLPrinter printer;
  svg.Print(&printer);
  const std::string_view text(printer.CStr(), static_cast<size_t>(printer.CStrSize() - 1));
  return WriteWholeFile(native, text) ? kNoErr : kCantHappenErr;
}

}  // namespace hostapp
