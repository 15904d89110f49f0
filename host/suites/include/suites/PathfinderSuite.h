#pragma once
// The pathfinder: areas of art combined into new art. Operands are taken in
// stacking order whatever order the array gives; an operand is a path (its
// fill rule; an open path counts as closed), a compound path (its fill
// rule), a group or plug-in art (the union of its contents; a clip group's
// contents within its clipping path). Operands nested in other operands
// count once. The result takes the topmost operand's place, the operands
// are disposed, and the result (with everything inside it) becomes the
// selection: all other art is deselected.
// Errors: kBadParameterErr for no operands, operands of several documents,
// an operand without an area (placed, raster, symbol, text, mesh, foreign
// art), or a result with no area (nothing changes then); kArtLockedErr for
// an operand in a locked layer; kStaleHandleErr for a stale operand.
#include <cstdint>

#include "suites/AITypes.h"

constexpr const char* kAIPathfinderSuite = "AI Pathfinder Suite";
constexpr ai_int32 kAIPathfinderSuiteVersion = 7;

// Settings of a pathfinder call. The defaults are the host's; the stand-in
// reads none of them (curves are flattened at 0.01 pt and areas combined on
// a grid of 0.001 pt).
struct AIPathfinderParameters {
  AIReal precision = 0.028;             // points
  AIBoolean removeRedundantPoints = true;
  AIBoolean extractUnpaintedArtwork = false;  // divide and outline
  AIBoolean allowCompoundResults = true;
};

struct AIPathfinderData {
  AIPathfinderParameters parameters;
  AIArtHandle* fSelectedArt = nullptr;  // the operands
  ai_int32 fSelectedArtCount = 0;
  // Written by divide, trim, merge, crop and outline: the group of pieces.
  AIArtHandle result = nullptr;
};

// The call's message: options of the caller, then two values the stand-in
// does not read.
struct AIPathfinderOptions {
  ai_int32 flags = 0;
  int64_t reserved1 = 0;
  int64_t reserved2 = 0;
  int64_t reserved3 = 0;
};

struct AIPathfinderMessage {
  AIPathfinderOptions options;
  void* reserved1 = nullptr;
  void* reserved2 = nullptr;
};

struct AIPathfinderSuite {
  // Shape modes: one art, painted as the frontmost operand (minus front:
  // as the backmost). Unite: the union; intersect: what every operand
  // covers; exclude: what an odd number covers; minus front: the backmost
  // minus the rest; minus back: the frontmost minus the rest.
  AIErr (*DoUniteEffect)(AIPathfinderData* data, AIPathfinderMessage* message);
  AIErr (*DoIntersectEffect)(AIPathfinderData* data, AIPathfinderMessage* message);
  AIErr (*DoExcludeEffect)(AIPathfinderData* data, AIPathfinderMessage* message);
  AIErr (*DoMinusFrontEffect)(AIPathfinderData* data, AIPathfinderMessage* message);
  AIErr (*DoMinusBackEffect)(AIPathfinderData* data, AIPathfinderMessage* message);
  // Group results in data->result. Divide: the faces of the overlay, each
  // painted as the frontmost operand over it; trim: what shows of each
  // operand; merge: trim, then equal paint united; crop: what shows of the
  // operands behind the frontmost, within it (the frontmost goes); outline:
  // the contours of the divided faces as open paths stroked, not filled.
  AIErr (*DoDivideEffect)(AIPathfinderData* data, AIPathfinderMessage* message);
  AIErr (*DoTrimEffect)(AIPathfinderData* data, AIPathfinderMessage* message);
  AIErr (*DoMergeEffect)(AIPathfinderData* data, AIPathfinderMessage* message);
  AIErr (*DoCropEffect)(AIPathfinderData* data, AIPathfinderMessage* message);
  AIErr (*DoOutlineEffect)(AIPathfinderData* data, AIPathfinderMessage* message);
};
