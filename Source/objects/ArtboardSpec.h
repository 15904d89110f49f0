#pragma once
// How one artboard is to change. Every field but the anchor name is
// optional; what is absent stays as the artboard has it.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/JsonFields.h"
#include "sdk/ArtboardList.h"

struct ArtboardSpec {
  std::optional<AIReal> width;   // points
  std::optional<AIReal> height;  // points
  std::optional<AIReal> x;       // where the anchor point goes
  std::optional<AIReal> y;
  std::string anchorPoint;    // the point that stays, or goes to (x, y)
  std::optional<AIReal> par;  // pixel aspect ratio
  std::optional<bool> centerMark;
  std::optional<bool> crossHairMark;
  std::optional<bool> safeAreasMark;
  std::optional<std::string> newName;  // UTF-8
  std::optional<AIRealPoint> rulerOrigin;

  ArtboardSpec() = default;
  ArtboardSpec(AIReal width, AIReal height, std::string anchorPoint, AIReal x, AIReal y);
};

struct ArtboardPreset {
  std::string_view name;
  AIReal width = 0;   // points
  AIReal height = 0;  // points
  AIReal par = 1;
};

extern const std::array<ArtboardPreset, 41> ArtboardPresetTable;

// The preset of exactly that name, or null.
const ArtboardPreset* FindArtboardPreset(std::string_view name);

// The record the payload's artboard keys describe ("template", "units",
// "width", "height", "x", "y", "anchorPoint", "par", the three marks,
// "newName", "rulerX" with "rulerY"). Keys of the wrong JSON type throw
// PayloadError.
ArtboardSpec ReadArtboardSpec(const json& payload);

// Writes the record into the properties object (not yet the document). The
// size is laid around the anchor; when the bounds can't be read only the
// other fields are applied.
void ApplyArtboardSpec(const ArtboardSpec& spec, ai::ArtboardProperties& properties);
