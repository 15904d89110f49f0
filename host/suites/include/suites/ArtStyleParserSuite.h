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

  // ---- Writing
  // Appends the second style's pre effects, paint fields and post effects;
  // the parsed style keeps its blend field and contents position. Errors:
  // kStaleHandleErr.
  AIErr (*MergeStyleIntoParser)(AIStyleParser parser, AIArtStyleHandle style);
  // Inserts an entry that is in no list before the one at `index`; -1
  // appends. Errors: kNotFoundErr for a position outside -1..count,
  // kBadParameterErr for an entry already in the list, kStaleHandleErr.
  AIErr (*InsertNthPreEffect)(AIStyleParser parser, ai_int32 index, AIParserLiveEffect effect);
  AIErr (*InsertNthPostEffect)(AIStyleParser parser, ai_int32 index, AIParserLiveEffect effect);
  AIErr (*InsertNthPaintField)(AIStyleParser parser, ai_int32 index, AIParserPaintField paintField);
  AIErr (*InsertNthEffectOfPaintField)(AIStyleParser parser, AIParserPaintField paintField, ai_int32 index,
                                       AIParserLiveEffect effect);
  // Removes an entry from its list, closing the gap; with `deleteIt` the
  // entry is freed and its handle goes stale. Errors: kNotFoundErr for an
  // entry not in that list, kStaleHandleErr.
  AIErr (*RemovePreEffect)(AIStyleParser parser, AIParserLiveEffect effect, AIBoolean deleteIt);
  AIErr (*RemovePostEffect)(AIStyleParser parser, AIParserLiveEffect effect, AIBoolean deleteIt);
  AIErr (*RemovePaintField)(AIStyleParser parser, AIParserPaintField paintField, AIBoolean deleteIt);
  AIErr (*RemoveEffectOfPaintField)(AIStyleParser parser, AIParserPaintField paintField, AIParserLiveEffect effect,
                                    AIBoolean deleteIt);
  // The basic appearance: no effects, the first fill and then the first
  // stroke (those that exist) with default transparency, the contents
  // where new art has them, no blend field. Errors: kStaleHandleErr.
  AIErr (*SimplifyAppearance)(AIStyleParser parser);
  // Makes the stroke the one the art-level stroke calls of an art with the
  // built style address (AIPathStyleSuite, AIPaintStyleSuite). `artStyle`
  // is not used. Errors: kBadParameterErr for a paint field that is no
  // stroke of the parser's list, kStaleHandleErr.
  AIErr (*SetFocusStroke)(AIArtStyleHandle artStyle, AIStyleParser parser, AIParserPaintField paintField);
  // Where the contents sit, clamped to 0..count. Errors: kStaleHandleErr.
  AIErr (*SetContentsPosition)(AIStyleParser parser, ai_int32 position);
  // A copy of the entry, in no list. Errors: kStaleHandleErr.
  AIErr (*CloneLiveEffect)(AIParserLiveEffect effect, AIParserLiveEffect* copy);
  // Sets the colour and options; values of the largest double in
  // `paintData` (may be null) keep theirs. Errors: kBadParameterErr for a
  // record of the other kind or one the document cannot hold,
  // kStaleHandleErr, kNoDocumentErr.
  AIErr (*SetFill)(AIParserPaintField paintField, const AIFillStyle* fill, const AIArtStylePaintData* paintData);
  AIErr (*SetStroke)(AIParserPaintField paintField, const AIStrokeStyle* stroke,
                     const AIArtStylePaintData* paintData);
  // Replaces the paint field's or the blend field's transparency with the
  // dictionary's entries. Errors: kStaleHandleErr.
  AIErr (*SetPaintBlendDictionary)(AIParserPaintField paintField, AIDictionaryRef dictionary);
  AIErr (*SetBlendDictionary)(AIParserBlendField blendField, AIDictionaryRef dictionary);
  // The paint field's effect information: the effect may be null, the
  // dictionary's entries are copied (null: none). Errors: kStaleHandleErr.
  AIErr (*SetEffectInfo)(AIParserPaintField paintField, AILiveEffectHandle effect, AIDictionaryRef parameters);
  AIErr (*SetEvenOdd)(AIParserPaintField paintField, AIBoolean evenOdd);
  // New paint fields in no list. `isNew` is accepted and changes nothing.
  // Errors: kBadParameterErr for a record the document cannot hold,
  // kNoDocumentErr.
  AIErr (*NewFillPaintField)(const AIFillStyle* fill, AIBoolean isNew, const AIArtStylePaintData* paintData,
                             AIParserPaintField* paintField);
  AIErr (*NewStrokePaintField)(const AIStrokeStyle* stroke, const AIArtStylePaintData* paintData,
                               AIParserPaintField* paintField);
  // A new entry of the installed effect with a copy of the parameters
  // (null: none), in no list; the caller still releases its dictionary.
  // Errors: kStaleHandleErr.
  AIErr (*NewParserLiveEffect)(AILiveEffectHandle effect, AIDictionaryRef parameters, AIParserLiveEffect* entry);
  AIErr (*SetLiveEffectVisible)(AIParserLiveEffect effect, AIBoolean visible);
  AIErr (*SetPaintFieldVisible)(AIParserPaintField paintField, AIBoolean visible);
  AIErr (*SetBlendOpacityEnabled)(AIParserBlendField blendField, AIBoolean enabled);
  AIErr (*SetPaintOpacityEnabled)(AIParserPaintField paintField, AIBoolean enabled);
};
