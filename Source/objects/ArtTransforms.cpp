/*
 * Applies matrices to art through the host's transform call. Art is first broken down into targets
 * that are transformed one by one: leaves, envelope contents and intertwined objects.
 * TransformArtWithMatrix and MoveArt leave in place whatever succeeded before a refusal, while
 * TransformTargetsAndGroups, which MoveArtWhole uses, goes back over it with the inverse matrix.
 */
#include "objects/ArtTransforms.h"

#include <cmath>
#include <vector>

#include "core/Suites.h"
#include "objects/ArtBounds.h"
#include "objects/ObjectAttributes.h"

// Adds nothing for art inside a compound path, so callers then transform nothing.
void CollectTransformTargets(AIArtHandle art, ArtList& targets) {
  AIArtHandle parent = nullptr;
  if (sAIArt->GetArtParent(art, &parent) == kNoErr && parent != nullptr) {
    ai_int16 type = kUnknownArt;
    // Art inside a compound path moves only with its compound path.
    if (sAIArt->GetArtType(parent, &type) != kNoErr || type == kCompoundPathArt) return;
  }
  CollectEnvelopeContents(art, targets);
}

void CollectEnvelopeContents(AIArtHandle art, ArtList& targets) {
  if (sAIEnvelope->IsEnvelope(art)) {
    AIArtHandle contents = nullptr;
    // The contents stand in for the envelope and aren't walked any further.
    if (sAIEnvelope->GetEnvelopeObject(art, &contents) == kNoErr && contents != nullptr) targets.push_back(contents);
    return;
  }
  AIArtHandle child = FirstChildOf(art);
  // Art without children, an empty group included, is a target itself.
  if (child == nullptr) {
    targets.push_back(art);
    return;
  }
  // An intertwined object is a target in addition to its children; a plain group isn't one.
  if (sAIIntertwine->IsIntertwinedObject(art)) targets.push_back(art);
  for (; child != nullptr; child = NextSiblingOf(child)) CollectEnvelopeContents(child, targets);
}

bool TransformArtWithMatrix(AIArtHandle art, const AIRealMatrix& matrix) {
  if (art == nullptr) return false;
  ArtList targets;
  CollectTransformTargets(art, targets);
  const AIReal lineScale = std::sqrt(std::fabs(matrix.a * matrix.d));
  for (AIArtHandle target : targets) {
    if (sAITransformArt->TransformArt(target, &matrix, lineScale, kArtTransformFlags) != kNoErr) return false;
  }
  return true;
}

namespace {

// The host refuses matrices that flatten art, so every matrix it applied
// has an inverse.
AIRealMatrix Inverse(const AIRealMatrix& m) {
  // A shift by (5, 3) has a determinant of 1 and comes back as (−5, −3).
  const AIReal det = m.a * m.d - m.b * m.c;
  return {m.d / det, -m.b / det, -m.c / det, m.a / det, (m.c * m.ty - m.d * m.tx) / det,
          (m.b * m.tx - m.a * m.ty) / det};
}

}  // namespace

bool TransformTargetsAndGroups(const ArtList& targets, const ArtList& groups, const AIRealMatrix& matrix,
                               AIReal lineScale, ai_int32 flags) {
  struct Step {
    AIArtHandle art;
    ai_int32 flags;
  };
  std::vector<Step> done;
  auto apply = [&](AIArtHandle art, ai_int32 stepFlags) {
    if (sAITransformArt->TransformArt(art, &matrix, lineScale, stepFlags) != kNoErr) return false;
    // Recorded only after success, so the refused step itself is never undone.
    done.push_back({art, stepFlags});
    return true;
  };
  bool ok = true;
  for (AIArtHandle target : targets) {
    if (!(ok = apply(target, flags))) break;
  }
  // Groups follow once every target has succeeded, with kTransformObjects cleared so that this
  // call leaves their objects alone.
  for (size_t i = 0; ok && i < groups.size(); ++i) ok = apply(groups[i], flags & ~kTransformObjects);
  if (ok) return true;
  const AIRealMatrix back = Inverse(matrix);
  // A line scale of 2 is undone by 0.5; the test avoids a division by 0.
  const AIReal backScale = lineScale != 0 ? 1 / lineScale : 1;
  // Last step first, each with the flags it was applied with.
  for (auto step = done.rbegin(); step != done.rend(); ++step) {
    sAITransformArt->TransformArt(step->art, &back, backScale, step->flags);
  }
  return false;
}

void MoveArt(AIArtHandle art, AIReal dx, AIReal dy) {
  if (art == nullptr) return;
  AIRealMatrix translation;
  sAIRealMath->AIRealMatrixSetTranslate(&translation, dx, dy);
  ArtList targets;
  CollectTransformTargets(art, targets);
  for (AIArtHandle target : targets) sAITransformArt->TransformArt(target, &translation, 1.0, kArtTransformFlags);
}

bool MoveArtWhole(AIArtHandle art, AIReal dx, AIReal dy) {
  if (art == nullptr) return false;
  AIRealMatrix translation;
  sAIRealMath->AIRealMatrixSetTranslate(&translation, dx, dy);
  ArtList targets;
  CollectTransformTargets(art, targets);
  return TransformTargetsAndGroups(targets, {}, translation, 1.0, kArtTransformFlags);
}

bool RotateArtAboutPoint(AIArtHandle& art, AIReal angle, const AIRealPoint& point, bool usePreviewBounds) {
  if (art == nullptr) return false;
  const ObjectAttributes stored = ReadObjectAttributes(art);
  // A stored 30 and an angle of 15 make 45; art without a stored rotation starts from 0.
  const AIReal accumulated = stored.rotation.value_or(0.0) + angle;
  AIRealRect bounds;
  if (!GetArtBoundsOf(art, usePreviewBounds, bounds)) return false;
  AIRealMatrix rotation;
  sAIRealMath->AIRealMatrixSetRotate(&rotation, angle);
  if (!TransformArtWithMatrix(art, MakeMatrixAboutPoint(rotation, point))) return false;
  // Written only once the transform has succeeded, so a refused turn isn't added to the stored
  // rotation.
  ObjectAttributes update;
  update.rotation = accumulated;
  WriteObjectAttributes(update, art);
  return true;
}
