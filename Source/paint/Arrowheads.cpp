/*
 * Turns an arrowhead name into a symbol handle. The current document is searched first, and the
 * preset library is imported only when that finds nothing. A symbol from the library is retargeted
 * before it is returned, and a failure at any step, returned or thrown, ends as null.
 */
#include "paint/Arrowheads.h"

#include <exception>

#include "core/FileUtilities.h"
#include "core/Suites.h"
#include "sdk/FilePath.h"
#include "sdk/UnicodeString.h"

namespace {

constexpr const char* kArrowheadLibrary = "Arrowheads.ai";

// The library file in the host's arrowhead folder; false when it is not a
// file that exists.
bool ArrowheadLibrary(ai::FilePath& library) {
  if (sAIFolders->FindFolder(kAIPresetArrowheadsFolderType, false, library.Ref()) != kNoErr) return false;
  library.AddComponent(ai::UnicodeString(kArrowheadLibrary));
  // A folder of the same name could also exist at this path, so existence alone is not enough.
  return library.Exists(false) && !IsDirectory(library.GetFullPath().as_UTF8());
}

}  // namespace

AIPatternHandle FindArrowheadSymbol(const std::string& name) {
  if (name.empty()) return nullptr;
  try {
    const ai::UnicodeString text(name);
    AIPatternHandle symbol = nullptr;
    // Success with a null handle also counts as not found and leads on to the library.
    if (sAISymbol->GetSymbolByName(text.Ref(), &symbol) == kNoErr && symbol != nullptr) return symbol;
    ai::FilePath library;
    if (!ArrowheadLibrary(library)) return nullptr;
    AIDocumentHandle document = nullptr;
    if (sAIPathStyle->ImportStyles(library.Ref(), &document) != kNoErr || document == nullptr) return nullptr;
    AIPatternHandle found = nullptr;
    if (sAISymbol->GetSymbolByNameFromDocument(text.Ref(), &found, document) != kNoErr || found == nullptr) {
      return nullptr;
    }
    AIPatternHandle current = nullptr;
    // The handle found so far belongs to the library's document, so callers working in the current
    // one can't be given it directly.
    if (sAISymbol->RetargetForCurrentDocument(found, &current) != kNoErr) return nullptr;
    return current;
  } catch (const std::exception&) {
    return nullptr;  // the kit's wrappers throw for host failures
  }
}
