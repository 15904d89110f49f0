#include "barcode/ZintCompat.h"

#include <array>
#include <string_view>

#include <zint.h>

namespace {

// Table numbers that later zint releases give to the single EAN symbols.
constexpr int kEan8 = 10;
constexpr int kEan2 = 11;
constexpr int kEan5 = 12;
constexpr int kEan13 = 15;
constexpr int kDxFilmEdge = 147;

struct SingleEan {
  int number;
  const char* name;
  size_t digits;  // without check digit: what the EAN/UPC symbology reads as this symbol
};

constexpr std::array<SingleEan, 4> kSingleEans = {{
    {kEan8, "EAN-8", 7},
    {kEan2, "EAN-2", 2},
    {kEan5, "EAN-5", 5},
    {kEan13, "EAN-13", 12},
}};

const SingleEan* FindSingleEan(int number) {
  for (const SingleEan& ean : kSingleEans) {
    if (ean.number == number) return &ean;
  }
  return nullptr;
}

}  // namespace

ZintRequest MapToInstalledZint(int symbology, const std::string& data) {
  ZintRequest request{symbology, data, {}};
  if (symbology == kDxFilmEdge && BARCODE_LAST < kDxFilmEdge) {
    request.error = "DX Film Edge is not supported by the installed zint";
    return request;
  }
  const SingleEan* ean = FindSingleEan(symbology);
  if (ean == nullptr || BARCODE_LAST >= kDxFilmEdge) return request;

  // The EAN/UPC symbology tells the symbols apart by the digits before an
  // add-on ("+"): pad them on the left to the length of the named symbol.
  const size_t plus = data.find('+');
  const std::string main = data.substr(0, plus);
  const std::string addOn = plus == std::string::npos ? std::string() : data.substr(plus);
  request.symbology = BARCODE_EANX;
  if (main.size() <= ean->digits) {
    request.data = std::string(ean->digits - main.size(), '0') + main + addOn;
    return request;
  }
  // A check digit given with the data: EAN-13 verifies it as it stands,
  // EAN-8 through the check-digit variant of the symbology.
  if (main.size() == ean->digits + 1 && (ean->number == kEan13 || ean->number == kEan8)) {
    if (ean->number == kEan8) request.symbology = BARCODE_EANX_CHK;
    return request;
  }
  request.error = std::string("Input too long for ") + ean->name;
  return request;
}
