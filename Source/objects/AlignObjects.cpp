// "alignObjects": moves the art a tag search picks so that each art's
// anchor point meets one target point on a key art, an artboard or the
// art's own united bounds.
#include <algorithm>
#include <array>
#include <string_view>

#include "common/Units.h"
#include "core/PayloadReaders.h"
#include "core/SharedUtilities.h"
#include "core/TeskUtilsPlugin.h"
#include "objects/Align.h"
#include "objects/AnchorNames.h"
#include "objects/ArtBounds.h"
#include "objects/ArtTransforms.h"
#include "objects/ArtboardLookup.h"
#include "objects/RectMath.h"
#include "objects/RefusedTransforms.h"
#include "tags/TagSearch.h"

namespace {

// One request with defaults filled in; empty strings and −1 stand for values the payload leaves
// out.
struct AlignRequest {
  std::string tagSearch;
  std::string keyArt;
  std::string anchorPoint;
  std::string targetAnchorPoint;
  std::string direction;
  AIReal relOffset = 0;  // fraction of the way to the opposite side
  AIReal absOffset = 0;  // points
  bool inclusive = false;
  std::string artboardName;
  ai_int32 artboardNumber = -1;  // 0-based once echoed
  bool usePreviewBounds = false;
  bool useClippingBounds = true;
};

// The anchor names that ask for both axes when no target anchor is given;
// compared exactly, so "Center" is not among them.
constexpr std::array<std::string_view, 6> kCentreNames = {"c", "cc", "center", "C", "CC", "CENTER"};

AlignRequest ReadAlignRequest(const json& request) {
  AlignRequest r;
  r.tagSearch = ReadStrictString(request, "tagSearch").value_or("");
  r.keyArt = ReadStrictString(request, "keyArt").value_or("");
  r.anchorPoint = ReadStrictString(request, "anchorPoint").value_or("");
  r.targetAnchorPoint = ReadStrictString(request, "targetAnchorPoint").value_or("");
  r.direction = ReadStrictString(request, "direction").value_or("");
  const std::string units = ReadStrictString(request, "units").value_or("");
  // The request gives a percentage, so 50 becomes 0.5. It is read before inclusive, whose default
  // depends on it.
  r.relOffset = ReadStrictDouble(request, "relOffset").value_or(0) / 100;
  if (auto offset = ReadStrictDouble(request, "absOffset")) r.absOffset = ConvertUnitsToPoints(*offset, units);
  r.inclusive = ReadStrictBool(request, "inclusive").value_or(r.relOffset != 0);
  // An absolute offset switches inclusive off even when the request asks for it.
  if (r.absOffset != 0) r.inclusive = false;
  r.artboardName = ReadStrictString(request, "artboardName").value_or("");
  r.artboardNumber = ReadStrictInt(request, "artboardNumber").value_or(-1);
  // The preference is read first so that a value in the request replaces it.
  GetBooleanPreference("", "includeStrokeInBounds", &r.usePreviewBounds);
  ReadField(request, "usePreviewBounds", &r.usePreviewBounds);
  ReadField(request, "useClippingBounds", &r.useClippingBounds);
  return r;
}

// An explicit direction wins. Otherwise the target anchor decides: a zero coordinate on the unit
// rectangle means the anchor sits midway on that axis, so the art moves only along the other one.
// "L" gives (−1, 0) and so "h"; corners have no zero and give "hv".
std::string DeriveDirection(const AlignRequest& r, const AIRealPoint& unitAnchor) {
  if (r.direction == "h" || r.direction == "v" || r.direction == "hv") return r.direction;
  const bool centre = std::find(kCentreNames.begin(), kCentreNames.end(), r.anchorPoint) != kCentreNames.end();
  // This has to come before the zero tests, which would answer "h" for a centre.
  if (centre && r.targetAnchorPoint.empty()) return "hv";
  if (unitAnchor.v == 0) return "h";
  if (unitAnchor.h == 0) return "v";
  return "hv";
}

// Narrows the target by the widest and tallest object so that sliding the
// target point keeps the objects inside; false when they don't fit.
bool NarrowForInclusive(const AlignRequest& r, const ArtList& objects, const std::string& direction,
                        const AIRealPoint& point, AIRealRect& target) {
  AIReal widest = 0;
  AIReal tallest = 0;
  for (AIArtHandle object : objects) {
    AIRealRect bounds;
    if (!ArtListBounds({object}, bounds, r.usePreviewBounds, r.useClippingBounds)) continue;
    widest = std::max(widest, RectWidth(bounds));
    tallest = std::max(tallest, RectHeight(bounds));
  }
  if (MovesHorizontally(direction)) {
    if (widest > RectWidth(target)) return false;
    // Exact comparison works because AnchorPoint hands back the rectangle's own left for the left
    // column. With a target from 0 to 100 and a widest object of 30, the right side becomes 70: a
    // left edge sliding from 0 to 70 keeps the object within 100.
    if (point.h == target.left) {
      target.right -= widest;
    } else {
      target.left += widest;
    }
  }
  if (MovesVertically(direction)) {
    if (tallest > RectHeight(target)) return false;
    // The same on the vertical axis: with bottom 0, top 200 and a tallest object of 50, the top
    // drops to 150.
    if (point.v == target.bottom) {
      target.top -= tallest;
    } else {
      target.bottom += tallest;
    }
  }
  return true;
}

// The error text, or empty when the objects were looked at; refusals of the
// host are counted in the tally.
std::string Align(const AlignRequest& r, RefusalTally& tally) {
  if (r.tagSearch.empty()) return "Art to align not found";
  const ArtList objects = KeepTopmostArt(FindArtByTagSearch(r.tagSearch));
  if (objects.empty()) return "Art to align not found";
  AIRealRect own;
  // ArtListBounds starts from the first art, so the request fails when that one doesn't measure,
  // even if later ones do.
  if (!ArtListBounds(objects, own, r.usePreviewBounds, r.useClippingBounds)) return "Art to align not found";

  // Key art takes precedence over an artboard; without either, the objects' own bounds stay the
  // target.
  AIRealRect target = own;
  if (!r.keyArt.empty()) {
    if (!TagSearchBounds(r.keyArt, target, r.usePreviewBounds, r.useClippingBounds)) return "Key art not found";
  } else if (r.artboardNumber >= 0 || !r.artboardName.empty()) {
    if (!GetArtboardRect(r.artboardNumber, r.artboardName, target)) return "Can't get an artboard position";
  }

  const std::string& targetName = r.targetAnchorPoint.empty() ? r.anchorPoint : r.targetAnchorPoint;
  AIRealPoint point = AnchorPoint(target, targetName, "distort");
  // On this rectangle each coordinate of an anchor is −1, 0 or 1, and DeriveDirection tests only
  // for 0.
  const AIRealPoint unitAnchor = AnchorPoint(AIRealRect{-1, -1, 1, 1}, targetName, "distort");
  const std::string direction = DeriveDirection(r, unitAnchor);

  AIRealPoint centre = RectCenter(target);
  // A point at the exact centre has no opposite side, so inclusive and relOffset don't apply to
  // it.
  if (point.h != centre.h || point.v != centre.v) {
    if (r.inclusive) {
      if (!NarrowForInclusive(r, objects, direction, point, target)) {
        return "Can't apply the inclusive option. Objects don't fit inside the target rect.";
      }
      centre = RectCenter(target);
    }
    // Twice the way to the centre is the way to the opposite side. On a target from 0 to 100 with
    // the point at 0, an offset of 0.25 adds 2 * 0.25 * 50 = 25.
    if (r.relOffset != 0) {
      point.h += 2 * r.relOffset * (centre.h - point.h);
      point.v += 2 * r.relOffset * (centre.v - point.v);
    }
  }
  if (r.absOffset != 0) {
    // The offset runs towards the centre of the objects as they lay before the move: with the
    // point at 100 and that centre at 150, 10 points give 110.
    const AIRealPoint objectsCentre = RectCenter(own);
    point.h += r.absOffset * Sign(objectsCentre.h - point.h);
    point.v += r.absOffset * Sign(objectsCentre.v - point.v);
  }

  for (AIArtHandle object : objects) {
    const auto anchor = ArtAnchorPoint(object, r.anchorPoint, "distort", r.usePreviewBounds, r.useClippingBounds);
    if (!anchor) continue;  // art that doesn't measure stays where it is
    tally.Count(MoveArtWhole(object, MovesHorizontally(direction) ? point.h - anchor->h : 0,
                             MovesVertically(direction) ? point.v - anchor->v : 0));
  }
  return {};
}

}  // namespace

