/*
 * Counts the art a command would add and compares it with the limit.
 */
#include "objects/NewArtLimit.h"

#include <algorithm>

#include "core/RequestLimits.h"
#include "objects/ArtTree.h"

double ArtWithContents(const ArtList& art) {
  double count = 0;
  // An art whose tree comes back empty still counts as one.
  for (AIArtHandle a : art) count += static_cast<double>(std::max<size_t>(GetArtTree(a).size(), 1));
  return count;
}

// Exactly the limit is still allowed.
bool TooManyNewArt(double newArt) { return newArt > static_cast<double>(kMaxNewArtPerCommand); }

std::string TooManyCopiesError() {
  return "Too many copies: more than " + std::to_string(kMaxNewArtPerCommand) + " new art";
}
