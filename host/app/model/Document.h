#pragma once
// The document model: what one open document holds.
#include <memory>
#include <string>
#include <vector>

namespace hostapp {

struct Symbol {
  std::string name;
};

struct Document {
  std::string name = "Untitled-1";
  std::string filePath;  // empty until saved or opened from a file
  double width = 612;    // points
  double height = 792;
  std::vector<std::unique_ptr<Symbol>> symbols;  // in the symbol panel's order

  Symbol& AddSymbol(const std::string& symbolName);
};

}  // namespace hostapp
