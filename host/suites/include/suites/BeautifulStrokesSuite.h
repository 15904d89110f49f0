#pragma once
// Brush and arrowhead options of a stroke, kept as a parameters dictionary
// inside the stroke's parameter dictionary. Arrowheads are symbols of the
// document, named by their symbol names.
#include "suites/AITypes.h"

constexpr const char* kAIBeautifulStrokesSuite = "AI Beautiful Strokes Suite";
constexpr ai_int32 kAIBeautifulStrokesSuiteVersion = 3;

enum AIArrowheadAlignment : ai_int32 {
  kArrowTipAtEnd = 0,
  kArrowAttachmentPointAtEnd = 1,
  kArrowTruncationPointAtEnd = 2,
};

struct AIBeautifulStrokesSuite {
  // The parameters held by a stroke's parameter dictionary, with a
  // reference the caller releases (Dictionary Release); null (no error)
  // when it holds none. Errors: kStaleHandleErr, kBadParameterErr.
  AIErr (*GetParams)(AIDictionaryRef strokeParameters, AIDictionaryRef* params);
  // The arrowheads: symbols of the current document (null for none; a
  // name the document has no symbol of reads as none), scale factors and
  // the alignment.
  // Outputs may be null; a value the parameters do not hold leaves its
  // output as the caller set it. The two reserved outputs are not used.
  AIErr (*GetArrowheads)(AIDictionaryRef params, AIPatternHandle* startSymbol, AIPatternHandle* endSymbol,
                         AIReal* startScale, AIReal* endScale, ai_int32* alignment, void* reserved1,
                         void* reserved2);
  // Whether dashes are aligned to corners and path ends.
  AIBoolean (*GetDashAdjustment)(AIDictionaryRef params);
  // Makes the (empty) parameters of a stroke's parameter dictionary, with a
  // reference the caller releases. Errors: kStaleHandleErr, kBadParameterErr.
  AIErr (*CreateParams)(AIDictionaryRef strokeParameters, AIDictionaryRef* params);
  // Sets the arrowheads: a null symbol reference (or a scale of the largest
  // double, an alignment of -1) leaves that value; a reference to no symbol
  // removes the arrowhead. Errors: kStaleHandleErr.
  AIErr (*SetArrowheads)(AIDictionaryRef params, const AIPatternHandle* startSymbol,
                         const AIPatternHandle* endSymbol, AIReal startScale, AIReal endScale, ai_int32 alignment);
  AIErr (*SetDashAdjustment)(AIDictionaryRef params, AIBoolean adjust);
};
