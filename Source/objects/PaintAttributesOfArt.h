#pragma once
// The paint attributes an art's graphic style agrees on.
#include "objects/PaintAttributes.h"
#include "suites/ArtTypes.h"

// Each attribute is set only when every paint field concerned agrees; one
// that no paint field speaks to comes out as its first value (overprint
// true, alignment center). Nothing is set when the style can't be read or
// has no paint fields.
PaintAttributes PaintAttributesOfArt(AIArtHandle art);
