#pragma once
// What linked placed art shows when it is drawn: its file, read again.
#include <memory>

#include "model/Art.h"

namespace hostapp::import {

// The placed art's file as art in the coordinates of its box (vector files
// as their art, images as raster art); null when the file is gone, can't
// be read or holds text. Reads are kept while the file's size and time
// stay, so that many placements of one file decode it once.
std::shared_ptr<const Art> PlacedFileArt(const Art& placed);

// Makes the renderer draw placed art through PlacedFileArt.
void DrawPlacedFiles();

}  // namespace hostapp::import
