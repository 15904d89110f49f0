#pragma once
// The symbology numbers of the barcode table mapped onto the zint release
// the plug-in is linked against. Releases up to 2.11 know EAN-8, EAN-2,
// EAN-5 and EAN-13 only as the one EAN/UPC symbology (13), which picks
// the symbol by the number of digits, and have no DX Film Edge.
#include <string>

struct ZintRequest {
  int symbology = 0;
  std::string data;
  std::string error;  // set when the installed zint can't make the symbol
};

// What to hand to the installed zint for a table number and the request's
// data; `error` is set, with nothing to encode, when it can't be done.
ZintRequest MapToInstalledZint(int symbology, const std::string& data);
