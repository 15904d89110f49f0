/*
 * Lets a plug-in number and name the swatch lists it can reach, and look up a library's custom
 * colour by name. Index 0 stands for the current document's own swatches and the libraries follow
 * from 1, so counting, fetching and naming must keep the same shift by one. The colour search goes
 * through the libraries alone.
 */
#include "suites/SwatchLibrariesSuite.h"

#include "color/HostColors.h"
#include "color/PaintLookup.h"
#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

#define LIBRARY_FAULT(name) HOST_FAULT(kAISwatchLibrariesSuite, name)

const std::vector<SwatchLibrary>& Libraries() { return App().Libraries().Libraries(); }

// The extra one is the current document, counted even when none is open. With two libraries the
// count is 3 and the indexes run from 0 to 2.
AIErr CountLibraries(ai_int32* count) {
  LIBRARY_FAULT("CountLibraries");
  if (count == nullptr) return kBadParameterErr;
  *count = static_cast<ai_int32>(Libraries().size() + 1);
  return kNoErr;
}

AIErr GetNthLibrary(ai_int32 index, AISwatchListRef* list) {
  LIBRARY_FAULT("GetNthLibrary");
  if (list == nullptr) return kBadParameterErr;
  if (index == 0) {
    Document* d = App().Documents().Current();
    if (d == nullptr) return kNoDocumentErr;
    *list = HandleOfList(d->paint.swatches, SuitePaintPlaces());
    return kNoErr;
  }
  // An index equal to the library count is still valid: with two libraries, 2 reads Libraries()[1]
  // and 3 is not found.
  if (index < 0 || static_cast<size_t>(index) > Libraries().size()) return kNotFoundErr;
  *list = HandleOfList(Libraries()[index - 1].document->paint.swatches, SuitePaintPlaces());
  return kNoErr;
}

AIErr GetNthLibraryName(ai_int32 index, AIUnicodeStringRef name) {
  LIBRARY_FAULT("GetNthLibraryName");
  HostString* target = App().Strings().Resolve(name);
  if (target == nullptr) return kBadParameterErr;
  if (index == 0) {
    Document* d = App().Documents().Current();
    if (d == nullptr) return kNoDocumentErr;
    SetHostString(*target, d->name);
    return kNoErr;
  }
  if (index < 0 || static_cast<size_t>(index) > Libraries().size()) return kNotFoundErr;
  SetHostString(*target, Libraries()[index - 1].name);
  return kNoErr;
}

// A fault, a bad argument and an unknown name all answer false and leave the definition untouched.
// Libraries are searched in order and the first match wins.
AIBoolean FindStandardBookColor(AIUnicodeStringRef name, AICustomColor* definition) {
  if (App().Fault(kAISwatchLibrariesSuite, "FindStandardBookColor") != kNoErr) return false;
  HostString* text = App().Strings().Resolve(name);
  if (text == nullptr || definition == nullptr) return false;
  for (const SwatchLibrary& library : Libraries()) {
    if (CustomColor* custom = library.document->paint.FindCustom(HostStringBytes(*text))) {
      *definition = ToHostDefinition(custom->definition);
      return true;
    }
  }
  return false;
}

const AISwatchLibrariesSuite kSuite = {
    .CountLibraries = CountLibraries,
    .GetNthLibrary = GetNthLibrary,
    .GetNthLibraryName = GetNthLibraryName,
    .FindStandardBookColor = FindStandardBookColor,
};

}  // namespace

void PublishSwatchLibrariesSuite(SuiteRegistry& registry) {
  registry.Publish(kAISwatchLibrariesSuite, kAISwatchLibrariesSuiteVersion, &kSuite);
}

}  // namespace hostapp
