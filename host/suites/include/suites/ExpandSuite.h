#pragma once
// Expanding art in place into plain paths and groups.
#include "suites/AITypes.h"

constexpr const char* kAIExpandSuite = "AI Expand Suite";
constexpr ai_int32 kAIExpandSuiteVersion = 4;

// What to expand. Bits the stand-in has nothing for are accepted and do
// nothing: text (no text layout yet), gradient fills (no gradients yet) and
// the bits of the object family that only steer a real editor's dialog.
enum AIExpandFlags : ai_int32 {
  kExpandPluginArt = 0x1,         // plug-in art gives its children, an envelope its contents
  kExpandText = 0x2,              // text to outlines
  kExpandStroke = 0x4,            // strokes to filled outlines
  kExpandPattern = 0x8,           // fills: patterns and gradients
  kExpandGradientToMesh = 0x10,   // gradients to mesh art
  kExpandGradientToPaths = 0x20,  // gradients to steps of paths clipped by the shape
  kExpandSymbolInstances = 0x40,  // a symbol instance gives its definition's art
  kExpandOneAtATime = 0x80,
  kExpandShowProgress = 0x100,
  kExpandLockFills = 0x10000,
};

struct AIExpandSuite {
  // Expands the art with the flags; `steps` is the number of gradient steps
  // (to paths). What the art becomes takes its place; art with nothing to
  // expand stays as it is and nothing new is made. Errors: kStaleHandleErr,
  // kArtLockedErr for art in a locked layer.
  AIErr (*Expand)(AIArtHandle art, ai_int32 flags, ai_int32 steps);
};
