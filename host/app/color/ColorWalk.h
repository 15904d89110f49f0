#pragma once
// The colour walk: every colour that art paints with, handed to a callback
// that may change it.
#include "color/HostColors.h"
#include "model/Document.h"
#include "suites/PathStyleSuite.h"

namespace hostapp {

// Visits `top` and everything inside it: each paint field's fill or stroke
// colour, the fill and stroke colours in effect parameters, and the fill
// and stroke colours the characters of a text frame's story set (each
// story once, however many of its frames lie inside). With
// `writeBack`, altered colours are put into new styles once the walk has
// finished without error; an error changes nothing.
AIErr WalkArtColors(Art& top, const Document& document, const ColorHandles& handles, AIAdjustColorFunc adjust,
                    void* userData, bool writeBack, bool& changed);

}  // namespace hostapp
