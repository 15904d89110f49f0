/*
 * Edits the appearance held by a parser: ordered lists of pre-effects, paint fields and
 * post-effects, plus a blend field, a focus stroke position and a contents position. Callers pass
 * opaque handles, which are resolved through the tables in App().Parsers() before use, and a
 * handle that does not resolve yields kStaleHandleErr. New entries start outside any list and join
 * one through the insert functions; removal unlinks an entry and destroys it only on request.
 * Setters convert or copy their input first and write to the entry only once that has succeeded,
 * so a refused call leaves the entry as it was.
 */
#include "suites/ArtStyleParserWriting.h"

#include <algorithm>
#include <cfloat>
#include <memory>

#include "color/HostStyleRecords.h"
#include "model/StyleParser.h"
#include "suites/SuiteSupport.h"

namespace hostapp::parser_writing {
namespace {

// Binds the suite name, so the functions below give HOST_FAULT only their own name.
#define PARSER_FAULT(name) HOST_FAULT(kAIArtStyleParserSuite, name)

// The parsers and the tables of paint fields, effects and blend fields are shared by the whole
// application, not kept per parser. That is why an entry's handle still resolves after it has been
// taken out of a parser's list.
StyleParsers& Parsers() { return App().Parsers(); }
StyleParser* ParserOf(AIStyleParser parser) { return Parsers().parsers.Resolve(parser); }
ParserPaintField* FieldOf(AIParserPaintField field) { return Parsers().paintFields.Resolve(field); }
ParserLiveEffect* EffectOf(AIParserLiveEffect effect) { return Parsers().effects.Resolve(effect); }
ParserBlendField* BlendOf(AIParserBlendField blend) { return Parsers().blendFields.Resolve(blend); }

// A parser's copy of a plug-in's dictionary (never handed out, so styles
// built from the parser may share it); null for none.
StyleDictionary CopyOf(AIDictionaryRef dictionary, bool& stale) {
  // The result is null in two cases, and stale tells them apart: no dictionary was given (false, a
  // valid request for none) or the handle did not resolve (true). Callers must test stale before
  // using the result.
  stale = false;
  if (dictionary == nullptr) return nullptr;
  Dictionary* d = App().Documents().Handles().dictionaries.Resolve(dictionary);
  if (d == nullptr) {
    stale = true;
    return nullptr;
  }
  return StyleDictionary(CopyDictionary(*d));
}

// Inserts before position index, with -1 meaning the end. In a list of three, 0 to 3 are accepted,
// 3 acts like -1, and 4 or -2 gives kNotFoundErr. A handle already in the list is refused first,
// whatever the index, because lookups by handle stop at the first match and could not tell two
// equal entries apart.
template <typename Handle>
AIErr InsertNth(std::vector<Handle>& list, ai_int32 index, Handle entry) {
  if (std::find(list.begin(), list.end(), entry) != list.end()) return kBadParameterErr;
  if (index == -1) index = static_cast<ai_int32>(list.size());
  if (index < 0 || static_cast<size_t>(index) > list.size()) return kNotFoundErr;
  list.insert(list.begin() + index, entry);
  return kNoErr;
}

// Takes the handle out of the list without touching the object behind it; disposing is left to the
// caller.
template <typename Handle>
AIErr RemoveFrom(std::vector<Handle>& list, Handle entry) {
  auto it = std::find(list.begin(), list.end(), entry);
  if (it == list.end()) return kNotFoundErr;
  list.erase(it);
  return kNoErr;
}

// Overwrites only the values the caller filled in: DBL_MAX marks one to leave alone, and a null
// pointer leaves them all. With stored values 1, 2 and input DBL_MAX, 5 the result is 1, 5. The
// values array must have at least as many elements as field.paintData.
void SetPaintData(ParserPaintField& field, const AIArtStylePaintData* paintData) {
  if (paintData == nullptr) return;
  for (size_t i = 0; i < field.paintData.size(); ++i) {
    if (paintData->values[i] != DBL_MAX) field.paintData[i] = paintData->values[i];
  }
}

// The focus stroke is kept as a position: entries moving before it move it.
int32_t PositionOf(const StyleParser& parser, AIParserPaintField field) {
  // An absent field gives -1, which is also what focusStroke holds when there is no focus stroke,
  // so callers must rule out absence before comparing the two.
  auto it = std::find(parser.paintFields.begin(), parser.paintFields.end(), field);
  return it == parser.paintFields.end() ? -1 : static_cast<int32_t>(it - parser.paintFields.begin());
}

}  // namespace

// Appends the style's entries after those the parser already holds, so merging two styles leaves
// the first one's entries in front within each list. New parser entries are made from the style's,
// and the style itself is only read.
AIErr MergeStyleIntoParser(AIStyleParser parser, AIArtStyleHandle style) {
  PARSER_FAULT("MergeStyleIntoParser");
  StyleParser* p = ParserOf(parser);
  StyleRef value = App().Paint().ResolveStyle(style);
  if (p == nullptr || value == nullptr) return kStaleHandleErr;
  for (const LiveEffectEntry& entry : value->preEffects) p->preEffects.push_back(Parsers().NewEffect(entry));
  for (const PaintField& field : value->paintFields) p->paintFields.push_back(Parsers().NewPaintField(field));
  for (const LiveEffectEntry& entry : value->postEffects) p->postEffects.push_back(Parsers().NewEffect(entry));
  p->parsed = true;
  return kNoErr;
}

// Both handles must resolve before the list is touched; InsertNth then settles the index and
// refuses a duplicate.
AIErr InsertNthPreEffect(AIStyleParser parser, ai_int32 index, AIParserLiveEffect effect) {
  PARSER_FAULT("InsertNthPreEffect");
  StyleParser* p = ParserOf(parser);
  if (p == nullptr || EffectOf(effect) == nullptr) return kStaleHandleErr;
  return InsertNth(p->preEffects, index, effect);
}

AIErr InsertNthPostEffect(AIStyleParser parser, ai_int32 index, AIParserLiveEffect effect) {
  PARSER_FAULT("InsertNthPostEffect");
  StyleParser* p = ParserOf(parser);
  if (p == nullptr || EffectOf(effect) == nullptr) return kStaleHandleErr;
  return InsertNth(p->postEffects, index, effect);
}

AIErr InsertNthPaintField(AIStyleParser parser, ai_int32 index, AIParserPaintField paintField) {
  PARSER_FAULT("InsertNthPaintField");
  StyleParser* p = ParserOf(parser);
  if (p == nullptr || FieldOf(paintField) == nullptr) return kStaleHandleErr;
  // Worked out before the insertion, because afterwards the list has grown and its size would no
  // longer be the place where an appended field went.
  const ai_int32 at = index == -1 ? static_cast<ai_int32>(p->paintFields.size()) : index;
  if (AIErr error = InsertNth(p->paintFields, index, paintField)) return error;
  // With the focus stroke at 1, inserting at 0 or 1 pushes it to 2, while inserting at 2 leaves
  // it. After a successful insertion at is zero or more, so a focusStroke of -1 stays -1.
  if (p->focusStroke >= at) ++p->focusStroke;
  return kNoErr;
}

// The list changed belongs to the paint field; the parser handle only has to resolve.
AIErr InsertNthEffectOfPaintField(AIStyleParser parser, AIParserPaintField paintField, ai_int32 index,
                                  AIParserLiveEffect effect) {
  PARSER_FAULT("InsertNthEffectOfPaintField");
  ParserPaintField* f = FieldOf(paintField);
  if (ParserOf(parser) == nullptr || f == nullptr || EffectOf(effect) == nullptr) return kStaleHandleErr;
  return InsertNth(f->effects, index, effect);
}

// An effect that is not among the pre-effects gives kNotFoundErr and is not disposed, even when
// deleteIt is set. Without deleteIt the effect lives on and its handle can be inserted again, for
// instance among the post-effects.
AIErr RemovePreEffect(AIStyleParser parser, AIParserLiveEffect effect, AIBoolean deleteIt) {
  PARSER_FAULT("RemovePreEffect");
  StyleParser* p = ParserOf(parser);
  if (p == nullptr || EffectOf(effect) == nullptr) return kStaleHandleErr;
  if (AIErr error = RemoveFrom(p->preEffects, effect)) return error;
  if (deleteIt) Parsers().DisposeEffect(effect);
  return kNoErr;
}

AIErr RemovePostEffect(AIStyleParser parser, AIParserLiveEffect effect, AIBoolean deleteIt) {
  PARSER_FAULT("RemovePostEffect");
  StyleParser* p = ParserOf(parser);
  if (p == nullptr || EffectOf(effect) == nullptr) return kStaleHandleErr;
  // Unlinking comes before disposal, so the list is not left holding a handle to a disposed
  // effect.
  if (AIErr error = RemoveFrom(p->postEffects, effect)) return error;
  if (deleteIt) Parsers().DisposeEffect(effect);
  return kNoErr;
}

AIErr RemovePaintField(AIStyleParser parser, AIParserPaintField paintField, AIBoolean deleteIt) {
  PARSER_FAULT("RemovePaintField");
  StyleParser* p = ParserOf(parser);
  if (p == nullptr || FieldOf(paintField) == nullptr) return kStaleHandleErr;
  // The position has to be read while the field is still listed; after the removal it could not be
  // found.
  const int32_t at = PositionOf(*p, paintField);
  if (AIErr error = RemoveFrom(p->paintFields, paintField)) return error;
  // With the focus stroke at 2, removing field 2 leaves no focus stroke, removing field 0 moves it
  // to 1, and removing field 3 changes nothing. A field that was not listed has already returned
  // above, so at is not -1 here.
  if (p->focusStroke == at) {
    p->focusStroke = -1;
  } else if (p->focusStroke > at) {
    --p->focusStroke;
  }
  if (deleteIt) Parsers().DisposePaintField(paintField);
  return kNoErr;
}

// Works on the paint field's own effects, which are separate from the parser's pre- and
// post-effects.
AIErr RemoveEffectOfPaintField(AIStyleParser parser, AIParserPaintField paintField, AIParserLiveEffect effect,
                               AIBoolean deleteIt) {
  PARSER_FAULT("RemoveEffectOfPaintField");
  ParserPaintField* f = FieldOf(paintField);
  if (ParserOf(parser) == nullptr || f == nullptr || EffectOf(effect) == nullptr) return kStaleHandleErr;
  if (AIErr error = RemoveFrom(f->effects, effect)) return error;
  if (deleteIt) Parsers().DisposeEffect(effect);
  return kNoErr;
}

// Reduces the parser to at most one fill and one stroke without effects, transparency or blend
// field. Disposed entries' handles stop being usable, so a caller must not keep handles to dropped
// fields or to any of the removed effects.
AIErr SimplifyAppearance(AIStyleParser parser) {
  PARSER_FAULT("SimplifyAppearance");
  StyleParser* p = ParserOf(parser);
  if (p == nullptr) return kStaleHandleErr;
  AIParserPaintField fill = nullptr, stroke = nullptr;
  // The first field of each kind in list order wins, even when a later stroke is the focus stroke.
  for (AIParserPaintField handle : p->paintFields) {
    const ParserPaintField* field = FieldOf(handle);
    if (field->kind == PaintKind::Fill && fill == nullptr) fill = handle;
    if (field->kind == PaintKind::Stroke && stroke == nullptr) stroke = handle;
  }
  std::vector<AIParserPaintField> kept;
  // The fill goes in front of the stroke here, whichever came first in the parser.
  for (AIParserPaintField handle : {fill, stroke}) {
    if (handle != nullptr) kept.push_back(handle);
  }
  // The parser's list still names the disposed fields until it is replaced below; in between,
  // handles are only compared, and just the kept ones are resolved.
  for (AIParserPaintField handle : p->paintFields) {
    if (std::find(kept.begin(), kept.end(), handle) == kept.end()) Parsers().DisposePaintField(handle);
  }
  for (AIParserLiveEffect handle : p->preEffects) Parsers().DisposeEffect(handle);
  for (AIParserLiveEffect handle : p->postEffects) Parsers().DisposeEffect(handle);
  // The surviving fields keep their paint but lose their own effects and transparency, and their
  // opacity is switched on again.
  for (AIParserPaintField handle : kept) {
    ParserPaintField& field = *FieldOf(handle);
    for (AIParserLiveEffect effect : field.effects) Parsers().DisposeEffect(effect);
    field.effects.clear();
    Parsers().Retire(field.transparency);
    field.opacityEnabled = true;
  }
  // Must run before paintFields is replaced, since focusStroke counts positions in the old list.
  // The range test guards the subscript against -1 and against a position past the end.
  const bool focusKept = p->focusStroke >= 0 && static_cast<size_t>(p->focusStroke) < p->paintFields.size() &&
                         p->paintFields[p->focusStroke] == stroke;
  // The stroke is last in kept, so it sits at 1 behind a fill and at 0 alone. From fill, stroke A,
  // stroke B, a focus on A stays at 1, while a focus on B becomes -1 because B was dropped.
  p->focusStroke = stroke != nullptr && focusKept
                       ? static_cast<int32_t>(kept.size() - 1)
                       : -1;
  p->paintFields = kept;
  p->preEffects.clear();
  p->postEffects.clear();
  p->contentsPosition = 0;
  if (p->blend != nullptr) Parsers().DisposeBlendField(p->blend);
  p->blend = nullptr;
  return kNoErr;
}

// The style argument is ignored. The field must be a stroke listed in this very parser, since the
// focus is stored as a position in its list; a live field from elsewhere gives kBadParameterErr.
AIErr SetFocusStroke(AIArtStyleHandle, AIStyleParser parser, AIParserPaintField paintField) {
  PARSER_FAULT("SetFocusStroke");
  StyleParser* p = ParserOf(parser);
  const ParserPaintField* f = FieldOf(paintField);
  if (p == nullptr || f == nullptr) return kStaleHandleErr;
  const int32_t at = PositionOf(*p, paintField);
  if (at < 0 || f->kind != PaintKind::Stroke) return kBadParameterErr;
  p->focusStroke = at;
  return kNoErr;
}

AIErr SetContentsPosition(AIStyleParser parser, ai_int32 position) {
  PARSER_FAULT("SetContentsPosition");
  StyleParser* p = ParserOf(parser);
  if (p == nullptr) return kStaleHandleErr;
  // Out-of-range positions are pulled in rather than refused: with three paint fields, 5 becomes 3
  // and -2 becomes 0. The upper bound is the count itself, so the contents may come after the last
  // field.
  p->contentsPosition = std::clamp<ai_int32>(position, 0, static_cast<ai_int32>(p->paintFields.size()));
  return kNoErr;
}

// Copies by turning the effect into a plain entry and making a new effect from it. The new handle
// is in no list until the caller inserts it.
AIErr CloneLiveEffect(AIParserLiveEffect effect, AIParserLiveEffect* copy) {
  PARSER_FAULT("CloneLiveEffect");
  const ParserLiveEffect* e = EffectOf(effect);
  if (e == nullptr) return kStaleHandleErr;
  if (copy == nullptr) return kBadParameterErr;
  *copy = Parsers().NewEffect(Parsers().ToEntry(*e));
  return kNoErr;
}

// Needs a current document, because the fill is converted against it, and reports its absence
// before looking at the fill itself.
AIErr SetFill(AIParserPaintField paintField, const AIFillStyle* fill, const AIArtStylePaintData* paintData) {
  PARSER_FAULT("SetFill");
  ParserPaintField* f = FieldOf(paintField);
  if (f == nullptr) return kStaleHandleErr;
  const Document* document = App().Documents().Current();
  if (document == nullptr) return kNoDocumentErr;
  // Converting into a local keeps a failed conversion from leaving the field half changed.
  FillStyle value;
  if (fill == nullptr || f->kind != PaintKind::Fill || !ToModelFill(*fill, *document, SuiteColorHandles(), value))
    return kBadParameterErr;
  f->fill = value;
  SetPaintData(*f, paintData);
  return kNoErr;
}

AIErr SetStroke(AIParserPaintField paintField, const AIStrokeStyle* stroke, const AIArtStylePaintData* paintData) {
  PARSER_FAULT("SetStroke");
  ParserPaintField* f = FieldOf(paintField);
  if (f == nullptr) return kStaleHandleErr;
  const Document* document = App().Documents().Current();
  if (document == nullptr) return kNoDocumentErr;
  StrokeStyle value;
  // A fill field is refused rather than turned into a stroke; the kind of an existing field does
  // not change here.
  if (stroke == nullptr || f->kind != PaintKind::Stroke ||
      !ToModelStroke(*stroke, *document, SuiteColorHandles(), value)) {
    return kBadParameterErr;
  }
  f->stroke = value;
  SetPaintData(*f, paintData);
  return kNoErr;
}

// Stores a copy, so later changes the plug-in makes to its dictionary do not reach the field. A
// null dictionary removes the transparency settings.
AIErr SetPaintBlendDictionary(AIParserPaintField paintField, AIDictionaryRef dictionary) {
  PARSER_FAULT("SetPaintBlendDictionary");
  ParserPaintField* f = FieldOf(paintField);
  bool stale = false;
  StyleDictionary copy = CopyOf(dictionary, stale);
  if (f == nullptr || stale) return kStaleHandleErr;
  // The old dictionary is retired while the field still holds it; after the assignment it could no
  // longer be reached from here.
  Parsers().Retire(f->transparency);
  f->transparency = ParserDictionary(std::move(copy));
  return kNoErr;
}

// Follows the same copy, check, retire and replace order as SetPaintBlendDictionary, for the blend
// field.
AIErr SetBlendDictionary(AIParserBlendField blendField, AIDictionaryRef dictionary) {
  PARSER_FAULT("SetBlendDictionary");
  ParserBlendField* b = BlendOf(blendField);
  bool stale = false;
  StyleDictionary copy = CopyOf(dictionary, stale);
  if (b == nullptr || stale) return kStaleHandleErr;
  Parsers().Retire(b->transparency);
  b->transparency = ParserDictionary(std::move(copy));
  return kNoErr;
}

AIErr SetEffectInfo(AIParserPaintField paintField, AILiveEffectHandle effect, AIDictionaryRef parameters) {
  PARSER_FAULT("SetEffectInfo");
  ParserPaintField* f = FieldOf(paintField);
  bool stale = false;
  StyleDictionary copy = CopyOf(parameters, stale);
  const InstalledEffect* installed = App().Paint().liveEffects.Resolve(effect);
  // A null effect is allowed and clears the stored name, whereas a handle that is given but does
  // not resolve is an error.
  if (f == nullptr || stale || (effect != nullptr && installed == nullptr)) return kStaleHandleErr;
  f->infoEffect = installed != nullptr ? installed->name : std::string();
  // A stroke is drawn as its options' "StrokeStyle" entry says.
  if (copy != nullptr && f->kind == PaintKind::Stroke) {
    // Has to be read before copy is moved into the field below. If the entry is absent, is not a
    // paint, or holds a fill, the stroke stays as it was.
    if (auto it = copy->entries.find("StrokeStyle"); it != copy->entries.end()) {
      if (const auto* paint = std::get_if<PaintEntry>(&it->second); paint != nullptr && (*paint)->isStroke) {
        f->stroke = (*paint)->stroke;
      }
    }
  }
  Parsers().Retire(f->infoParameters);
  f->infoParameters = ParserDictionary(std::move(copy));
  return kNoErr;
}

AIErr SetEvenOdd(AIParserPaintField paintField, AIBoolean evenOdd) {
  PARSER_FAULT("SetEvenOdd");
  ParserPaintField* f = FieldOf(paintField);
  if (f == nullptr) return kStaleHandleErr;
  f->evenOdd = evenOdd != 0;
  return kNoErr;
}

// The unnamed flag has no effect. The kind is left at PaintField's default, unlike in
// NewStrokePaintField. The result belongs to no parser until InsertNthPaintField places it.
AIErr NewFillPaintField(const AIFillStyle* fill, AIBoolean, const AIArtStylePaintData* paintData,
                        AIParserPaintField* paintField) {
  PARSER_FAULT("NewFillPaintField");
  const Document* document = App().Documents().Current();
  if (document == nullptr) return kNoDocumentErr;
  PaintField made;
  if (fill == nullptr || paintField == nullptr || !ToModelFill(*fill, *document, SuiteColorHandles(), made.fill))
    return kBadParameterErr;
  *paintField = Parsers().NewPaintField(made);
  // Paint data goes onto the parser's field, not the model one, so the field must exist first.
  // Values left at DBL_MAX keep what NewPaintField gave them.
  SetPaintData(*FieldOf(*paintField), paintData);
  return kNoErr;
}

AIErr NewStrokePaintField(const AIStrokeStyle* stroke, const AIArtStylePaintData* paintData,
                          AIParserPaintField* paintField) {
  PARSER_FAULT("NewStrokePaintField");
  const Document* document = App().Documents().Current();
  if (document == nullptr) return kNoDocumentErr;
  PaintField made;
  // Set before the field is made, because SetStroke, SetFocusStroke and SimplifyAppearance all
  // choose by kind.
  made.kind = PaintKind::Stroke;
  if (stroke == nullptr || paintField == nullptr ||
      !ToModelStroke(*stroke, *document, SuiteColorHandles(), made.stroke)) {
    return kBadParameterErr;
  }
  *paintField = Parsers().NewPaintField(made);
  SetPaintData(*FieldOf(*paintField), paintData);
  return kNoErr;
}

// The effect must resolve here, but parameters may be null. Every check comes before NewEffect, so
// a failing call does not leave an unused effect in the table.
AIErr NewParserLiveEffect(AILiveEffectHandle effect, AIDictionaryRef parameters, AIParserLiveEffect* entry) {
  PARSER_FAULT("NewParserLiveEffect");
  const InstalledEffect* installed = App().Paint().liveEffects.Resolve(effect);
  bool stale = false;
  StyleDictionary copy = CopyOf(parameters, stale);
  if (installed == nullptr || stale) return kStaleHandleErr;
  if (entry == nullptr) return kBadParameterErr;
  *entry = Parsers().NewEffect(LiveEffectEntry{installed->name, true, nullptr});
  // The copy is handed over by move, so the new effect shares nothing with the plug-in's
  // dictionary.
  EffectOf(*entry)->parameters = ParserDictionary(std::move(copy));
  return kNoErr;
}

// Hides or shows the effect without moving it in its list; any nonzero flag counts as true.
AIErr SetLiveEffectVisible(AIParserLiveEffect effect, AIBoolean visible) {
  PARSER_FAULT("SetLiveEffectVisible");
  ParserLiveEffect* e = EffectOf(effect);
  if (e == nullptr) return kStaleHandleErr;
  e->visible = visible != 0;
  return kNoErr;
}

AIErr SetPaintFieldVisible(AIParserPaintField paintField, AIBoolean visible) {
  PARSER_FAULT("SetPaintFieldVisible");
  ParserPaintField* f = FieldOf(paintField);
  if (f == nullptr) return kStaleHandleErr;
  f->visible = visible != 0;
  return kNoErr;
}

AIErr SetBlendOpacityEnabled(AIParserBlendField blendField, AIBoolean enabled) {
  PARSER_FAULT("SetBlendOpacityEnabled");
  ParserBlendField* b = BlendOf(blendField);
  if (b == nullptr) return kStaleHandleErr;
  b->opacityEnabled = enabled != 0;
  return kNoErr;
}

// SimplifyAppearance sets this flag back to true on the fields it keeps.
AIErr SetPaintOpacityEnabled(AIParserPaintField paintField, AIBoolean enabled) {
  PARSER_FAULT("SetPaintOpacityEnabled");
  ParserPaintField* f = FieldOf(paintField);
  if (f == nullptr) return kStaleHandleErr;
  f->opacityEnabled = enabled != 0;
  return kNoErr;
}

}  // namespace hostapp::parser_writing
