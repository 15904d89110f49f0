#pragma once
// The host suites of graphic styles beside the parser and the stroke
// brushes (core/Suites.h): live effects, the host's folders and art-level
// stroke paint. Acquired at start-up with the others (core/Suites.cpp).
#include "core/Suites.h"
#include "suites/FoldersSuite.h"
#include "suites/LiveEffectSuite.h"
#include "suites/PaintStyleSuite.h"

extern "C" {
extern const AILiveEffectSuite* sAILiveEffect;
extern const AIFoldersSuite* sAIFolders;
extern const AIPaintStyleSuite* sAIPaintStyle;
}
