#pragma once
// The Document suite's packet functions (suites/DocumentInfoSuite.h).
#include "suites/AITypes.h"

namespace hostapp {

AIErr GetDocumentXAP(const char** xap);
AIErr SetDocumentXAP(const char* xap);

}  // namespace hostapp
