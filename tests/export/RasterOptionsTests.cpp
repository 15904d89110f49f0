// Raster options read from a payload and the document.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "KitSuites.h"
#include "common/RasterOptions.h"
#include "core/PayloadReaders.h"
#include "core/Suites.h"
#include "model/Document.h"

namespace {

using json = nlohmann::json;

class RasterOptionsRead : public ::testing::Test {
 protected:
  void SetUp() override { document = &kit.App().Documents().New(); }
  RasterOptions Read(const json& payload, bool expectOk = true) {
    // Starts as the opposite of what is expected, so the check passes only if ReadRasterOptions
    // really writes the flag, for success as well as for refusal.
    bool ok = !expectOk;
    const RasterOptions options = ReadRasterOptions(payload, ok);
    EXPECT_EQ(ok, expectOk) << payload;
    return options;
  }
  testing_support::KitSuites kit;
  hostapp::Document* document = nullptr;
};

TEST_F(RasterOptionsRead, DefaultsAndColourSpaces) {
  const RasterOptions defaults = Read(json::object());
  EXPECT_EQ(defaults.colorModel, kRasterRGB);
  EXPECT_FALSE(defaults.transparentBackground);
  EXPECT_DOUBLE_EQ(defaults.resolution, 72);
  EXPECT_EQ(defaults.antiAlias, 2u);
  EXPECT_FALSE(defaults.preserveSpotColors);
  EXPECT_TRUE(defaults.lzwCompression);
  EXPECT_FALSE(defaults.writeLayers);
  EXPECT_FALSE(defaults.maxEditability);
  EXPECT_FALSE(defaults.clippingMaskOffset.has_value());

  EXPECT_EQ(Read({{"colorSpace", "CMYK"}}).colorModel, kRasterCMYK);
  EXPECT_EQ(Read({{"colorSpace", "Grayscale"}}).colorModel, kRasterGrayscale);
  document->colorModel = 2;
  EXPECT_EQ(Read({{"colorSpace", ""}}).colorModel, kRasterCMYK);
  // With no "colorSpace" key the document's own model decides: 0 gives grayscale here, and 7
  // further down makes the read fail.
  document->colorModel = 0;
  EXPECT_EQ(Read(json::object()).colorModel, kRasterGrayscale);
  // Names match exactly. A different case or a trailing space is refused through the flag, not by
  // an exception.
  for (const char* refused : {"rgb", "Lab", "RGB "}) Read({{"colorSpace", refused}}, false);
  document->colorModel = 7;  // no raster form
  Read(json::object(), false);
}

TEST_F(RasterOptionsRead, StrictAndLenientKeys) {
  const RasterOptions o = Read({{"antiAlias", false},
                                {"resolution", 300},
                                {"preserveSpotColors", true},
                                {"lzwCompression", false},
                                {"transparentBackground", "true"}});  // lenient: a text is ignored
  // The payload holds a boolean but the option is a number: false becomes 0, where the default is
  // 2.
  EXPECT_EQ(o.antiAlias, 0u);
  EXPECT_DOUBLE_EQ(o.resolution, 300);
  EXPECT_TRUE(o.preserveSpotColors);
  EXPECT_FALSE(o.lzwCompression);
  EXPECT_FALSE(o.transparentBackground);
  EXPECT_TRUE(Read({{"transparentBackground", true}}).transparentBackground);
  // A wrong type under a strict key throws instead of clearing the flag, so these payloads go to
  // ReadRasterOptions directly and not through Read.
  for (const json& bad : {json{{"resolution", "300"}}, json{{"antiAlias", 1}}, json{{"colorSpace", 1}}}) {
    bool ok = true;
    EXPECT_THROW(ReadRasterOptions(bad, ok), PayloadError) << bad;
  }
}

TEST_F(RasterOptionsRead, TheClippingMaskOffsetIsInRulerUnits) {
  document->rulerUnits = 1;  // inches
  document->scale = 2;
  // One inch is 72 points, and divided by the document scale of 2 that makes 36.
  EXPECT_DOUBLE_EQ(*Read({{"clippingMaskOffset", 1}}).clippingMaskOffset, 36);
  // This key is lenient: a text leaves the offset unset and the read still succeeds.
  EXPECT_FALSE(Read({{"clippingMaskOffset", "1"}}).clippingMaskOffset.has_value());
}

}  // namespace
