// "transform": rotates, shears, scales, flips, resizes and positions the
// art a tag search picks in one step. One matrix is built from the request,
// completed per art with that art's scale factors and applied about an
// anchor of the art; a pure translation then puts the art in place.
#include <cmath>
#include <optional>

#include "core/PayloadReaders.h"
#include "core/SharedUtilities.h"
#include "core/Suites.h"
#include "core/TeskUtilsPlugin.h"
#include "common/Units.h"
#include "objects/ArtBounds.h"
#include "objects/ArtTransforms.h"
#include "objects/ArtTree.h"
#include "common/CornerPolicy.h"
#include "objects/RectMath.h"
#include "objects/RefusedTransforms.h"
#include "tags/TagSearch.h"

namespace {

// Angles in a request are degrees, while the C++ trigonometry and the matrix suite are given
// radians.
constexpr double kPi = 3.141592653589793;
double Radians(double degrees) { return degrees / 180 * kPi; }

struct TransformRequest {
  std::string tagSearch;
  AIRealMatrix matrix;  // rotation then shear
  double rotation = 0;  // degrees, for the reply
  double shearH = 0;
  double shearV = 0;
  double scaleH = 1;
  double scaleV = 1;
  // In points once read. Zero means that no target size was asked for, so the factor for that
  // direction comes from the scale keys.
  double width = 0;
  double height = 0;
  double widthDiff = 0;
  double heightDiff = 0;
  std::string fittingMethod;
  bool keepProportions = false;
  bool pointMode = false;
  std::string xyAnchorName;
  std::string anchorName;
  double deltaX = 0;
  double deltaY = 0;
  // Where the anchor has to land. It is held in art coordinates once the request has been read;
  // xGiven and yGiven tell which half counts.
  AIRealPoint target{0, 0};
  bool xGiven = false;
  bool yGiven = false;
  ai_int32 flags = 0;
  bool usePreviewBounds = false;
  // Which of the keys that decide the proportions the payload has.
  bool horizontalKeys = false;
  bool verticalKeys = false;
};

// Puts a further step behind what m already does, so the order of calls is the order of effect:
// rotation, then shear, then the scaling of each art.
void ConcatInPlace(AIRealMatrix& m, const AIRealMatrix& then) { sAIRealMath->AIRealMatrixConcat(&m, &then, &m); }

// Starts from the identity so that absent keys change nothing. "angle" stands in for "rotation"
// only when there is no "distance" key, because with a distance the angle is the direction of the
// move.
void ReadRotationAndShear(const json& request, TransformRequest& r) {
  sAIRealMath->AIRealMatrixSetIdentity(&r.matrix);
  std::optional<double> rotation = ReadStrictDouble(request, "rotation");
  if (!rotation && !HasKey(request, "distance")) rotation = ReadStrictDouble(request, "angle");
  if (rotation) {
    r.rotation = *rotation;
    AIRealMatrix turn;
    sAIRealMath->AIRealMatrixSetRotate(&turn, Radians(*rotation));
    ConcatInPlace(r.matrix, turn);
  }

  // One shear at most is used: "shear", then "shearH", then "shearV", the first one found. A
  // horizontal shear goes into c and a vertical one into b; 45 degrees gives a tangent of 1, so a
  // point 10 up moves 10 sideways.
  bool horizontal = true;
  std::optional<double> shear = ReadStrictDouble(request, "shear");
  if (!shear) shear = ReadStrictDouble(request, "shearH");
  if (shear) {
    r.shearH = *shear;
  } else if ((shear = ReadStrictDouble(request, "shearV"))) {
    r.shearV = *shear;
    horizontal = false;
  }
  const double theta = Radians(shear.value_or(0));
  if (theta != 0) {
    AIRealMatrix skew;
    sAIRealMath->AIRealMatrixSetIdentity(&skew);
    // A right angle has no finite shear: it leaves the art as it is.
    if (std::cos(theta) != 0) (horizontal ? skew.c : skew.b) = std::tan(theta);
    ConcatInPlace(r.matrix, skew);
  }
}

// Reads the payload once for all the art and turns lengths into points. Later reads override
// earlier ones, so the order of the blocks decides which of two competing keys wins.
TransformRequest ReadTransformRequest(const json& request) {
  TransformRequest r;
  r.tagSearch = ReadStrictString(request, "tagSearch").value_or("");
  ReadRotationAndShear(request, r);

  r.scaleH = ReadStrictDouble(request, "scaleH").value_or(1);
  r.scaleV = ReadStrictDouble(request, "scaleV").value_or(1);
  const std::optional<double> scale = ReadStrictDouble(request, "scale");
  // A common "scale" beats both single factors.
  if (scale) r.scaleH = r.scaleV = *scale;

  const std::string units = ReadStrictString(request, "units").value_or("");
  auto length = [&](const char* key) { return ConvertUnitsToPoints(ReadStrictDouble(request, key).value_or(0), units); };
  r.width = length("width");
  r.height = length("height");
  r.widthDiff = length("widthDiff");
  r.heightDiff = length("heightDiff");

  ReadField(request, "fittingMethod", &r.fittingMethod);
  r.fittingMethod = ToLower(r.fittingMethod);
  // Without a keepProportions key, the presence of "scale" turns it on. A request with both
  // "scale" and "width" then takes the vertical factor from the width too.
  r.keepProportions = ReadStrictBool(request, "keepProportions").value_or(scale.has_value());

  if (auto xy = ReadStrictString(request, "xyAnchorPoint")) {
    r.xyAnchorName = *xy;
    r.pointMode = true;
  }
  r.anchorName = ReadStrictString(request, "anchorPoint").value_or("");

  r.deltaX = length("deltaX");
  r.deltaY = length("deltaY");
  // A distance replaces both deltas. It is converted before it is split: 10 points at 90 degrees
  // give a deltaX of about 0 and a deltaY of 10, and a missing angle counts as 0, along the
  // positive x axis.
  if (auto distance = ReadStrictDouble(request, "distance")) {
    const double d = ConvertUnitsToPoints(*distance, units);
    double alpha = 0;
    ReadField(request, "angle", &alpha);
    r.deltaX = d * std::cos(Radians(alpha));
    r.deltaY = d * std::sin(Radians(alpha));
  }

  auto coordinate = [&](const char* key, double& value, bool& given) {
    if (auto v = ReadStrictDouble(request, key)) {
      value = ConvertUnitsToPoints(*v, units);
      given = true;
      return true;
    }
    return false;
  };
  coordinate("x", r.target.h, r.xGiven);
  coordinate("y", r.target.v, r.yGiven);
  if (coordinate("left", r.target.h, r.xGiven)) r.xyAnchorName = "TOPLEFT";
  if (coordinate("top", r.target.v, r.yGiven)) r.xyAnchorName = "TOPLEFT";
  if ((r.xGiven || r.yGiven) && r.anchorName.empty() && r.xyAnchorName.empty()) r.pointMode = true;

  bool useGlobalRuler = false;
  ReadField(request, "useGlobalRuler", &useGlobalRuler);
  // Positions are read on the artboard ruler unless the request asks for the global one. Both
  // halves are converted even if one was not given; Translation ignores the unused half.
  if (!useGlobalRuler) {
    sAIHardSoft->ConvertCoordinates(&r.target, kAIArtboardRulerCoordinates, kAIArtCoordinates, 0);
  }

  const std::pair<const char*, ai_int32> flagKeys[] = {{"transformObjects", kTransformObjects},
                                                       {"changeFillPatterns", kTransformFillPatterns},
                                                       {"changeStrokePattern", kTransformStrokePatterns},
                                                       {"scaleLines", kScaleLines}};
  // A flag is on unless its key reads as false.
  for (const auto& [key, flag] : flagKeys) {
    if (ReadStrictBool(request, key).value_or(true)) r.flags |= flag;
  }
  // The application preference is read first, so that the payload's own key can override it.
  GetBooleanPreference("", "includeStrokeInBounds", &r.usePreviewBounds);
  ReadField(request, "usePreviewBounds", &r.usePreviewBounds);

  // The presence of a key counts, not its value, and the horizontal keys win in ScaleForArt when
  // both kinds are there.
  r.horizontalKeys = HasKey(request, "scaleH") || HasKey(request, "width") || HasKey(request, "widthDiff");
  r.verticalKeys = HasKey(request, "scaleV") || HasKey(request, "height") || HasKey(request, "heightDiff");
  return r;
}

// The scale factors carry over from one art to the next.
struct ScaleState {
  // Start as the requested factors and are then rewritten for each art. Art of zero width or
  // height can't give a new factor and uses the one left by the art before it.
  double sH;
  double sV;
  double width;
  double height;
};

// Limits the size of a factor and keeps its sign, so mirrored art stays mirrored: "shrink" turns
// -1.5 into -1 and "enlarge" turns 0.5 into 1. Any other method leaves the factor alone.
double Fitted(double s, const std::string& method) {
  if (method == "shrink") return Sign(s) * std::fmin(1.0, std::fabs(s));
  if (method == "enlarge") return Sign(s) * std::fmax(1.0, std::fabs(s));
  return s;
}

// Works out the factors in a fixed order: target size, factor, proportions, fitting, flip. Art 200
// wide and 100 high with a widthDiff of 50 gets a width of 250 and an sH of 1.25; with
// keepProportions sV becomes 1.25 as well.
void ScaleForArt(const TransformRequest& r, const AIRealRect& bounds, const std::string& flip, ScaleState& s) {
  const double w = std::fabs(bounds.left - bounds.right);
  const double h = std::fabs(bounds.top - bounds.bottom);
  if (r.widthDiff != 0) s.width = w + r.widthDiff;
  if (r.heightDiff != 0) s.height = h + r.heightDiff;
  // The guard on w avoids a division by zero for art such as a vertical line.
  if (s.width != 0 && w != 0) s.sH = s.width / w;
  if (s.height != 0 && h != 0) s.sV = s.height / h;
  if (r.keepProportions) {
    if (r.horizontalKeys) {
      s.sV = s.sH;
    } else if (r.verticalKeys) {
      s.sH = s.sV;
    }
  }
  s.sH = Fitted(s.sH, r.fittingMethod);
  s.sV = Fitted(s.sV, r.fittingMethod);
  // The magnitude is taken first because the factor may already be negative, from the request or
  // from the art before; a plain change of sign could undo the flip.
  if (flip == "h" || flip == "hv") s.sH = -std::fabs(s.sH);
  if (flip == "v" || flip == "hv") s.sV = -std::fabs(s.sV);
}

// The move that brings q to its place: the target where a coordinate was given, else p, plus the
// delta. With p at 100, q at 150 and a deltaX of 10 the shift is -40, so the point ends at 110.
AIRealMatrix Translation(const TransformRequest& r, const AIRealPoint& p, const AIRealPoint& q) {
  AIRealMatrix t;
  sAIRealMath->AIRealMatrixSetTranslate(&t, (r.xGiven ? r.target.h : p.h) - q.h + r.deltaX,
                                        (r.yGiven ? r.target.v : p.v) - q.v + r.deltaY);
  return t;
}

// Art whose bounds or anchor the host can't give stays as it was and counts
// as done; false when the host refused the transformation.
bool TransformOne(const TransformRequest& r, const json& request, AIArtHandle art, ScaleState& s) {
  AIRealRect bounds;
  if (!GetArtBoundsOf(art, r.usePreviewBounds, bounds)) return true;
  std::string flip;
  ReadField(request, "flip", &flip);
  ScaleForArt(r, bounds, flip, s);

  // A copy, since the rotation and shear are shared by all the art while the scaling differs.
  AIRealMatrix p = r.matrix;
  if (s.sH != 1 || s.sV != 1) {
    AIRealMatrix scaling;
    sAIRealMath->AIRealMatrixSetScale(&scaling, s.sH, s.sV);
    ConcatInPlace(p, scaling);
  }
  // Strokes have one width, so they get the geometric mean of the two factors: 4 and 1 give 2. A
  // flip can make the product negative, hence the absolute value under the root.
  const AIReal lineScale = std::sqrt(std::fabs(s.sH * s.sV));

  const std::string& anchorName = r.pointMode ? r.xyAnchorName : r.anchorName;
  const char* mode = r.pointMode ? "move" : "distort";
  const auto anchor = ArtAnchorPoint(art, anchorName, mode, r.usePreviewBounds, false);
  if (!anchor) return true;
  AIRealPoint image;
  // The matrix has no translation and so works about the origin. Doubling sends an anchor at (100,
  // 50) to (200, 100), and the shift of (-100, -50) brings it back.
  sAIRealMath->AIRealMatrixXformPoint(&p, &*anchor, &image);
  const AIRealMatrix anchorShift = Translation(r, *anchor, image);

  // Both lists are collected once, before anything changes, and serve the two passes alike.
  ArtList targets;
  CollectTransformTargets(art, targets);
  const ArtList groups = CollectGroupsInArt(art);
  if (!TransformTargetsAndGroups(targets, groups, p, lineScale, r.flags)) return false;

  AIRealMatrix shift = anchorShift;
  // In point mode the anchor is measured again on the transformed art. After a rotation the corner
  // of the new bounds is in general not the image of the old corner, so the computed image would
  // misplace the art.
  if (r.pointMode) {
    const auto moved = ArtAnchorPoint(art, anchorName, mode, r.usePreviewBounds, false);
    if (!moved) return true;
    shift = Translation(r, *anchor, *moved);
  }
  // The line scale is 1 here because the first pass has already scaled the strokes.
  return TransformTargetsAndGroups(targets, groups, shift, 1.0, r.flags);
}

}  // namespace

