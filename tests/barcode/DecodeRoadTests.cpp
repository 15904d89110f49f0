// Drawn barcodes rendered by the host and read back by a barcode reader:
// what a scanner would see of the group.
#include "BarcodeRoad.h"

#include <algorithm>

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include "ArtRaster.h"

namespace barcode_test {
namespace {

// Two pixels a point: zint's modules (2 pt at k = 1) fill whole pixels.
constexpr double kPixelsPerPoint = 2;
constexpr double kMargin = 20;  // points of white paper around the group

class Decode : public BarcodeRoad {
 protected:
  testing_support::GrayImage Render(const std::vector<AIArtHandle>& art, const AIRealRect& bounds) {
    std::vector<const hostapp::Art*> models;
    for (AIArtHandle a : art) models.push_back(&doc->Model(a));
    const AIRealRect area{bounds.left - kMargin, bounds.top + kMargin, bounds.right + kMargin, bounds.bottom - kMargin};
    return testing_support::RasterizeFilledArt(models, area, kPixelsPerPoint);
  }
  std::string Read(const testing_support::GrayImage& image, ZXing::BarcodeFormat format) {
    ZXing::DecodeHints hints;
    hints.setFormats(format);
    hints.setTryHarder(true);
    const ZXing::ImageView view(image.pixels.data(), image.width, image.height, ZXing::ImageFormat::Lum);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    return result.isValid() ? result.text() : "(unreadable)";
  }
  // The group drawn for the request, read back.
  std::string DrawAndRead(const json& request, ZXing::BarcodeFormat format) {
    const json reply = Barcode(request);
    EXPECT_EQ(reply["OK"], true) << reply.dump();
    AIArtHandle group = Group();
    if (group == nullptr) return "(nothing drawn)";
    const std::string text = Read(Render({group}, Bounds(group)), format);
    doc->Doc().Dispose(doc->Model(group));
    return text;
  }
};

TEST_F(Decode, DrawnCodesReadAsTheirData) {
  using ZXing::BarcodeFormat;
  struct Case {
    const char* format;
    const char* data;
    BarcodeFormat reader;
    const char* expected;
  };
  const Case cases[] = {
      {"QR Code", "HELLO", BarcodeFormat::QRCode, "HELLO"},
      {"Code 128", "ABC123", BarcodeFormat::Code128, "ABC123"},
      {"EAN-13", "1234567", BarcodeFormat::EAN13, "0000012345670"},
      {"EAN-8", "96385074", BarcodeFormat::EAN8, "96385074"},
      {"Data Matrix", "HELLO", BarcodeFormat::DataMatrix, "HELLO"},
      {"PDF417", "HELLO", BarcodeFormat::PDF417, "HELLO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(DrawAndRead({{"format", c.format}, {"data", c.data}}, c.reader), c.expected);
  }
}

TEST_F(Decode, RedrawnQrCodeShowsZintsOwnPixels) {
  ASSERT_EQ(Barcode({{"format", "QR Code"}, {"data", "HELLO"}})["OK"], true);
  AIArtHandle symbol = Part(Group(), "Symbol");
  ASSERT_NE(symbol, nullptr);
  // zint's rectangles as plain paths beside it.
  std::vector<AIArtHandle> reference;
  for (const AIRealRect& r : EncodeWithZint(58, "HELLO").rects) {
    reference.push_back(doc->AddRect(doc->FirstLayer(), {r.left, -r.top, r.right, -r.bottom}));
  }
  const AIRealRect area{0, 0, 42, -42};
  const auto drawn = Render({symbol}, area);
  const auto own = Render(reference, area);
  EXPECT_EQ(drawn.width, own.width);
  EXPECT_EQ(drawn.height, own.height);
  EXPECT_TRUE(drawn.pixels == own.pixels);
  // Not all paper: the modules are there.
  EXPECT_NE(std::count(drawn.pixels.begin(), drawn.pixels.end(), 0), 0);
  EXPECT_EQ(Read(drawn, ZXing::BarcodeFormat::QRCode), "HELLO");
}

}  // namespace
}  // namespace barcode_test
