#pragma once
// Searching a parsed style for paint fields and effects and replacing what
// is found ("editGraphicStyle"'s search and replace).
#include <vector>

#include "paint/GStyle.h"

// Whether the parser's paint field matches the search record (visible ones
// only; kind, colour, stroke options and effect names as given).
bool PaintFieldMatches(const PField& search, AIParserPaintField paintField);
// Options given in both records are equal; false when none is in both.
bool StrokeOptionsMatch(const PFieldStroke& host, const PFieldStroke& search);
// Every search name occurs among the effects.
bool EffectNamesOccur(const std::vector<Effect>& effects, const std::vector<Effect>& search);

// Edits every matching paint field with the replacement; false (nothing
// changed) when either record gives nothing.
bool ReplaceMatchingPaintFields(PField search, PField replacement, AIStyleParser& parser);
// Replaces the whole pre and/or post effect list that holds every searched
// name; a list whose replacements cannot all be made stays as it was.
bool ReplaceEffectsInStyle(std::vector<Effect> search, std::vector<Effect> replacement, AIStyleParser& parser);