std::string TeskUtilsPlugin::Transform(std::string payload) {
  const json request = ParsePayload(payload);
  const TransformRequest r = ReadTransformRequest(request);
  json reply = NewReply("transform", request);
  // The reply repeats the values as read from the request, not the factors finally used for each
  // art.
  reply["tagSearch"] = r.tagSearch;
  reply["rotation"] = r.rotation;
  reply["shearH"] = r.shearH;
  reply["shearV"] = r.shearV;
  reply["scaleH"] = r.scaleH;
  reply["scaleV"] = r.scaleV;
  reply["deltaX"] = r.deltaX;
  reply["deltaY"] = r.deltaY;

  // Found art inside other found art has to be left out, or it would be transformed once with its
  // parent and once for itself.
  const ArtList art = KeepTopmostArt(FindArtByTagSearch(r.tagSearch));
  if (art.empty()) {
    reply["error"] = "No artwork found";
    return DumpReply(reply);
  }
  // Declared outside the condition so that the policy lasts through the loop below. Without a
  // scaleCorners key no policy is set at all.
  std::optional<CornerPolicyScope> corners;
  bool scaleCorners = false;
  if (ReadField(request, "scaleCorners", &scaleCorners)) {
    corners.emplace(scaleCorners ? kScaleCorners : kKeepCorners, true);
  }
  ScaleState scales{r.scaleH, r.scaleV, r.width, r.height};
  RefusalTally tally;
  // A refusal is counted and the loop goes on with the next art.
  for (AIArtHandle item : art) tally.Count(TransformOne(r, request, item, scales));
  ReportRefusals(tally, kTransformRefusals, reply);
  return DumpReply(reply);
}
