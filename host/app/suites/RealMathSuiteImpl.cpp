/*
 * Offers rectangle, point and matrix arithmetic to plugins by converting the suite's records to
 * the geometry library's types, calling it, and converting the answer back. The functions keep no
 * state and touch no document. Inputs are converted to values before the result is stored, so an
 * output may be the same record as an input.
 */
#include "suites/RealMathSuite.h"

#include "geometry/Matrix.h"
#include "geometry/Rect.h"
#include "SuiteRegistry.h"

// None of these functions reports an error, so there is nothing to inject:
// a null argument leaves the outputs alone and answers false.
namespace hostapp {
namespace {

// The horizontal h becomes x and the vertical v becomes y; the overload below reverses this.
geometry::Point ToPoint(const AIRealPoint& p) { return {p.h, p.v}; }
AIRealPoint ToRecord(geometry::Point p) { return {p.x, p.y}; }

// These conversions go by position, so the field order of the two types must match: left, top,
// right, bottom.
geometry::Rect ToRect(const AIRealRect& r) { return {r.left, r.top, r.right, r.bottom}; }
AIRealRect ToRecord(const geometry::Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

// Also by position, with the translation pair last.
geometry::Matrix ToMatrix(const AIRealMatrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }
AIRealMatrix ToRecord(const geometry::Matrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }

void AIRealRectUnion(const AIRealRect* a, const AIRealRect* b, AIRealRect* result) {
  if (a == nullptr || b == nullptr || result == nullptr) return;
  *result = ToRecord(geometry::Union(ToRect(*a), ToRect(*b)));
}

// The three Set functions overwrite the whole matrix, so whatever it held before is lost.
void AIRealMatrixSetTranslate(AIRealMatrix* m, AIReal tx, AIReal ty) {
  if (m != nullptr) *m = ToRecord(geometry::Translation(tx, ty));
}

void AIRealMatrixSetScale(AIRealMatrix* m, AIReal sx, AIReal sy) {
  if (m != nullptr) *m = ToRecord(geometry::Scaling(sx, sy));
}

// The angle is passed on unchanged, so its unit and direction are those of geometry::Rotation.
void AIRealMatrixSetRotate(AIRealMatrix* m, AIReal angle) {
  if (m != nullptr) *m = ToRecord(geometry::Rotation(angle));
}

// Unlike SetTranslate, this keeps the existing matrix and adds the translation after it.
void AIRealMatrixConcatTranslate(AIRealMatrix* m, AIReal tx, AIReal ty) {
  if (m != nullptr) *m = ToRecord(geometry::ThenTranslate(ToMatrix(*m), tx, ty));
}

// The order of a and b is handed on as given and matters, since matrix products do not commute.
void AIRealMatrixConcat(const AIRealMatrix* a, const AIRealMatrix* b, AIRealMatrix* result) {
  if (a == nullptr || b == nullptr || result == nullptr) return;
  *result = ToRecord(geometry::Concat(ToMatrix(*a), ToMatrix(*b)));
}

void AIRealMatrixXformPoint(const AIRealMatrix* m, const AIRealPoint* p, AIRealPoint* result) {
  if (m == nullptr || p == nullptr || result == nullptr) return;
  *result = ToRecord(geometry::Apply(ToMatrix(*m), ToPoint(*p)));
}

AIBoolean AIRealPointInRect(const AIRealPoint* p, const AIRealRect* r) {
  // False can mean a null argument as well as a point outside.
  return p != nullptr && r != nullptr && geometry::Contains(ToRect(*r), ToPoint(*p));
}

AIBoolean AIRealRectOverlap(const AIRealRect* a, const AIRealRect* b) {
  return a != nullptr && b != nullptr && geometry::Overlap(ToRect(*a), ToRect(*b));
}

// Changes the rectangle in place, with h and v passed on as the horizontal and vertical amounts.
void AIRealRectInset(AIRealRect* r, AIReal h, AIReal v) {
  if (r != nullptr) *r = ToRecord(geometry::Inset(ToRect(*r), h, v));
}

AIBoolean AIRealRectInAIRect(const AIRealRect* a, const AIRealRect* b) {
  // Asks whether a lies within b, so the arguments are swapped: Contains takes the outer rectangle
  // first.
  return a != nullptr && b != nullptr && geometry::Contains(ToRect(*b), ToRect(*a));
}

// A null rectangle answers false, so it does not count as empty.
AIBoolean AIRealRectEmpty(const AIRealRect* r) { return r != nullptr && geometry::IsEmpty(ToRect(*r)); }

void AIRealMatrixSetIdentity(AIRealMatrix* m) {
  // The values come from the defaults of AIRealMatrix, so changing those changes what this sets.
  if (m != nullptr) *m = AIRealMatrix{};
}

// C++ requires designated initializers to follow the order in which the struct declares its
// fields, so a new entry goes where its field is, not where its function stands.
const AIRealMathSuite kSuite = {
    .AIRealRectUnion = AIRealRectUnion,
    .AIRealMatrixSetTranslate = AIRealMatrixSetTranslate,
    .AIRealMatrixSetScale = AIRealMatrixSetScale,
    .AIRealMatrixSetRotate = AIRealMatrixSetRotate,
    .AIRealMatrixConcatTranslate = AIRealMatrixConcatTranslate,
    .AIRealMatrixConcat = AIRealMatrixConcat,
    .AIRealMatrixXformPoint = AIRealMatrixXformPoint,
    .AIRealPointInRect = AIRealPointInRect,
    .AIRealRectOverlap = AIRealRectOverlap,
    .AIRealRectInset = AIRealRectInset,
    .AIRealRectEmpty = AIRealRectEmpty,
    .AIRealMatrixSetIdentity = AIRealMatrixSetIdentity,
    .AIRealRectInAIRect = AIRealRectInAIRect,
};

}  // namespace

void PublishRealMathSuite(SuiteRegistry& registry) {
  registry.Publish(kAIRealMathSuite, kAIRealMathSuiteVersion, &kSuite);
}

}  // namespace hostapp
