#pragma once
// Style parsers: a mutable working copy of an art style, opened into its
// parts (pre effects, paint fields, the contents position, post effects,
// the blend field). Reading an art style, or building a new one, always
// goes through a parser. Entry handles stay valid while their parser lives
// and the list that holds them is not changed; afterwards they are stale.
// Dictionaries a parser hands out belong to the parser: they need no
// Release (one is harmless).
#include "suites/AITypes.h"
#include "suites/ArtStyleSuite.h"
#include "suites/StyleRecords.h"

constexpr const char* kAIArtStyleParserSuite = "AI Art Style Parser Suite";
constexpr ai_int32 kAIArtStyleParserSuiteVersion = 9;

struct _t_AIStyleParser;
using AIStyleParser = _t_AIStyleParser*;
struct _t_AIParserPaintField;
using AIParserPaintField = _t_AIParserPaintField*;
struct _t_AIParserLiveEffect;
using AIParserLiveEffect = _t_AIParserLiveEffect*;
struct _t_AIParserBlendField;
using AIParserBlendField = _t_AIParserBlendField*;

struct AIArtStyleParserSuite {
  // ---- Parsers
  // A new, empty parser; DisposeParser frees it and every entry it holds.
  AIErr (*NewParser)(AIStyleParser* parser);
  AIErr (*DisposeParser)(AIStyleParser parser);
  // Replaces what the parser holds with the parts of `style`.
  // Errors: kStaleHandleErr.
  AIErr (*ParseStyle)(AIStyleParser parser, AIArtStyleHandle style);
  // Non-zero once the parser holds a parsed style it can use.
  AIBoolean (*IsStyleParseable)(AIStyleParser parser);

  // ---- Lists, positions from 0 (counts 0 for a stale parser)
  ai_int32 (*CountPreEffects)(AIStyleParser parser);
  ai_int32 (*CountPostEffects)(AIStyleParser parser);
  ai_int32 (*CountPaintFields)(AIStyleParser parser);
  ai_int32 (*CountEffectsOfPaintField)(AIParserPaintField paintField);
  // Errors: kNotFoundErr for a position outside the list, kStaleHandleErr.
  AIErr (*GetNthPreEffect)(AIStyleParser parser, ai_int32 index, AIParserLiveEffect* effect);
  AIErr (*GetNthPostEffect)(AIStyleParser parser, ai_int32 index, AIParserLiveEffect* effect);
  AIErr (*GetNthPaintField)(AIStyleParser parser, ai_int32 index, AIParserPaintField* paintField);
  AIErr (*GetNthEffectOfPaintField)(AIParserPaintField paintField, ai_int32 index, AIParserLiveEffect* effect);
  // The style's blend field; null (no error) when the style has none.
  AIErr (*GetStyleBlendField)(AIStyleParser parser, AIParserBlendField* blendField);
  // Where the art's own contents sit among the paint fields.
  ai_int32 (*GetContentsPosition)(AIStyleParser parser);

  // ---- Live effect entries
  // The entry's parameter dictionary (the parser's; null when it has none).
  AIErr (*GetLiveEffectParams)(AIParserLiveEffect effect, AIDictionaryRef* parameters);
  // The installed live effect's name (valid while the parser lives) and
  // its version numbers.
  AIErr (*GetLiveEffectNameAndVersion)(AIParserLiveEffect effect, const char** name, ai_int32* major,
                                       ai_int32* minor);
  AIErr (*GetLiveEffectVisible)(AIParserLiveEffect effect, AIBoolean* visible);

  // ---- Paint fields
  // A paint field that is neither answers 0 to both.
  AIBoolean (*IsFill)(AIParserPaintField paintField);
  AIBoolean (*IsStroke)(AIParserPaintField paintField);
  // The fill or stroke record; `paintData` may be null. Errors:
  // kBadParameterErr when the paint field is not of that kind.
  AIErr (*GetFill)(AIParserPaintField paintField, AIFillStyle* fill, AIArtStylePaintData* paintData);
  AIErr (*GetStroke)(AIParserPaintField paintField, AIStrokeStyle* stroke, AIArtStylePaintData* paintData);
  // Copies the paint field's transparency entries ("Mode", "Opacity",
  // "Knockout", "Isolated", "AlphaIsShape") into `dictionary`.
  AIErr (*GetPaintBlendDictionary)(AIParserPaintField paintField, AIDictionaryRef dictionary);
  AIErr (*GetEvenOdd)(AIParserPaintField paintField, AIBoolean* evenOdd);
  // The paint field's effect information: the live effect that draws it
  // (null for plain paint) and its parameter dictionary (null when it has
  // none; a stroke's options: "StrokeStyle", "StrokeOffsetInside",
  // "DisplayString", brush and arrowhead parameters).
  AIErr (*GetEffectInfo)(AIParserPaintField paintField, AILiveEffectHandle* effect, AIDictionaryRef* parameters);
  AIErr (*GetPaintFieldVisible)(AIParserPaintField paintField, AIBoolean* visible);
  AIErr (*GetPaintOpacityEnabled)(AIParserPaintField paintField, AIBoolean* enabled);

  // ---- The blend field
  AIErr (*GetBlendDictionary)(AIParserBlendField blendField, AIDictionaryRef dictionary);
  AIErr (*GetBlendOpacityEnabled)(AIParserBlendField blendField, AIBoolean* enabled);

  // ---- Building
  // A new art style made of what the parser holds now; later changes to
  // the parser leave it as it is. Errors: kStaleHandleErr.
  AIErr (*CreateNewStyle)(AIStyleParser parser, AIArtStyleHandle* style);

  // Writing functions follow here.
};
