#pragma once
// A QR Code's module rectangles sorted into the "Finder" group (the three
// position patterns) and the "Data" group, and the finder patterns redrawn
// as clean shapes: a 7 × 7-module ring and a 3 × 3-module centre each.
#include <vector>

#include "barcode/BarcodeDrawing.h"
#include "barcode/BarcodeOptions.h"
#include "common/ArtCollection.h"

// Both groups inside the symbol part, which holds `modules` alone (as
// DrawBarcodeSymbol drew them); `module` is the smallest side of any
// module rectangle. False at the first failing step.
bool SplitQrFinderAndData(const BarcodeOptions& options, const std::vector<DrawnModule>& modules,
                          AIArtHandle& finder, AIArtHandle& data, double& module);
// The finder group with its patterns redrawn, or null.
AIArtHandle RedrawQrFinders(const BarcodeOptions& options, AIArtHandle finder, double module);
// One pattern whose outer square has its top-left corner at `corner`,
// inside the group on top; null when it can't be made.
AIArtHandle DrawFinderPattern(const BarcodeOptions& options, AIArtHandle group, const AIRealPoint& corner,
                              double module);

// Direct children, first to last.
ArtList ArtChildren(AIArtHandle art);
