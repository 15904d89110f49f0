#pragma once
// Art copied from one document into another: its colours name custom
// colours, gradients and patterns by their number in the source document,
// so they are renumbered into the target's lists, as an editor pasting
// between documents brings the colours along.
#include "model/Document.h"

namespace hostapp {

// Renumbers every colour of the copy (not yet in `target`'s tree) from
// `source`'s paint lists into `target`'s: an entry of the same name in the
// target is taken as it is (its definition wins), else the source's entry
// is added to the target. Colours whose entry the source lacks stay.
void ImportPaintOfCopy(Art& copy, const Document& source, Document& target);

}  // namespace hostapp
