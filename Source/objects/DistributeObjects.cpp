// "distributeObjects": spreads the art a tag search picks along one or both
// axes, over a target's extent (equal anchor steps or equal gaps) or
// chained before and after a key at a fixed gap.
#include <algorithm>
#include <optional>
#include <vector>

#include "common/Units.h"
#include "core/PayloadReaders.h"
#include "core/SharedUtilities.h"
#include "core/TeskUtilsPlugin.h"
#include "objects/Align.h"
#include "objects/AnchorNames.h"
#include "objects/ArtBounds.h"
#include "objects/ArtWithSegment.h"
#include "objects/ArtboardLookup.h"
#include "tags/TagSearch.h"

namespace {

constexpr const char* kArtNotFound = "Art to distribute not found";

// The parsed request. A gap takes precedence over `spacing`, and `spacing` over equal anchor
// steps.
struct DistributeRequest {
  std::string tagSearch;
  std::string keyArt;
  bool zOrder = false;
  std::string anchorPoint = "c";
  std::optional<AIReal> gap;  // points; its presence selects the gap mode
  std::string artboardName;
  ai_int32 artboardNumber = 0;  // as given, 1-based
  bool usePreviewBounds = false;
  bool useClippingBounds = true;
  bool spacing = false;
  std::string direction;
  AIRealPoint place{0, 0};  // which side of the target the art goes in the gap mode
};

DistributeRequest ReadDistributeRequest(const json& request) {
  DistributeRequest r;
  r.tagSearch = ReadStrictString(request, "tagSearch").value_or("");
  r.keyArt = ReadStrictString(request, "keyArt").value_or("");
  r.zOrder = ReadStrictBool(request, "zOrder").value_or(false);
  r.anchorPoint = ReadStrictString(request, "anchorPoint").value_or("c");
  const std::string units = ReadStrictString(request, "units").value_or("");
  // A gap of 0 still fills the optional and so selects the gap mode, with the art touching; only a
  // request without a gap leaves it empty.
  if (auto gap = ReadStrictDouble(request, "gap")) r.gap = ConvertUnitsToPoints(*gap, units);
  r.artboardName = ReadStrictString(request, "artboardName").value_or("");
  r.artboardNumber = ReadStrictInt(request, "artboardNumber").value_or(0);
  // The host preference is read first so that a value in the request can replace it.
  GetBooleanPreference("", "includeStrokeInBounds", &r.usePreviewBounds);
  ReadField(request, "usePreviewBounds", &r.usePreviewBounds);
  ReadField(request, "useClippingBounds", &r.useClippingBounds);

  std::string spacing;
  ReadField(request, "distributeSpacing", &spacing);
  // A non-empty "distributeSpacing" names the axes itself, and "direction" is then not read.
  // Otherwise the anchor point suggests the axes and "direction" may override them.
  if (!spacing.empty()) {
    r.direction = spacing;
    r.spacing = true;
  } else {
    r.direction = DirectionOfAnchor(r.anchorPoint);
    ReadField(request, "direction", &r.direction);
  }

  std::string place;
  ReadField(request, "place", &place);
  const std::string placeDirection = DirectionOfAnchor(place);
  // A place counts only if it lies along the axis being distributed, or if both axes are.
  // Otherwise `place` stays 0, 0 and ChainAtGap picks the side of each art by its position.
  if ((r.direction == "h" && placeDirection == "h") || (r.direction == "v" && placeDirection == "v") ||
      r.direction == "hv") {
    r.place = AnchorDirection(place);
  }
  return r;
}

// True stands for the horizontal axis. Text other than h, v or hv gives no axes, which Distribute
// reports as an error.
std::vector<bool> AxesOf(const std::string& direction) {
  if (direction == "h") return {true};
  if (direction == "v") return {false};
  if (direction == "hv") return {true, false};
  return {};
}

// Builds two chains outward from the target's edges. With a target of 40 to 60 and a gap of 5, art
// at 20 to 30 that goes before it shifts by 40 - 5 - 30 = 5 to 25 to 35, and the next one before
// it then ends at 20.
void ChainAtGap(std::vector<ArtWithSegment>& records, AIReal tStart, AIReal tEnd, AIReal p, AIReal gap,
                bool horizontal) {
  std::vector<ArtWithSegment*> before;
  std::vector<ArtWithSegment*> after;
  for (ArtWithSegment& record : records) {
    // A `p` of -1 sends all records before the target and 1 sends all after it; otherwise the
    // midpoints decide, and a record centred exactly on the target goes before.
    const bool goesBefore = p == -1 || (p != 1 && (tStart + tEnd) / 2 >= (record.start + record.end) / 2);
    (goesBefore ? before : after).push_back(&record);
  }
  AIReal cursor = tStart;
  // Walked backwards so that the last record of this side lands next to the target and the record
  // order survives. The cursor is read after the shift, so it relies on ShiftArtWithSegment
  // updating the segment.
  for (auto it = before.rbegin(); it != before.rend(); ++it) {
    ShiftArtWithSegment(**it, cursor - gap - (*it)->end, horizontal);
    cursor = (*it)->start;
  }
  cursor = tEnd;
  for (ArtWithSegment* record : after) {
    ShiftArtWithSegment(*record, cursor + gap - record->start, horizontal);
    cursor = record->end;
  }
}

// Leaves the same space between neighbours. Lengths 10, 20 and 30 over a target of 0 to 100 give
// (100 - 60) / 2 = 20, so the records start at 0, 30 and 70. If the lengths add up to more than
// the target, the step is negative and the art overlaps evenly. At least two records are required,
// which Pass ensures, as the divisor is their number less one.
void SpaceEqually(std::vector<ArtWithSegment>& records, AIReal tStart, AIReal tEnd, bool horizontal) {
  AIReal sum = 0;
  for (const ArtWithSegment& record : records) sum += std::fabs(record.end - record.start);
  const AIReal step = (std::fabs(tEnd - tStart) - sum) / static_cast<AIReal>(records.size() - 1);
  AIReal cursor = tStart;
  for (ArtWithSegment& record : records) {
    ShiftArtWithSegment(record, cursor - record.start, horizontal);
    cursor = record.end + step;
  }
}

// Pins the outer two records to the target's edges, then spaces the anchors of the others evenly
// between them.
void StepAnchors(std::vector<ArtWithSegment>& records, AIReal tStart, AIReal tEnd, bool horizontal) {
  ArtWithSegment& first = records.front();
  ArtWithSegment& last = records.back();
  ShiftArtWithSegment(first, tStart - first.start, horizontal);
  ShiftArtWithSegment(last, tEnd - last.end, horizontal);
  // Measured only after both end records have moved. If their anchors are then at 10 and 80, three
  // records step by 35 and the middle anchor goes to 45. With two records the loop below has
  // nothing to do.
  const AIReal step = (last.anchor - first.anchor) / static_cast<AIReal>(records.size() - 1);
  for (size_t i = 1; i + 1 < records.size(); ++i) {
    ShiftArtWithSegment(records[i], first.anchor + static_cast<AIReal>(i) * step - records[i].anchor, horizontal);
  }
}

// False when fewer than two art measure: the command then stops silently.
bool Pass(const DistributeRequest& r, const ArtList& art, const AIRealRect& target, bool horizontal) {
  const AIReal tStart = horizontal ? target.left : target.bottom;
  const AIReal tEnd = horizontal ? target.right : target.top;
  const AIReal p = horizontal ? r.place.h : r.place.v;
  std::vector<ArtWithSegment> records;
  for (AIArtHandle item : art) {
    bool ok = false;
    ArtWithSegment record(item, horizontal, r.anchorPoint, ok, r.usePreviewBounds, r.useClippingBounds);
    // Art that cannot be measured is left out and stays where it is.
    if (ok) records.push_back(record);
  }
  if (records.size() < 2) return false;
  // With `zOrder` the records keep the stacking order that Distribute gave the list.
  if (!r.zOrder) std::sort(records.begin(), records.end(), CompareByAnchor);
  if (r.gap) {
    ChainAtGap(records, tStart, tEnd, p, *r.gap, horizontal);
  } else if (r.spacing) {
    SpaceEqually(records, tStart, tEnd, horizontal);
  } else {
    StepAnchors(records, tStart, tEnd, horizontal);
  }
  return true;
}

// The error text, or empty.
std::string Distribute(const DistributeRequest& r, ai_int32 artboardIndex) {
  if (r.tagSearch.empty()) return kArtNotFound;
  const ArtList found = FindArtByTagSearch(r.tagSearch);
  if (found.empty()) return kArtNotFound;
  ArtList art = OrderByDocumentStacking(KeepTopmostArt(found), false);
  const ArtList keys = r.keyArt.empty() ? ArtList{} : OrderByDocumentStacking(FindArtByTagSearch(r.keyArt), false);
  // A single art is accepted only when key art was found to place it against.
  if (art.size() < 2 && (art.empty() || keys.empty())) {
    return "Art to distribute not found. Two objects or more are needed to distribute objects";
  }

  AIRealRect own;
  AIRealRect target;
  // An artboard, by number or name, wins over key art as the target.
  if (artboardIndex >= 0 || !r.artboardName.empty()) {
    if (!ArtListBounds(art, own, r.usePreviewBounds, r.useClippingBounds)) return kArtNotFound;
    if (!GetArtboardRect(artboardIndex, r.artboardName, target)) return "Can't get an artboard position";
  } else if (r.gap) {
    // The key is the fixed point of the chains, so it is taken out of the art to move. Without key
    // art, the first art in the stacking order serves as key.
    const AIArtHandle key = keys.empty() ? art.front() : keys.front();
    art.erase(std::remove(art.begin(), art.end(), key), art.end());
    if (!ArtListBounds(art, own, r.usePreviewBounds, r.useClippingBounds)) return kArtNotFound;
    if (!ArtListBounds({key}, target, r.usePreviewBounds, r.useClippingBounds)) return "Key art not found";
  } else {
    if (!ArtListBounds(art, own, r.usePreviewBounds, r.useClippingBounds)) return kArtNotFound;
    // Without key art the art is spread within its own overall extent.
    target = own;
    if (!keys.empty() && !ArtListBounds(keys, target, r.usePreviewBounds, r.useClippingBounds)) {
      return "Key art not found";
    }
  }

  const std::vector<bool> axes = AxesOf(r.direction);
  if (axes.empty()) return "No valid value of direction or distributeSpacing";
  if (art.size() == 1) {
    AlignArtToRect(art.front(), target, r.anchorPoint, r.direction, r.usePreviewBounds, r.useClippingBounds);
    return {};
  }
  // Both axes use the target measured before anything moved, while Pass measures the art anew for
  // each axis. Too few measurable art ends the loop without an error.
  for (bool horizontal : axes) {
    if (!Pass(r, art, target, horizontal)) break;
  }
  return {};
}

}  // namespace

std::string TeskUtilsPlugin::DistributeObjects(std::string payload) {
  const json request = ParsePayload(payload);
  const DistributeRequest r = ReadDistributeRequest(request);
  json reply = NewReply("distributeObjects", request);
  reply["tagSearch"] = r.tagSearch;
  reply["artboardName"] = r.artboardName;
  if (r.artboardNumber != 0) reply["artboardNumber"] = r.artboardNumber;
  // 1-based to 0-based without overflow; 0 and below mean none.
  const ai_int32 artboardIndex = r.artboardNumber > 0 ? r.artboardNumber - 1 : -1;
  if (std::string error = Distribute(r, artboardIndex); !error.empty()) reply["error"] = error;
  return DumpReply(reply);
}
