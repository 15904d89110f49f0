#pragma once
// The host's colour records: a paint colour (a kind and the members of that
// kind) and the definition of a custom colour. Plain C records, zero means
// "nothing" for every member.
#include "suites/AITypes.h"
#include "suites/ArtTypes.h"

struct _AICustomColor;
using AICustomColorHandle = _AICustomColor*;
struct _AIGradient;
using AIGradientHandle = _AIGradient*;
struct _AISwatch;
using AISwatchRef = _AISwatch*;
struct _AISwatchList;
using AISwatchListRef = _AISwatchList*;

enum AIColorTag : ai_int16 {
  kGrayColor = 0,    // gray: 0 white … 1 black
  kFourColor = 1,    // CMYK, each 0 … 1
  kPattern = 2,      // a document pattern
  kCustomColor = 3,  // a custom colour at a tint
  kGradient = 4,     // a document gradient
  kThreeColor = 5,   // RGB, each 0 … 1
  kNoneColor = 6,
};

struct AIGrayColorStyle {
  AIReal gray;
};
struct AIFourColorStyle {
  AIReal cyan, magenta, yellow, black;
};
struct AIThreeColorStyle {
  AIReal red, green, blue;
};
struct AILabColorStyle {
  AIReal l, a, b;
};
struct AICustomColorStyle {
  AICustomColorHandle color;
  AIReal tint;  // 0 full strength … 1 none
};
struct AIPatternStyle {
  AIPatternHandle pattern;
  AIReal shiftDistance, shiftAngle;
  AIReal scaleH, scaleV;
  AIReal rotate;
};
struct AIGradientStyle {
  AIGradientHandle gradient;
  AIReal originH, originV;
  AIReal angle, length;
};

union AIColorUnion {
  AIGrayColorStyle g;
  AIFourColorStyle f;
  AIThreeColorStyle rgb;
  AICustomColorStyle c;
  AIPatternStyle p;
  AIGradientStyle b;
};

struct AIColor {
  AIColorTag kind;
  AIColorUnion c;
};

enum AICustomColorTag : ai_int16 {
  kCustomFourColor = 0,
  kCustomThreeColor = 1,
  kCustomLabColor = 2,
};

union AICustomColorUnion {
  AIFourColorStyle f;
  AIThreeColorStyle rgb;
  AILabColorStyle lab;
};

constexpr ai_int16 kCustomSpotColor = 1;  // bit of AICustomColor::flag

struct AICustomColor {
  AICustomColorTag kind;
  AICustomColorUnion c;
  ai_int16 flag;  // kCustomSpotColor
};
