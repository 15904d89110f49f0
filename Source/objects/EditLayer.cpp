// "editLayer": adds, removes, edits, duplicates and moves layers.
#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "common/Layers.h"
#include "core/PayloadReaders.h"
#include "core/Suites.h"
#include "core/TeskUtilsPlugin.h"
#include "objects/AnchorNames.h"
#include "objects/LayerOptions.h"
#include "objects/NewArtLimit.h"
#include "tags/TagSearch.h"

namespace {

// Adds, removes, edits or duplicates a layer and puts it where the request asks. The request is
// read in full, then its location is resolved into a paint order and a piece of reference art, and
// after that the mode runs. "addEdit" turns into "edit" when the layer exists and into "add" when
// it doesn't. Editing and duplicating share one path, in which a duplicate first makes a copy and
// then handles that copy like an edited layer. Each step returns an error text, empty on success,
// which goes into the reply.
constexpr std::array<std::string_view, 5> kLayerModes = {"add", "remove", "edit", "addEdit", "duplicate"};

struct EditLayerRequest {
  std::string mode;
  std::string layerName;
  ai_int32 layerNumber = -1;
  std::string location = "above";
  std::string targetLayer;
  ai_int32 targetLayerNumber = -1;
  std::string targetTagSearch;
  LayerOptions options;       // edit and duplicate
  LayerOptions addedOptions;  // add: "layerName" names the new layer
};

// Where the layer goes: a paint order and the art it refers to.
struct LayerLocation {
  ai_int16 order = 0;
  AIArtHandle target = nullptr;
  bool queryFailed = false;  // a host query of the target test failed
};

EditLayerRequest ReadRequest(const json& request) {
  EditLayerRequest r;
  r.mode = ReadStrictString(request, "mode").value_or("");
  r.layerName = ReadStrictString(request, "layerName").value_or("");
  r.layerNumber = ReadStrictInt(request, "layerNumber").value_or(-1);
  r.location = ReadStrictString(request, "location").value_or("above");
  r.targetLayer = ReadStrictString(request, "targetLayer").value_or("");
  r.targetLayerNumber = ReadStrictInt(request, "targetLayerNumber").value_or(-1);
  r.targetTagSearch = ReadStrictString(request, "targetTagSearch").value_or("");
  r.options = ReadLayerOptions(request);
  // When adding, "layerName" is the name to give, so it is copied to "newName" unless that key is
  // present. When editing it only finds the layer, which is why the two option sets are read
  // separately.
  json named = request;
  if (HasKey(request, "layerName") && !HasKey(request, "newName")) named["newName"] = request["layerName"];
  r.addedOptions = ReadLayerOptions(named);
  return r;
}

// Whether the target art suits the order: inside a layer group for 3 and
// 4, next to art lying directly in one for 1 and 2.
bool TargetSuitsOrder(AIArtHandle target, ai_int16 order, bool& queryFailed) {
  // For above and below the parent is tested, as the layer would become a sibling of the target;
  // for the inside orders the target itself is.
  AIArtHandle probe = target;
  if (order == kPlaceAbove || order == kPlaceBelow) {
    if (sAIArt->GetArtParent(target, &probe) != kNoErr) {
      queryFailed = true;
      return false;
    }
    // Art without a parent doesn't suit, but that is an answer and not a failed query.
    if (probe == nullptr) return false;
  } else if (order != kPlaceInsideOnTop && order != kPlaceInsideOnBottom) {
    return true;
  }
  AIBoolean isLayerGroup = false;
  if (sAIArt->IsArtLayerGroup(probe, &isLayerGroup) != kNoErr) {
    queryFailed = true;
    return false;
  }
  return isLayerGroup != 0;
}

LayerLocation ResolveLocation(const EditLayerRequest& r) {
  LayerLocation location;
  location.order = PaintOrderFromName(r.location);
  const AILayerHandle targetLayer = FindLayer(r.targetLayerNumber, r.targetLayer);
  const AIArtHandle targetGroup = GetLayerGroup(targetLayer);
  const ArtList tagged = r.targetTagSearch.empty() ? ArtList{} : FindArtByTagSearch(r.targetTagSearch);
  // The target layer's group is also used when a tag search was given and found nothing.
  if (tagged.empty()) {
    location.target = targetGroup;
  } else if (targetGroup == nullptr) {
    location.target = tagged.front();
  } else {
    // With both a layer and tagged art, the first tagged art lying on that layer is taken. If none
    // does, there is no target, even though both were found.
    for (AIArtHandle art : tagged) {
      AILayerHandle layer = nullptr;
      if (sAIArt->GetLayerOfArt(art, &layer) == kNoErr && layer == targetLayer) {
        location.target = art;
        break;
      }
    }
  }
  // Only art from the tag search is tested; a layer's own group is used as it is.
  if (location.target != nullptr && !tagged.empty() &&
      !TargetSuitsOrder(location.target, location.order, location.queryFailed)) {
    location.target = nullptr;
  }
  if (location.order == 0) location.target = nullptr;
  return location;
}

std::string AddLayer(const EditLayerRequest& r, const LayerLocation& location) {
  AILayerHandle layer = nullptr;
  AIErr error = kNoErr;
  if (location.target == nullptr) {
    // Without a reference the three "below" orders put the layer at the bottom and all others at
    // the top. A location that couldn't be used so still gives a new layer.
    const bool below =
        location.order == kPlaceBelow || location.order == kPlaceInsideOnBottom || location.order == kPlaceBelowAll;
    error = sAILayer->InsertLayer(nullptr, below ? kPlaceBelowAll : kPlaceAboveAll, &layer);
  } else {
    error = sAILayer->InsertLayerAtArt(location.target, location.order, &layer);
  }
  if (error != kNoErr || layer == nullptr) return "Can't add a layer";
  ApplyLayerOptions(r.addedOptions, layer);
  return {};
}

std::string RemoveLayer(const EditLayerRequest& r) {
  AILayerHandle layer = FindLayer(r.layerNumber, r.layerName);
  if (layer == nullptr) return "Can't find a layer";
  sAILayer->DeleteLayer(layer);
  return {};
}

// The reorder that puts the layer group at the location; nothing to do
// gives kNoErr with moved false.
AIErr MoveLayerGroup(AIArtHandle group, const LayerLocation& location, bool& moved) {
  moved = false;
  AIArtHandle reference = nullptr;
  ai_int16 order = location.order;
  // Relies on the four orders from above to inside-on-bottom having consecutive values.
  if (location.target != nullptr && order >= kPlaceAbove && order <= kPlaceInsideOnBottom) {
    reference = location.target;
  } else if (order == kPlaceAboveAll) {
    AILayerHandle first = nullptr;
    if (sAILayer->GetFirstLayer(&first) != kNoErr || first == nullptr) return kNotFoundErr;
    reference = GetLayerGroup(first);
    // Above all is carried out as directly above the first layer, since ReorderArt is given a
    // reference here.
    order = kPlaceAbove;
  } else if (order == kPlaceBelowAll) {
    ai_int32 count = 0;
    AILayerHandle last = nullptr;
    if (sAILayer->CountLayers(&count) != kNoErr || count < 1) return kNotFoundErr;
    // Layers count from 0, so with 4 layers the last one is number 3.
    if (sAILayer->GetNthLayer(count - 1, &last) != kNoErr || last == nullptr) return kNotFoundErr;
    reference = GetLayerGroup(last);
    order = kPlaceBelow;
  } else {
    // An order that needs a target but has none leaves the layer where it is.
    return kNoErr;
  }
  if (reference == nullptr) return kNotFoundErr;
  // A layer already first (or last) is where it is asked to be.
  if (reference == group) return kNoErr;
  moved = true;
  return sAIArt->ReorderArt(group, order, reference);
}

std::string EditOrDuplicateLayer(const EditLayerRequest& r, const LayerLocation& location, bool duplicate) {
  AILayerHandle layer = FindLayer(r.layerNumber, r.layerName);
  AIArtHandle group = GetLayerGroup(layer);
  if (layer == nullptr || group == nullptr) return "Can't find a layer";
  if (duplicate) {
    // Counted with everything inside the layer, and before duplicating, so a refusal leaves no
    // partial copy.
    if (TooManyNewArt(ArtWithContents({group}))) return TooManyCopiesError();
    AIArtHandle copy = nullptr;
    if (sAIArt->DuplicateArt(group, kPlaceAbove, group, &copy) != kNoErr || copy == nullptr) {
      return "Can't move a layer";
    }
    // Both handles are switched to the copy, so the options and the move below leave the original
    // alone.
    if (sAIArt->GetLayerOfArt(copy, &layer) != kNoErr || layer == nullptr) return "Can't move a layer";
    group = copy;
  }
  // Applied before the move, so the options stay in force even when the move fails.
  ApplyLayerOptions(r.options, layer);
  bool moved = false;
  if (MoveLayerGroup(group, location, moved) != kNoErr) return "Can't move a layer";
  // A target that merely didn't suit leaves the layer in place and counts as success. If the test
  // itself failed, nobody knows whether the layer should have moved, so that is reported.
  if (!moved && location.queryFailed) return "Can't move a layer";
  return {};
}

// Takes the request by value because "addEdit" overwrites the mode.
std::string RunLayerMode(EditLayerRequest r) {
  // Checked first, so an unknown mode ends before any layer or tag is looked up.
  if (std::find(kLayerModes.begin(), kLayerModes.end(), r.mode) == kLayerModes.end()) return "No valid mode";
  const LayerLocation location = ResolveLocation(r);
  if (r.mode == "addEdit") r.mode = FindLayer(r.layerNumber, r.layerName) != nullptr ? "edit" : "add";
  if (r.mode == "add") return AddLayer(r, location);
  if (r.mode == "remove") return RemoveLayer(r);
  return EditOrDuplicateLayer(r, location, r.mode == "duplicate");
}

}  // namespace

std::string TeskUtilsPlugin::EditLayer(std::string payload) {
  const json request = ParsePayload(payload);
  EditLayerRequest r = ReadRequest(request);
  json reply = NewReply("editLayer", request);
  reply["layerName"] = r.layerName;
  // -1 is what a missing number is read as, so it isn't echoed.
  if (r.layerNumber != -1) reply["layerNumber"] = r.layerNumber;
  reply["targetLayer"] = r.targetLayer;
  if (r.targetLayerNumber != -1) reply["targetLayerNumber"] = r.targetLayerNumber;
  reply["targetTagSearch"] = r.targetTagSearch;
  // The request is moved away here, so everything the reply takes from it has to be set above.
  if (std::string error = RunLayerMode(std::move(r)); !error.empty()) reply["error"] = error;
  return DumpReply(reply);
}
