#pragma once
// The zint symbol of one request, created on construction and deleted on
// every path out of the scope that holds it.
#include <zint.h>

class ZintSymbolGuard {
 public:
  ZintSymbolGuard() : symbol_(ZBarcode_Create()) {}
  ZintSymbolGuard(const ZintSymbolGuard&) = delete;
  ZintSymbolGuard& operator=(const ZintSymbolGuard&) = delete;
  ~ZintSymbolGuard() {
    if (symbol_ != nullptr) ZBarcode_Delete(symbol_);
  }

  zint_symbol* get() const { return symbol_; }
  explicit operator bool() const { return symbol_ != nullptr; }

 private:
  zint_symbol* symbol_;
};
