// "fitArtboardToBounds": resizes artboards to enclose the art that belongs
// to them, with paddings. Art never moves.
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <set>

#include "common/Layers.h"
#include "common/Units.h"
#include "core/PayloadReaders.h"
#include "core/Suites.h"
#include "core/TeskUtilsPlugin.h"
#include "objects/ArtBounds.h"
#include "objects/ArtboardEditing.h"
#include "objects/ArtboardLookup.h"
#include "objects/ArtboardSpec.h"
#include "objects/RectMath.h"
#include "tags/TagSearch.h"

namespace {

// In points. An absent side differs from a zero one: absent keeps the artboard's edge, zero puts
// the edge right on the items.
struct Paddings {
  std::optional<AIReal> all;
  std::optional<AIReal> left;
  std::optional<AIReal> right;
  std::optional<AIReal> top;
  std::optional<AIReal> bottom;
};

struct FitRequest {
  std::string tagSearch;
  std::vector<ai_int32> artboardNumbers;  // 1-based as given
  std::vector<std::string> artboardNames;
  bool fromArtboardItems = true;
  ai_int32 layerNumber = -1;
  std::string layerName;
  Paddings paddings;
};

// An array whose elements all have the type; anything else counts as absent.
std::vector<ai_int32> ReadNumberArray(const json& request, const char* key) {
  // Absent and empty arrays look the same to Fit, which takes them as no choice by number.
  std::vector<ai_int32> numbers;
  if (!HasKey(request, key) || !request.at(key).is_array()) return numbers;
  for (const json& element : request.at(key)) {
    ai_int32 number = 0;
    // One bad element drops the whole array, so [1, "2"] gives an empty list and not {1}.
    if (!element.is_number() || !JsonToInt32(element, &number)) return {};
    numbers.push_back(number);
  }
  return numbers;
}

// Follows the same rule as ReadNumberArray: one element that is not a string empties the result.
std::vector<std::string> ReadNameArray(const json& request, const char* key) {
  std::vector<std::string> names;
  if (!HasKey(request, key) || !request.at(key).is_array()) return names;
  for (const json& element : request.at(key)) {
    if (!element.is_string()) return {};
    names.push_back(element.get<std::string>());
  }
  return names;
}

FitRequest ReadFitRequest(const json& request) {
  FitRequest r;
  r.tagSearch = ReadStrictString(request, "tagSearch").value_or("");
  r.artboardNumbers = ReadNumberArray(request, "artboardNumbers");
  r.artboardNames = ReadNameArray(request, "artboardNames");
  r.fromArtboardItems = ReadStrictBool(request, "fromArtboardItems").value_or(true);
  r.layerNumber = ReadStrictInt(request, "layerNumber").value_or(-1);
  r.layerName = ReadStrictString(request, "layerName").value_or("");
  const std::string units = ReadStrictString(request, "units").value_or("");
  // The one units word applies to each padding. A missing key stays nullopt, so that PaddedBounds
  // can tell it from zero.
  auto padding = [&](const char* key) -> std::optional<AIReal> {
    if (auto value = ReadStrictDouble(request, key)) return ConvertUnitsToPoints(*value, units);
    return std::nullopt;
  };
  r.paddings = {padding("padding"), padding("paddingLeft"), padding("paddingRight"), padding("paddingTop"),
                padding("paddingBottom")};
  return r;
}

// The common padding wins over the sides, which are then ignored. Vertical coordinates grow
// upwards, so growing adds to top and subtracts from bottom: left 10, top 100, right 60, bottom 40
// with 5 all round gives 5, 105, 65, 35.
AIRealRect PaddedBounds(const Paddings& p, const AIRealRect& items, const AIRealRect& artboard) {
  if (p.all) {
    AIRealRect grown = items;
    // A negative inset moves the edges outwards.
    sAIRealMath->AIRealRectInset(&grown, -*p.all, -*p.all);
    return grown;
  }
  if (!p.left && !p.right && !p.top && !p.bottom) return items;
  // Sides without a padding keep the artboard's edge.
  return AIRealRect{p.left ? items.left - *p.left : artboard.left, p.top ? items.top + *p.top : artboard.top,
                    p.right ? items.right + *p.right : artboard.right,
                    p.bottom ? items.bottom - *p.bottom : artboard.bottom};
}

// The error text, empty on success.
std::string Fit(const FitRequest& r) {
  ai::ArtboardList artboards;
  if (!artboards.IsValid()) return "Can't get a list of artboards";
  std::set<ai_int32> chosen;
  // Turns the 1-based number into an index. The smallest integer is left as it is, because
  // subtracting 1 would overflow. The range isn't checked here: later steps skip an index whose
  // properties aren't valid or whose position can't be read.
  for (ai_int32 number : r.artboardNumbers) chosen.insert(number > INT32_MIN ? number - 1 : number);
  for (const std::string& name : r.artboardNames) {
    // A name that matches no artboard adds nothing. The set merges an artboard given twice, for
    // example by number and by name.
    if (ai_int32 index = FindArtboardIndexByName(artboards, name); index >= 0) chosen.insert(index);
  }
  // No usable choice means all artboards.
  if (chosen.empty()) {
    ai_int32 count = 0;
    if (artboards.GetCount(count) != kNoErr || count == 0) return "Can't get a number of artboards";
    for (ai_int32 index = 0; index < count; ++index) chosen.insert(index);
  }

  // Without a tag search the top-level art is used, so an empty search is not an error here.
  const ArtList items = r.tagSearch.empty() ? TopLevelArtList() : FindArtByTagSearch(r.tagSearch);
  std::map<ai_int32, ArtList> itemsOf;
  for (ai_int32 index : chosen) {
    // With fromArtboardItems off, each chosen artboard gets the same full list, wherever the items
    // lie.
    if (!r.fromArtboardItems) {
      if (!items.empty()) itemsOf[index] = items;
      continue;
    }
    AIRealRect board;
    const ai::ArtboardProperties properties = artboards.GetArtboardProperties(index);
    if (!properties.IsValid() || properties.GetPosition(board) != kNoErr) continue;
    ArtList overlapping;
    for (AIArtHandle item : items) {
      AIRealRect bounds;
      // Overlap is enough, so an item lying across two artboards counts for both. Items whose
      // bounds can't be read belong to none.
      if (GetArtBoundsOf(item, true, bounds) && sAIRealMath->AIRealRectOverlap(&bounds, &board)) {
        overlapping.push_back(item);
      }
    }
    if (!overlapping.empty()) itemsOf[index] = std::move(overlapping);
  }

  // When FindLayer gives null, the items are not filtered by layer.
  if (AILayerHandle layer = FindLayer(r.layerNumber, r.layerName)) {
    for (auto entry = itemsOf.begin(); entry != itemsOf.end();) {
      std::erase_if(entry->second, [layer](AIArtHandle item) {
        AILayerHandle itemLayer = nullptr;
        // An item whose layer can't be read is dropped as well.
        return sAIArt->GetLayerOfArt(item, &itemLayer) != kNoErr || itemLayer != layer;
      });
      // Erasing invalidates the iterator, so the loop goes on from the one erase returns. Removing
      // emptied entries is what lets the check below see that nothing is left.
      entry = entry->second.empty() ? itemsOf.erase(entry) : std::next(entry);
    }
  }
  if (itemsOf.empty()) return "No artboard items to fit";

  // Runs after the items of all artboards are settled, so resizing one artboard can't change which
  // items count for another.
  for (const auto& [index, boardItems] : itemsOf) {
    ai::ArtboardProperties properties = artboards.GetArtboardProperties(index);
    AIRealRect board;
    AIRealRect bounds;
    if (!properties.IsValid() || properties.GetPosition(board) != kNoErr) continue;
    if (!ArtListBounds(boardItems, bounds, true, false)) continue;
    AIRealRect fitted = PaddedBounds(r.paddings, bounds, board);
    // A negative padding can use up the whole rect: items 20 wide with a padding of -10 leave a
    // width of 0. The artboard then keeps its present rect.
    if (sAIRealMath->AIRealRectEmpty(&fitted)) fitted = board;
    const AIRealPoint centre = RectCenter(fitted);
    // The spec takes a size and a reference point. Since the point given is the centre, size and
    // centre together fix all four edges.
    ApplyArtboardSpec(ArtboardSpec(RectWidth(fitted), RectHeight(fitted), "C", centre.h, centre.v), properties);
    // ApplyArtboardSpec changes the local properties; this call passes them back to the list.
    artboards.Update(index, properties);
  }
  return {};
}

}  // namespace

std::string TeskUtilsPlugin::FitArtboardToBounds(std::string payload) {
  const json request = ParsePayload(payload);
  const FitRequest r = ReadFitRequest(request);
  json reply = NewReply("fitArtboardToBounds", request);
  if (std::string error = Fit(r); !error.empty()) reply["error"] = error;
  return DumpReply(reply);
}
