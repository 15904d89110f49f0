#pragma once
// Detached copies of art, as dictionaries store them: the art and its
// subtree as they are now, outside every document.
#include <memory>

#include "model/Art.h"

namespace hostapp {

std::unique_ptr<Art> DetachedCopy(const Art& source);

}  // namespace hostapp
