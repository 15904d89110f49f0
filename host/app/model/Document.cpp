#include "model/Document.h"

namespace hostapp {

Symbol& Document::AddSymbol(const std::string& symbolName) {
  symbols.push_back(std::make_unique<Symbol>(Symbol{symbolName}));
  return *symbols.back();
}

}  // namespace hostapp