bool MovesHorizontally(const std::string& direction) { return direction == "h" || direction == "hv"; }
bool MovesVertically(const std::string& direction) { return direction == "v" || direction == "hv"; }

// One anchor name serves both the art and the rectangle. The caller doesn't learn of refusals by
// the host, since MoveArt returns nothing.
void AlignArtToRect(AIArtHandle art, const AIRealRect& rect, const std::string& anchorName,
                    const std::string& direction, bool withStroke, bool clipping) {
  const auto anchor = ArtAnchorPoint(art, anchorName, "distort", withStroke, clipping);
  if (!anchor) return;
  const AIRealPoint target = AnchorPoint(rect, anchorName, "distort");
  MoveArt(art, MovesHorizontally(direction) ? target.h - anchor->h : 0,
          MovesVertically(direction) ? target.v - anchor->v : 0);
}

// Align returns its errors before its move loop, so a reply with "error" means nothing moved;
// refusals during the moves are reported separately.
std::string TeskUtilsPlugin::AlignObjects(std::string payload) {
  const json request = ParsePayload(payload);
  AlignRequest r = ReadAlignRequest(request);
  json reply = NewReply("alignObjects", request);
  reply["tagSearch"] = r.tagSearch;
  reply["artboardName"] = r.artboardName;
  if (r.artboardNumber >= 0) reply["artboardNumber"] = r.artboardNumber;
  // Converted only after the echo, so the reply repeats the caller's number: 3 is echoed as 3 and
  // looked up as 2.
  r.artboardNumber = r.artboardNumber > 0 ? r.artboardNumber - 1 : -1;  // 0-based, −1 for none
  RefusalTally tally;
  if (std::string error = Align(r, tally); !error.empty()) {
    reply["error"] = error;
  } else {
    ReportRefusals(tally, kMoveRefusals, reply);
  }
  return DumpReply(reply);
}
