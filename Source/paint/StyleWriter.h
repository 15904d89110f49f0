#pragma once
// Writing a style request into a parser that holds an art's current
// style: effects and paint fields added, edited, replaced or removed by
// their positions in the style as it was before the write.
#include <cstdint>
#include <vector>

#include "core/Suites.h"
#include "paint/GStyle.h"

// Paint fields. Each answers whether the parser changed.
bool EditPaintField(const PField& request, int32_t position, AIStyleParser& parser, bool removeUnlistedEffects);
bool InsertPaintField(const PField& request, int32_t position, AIStyleParser& parser);
bool MakeParserPaintField(const PField& request, AIParserPaintField& out);
bool RemovePaintField(const PField& request, int32_t position, AIStyleParser& parser);

// Effects.
bool MakeLiveEffect(const Effect& effect, AIParserLiveEffect& out);
bool InsertStyleEffect(const Effect& effect, int32_t position, AIStyleParser& parser, bool isPre);
bool InsertPaintFieldEffect(const Effect& effect, int32_t position, AIStyleParser& parser,
                            AIParserPaintField& paintField);
bool RemoveStyleEffect(const Effect& effect, int32_t position, AIStyleParser& parser, bool isPre);
bool RemovePaintFieldEffect(const Effect& effect, int32_t position, AIStyleParser& parser,
                            AIParserPaintField& paintField);

// Transparency: the defaults or the current entries, with the given
// fields over them.
void WritePaintFieldBlending(Blending blending, AIParserPaintField& paintField, bool fromDefaults);
void WriteStyleBlending(Blending blending, AIStyleParser& parser, bool fromDefaults);
