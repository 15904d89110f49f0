#pragma once
// Moving and transforming art by matrices. A transformation touches the
// art's transform targets: the leaves of groups and compound paths, the
// contents of envelopes, never art inside a compound path on its own.
#include "tags/ArtCollection.h"

// Transform objects, fill and stroke patterns, and stroke weights by the
// line scale.
constexpr ai_int32 kArtTransformFlags = 29;

// Scales by (sx, sy) and leaves `point` where it is.
AIRealMatrix ScaleMatrixAboutPoint(AIReal sx, AIReal sy, const AIRealPoint& point);
// Applies `matrix` about `point`: the result maps the point onto itself.
AIRealMatrix MakeMatrixAboutPoint(const AIRealMatrix& matrix, const AIRealPoint& point);

void CollectTransformTargets(AIArtHandle art, ArtList& targets);
void CollectEnvelopeContents(AIArtHandle art, ArtList& targets);

// Every target with the line scale √|a·d|; false at the first refusal
// (the targets before it stay transformed).
bool TransformArtWithMatrix(AIArtHandle art, const AIRealMatrix& matrix);

// Every target, line scale 1; refusals are not read.
void MoveArt(AIArtHandle art, AIReal dx, AIReal dy);

// Turns the art about `point` and adds the angle to its accumulated
// rotation. False when the art is null, doesn't measure or the host
// refuses the transformation.
bool RotateArtAboutPoint(AIArtHandle& art, AIReal angle, const AIRealPoint& point, bool usePreviewBounds);
