#pragma once
// Where a drawn barcode ends up: left where it was drawn, or one copy
// fitted into each target art (by default in the target's place); and the
// description of every placed barcode for the reply.
#include <map>

#include "barcode/BarcodeOptions.h"
#include "common/ArtCollection.h"
#include "common/Margins.h"

struct BarcodePlacement {
  ArtList targets;
  bool replace = true;
  bool autoRotate = true;
  double rotation = 0;  // degrees
  bool fitToTargetBounds = true;
  double x = 0;  // points; read and echoed, moves nothing
  double y = 0;
  Margins padding;  // read, insets nothing
  std::map<std::string, BarcodePart> parts;

  BarcodePlacement() = default;
  BarcodePlacement(const json& request, ArtList targets, const BarcodeOptions& options, bool& ok);
};

// Places and describes; false without a group, or when targets were given
// and none of them received a copy (the drawn group is removed either way).
bool PlaceBarcodeInstances(const BarcodePlacement& placement, AIArtHandle group, json& reply);
// False when the art's bounds, UUID or children can't be had.
bool DescribeBarcodeArt(const BarcodePlacement& placement, AIArtHandle art, json& description);
