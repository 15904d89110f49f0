#include "objects/PlacePaint.h"

#include "objects/ApplyStyle.h"
#include "paint/GStyle.h"

namespace {

// One stroke paint field, 100 percent CMYK black, 1 point wide; added when
// the art has no stroke (as a rectangle stripped of its paint has not).
constexpr const char* kBoundingBoxStyle =
    R"({"paintFields": [{"strokeIndex": 1, "mode": "addEdit", "color": {"channel_1": 0, "channel_2": 0, )"
    R"("channel_3": 0, "channel_4": 100, "colorSpace": "CMYK"}, "pFieldStroke": {"width": 1}}]})";

}  // namespace

bool StrokeBoundingBox(AIArtHandle art) {
  bool read = false;
  const GStyle style = GStyle::FromJson(json::parse(kBoundingBoxStyle), read);
  return read && ApplyGStyleToArt(style, art, true, true);
}
