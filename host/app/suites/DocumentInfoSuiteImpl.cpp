/*
 * Reports and changes document properties for plug-ins: ruler units, colour model, modified flag,
 * file paths, the document's dictionary and undo. Most calls act on the current document and give
 * kNoDocumentErr without one, while two path calls take a document handle. Changes to units and
 * colour model, and handing out the dictionary, call EditContent first so that the edit is
 * recorded before anything changes. The modified flag and the redraw count are set directly.
 */
#include "suites/DocumentInfoSuite.h"

#include <filesystem>

#include "files/DocumentFiles.h"
#include "model/UndoHistory.h"
#include "suites/DocumentXap.h"
#include "suites/SuiteSupport.h"
#include "suites/TextSuiteSupport.h"

namespace hostapp {
namespace {

// Upper limit of the range check in SetDocumentRulerUnits; a unit code above it is refused until
// this constant is raised.
constexpr ai_int16 kLastRulerUnit = kFeetUnits;

Document* Current() { return App().Documents().Current(); }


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
  // The units are checked as one range, so the codes from kUnknownUnits to kLastRulerUnit have to
  // be contiguous. Checking before EditContent keeps a refused value from being recorded as an
  // edit.
  if (units < kUnknownUnits || units > kLastRulerUnit) return kBadParameterErr;
  d->EditContent();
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
  // Nothing is drawn here; the request is only counted on the document.
  ++d->redrawCount;
  return kNoErr;
}

AIErr GetDocumentPath(AIDocumentHandle document, AIUnicodeStringRef path) {
  HOST_FAULT(kAIDocumentSuite, "GetDocumentPath");
  // A current document is required even though the path reported is that of the document behind
  // the handle.
  if (Current() == nullptr) return kNoDocumentErr;
  Document* d = App().DocumentHandles().Resolve(document);
  // A handle can resolve to a document that is no longer in the list, so membership is checked as
  // well.
  if (d == nullptr || !App().Documents().Contains(d)) return kStaleHandleErr;
  // An empty filePath is not treated as an error here, whereas FileOf answers kNotFoundErr for it.
  return App().AssignString(path, DocumentPath(d->filePath)) ? kNoErr : kBadParameterErr;
}

AIErr SetDocumentColorModel(ai_int16 model) {
  HOST_FAULT(kAIDocumentSuite, "SetDocumentColorModel");
  Document* d = Current();
  if (d == nullptr) return kNoDocumentErr;
  // As with ruler units, this is a range check that relies on kDocGrayColor being the lowest model
  // code and kDocCMYKColor the highest.
  if (model < kDocGrayColor || model > kDocCMYKColor) return kBadParameterErr;
  // Has to come before ChangeColorModel, so that the recorded state is the one from before the
  // conversion.
  d->EditContent();
  ChangeColorModel(*d, model);
  return kNoErr;
}

AIErr GetDocumentModified(AIBoolean* modified) {
  HOST_FAULT(kAIDocumentSuite, "GetDocumentModified");
  if (modified == nullptr) return kBadParameterErr;
  Document* d = Current();
  if (d == nullptr) return kNoDocumentErr;
  *modified = d->modified;
  return kNoErr;
}

AIErr SetDocumentModified(AIBoolean modified) {
  HOST_FAULT(kAIDocumentSuite, "SetDocumentModified");
  Document* d = Current();
  if (d == nullptr) return kNoDocumentErr;
  // Sets the flag alone, without EditContent, so marking a document as modified or unmodified is
  // not itself a recorded edit.
  d->modified = modified;
  return kNoErr;
}

// Shared by the two file specification calls. A bad target is reported before a missing path, and
// the target is written only on success, so a document without a file leaves the caller's path as
// it was.
AIErr FileOf(const Document& d, AIFilePathRef file) {
  HostFilePath* target = App().FilePaths().Resolve(file);
  if (target == nullptr) return kBadParameterErr;
  if (d.filePath.empty()) return kNotFoundErr;
  *target = HostFilePathOf(DocumentPath(d.filePath));
  return kNoErr;
}

AIErr GetDocumentFileSpecification(AIFilePathRef file) {
  HOST_FAULT(kAIDocumentSuite, "GetDocumentFileSpecification");
  Document* d = Current();
  if (d == nullptr) return kNoDocumentErr;
  return FileOf(*d, file);
}

AIErr GetDocumentFileSpecificationFromHandle(AIDocumentHandle document, AIFilePathRef file) {
  HOST_FAULT(kAIDocumentSuite, "GetDocumentFileSpecificationFromHandle");
  Document* d = App().DocumentHandles().Resolve(document);
  // Works without a current document, unlike GetDocumentPath; the handle alone decides.
  if (d == nullptr || !App().Documents().Contains(d)) return kStaleHandleErr;
  return FileOf(*d, file);
}

AIErr WriteDocument(AIFilePathRef file, const char* fileFormatName, AIBoolean) {
  HOST_FAULT(kAIDocumentSuite, "WriteDocument");
  Document* d = Current();
  if (d == nullptr) return kNoDocumentErr;
  const HostFilePath* target = App().FilePaths().Resolve(file);
  // The null test on fileFormatName has to come before the std::string is built from it. Only the
  // native format name is accepted, and it must match exactly, including case.
  if (target == nullptr || fileFormatName == nullptr || std::string(fileFormatName) != kAINativeFileFormat) {
    return kBadParameterErr;
  }
  // Nothing here updates filePath, cloudName or the modified flag, in contrast to SaveTo in the
  // cloud document suite.
  return WriteDocumentFile(*d, target->native);
}

AIErr GetDictionary(AIDictionaryRef* dictionary) {
  HOST_FAULT(kAIDocumentSuite, "GetDictionary");
  if (dictionary == nullptr) return kBadParameterErr;
  Document* d = Current();
  if (d == nullptr) return kNoDocumentErr;
  // The plug-in may write through the dictionary: it is recorded now.
  d->EditContent();
  // The dictionary is created on first request. Later calls return the same one, so plug-ins
  // asking for it share its entries.
  if (!d->dictionary) d->dictionary = std::make_unique<Dictionary>();
  // Counts the caller's reference, which is given back through Release in the dictionary suite.
  ++d->dictionary->references;
  *dictionary = App().Documents().Handles().dictionaries.HandleOf(d->dictionary.get());
  return kNoErr;
}

// Common body of Undo and Redo. kNotFoundErr means the history did not move, for example because
// there was nothing left to undo.
AIErr Step(bool forward) {
  Document* d = Current();
  if (d == nullptr) return kNoDocumentErr;
  bool selectionChanged = false;
  const bool moved = forward ? d->History().Redo(selectionChanged) : d->History().Undo(selectionChanged);
  // The history reports a changed selection through its out parameter, and passing that on is this
  // function's job; without it the application would not learn that the step altered the
  // selection.
  if (selectionChanged) App().MarkSelectionChanged();
  return moved ? kNoErr : kNotFoundErr;
}

AIErr Undo() {
  HOST_FAULT(kAIDocumentSuite, "Undo");
  return Step(false);
}

AIErr Redo() {
  HOST_FAULT(kAIDocumentSuite, "Redo");
  return Step(true);
}

AIErr GetDocumentTextResources(ATETextResourcesRef* resources) {
  HOST_FAULT(kAIDocumentSuite, "GetDocumentTextResources");
  if (resources == nullptr) return kBadParameterErr;
  Document* document = App().Documents().Current();
  if (document == nullptr) return kNoDocumentErr;
  *resources = NewTextResourcesRef(document);
  return kNoErr;
}

// Designated initialisers must follow the order in which the suite struct declares its members, so
// a new entry goes in at its declared place.
const AIDocumentSuite kSuite = {
    .GetDocument = GetDocument,
    .GetDocumentScale = GetDocumentScale,
    .GetDocumentRulerUnits = GetDocumentRulerUnits,
    .SetDocumentRulerUnits = SetDocumentRulerUnits,
    .GetDocumentColorModel = GetDocumentColorModel,
    .RedrawDocument = RedrawDocument,
    .GetDocumentPath = GetDocumentPath,
    .SetDocumentColorModel = SetDocumentColorModel,
    .GetDocumentModified = GetDocumentModified,
    .SetDocumentModified = SetDocumentModified,
    .GetDocumentFileSpecification = GetDocumentFileSpecification,
    .GetDocumentFileSpecificationFromHandle = GetDocumentFileSpecificationFromHandle,
    .WriteDocument = WriteDocument,
    .GetDictionary = GetDictionary,
    .Undo = Undo,
    .Redo = Redo,
    .GetDocumentXAP = GetDocumentXAP,
    .SetDocumentXAP = SetDocumentXAP,
    .GetDocumentTextResources = GetDocumentTextResources,
};

}  // namespace

void PublishDocumentSuite(SuiteRegistry& registry) {
  registry.Publish(kAIDocumentSuite, kAIDocumentSuiteVersion, &kSuite);
}

}  // namespace hostapp
