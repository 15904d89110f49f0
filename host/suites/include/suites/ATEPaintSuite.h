#pragma once
// Text colours: the engine's application paints, made from and read back as
// host colour records. Colours refer to the current document (its custom
// colours, gradients and patterns).
#include "suites/ATETypes.h"
#include "suites/ColorTypes.h"

constexpr const char* kATEApplicationPaintSuite = "ATE ApplicationPaint Suite";
constexpr ai_int32 kATEApplicationPaintSuiteVersion = 1;
constexpr const char* kAIATEPaintSuite = "AIATE Paint Suite";
constexpr ai_int32 kAIATEPaintSuiteVersion = 1;

struct ATEApplicationPaintSuite {
  AIErr (*AddRef)(ATEApplicationPaintRef paint);
  AIErr (*Release)(ATEApplicationPaintRef paint);
};

struct AIATEPaintSuite {
  // A new paint with one reference. Errors: kNoDocumentErr without a
  // current document, kBadParameterErr for a colour it cannot hold.
  AIErr (*CreateATEApplicationPaint)(const AIColor* color, ATEApplicationPaintRef* paint);
  // The paint's colour. Errors: kNoDocumentErr without a current document.
  AIErr (*GetAIColor)(ATEApplicationPaintRef paint, AIColor* color);
};
