#pragma once
// Names of art as the layers panel shows them.
#include <string>

#include "model/Art.h"

namespace hostapp {

// The name the host generates for art without a user name ("<Path>").
std::string DefaultArtName(const Art& art);
// The user name, a layer group's layer title, or the default name.
std::string ArtDisplayName(const Art& art);

}  // namespace hostapp
