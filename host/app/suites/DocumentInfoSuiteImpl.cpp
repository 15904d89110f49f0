#include "suites/DocumentInfoSuite.h"

#include <filesystem>

#include "suites/DocumentXap.h"
#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

constexpr ai_int16 kLastRulerUnit = kFeetUnits;

Document* Current() { return App().Documents().Current(); }

// The form file paths are compared in: lexically normal, no trailing "/".
std::string NormalisedPath(const std::string& path) {
  if (path.empty()) return path;
  std::string text = std::filesystem::path(path).lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

AIErr GetDocument(AIDocumentHandle* document) {
  HOST_FAULT(kAIDocumentSuite, "GetDocument");
  if (document == nullptr) return kBadParameterErr;
  Document* d = Current();
  if (d == nullptr) return kNoDocumentErr;
  *document = App().DocumentHandles().HandleOf(d);
  return kNoErr;
}

AIErr GetDocumentScale(AIReal* scale) {
  HOST_FAULT(kAIDocumentSuite, "GetDocumentScale");
  if (scale == nullptr) return kBadParameterErr;
  Document* d = Current();
  if (d == nullptr) return kNoDocumentErr;
  *scale = d->scale;
  return kNoErr;
}

AIErr GetDocumentRulerUnits(ai_int16* units) {
  HOST_FAULT(kAIDocumentSuite, "GetDocumentRulerUnits");
  if (units == nullptr) return kBadParameterErr;
  Document* d = Current();
  if (d == nullptr) return kNoDocumentErr;
  *units = d->rulerUnits;
  return kNoErr;
}

AIErr SetDocumentRulerUnits(ai_int16 units) {
  HOST_FAULT(kAIDocumentSuite, "SetDocumentRulerUnits");
  Document* d = Current();
  if (d == nullptr) return kNoDocumentErr;
  if (units < kUnknownUnits || units > kLastRulerUnit) return kBadParameterErr;
  d->rulerUnits = units;
  return kNoErr;
}

AIErr GetDocumentColorModel(ai_int16* model) {
  HOST_FAULT(kAIDocumentSuite, "GetDocumentColorModel");
  if (model == nullptr) return kBadParameterErr;
  Document* d = Current();
  if (d == nullptr) return kNoDocumentErr;
  *model = d->colorModel;
  return kNoErr;
}

AIErr RedrawDocument() {
  HOST_FAULT(kAIDocumentSuite, "RedrawDocument");
  Document* d = Current();
  if (d == nullptr) return kNoDocumentErr;
  ++d->redrawCount;
  return kNoErr;
}

AIErr GetDocumentPath(AIDocumentHandle document, AIUnicodeStringRef path) {
  HOST_FAULT(kAIDocumentSuite, "GetDocumentPath");
  if (Current() == nullptr) return kNoDocumentErr;
  Document* d = App().DocumentHandles().Resolve(document);
  if (d == nullptr || !App().Documents().Contains(d)) return kStaleHandleErr;
  return App().AssignString(path, NormalisedPath(d->filePath)) ? kNoErr : kBadParameterErr;
}

const AIDocumentSuite kSuite = {GetDocument,           GetDocumentScale, GetDocumentRulerUnits, SetDocumentRulerUnits,
                                GetDocumentColorModel, RedrawDocument,   GetDocumentPath,
                                GetDocumentXAP,        SetDocumentXAP};

}  // namespace

void PublishDocumentSuite(SuiteRegistry& registry) {
  registry.Publish(kAIDocumentSuite, kAIDocumentSuiteVersion, &kSuite);
}

}  // namespace hostapp
