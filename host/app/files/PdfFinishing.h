#pragma once
// The PDF cairo drew, finished through qpdf before it goes to disk: the
// document's XMP packet becomes the catalog's metadata stream, and the file
// is encrypted as its save parameters ask.
#include <string>

#include "files/PdfEncryption.h"
#include "suites/ActionManagerSuite.h"

namespace hostapp {

// kBadParameterErr for a password the cipher can't hold, kCantHappenErr
// when qpdf can't read the drawn file or the file can't be written.
AIErr FinishPdfCopy(const std::string& drawn, const std::string& packet, const PdfEncryption& encryption,
                    const std::string& native);

}  // namespace hostapp
