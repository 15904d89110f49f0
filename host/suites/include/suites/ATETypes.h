#pragma once
// Types of the text engine's suites. Positions in stories count UTF-16 code
// units from the start of the story. Every object the engine hands out is
// reference counted: each one a call answers needs a Release (the kit's
// wrappers do that), AddRef takes one more reference.
#include "suites/AITypes.h"

struct _ATETextRange;
using ATETextRangeRef = _ATETextRange*;
struct _ATEStory;
using ATEStoryRef = _ATEStory*;
struct _ATETextFrame;
using ATETextFrameRef = _ATETextFrame*;
struct _ATEParagraph;
using ATEParagraphRef = _ATEParagraph*;
struct _ATEParagraphsIterator;
using ATEParagraphsIteratorRef = _ATEParagraphsIterator*;
struct _ATECharFeatures;
using ATECharFeaturesRef = _ATECharFeatures*;
struct _ATEParaFeatures;
using ATEParaFeaturesRef = _ATEParaFeatures*;
struct _ATETextResources;
using ATETextResourcesRef = _ATETextResources*;
struct _ATECharStyle;
using ATECharStyleRef = _ATECharStyle*;
struct _ATEParaStyle;
using ATEParaStyleRef = _ATEParaStyle*;
struct _ATEFont;
using ATEFontRef = _ATEFont*;
struct _ATEApplicationPaint;
using ATEApplicationPaintRef = _ATEApplicationPaint*;
struct _AIFontKey;
using AIFontKey = _AIFontKey*;

// The engine's error for a range that is not laid out in any frame.
constexpr AIErr kATEInvalidBoundsErr = AIFourCC("INVB");

// Character features, each assigned or not. Units: sizes, leading, line
// width and baseline shift in points; tracking in 1/1000 em; scales as
// factors (1 = 100 %); rotation in degrees.
enum ATECharFeature : ai_int32 {
  kATEFontSize,              // real, 0.1 to 1296
  kATEAutoLeading,           // boolean
  kATELeading,               // real
  kATEFill,                  // boolean: filled
  kATEStroke,                // boolean: stroked
  kATEDirOverride,           // integer: 0 default, 1 left to right, 2 right to left
  kATEFontBaseline,          // integer: 0 normal, 1 superscript, 2 subscript
  kATEStrikethroughPosition, // integer: 0 off, 1 x-height, 2 em box
  kATEUnderlinePosition,     // integer: 0 off, 1 right/below, 2 left/above
  kATELineWidth,             // real: stroke width
  kATELineJoin,              // integer: 0 miter, 1 round, 2 bevel
  kATEFillOverPrint,         // boolean
  kATEStrokeOverPrint,       // boolean
  kATETracking,              // integer
  kATEAutoKernType,          // integer: 0 none, 1 metric, 2 optical, 3 metric roman only
  kATEBaselineShift,         // real
  kATEHorizontalScale,       // real
  kATEVerticalScale,         // real
  kATECharacterRotation,     // real
  kATELanguage,              // integer: language code
  kATECharFeatureCount
};

// Paragraph features.
enum ATEParaFeature : ai_int32 {
  kATEJustification,       // integer: 0 left, 1 right, 2 center, 3-6 full variants
  kATEFirstLineIndent,     // real, points
  kATEComposerEngine,      // integer
  kATEEveryLineComposer,   // boolean
  kATEParagraphDirection,  // integer: 0 left to right, 1 right to left
  kATEParaFeatureCount
};

enum ATEFeatureKind : ai_int32 { kATERealFeature, kATEIntegerFeature, kATEBooleanFeature };

// The kind of value each feature takes; a get or set of another kind
// answers kBadParameterErr.
constexpr ATEFeatureKind kATECharFeatureKinds[kATECharFeatureCount] = {
    kATERealFeature,    kATEBooleanFeature, kATERealFeature,    kATEBooleanFeature, kATEBooleanFeature,
    kATEIntegerFeature, kATEIntegerFeature, kATEIntegerFeature, kATEIntegerFeature, kATERealFeature,
    kATEIntegerFeature, kATEBooleanFeature, kATEBooleanFeature, kATEIntegerFeature, kATEIntegerFeature,
    kATERealFeature,    kATERealFeature,    kATERealFeature,    kATERealFeature,    kATEIntegerFeature};
constexpr ATEFeatureKind kATEParaFeatureKinds[kATEParaFeatureCount] = {
    kATEIntegerFeature, kATERealFeature, kATEIntegerFeature, kATEBooleanFeature, kATEIntegerFeature};
