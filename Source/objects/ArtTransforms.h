#pragma once
// Moving and transforming art by matrices. A transformation touches the
// art's transform targets: the leaves of groups and compound paths, the
// contents of envelopes, never art inside a compound path on its own.
#include "common/ArtCollection.h"
#include "common/MatrixMath.h"

// Transform objects, fill and stroke patterns, and stroke weights by the
// line scale.
constexpr ai_int32 kArtTransformFlags = 29;

void CollectTransformTargets(AIArtHandle art, ArtList& targets);
void CollectEnvelopeContents(AIArtHandle art, ArtList& targets);

// Every target with the line scale √|a·d|; false at the first refusal
// (the targets before it stay transformed).
bool TransformArtWithMatrix(AIArtHandle art, const AIRealMatrix& matrix);

// Transforms each of `targets` with the flags, then each of `groups` with
// the flags less 1 (their own appearance only). At the first refusal the
// art already transformed is transformed back and the answer is false, so
// that a refused step leaves the art as it was.
bool TransformTargetsAndGroups(const ArtList& targets, const ArtList& groups, const AIRealMatrix& matrix,
                               AIReal lineScale, ai_int32 flags);

// Every target, line scale 1; refusals are not read.
void MoveArt(AIArtHandle art, AIReal dx, AIReal dy);
// Every target or, when the host refuses one, none; false then.
bool MoveArtWhole(AIArtHandle art, AIReal dx, AIReal dy);

// Turns the art about `point` and adds the angle to its accumulated
// rotation. False when the art is null, doesn't measure or the host
// refuses the transformation.
bool RotateArtAboutPoint(AIArtHandle& art, AIReal angle, const AIRealPoint& point, bool usePreviewBounds);
