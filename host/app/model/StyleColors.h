#pragma once
// The colours a style paints with: each paint field's fill or stroke colour
// and the fill and stroke colours in effect parameters, in that order.
#include <functional>

#include "model/ArtStyle.h"

namespace hostapp {

// Calls `visit` on every colour of the style. `visit` may change the colour
// it is given and answers false to stop the walk (the answer is then false).
// A dictionary whose colour changed is replaced by a changed copy: styles
// share their dictionaries. `altered` tells whether a colour changed.
bool VisitStyleColors(ArtStyle& style, const std::function<bool(Color&)>& visit, bool& altered);

}  // namespace hostapp
