#pragma once
// A second reader of the native format for the parts most documents are
// made of (document settings, artboards, layers, groups, paths, compound
// paths, placed, symbol and plug-in art, tags, UUIDs; art styles and paint
// through the full reader's own functions; no dictionaries, symbol
// definitions, text or raster art). It builds no location texts. On anything else, and on any
// fault, it declines: the caller then reads the text with the full reader
// (files/NativeFormat.h), which decides and gives the error. A document it
// does return is the one the full reader would make of the same text.
#include <cstddef>
#include <memory>
#include <string>

#include "model/Document.h"

namespace hostapp {

// Capacity kept past the end of a text lets it be parsed in place (without
// it, the text is copied first).
inline constexpr size_t kQuickReadPadding = 64;

struct QuickRead {
  std::unique_ptr<Document> document;  // null: declined
  bool named = false;                  // the file has a "name"
};
QuickRead QuickNativeDocument(const std::string& text);
// The same for `size` bytes at `text` followed by kQuickReadPadding more
// that may be read (parsed in place).
QuickRead QuickNativeDocument(const char* text, size_t size);

}  // namespace hostapp
