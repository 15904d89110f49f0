/*
 * Converts whole fill and stroke records, leaving their colours to HostColors. Towards the host a
 * record is made in every case, with a long dash pattern cut to what fits. Towards the model the
 * colour and the checked members can cause a refusal, and the output is assigned only after the
 * checks have passed.
 */
#include "color/HostStyleRecords.h"

#include <cmath>

#include "color/HostColors.h"

namespace hostapp {

AIFillStyle ToHostFill(const FillStyle& fill, const Document& document, const ColorHandles& handles) {
  AIFillStyle out;
  out.color = ToHostColor(fill.color, document, handles);
  out.overprint = fill.overprint;
  return out;
}

AIStrokeStyle ToHostStroke(const StrokeStyle& stroke, const Document& document, const ColorHandles& handles) {
  AIStrokeStyle out;
  out.color = ToHostColor(stroke.color, document, handles);
  out.overprint = stroke.overprint;
  out.width = stroke.width;
  // The host record takes at most six dash entries. A model pattern of eight sends its first six
  // with length 6.
  const size_t count = std::min<size_t>(stroke.dash.size(), 6);
  out.dash.length = static_cast<ai_int16>(count);
  for (size_t i = 0; i < count; ++i) out.dash.array[i] = static_cast<float>(stroke.dash[i]);
  out.dash.offset = stroke.dashOffset;
  out.cap = static_cast<ai_int16>(stroke.cap);
  out.join = static_cast<ai_int16>(stroke.join);
  out.miterLimit = stroke.miterLimit;
  return out;
}

bool ToModelFill(const AIFillStyle& fill, const Document& document, const ColorHandles& handles, FillStyle& out) {
  FillStyle made;
  if (!ToModelColor(fill.color, document, handles, made.color)) return false;
  made.overprint = fill.overprint != 0;
  out = made;
  return true;
}

bool ToModelStroke(const AIStrokeStyle& stroke, const Document& document, const ColorHandles& handles,
                   StrokeStyle& out) {
  StrokeStyle made;
  if (!ToModelColor(stroke.color, document, handles, made.color)) return false;
  // The finite test is needed beside the sign test, because NaN < 0 is false.
  if (!std::isfinite(stroke.width) || stroke.width < 0) return false;
  // This count bounds the loop that reads dash.array below, so it must be checked first.
  if (stroke.dash.length < 0 || stroke.dash.length > 6) return false;
  // The casts to LineCap and LineJoin below rely on these ranges.
  if (stroke.cap < 0 || stroke.cap > 2 || stroke.join < 0 || stroke.join > 2) return false;
  made.overprint = stroke.overprint != 0;
  made.width = stroke.width;
  for (int i = 0; i < stroke.dash.length; ++i) made.dash.push_back(stroke.dash.array[i]);
  made.dashOffset = stroke.dash.offset;
  made.cap = static_cast<LineCap>(stroke.cap);
  made.join = static_cast<LineJoin>(stroke.join);
  made.miterLimit = stroke.miterLimit;
  out = made;
  return true;
}

}  // namespace hostapp
