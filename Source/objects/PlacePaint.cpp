#include "objects/PlacePaint.h"

#include "core/Suites.h"
#include "sdk/UnicodeString.h"

// Until the paint services are built: appearances stay as they are and
// symbols come from the document only.
bool ReduceToBasicPaint(AIArtHandle art, bool) { return art != nullptr; }

bool StrokeBoundingBox(AIArtHandle) { return false; }

AIPatternHandle SymbolByName(const std::string& name) {
  AIPatternHandle symbol = nullptr;
  if (name.empty() || sAISymbol->GetSymbolByName(ai::UnicodeString(name).Ref(), &symbol) != kNoErr) return nullptr;
  return symbol;
}
