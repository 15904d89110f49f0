#pragma once
// The current document's colour model by name.
#include <string>

// "CMYK" for a document in the CMYK model; "RGB" otherwise, also without a
// document or when the host cannot tell.
std::string GetDocumentColorModelName();
