#pragma once
// Artboards chosen by number or name, and their names as UTF-8.
#include <string>

#include "sdk/ArtboardList.h"

AIErr ArtboardNameOf(const ai::ArtboardProperties& properties, std::string& name);
AIErr SetArtboardName(ai::ArtboardProperties& properties, const std::string& name);

// The 0-based index of the first artboard named exactly `name`; −1 when
// none is, or the artboards can't be read.
ai_int32 FindArtboardIndexByName(const std::string& name);
ai_int32 FindArtboardIndexByName(const ai::ArtboardList& artboards, const std::string& name);

// The rectangle of artboard `number` (0-based; negative for none), else of
// the artboard named `name`, else of the active artboard.
bool GetArtboardRect(ai_int32 number, const std::string& name, AIRealRect& rect);
