/*
 * Declares the calls that change a style parser, all of which return an AIErr and hand results
 * back through out parameters. Entries are made by the New functions or CloneLiveEffect, placed by
 * the Insert functions, adjusted by the Set functions and taken out by the Remove functions.
 */
#pragma once
// The writing half of the style parser suite: inserting, removing and
// changing entries, and making new ones. Its functions fill the second
// part of the suite's table (ArtStyleParserSuiteImpl.cpp).
#include "suites/ArtStyleParserSuite.h"

namespace hostapp::parser_writing {

// Adds to what the parser already contains; it does not clear it first.
AIErr MergeStyleIntoParser(AIStyleParser parser, AIArtStyleHandle style);
AIErr InsertNthPreEffect(AIStyleParser parser, ai_int32 index, AIParserLiveEffect effect);
AIErr InsertNthPostEffect(AIStyleParser parser, ai_int32 index, AIParserLiveEffect effect);
// For all Insert functions, index counts from 0 and -1 appends. Inserting in front of the focus
// stroke keeps the focus on the same stroke.
AIErr InsertNthPaintField(AIStyleParser parser, ai_int32 index, AIParserPaintField paintField);
AIErr InsertNthEffectOfPaintField(AIStyleParser parser, AIParserPaintField paintField, ai_int32 index,
                                  AIParserLiveEffect effect);
AIErr RemovePreEffect(AIStyleParser parser, AIParserLiveEffect effect, AIBoolean deleteIt);
AIErr RemovePostEffect(AIStyleParser parser, AIParserLiveEffect effect, AIBoolean deleteIt);
// With deleteIt false the caller still has a live field to insert again or dispose. Removing the
// focus stroke leaves the parser without one.
AIErr RemovePaintField(AIStyleParser parser, AIParserPaintField paintField, AIBoolean deleteIt);
AIErr RemoveEffectOfPaintField(AIStyleParser parser, AIParserPaintField paintField, AIParserLiveEffect effect,
                               AIBoolean deleteIt);
AIErr SimplifyAppearance(AIStyleParser parser);
// Only paintField and parser matter; artStyle is not read.
AIErr SetFocusStroke(AIArtStyleHandle artStyle, AIStyleParser parser, AIParserPaintField paintField);
AIErr SetContentsPosition(AIStyleParser parser, ai_int32 position);
AIErr CloneLiveEffect(AIParserLiveEffect effect, AIParserLiveEffect* copy);
// A null paintData, or DBL_MAX in one of its values, keeps the stored paint data.
AIErr SetFill(AIParserPaintField paintField, const AIFillStyle* fill, const AIArtStylePaintData* paintData);
AIErr SetStroke(AIParserPaintField paintField, const AIStrokeStyle* stroke, const AIArtStylePaintData* paintData);
AIErr SetPaintBlendDictionary(AIParserPaintField paintField, AIDictionaryRef dictionary);
AIErr SetBlendDictionary(AIParserBlendField blendField, AIDictionaryRef dictionary);
// A null effect clears the effect name, and null parameters clear the parameters.
AIErr SetEffectInfo(AIParserPaintField paintField, AILiveEffectHandle effect, AIDictionaryRef parameters);
AIErr SetEvenOdd(AIParserPaintField paintField, AIBoolean evenOdd);
// The value of isNew makes no difference to the result.
AIErr NewFillPaintField(const AIFillStyle* fill, AIBoolean isNew, const AIArtStylePaintData* paintData,
                        AIParserPaintField* paintField);
AIErr NewStrokePaintField(const AIStrokeStyle* stroke, const AIArtStylePaintData* paintData,
                          AIParserPaintField* paintField);
AIErr NewParserLiveEffect(AILiveEffectHandle effect, AIDictionaryRef parameters, AIParserLiveEffect* entry);
AIErr SetLiveEffectVisible(AIParserLiveEffect effect, AIBoolean visible);
AIErr SetPaintFieldVisible(AIParserPaintField paintField, AIBoolean visible);
AIErr SetBlendOpacityEnabled(AIParserBlendField blendField, AIBoolean enabled);
AIErr SetPaintOpacityEnabled(AIParserPaintField paintField, AIBoolean enabled);

}  // namespace hostapp::parser_writing
