#pragma once
// The bound on the art one command may copy into the document, checked
// before the first copy so that a refused command changes nothing.
#include <string>

#include "common/ArtCollection.h"

// The art the list holds, each art counted with everything inside it. A
// real number, so that counts multiplied by copies cannot overflow.
double ArtWithContents(const ArtList& art);

// Whether `newArt` passes kMaxNewArtPerCommand.
bool TooManyNewArt(double newArt);

// The answer of a command refused for it.
std::string TooManyCopiesError();
