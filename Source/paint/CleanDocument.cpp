// "cleanDocument": removes the swatches and symbols that no art uses.
#include "common/DocumentClosing.h"
#include "core/PayloadReaders.h"
#include "core/TeskUtilsPlugin.h"
#include "paint/ColorCallbacks.h"

// Both clean-ups run unless switched off, and a failure of the first doesn't stop the second. The
// reply has room for one error, so if both fail it carries the one about symbols.
std::string TeskUtilsPlugin::CleanDocument(std::string payload) {
  const json request = ParsePayload(payload);
  json reply = NewReply("cleanDocument", request);
  const bool swatches = ReadStrictBool(request, "swatches").value_or(true);
  const bool symbols = ReadStrictBool(request, "symbols").value_or(true);
  if (swatches && !RemoveUnusedSwatches()) reply["error"] = "Can't find document colors";
  if (symbols && !RemoveUnusedSymbols()) reply["error"] = "Can't find symbols in a Symbol palette";
  return DumpReply(reply);
}
