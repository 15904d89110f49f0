#pragma once
// The fill and stroke records of the suites and those of the model,
// converted both ways within one document.
#include "color/HostColors.h"
#include "model/PaintStyles.h"
#include "suites/StyleRecords.h"

namespace hostapp {

struct Document;

AIFillStyle ToHostFill(const FillStyle& fill, const Document& document, const ColorHandles& handles);
AIStrokeStyle ToHostStroke(const StrokeStyle& stroke, const Document& document, const ColorHandles& handles);
// False for a colour the document cannot hold, a dash count outside 0..6,
// an unknown cap or join, or a width that is negative or not finite.
bool ToModelFill(const AIFillStyle& fill, const Document& document, const ColorHandles& handles, FillStyle& out);
bool ToModelStroke(const AIStrokeStyle& stroke, const Document& document, const ColorHandles& handles,
                   StrokeStyle& out);

}  // namespace hostapp
