#include "objects/ArtTransforms.h"

#include <cmath>

#include "core/Suites.h"
#include "objects/ArtBounds.h"
#include "objects/ObjectAttributes.h"

AIRealMatrix ScaleMatrixAboutPoint(AIReal sx, AIReal sy, const AIRealPoint& point) {
  AIRealMatrix matrix;
  sAIRealMath->AIRealMatrixSetScale(&matrix, sx, sy);
  return MakeMatrixAboutPoint(matrix, point);
}

AIRealMatrix MakeMatrixAboutPoint(const AIRealMatrix& matrix, const AIRealPoint& point) {
  AIRealPoint image;
  sAIRealMath->AIRealMatrixXformPoint(&matrix, &point, &image);
  AIRealMatrix result = matrix;
  sAIRealMath->AIRealMatrixConcatTranslate(&result, point.h - image.h, point.v - image.v);
  return result;
}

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
    if (sAIEnvelope->GetEnvelopeObject(art, &contents) == kNoErr && contents != nullptr) targets.push_back(contents);
    return;
  }
  AIArtHandle child = FirstChildOf(art);
  if (child == nullptr) {
    targets.push_back(art);
    return;
  }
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

void MoveArt(AIArtHandle art, AIReal dx, AIReal dy) {
  if (art == nullptr) return;
  AIRealMatrix translation;
  sAIRealMath->AIRealMatrixSetTranslate(&translation, dx, dy);
  ArtList targets;
  CollectTransformTargets(art, targets);
  for (AIArtHandle target : targets) sAITransformArt->TransformArt(target, &translation, 1.0, kArtTransformFlags);
}

bool RotateArtAboutPoint(AIArtHandle& art, AIReal angle, const AIRealPoint& point, bool usePreviewBounds) {
  if (art == nullptr) return false;
  const ObjectAttributes stored = ReadObjectAttributes(art);
  const AIReal accumulated = stored.rotation.value_or(0.0) + angle;
  AIRealRect bounds;
  if (!GetArtBoundsOf(art, usePreviewBounds, bounds)) return false;
  AIRealMatrix rotation;
  sAIRealMath->AIRealMatrixSetRotate(&rotation, angle);
  if (!TransformArtWithMatrix(art, MakeMatrixAboutPoint(rotation, point))) return false;
  ObjectAttributes update;
  update.rotation = accumulated;
  WriteObjectAttributes(update, art);
  return true;
}
