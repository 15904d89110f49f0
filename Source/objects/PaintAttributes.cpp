/*
 * Builds the JSON form of the paint attributes one field at a time, so a struct with nothing set
 * gives an empty object, not null.
 */
#include "objects/PaintAttributes.h"

namespace {

// Indexed by strokeAlign, so the order matters: 1 gives "Inside".
constexpr const char* kAlignmentNames[] = {"Center", "Inside", "Outside"};

}  // namespace

json PaintAttributesToJson(const PaintAttributes& attributes) {
  json out = json::object();
  if (attributes.overprintFill) out["overprintFill"] = *attributes.overprintFill;
  if (attributes.overprintStroke) out["overprintStroke"] = *attributes.overprintStroke;
  if (attributes.evenOdd) out["evenOdd"] = *attributes.evenOdd;
  if (attributes.strokeAlign && *attributes.strokeAlign >= 0 && *attributes.strokeAlign <= 2)
    out["strokeAlign"] = kAlignmentNames[*attributes.strokeAlign];
  return out;
}
