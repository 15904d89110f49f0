#pragma once
// Cloud documents: native documents kept in the application's cloud
// folder. A cloud document's description is the JSON text
// {"path":"/cloud-content/<name>.aic"}.
#include "suites/AITypes.h"

constexpr const char* kAICloudDocumentSuite = "AI Cloud Document Suite";
constexpr ai_int32 kAICloudDocumentSuiteVersion = 1;

struct AICloudDocumentSuite {
  // Saves the current document into the cloud as <name>.aic (an empty name
  // takes the document's name) and makes it a cloud document there, not
  // modified. Errors: kBadParameterErr for an absolute name or one with a
  // ".." part; kCantHappenErr when the file can't be written.
  AIErr (*SaveAsCloudDocument)(AIUnicodeStringRef name);
  // Saves the current cloud document where it is. Errors: kBadParameterErr
  // for a local document.
  AIErr (*SaveCloudDocument)();
  // Opens the cloud document a description names and makes it current.
  // Errors: kBadParameterErr for a description that is not such JSON or
  // names an absolute path or a ".." part; kNotFoundErr when there is no
  // such document.
  AIErr (*OpenCloudDocument)(AIUnicodeStringRef description, AIDocumentHandle* document);
  // Whether the current document is a cloud document.
  AIErr (*IsCloudDocument)(AIBoolean* cloud);
  // The current document's description into `description` (an existing
  // string). Errors: kBadParameterErr for a local document.
  AIErr (*GetCloudDocumentDescription)(AIUnicodeStringRef description);
};
