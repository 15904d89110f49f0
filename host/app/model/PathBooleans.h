#pragma once
// The boolean path engine behind the Pathfinder suite: the ten pathfinder
// operations over art of one document, as a real editor's pathfinder does
// them: operands are taken in stacking order whatever order they are given
// in, the result takes the topmost operand's place, the operands are
// disposed, and the result is selected.
#include <vector>

#include "model/Art.h"

namespace hostapp {

enum class PathfinderOperation { Unite, Intersect, Exclude, MinusFront, MinusBack, Divide, Trim, Merge, Crop, Outline };

enum class PathfinderError {
  None,
  NoOperands,     // nothing given, or operands of different documents
  NoArea,         // an operand without an area (placed, raster, symbol, text, …)
  Locked,         // an operand in a locked layer
  EmptyResult,    // the operation leaves nothing; nothing changes
};

struct PathfinderResult {
  PathfinderError error = PathfinderError::None;
  Art* art = nullptr;  // the result: one art for the shape modes, a group for the others
  bool selectionChanged = false;
};

// Operands nested in other operands count once, as part of the outer one.
PathfinderResult RunPathfinder(std::vector<Art*> operands, PathfinderOperation operation);

}  // namespace hostapp
