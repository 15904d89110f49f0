#pragma once
// The host suites of graphic styles: the art-style parser, live effects,
// stroke brushes and arrowheads, the host's folders and art-level stroke
// paint. Acquired at start-up with the others (core/Suites.cpp).
#include "core/Suites.h"
#include "suites/ArtStyleParserSuite.h"
#include "suites/FoldersSuite.h"
#include "suites/LiveEffectSuite.h"
#include "suites/PaintStyleSuite.h"

extern "C" {
extern const AIArtStyleParserSuite* sAIArtStyleParser;
extern const AILiveEffectSuite* sAILiveEffect;
extern const AIFoldersSuite* sAIFolders;
extern const AIPaintStyleSuite* sAIPaintStyle;
}
