/*
 * Picks a writer by the format and extension texts of the parameter block and lets it write the
 * current document to the named path. The document and the required texts are checked before any
 * writer runs, and the chosen writer's error is returned unchanged.
 */
#include "actions/SaveACopyAction.h"

#include <string_view>

#include "files/DocumentFiles.h"
#include "files/VectorFiles.h"
#include "os/WindowsPaths.h"

namespace hostapp {
namespace {

using CopyWriter = AIErr (*)(const Document& document, const std::string& native, const ActionParamBlock& parameters);

// Has the parameter argument only to fit `CopyWriter`; the native writer takes no options from the
// block.
AIErr WriteNativeCopy(const Document& document, const std::string& native, const ActionParamBlock&) {
  return WriteDocumentFile(document, native);
}

struct CopyFormat {
  std::string_view format;     // 'frmt'
  std::string_view extensions; // 'extn'
  CopyWriter write;
};

constexpr CopyFormat kCopyFormats[] = {
    {"Adobe Illustrator Any Format Writer", "ai,ait", WriteNativeCopy},
    {"Adobe Illustrator EPSF", "eps", WriteEpsCopy},
    {"PDF File Format", "pdf", WritePdfCopy},
    {"svg file format", "svg", WriteSvgCopy},
};

}  // namespace

AIErr PlaySaveACopy(Application& app, const ActionParamBlock& parameters) {
  Document* document = app.Documents().Current();
  if (document == nullptr) return kNoDocumentErr;
  const std::string* name = parameters.Text(ActionKey("name"));
  const std::string* format = parameters.Text(ActionKey("frmt"));
  const std::string* extensions = parameters.Text(ActionKey("extn"));
  if (name == nullptr || name->empty() || format == nullptr || extensions == nullptr) return kBadParameterErr;
  for (const CopyFormat& known : kCopyFormats) {
    // Both texts must match exactly, case included: "ai,ait" finds the native writer, while "ai"
    // alone ends in kBadParameterErr.
    if (known.format == *format && known.extensions == *extensions) {
      return known.write(*document, hostos::ToNativePath(*name), parameters);
    }
  }
  return kBadParameterErr;
}

}  // namespace hostapp
