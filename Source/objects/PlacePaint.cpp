#include "objects/PlacePaint.h"

// Until graphic styles can be read and applied, the stroke can't be set.
bool StrokeBoundingBox(AIArtHandle) { return false; }
