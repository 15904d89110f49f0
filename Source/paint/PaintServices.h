#pragma once
// Repainting every paint field of an art's basic appearance at once: the
// parts of a barcode, temporary frames and clip shapes, background
// rectangles. Each answers whether the art got its new style.
#include "core/JsonFields.h"
#include "paint/PFieldColor.h"
#include "suites/ArtTypes.h"

// One fill of the colour (overprinting as asked) and strokes of colour none.
bool PaintArtWithColor(const PFieldColor& color, AIArtHandle& art, bool overprint);
// Every fill and stroke of colour none; false for no art.
bool ClearArtPaint(AIArtHandle art);
// A fill of the request's "background" colour (none when it has no usable
// one) and strokes of colour none.
bool PaintBackgroundFromJson(AIArtHandle& art, const json& request);

// The art's appearance reduced to the host's basic appearance; without
// `keepPaint` its first two paint fields go as well (false when it has
// fewer). The art keeps its style on failure.
bool ReduceToBasicAppearance(AIArtHandle art, bool keepPaint);
