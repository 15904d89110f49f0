#pragma once
// The host colour records of the suites and the colours of the model,
// converted both ways within one document. Only the members of the kind
// cross, so equal colours stay equal.
#include "HandleTable.h"
#include "model/Colors.h"
#include "suites/ColorTypes.h"

namespace hostapp {

struct Document;
struct Symbol;

// The handle tables a colour record names its custom colour, gradient or
// pattern by; the application owns them and hands them in.
struct ColorHandles {
  HandleTable<AICustomColorHandle, CustomColor>& customColors;
  HandleTable<AIGradientHandle, NamedPaint>& gradients;
  HandleTable<AIPatternHandle, Symbol>& patterns;
};

// False for a colour the document cannot hold: an unknown kind, a custom
// colour, gradient or pattern that is not the document's, a member that is
// not finite.
bool ToModelColor(const AIColor& color, const Document& document, const ColorHandles& handles, Color& out);
AIColor ToHostColor(const Color& color, const Document& document, const ColorHandles& handles);

// False for an unknown kind or a member that is not finite.
bool ToModelDefinition(const AICustomColor& definition, CustomDefinition& out);
AICustomColor ToHostDefinition(const CustomDefinition& definition);

}  // namespace hostapp
