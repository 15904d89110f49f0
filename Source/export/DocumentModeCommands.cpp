// "setDocumentColorMode" and "getDocumentUnits".
#include "common/DocumentSpecs.h"
#include "common/Units.h"
#include "core/PayloadReaders.h"
#include "core/Suites.h"
#include "core/TeskUtilsPlugin.h"

std::string TeskUtilsPlugin::SetDocumentColorMode(std::string payload) {
  const json request = ParsePayload(payload);
  // A missing colour mode becomes an empty text, so ColorModelOfWord decides about it as about any
  // other word.
  const std::string colorMode = ReadStrictString(request, "colorMode").value_or("");
  json reply = NewReply("setDocumentColorMode", request);
  AIDocumentHandle document = nullptr;
  const int16_t model = ColorModelOfWord(colorMode);
  // The document is checked before the word's -1, so a request that fails on both counts answers
  // "Document not found".
  if (sAIDocument->GetDocument(&document) != kNoErr || document == nullptr) {
    reply["error"] = "Document not found";
  } else if (model == -1) {
    reply["error"] = "No valid color mode";
  } else if (sAIDocument->SetDocumentColorModel(model) != kNoErr) {
    reply["error"] = "Can't set a color mode";
  }
  return DumpReply(reply);
}

std::string TeskUtilsPlugin::GetDocumentUnits(std::string payload) {
  const json request = ParsePayload(payload);
  json reply = NewReply("getDocumentUnits", request);
  const std::string units = RulerUnitName();
  // An empty name is the one sign of failure here, and the reply then carries "error" without a
  // "documentUnits" key.
  if (units.empty()) {
    reply["error"] = "Can't determine document units";
  } else {
    reply["documentUnits"] = units;
  }
  return DumpReply(reply);
}
