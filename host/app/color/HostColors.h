#pragma once
// The host colour records of the suites and the colours of the model,
// converted both ways within one document. Only the members of the kind
// cross, so equal colours stay equal.
#include "model/Colors.h"
#include "suites/ColorTypes.h"

namespace hostapp {

struct Document;

// False for a colour the document cannot hold: an unknown kind, a custom
// colour, gradient or pattern that is not the document's, a member that is
// not finite.
bool ToModelColor(const AIColor& color, const Document& document, Color& out);
AIColor ToHostColor(const Color& color, const Document& document);

// False for an unknown kind or a member that is not finite.
bool ToModelDefinition(const AICustomColor& definition, CustomDefinition& out);
AICustomColor ToHostDefinition(const CustomDefinition& definition);

}  // namespace hostapp
