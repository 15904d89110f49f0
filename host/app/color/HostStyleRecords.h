#pragma once
// The fill and stroke records of the suites and those of the model,
// converted both ways within one document.
#include "model/PaintStyles.h"
#include "suites/StyleRecords.h"

namespace hostapp {

struct Document;

AIFillStyle ToHostFill(const FillStyle& fill, const Document& document);
AIStrokeStyle ToHostStroke(const StrokeStyle& stroke, const Document& document);
// False for a colour the document cannot hold, a dash count outside 0..6,
// an unknown cap or join, or a width that is negative or not finite.
bool ToModelFill(const AIFillStyle& fill, const Document& document, FillStyle& out);
bool ToModelStroke(const AIStrokeStyle& stroke, const Document& document, StrokeStyle& out);

}  // namespace hostapp
