#pragma once
// Writing the stroke options of a PFieldStroke into the host: the stroke
// style record, the stroke's parameter dictionary and its arrowheads; and
// the art-level stroke alignment after a style was set on an art.
#include <map>

#include "core/Suites.h"
#include "paint/GStyle.h"

// Edit: the existing stroke paint field is updated; `record` brings the
// colour and overprint and comes back as the whole stroke written. Not
// edit: `paintField` receives a new stroke paint field made from `record`
// with the options written into it (it stays null when none was made).
void WriteStrokeToParser(const PFieldStroke& options, AIParserPaintField& paintField, AIStrokeStyle& record,
                         bool edit);
// The options into the record and the dictionary; false when there is no
// dictionary or its brush parameters cannot be reached.
bool WriteStrokeExtras(const PFieldStroke& options, AIStrokeStyle& record, AIDictionaryRef dictionary);

// Paint-field position to whether it is a fill, for the art's style.
std::map<int32_t, bool> PaintFieldFillFlags(AIArtHandle art);
// Makes the paint field at the position the stroke art-level calls address.
bool SetFocusStrokeField(AIArtHandle art, int32_t position);
// Aligns the strokes the written style gave the art; false only when the
// art's style has no readable paint fields.
bool ApplyStrokeAlignment(const GStyle& written, AIArtHandle art);
