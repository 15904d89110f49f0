/*
 * Reads and replaces the XMP packet of the current document as a C string.
 */
#include "suites/DocumentInfoSuite.h"
#include "suites/DocumentXap.h"
#include "suites/SuiteSupport.h"

namespace hostapp {

// The pointer handed out leads into the document's own string, so it holds only until the packet
// is next replaced or the document goes away. Callers copy what they want to keep and free
// nothing.
AIErr GetDocumentXAP(const char** xap) {
  HOST_FAULT(kAIDocumentSuite, "GetDocumentXAP");
  if (xap == nullptr) return kBadParameterErr;
  Document* document = App().Documents().Current();
  if (document == nullptr) return kNoDocumentErr;
  *xap = document->xmpPacket.c_str();
  return kNoErr;
}

AIErr SetDocumentXAP(const char* xap) {
  HOST_FAULT(kAIDocumentSuite, "SetDocumentXAP");
  Document* document = App().Documents().Current();
  if (document == nullptr) return kNoDocumentErr;
  document->EditContent();
  // Null clears the packet; a std::string can't be assigned from a null pointer.
  document->xmpPacket = xap != nullptr ? xap : "";
  return kNoErr;
}

}  // namespace hostapp
