#pragma once
// The fill and stroke records of art styles, style parsers and dictionary
// entries: a host colour with its overprint, and for strokes the stroke's
// geometry.
#include "suites/AITypes.h"
#include "suites/ArtTypes.h"
#include "suites/ColorTypes.h"

struct AIDashStyle {
  ai_int16 length = 0;     // slots in use, at most 6; 0: a solid stroke
  float array[6] = {};     // dash and gap lengths
  AIReal offset = 0;
};

enum AILineCap : ai_int16 { kAIButtCap = 0, kAIRoundCap = 1, kAIProjectingCap = 2 };
enum AILineJoin : ai_int16 { kAIMiterJoin = 0, kAIRoundJoin = 1, kAIBevelJoin = 2 };

struct AIFillStyle {
  AIColor color = {kNoneColor, {}};
  AIBoolean overprint = false;
};

struct AIStrokeStyle {
  AIColor color = {kNoneColor, {}};
  AIBoolean overprint = false;
  AIReal width = 1;  // points
  AIDashStyle dash;
  ai_int16 cap = kAIButtCap;
  ai_int16 join = kAIMiterJoin;
  AIReal miterLimit = 10;
};

// Eight values of paint placement the host keeps beside a fill or stroke;
// the largest finite double stands for "not given" / "unchanged".
struct AIArtStylePaintData {
  AIReal values[8] = {};
};
