#pragma once
// The drawing operations of a PDF's first page counted as they are drawn:
// a form XObject costs its operations each time the page (or another form)
// draws it, so a few nested forms drawing each other many times can't stand
// for millions of shapes.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hostapp::import {

// Whether page 1 draws at most `limit` operations, forms counted once a
// use. A form that draws itself, directly or through others, passes no
// limit. A file qpdf can't read is left to the other checks (true).
bool PdfPageOperationsWithin(const std::vector<uint8_t>& bytes, size_t limit);

}  // namespace hostapp::import
