/*
 * Puts the drawn group in its final place and describes the result. Without targets the group
 * stays where it is; otherwise it serves as a template that is copied above each outermost target,
 * fitted to it, given its tags and finally disposed. The options' part names are carried along,
 * because a placed barcode's children are recognised by name when their UUIDs are written to the
 * reply.
 */
#include "barcode/BarcodePlacement.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "common/ArtId.h"
#include "common/ScopeGuards.h"
#include "common/Units.h"
#include "core/Suites.h"
#include "objects/ArtBounds.h"
#include "objects/Fitting.h"
#include "objects/NewArtLimit.h"
#include "objects/ObjectAttributes.h"
#include "objects/RectMath.h"
#include "tags/TagStorage.h"

namespace {

constexpr uint32_t kCentred = 4;

// The description key of each part, in the order the parts are tried.
constexpr std::array<std::pair<const char*, const char*>, 6> kPartKeys = {{
    {kBackgroundPart, "backgroundArtUUID"},
    {kBarcodePart, nullptr},
    {kDataPart, "dataArtUUID"},
    {kFinderPart, "finderArtUUID"},
    {kSymbolPart, "barArtUUID"},
    {kTextPart, "textArtUUID"},
}};

// The first part in kPartKeys with this name wins, so parts given the same name share the earlier
// one's key. Null means either no match or the barcode group itself, whose UUID is reported as
// "groupUUID".
const char* PartKeyOfName(const BarcodePlacement& placement, const std::string& name) {
  for (const auto& [part, key] : kPartKeys) {
    auto entry = placement.parts.find(part);
    if (entry != placement.parts.end() && entry->second.name == name) return key;
  }
  return nullptr;
}

bool ReadBool(const json& request, const char* key, bool& out) { return ReadField(request, key, &out); }

}  // namespace

BarcodePlacement::BarcodePlacement(const json& request, ArtList targets_, const BarcodeOptions& options, bool& ok)
    : targets(std::move(targets_)), parts(options.parts) {
  ReadBool(request, "replace", replace);
  ReadBool(request, "autoRotate", autoRotate);
  if (HasKey(request, "rotation") && request["rotation"].is_number()) rotation = request["rotation"].get<double>();
  ReadBool(request, "fitToTargetBounds", fitToTargetBounds);
  std::string unit;
  ReadField(request, "unit", &unit);
  if (HasKey(request, "x") && request["x"].is_number()) x = request["x"].get<double>();
  if (HasKey(request, "y") && request["y"].is_number()) y = request["y"].get<double>();
  // Converted once both numbers are read, so the reply echoes points and not the request's unit.
  x = ConvertUnitsToPoints(x, unit);
  y = ConvertUnitsToPoints(y, unit);
  padding = ReadMargins(request, "padding");
  ok = true;
}

// Fields are written as they are found, so a false return can leave the description half filled;
// PlaceBarcodeInstances then drops it.
bool DescribeBarcodeArt(const BarcodePlacement& placement, AIArtHandle art, json& description) {
  AIRealRect bounds;
  if (!GetArtBoundsOf(art, false, bounds)) return false;
  description["barcodeSizePoints"] = {{"width", RectWidth(bounds)},
                                      {"height", RectHeight(bounds)}};
  const TagSet tags = ReadArtTags(art);
  if (!tags.empty()) description["groupTags"] = tags;
  const std::string uuid = GetArtUuidString(art);
  if (uuid.empty()) return false;
  description["groupUUID"] = uuid;

  AIArtHandle child = nullptr;
  // A group without children counts as a failure, not as an empty description.
  if (sAIArt->GetArtFirstChild(art, &child) != kNoErr || child == nullptr) return false;
  while (child != nullptr) {
    try {
      const ObjectAttributes attributes = ReadObjectAttributes(child);
      if (attributes.name) {
        if (const char* key = PartKeyOfName(placement, *attributes.name)) description[key] = GetArtUuidString(child);
      }
    } catch (...) {
      // A child that can't be read is left out.
    }
    // Overwrites `child` with its next sibling; null after the last one ends the loop.
    if (sAIArt->GetArtSibling(child, &child) != kNoErr) return false;
  }
  return true;
}

bool PlaceBarcodeInstances(const BarcodePlacement& placement, AIArtHandle group, json& reply) {
  if (group == nullptr) return false;
  reply["rotation"] = placement.rotation;
  reply["x"] = placement.x;
  reply["y"] = placement.y;
  ArtStateGuard layers;

  json instances = json::array();
  if (placement.targets.empty()) {
    json description = json::object();
    // A barcode that can't be described is still placed: it is missing from "instances", but the
    // result stays true.
    if (DescribeBarcodeArt(placement, group, description)) instances.push_back(description);
    if (!instances.empty()) reply["instances"] = instances;
    return true;
  }

  const uint32_t method = placement.fitToTargetBounds ? kFitFit : kFitOriginal;
  // The request gives degrees and the fitting gets radians: 90 becomes about 1.571.
  const double radians = placement.rotation * std::numbers::pi / 180;
  bool placed = false;
  // A target inside another target would go with it when that one is
  // replaced: only the outermost ones take copies.
  const ArtList outermost = KeepTopmostArt(placement.targets);
  // Checked before the first copy is made, so a refusal leaves the targets untouched. If the group
  // counts as 100 art and there are 3 outermost targets, 300 is tested. The product is taken in
  // double, where large counts can't wrap round.
  if (TooManyNewArt(ArtWithContents({group}) * static_cast<double>(outermost.size()))) {
    sAIArt->DisposeArt(group);
    reply["error"] = TooManyCopiesError();
    return false;
  }
  for (AIArtHandle target : outermost) {
    if (!sAIArt->ValidArt(target, true)) continue;
    AIArtHandle copy = nullptr;
    if (sAIArt->DuplicateArt(group, kPlaceAbove, target, &copy) != kNoErr || copy == nullptr) continue;
    if (!FitArtIntoArt(copy, target, placement.autoRotate, radians, method, kCentred, false)) continue;
    // The target's tags are read here because the next step may dispose it. For the same reason
    // the copy is placed and fitted first, as both need the living target.
    AddTagsToArt(copy, ReadArtTags(target));
    if (placement.replace) sAIArt->DisposeArt(target);
    placed = true;
    json description = json::object();
    // Describes the copy after fitting, so the reported size is the placed one and the tags
    // include the target's.
    if (DescribeBarcodeArt(placement, copy, description)) instances.push_back(description);
  }
  // The template goes even when no target took a copy; `placed` then makes the result false.
  sAIArt->DisposeArt(group);
  if (!instances.empty()) reply["instances"] = instances;
  return placed;
}
