/*
 * Asks the host for the current document's colour model and reduces it to two names.
 */
#include "export/DocumentSpecs.h"

#include "core/Suites.h"

std::string GetDocumentColorModelName() {
  ai_int16 model = kDocRGBColor;
  if (sAIDocument != nullptr && sAIDocument->GetDocumentColorModel(&model) == kNoErr && model == kDocCMYKColor) {
    return "CMYK";
  }
  return "RGB";
}
