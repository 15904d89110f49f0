/*
 * Takes an art style apart into effects, paint fields and a blend field, lets a plug-in read those
 * parts by handle, and builds a style from them again. A plug-in creates a parser, runs
 * ParseStyle, reads counts and then parts by index, and disposes of the parser at the end. The
 * objects behind the handles live in the tables of App().Parsers(). Effect parameters are handed
 * out as dictionaries the parser owns, while blend settings are copied into a dictionary the
 * caller supplies. The changing calls in the table come from parser_writing.
 */
#include "suites/ArtStyleParserSuite.h"

#include "color/HostStyleRecords.h"
#include "model/StyleParser.h"
#include "suites/ArtStyleParserWriting.h"
#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

#define PARSER_FAULT(name) HOST_FAULT(kAIArtStyleParserSuite, name)

StyleParsers& Parsers() { return App().Parsers(); }
StyleParser* ParserOf(AIStyleParser parser) { return Parsers().parsers.Resolve(parser); }
ParserPaintField* FieldOf(AIParserPaintField field) { return Parsers().paintFields.Resolve(field); }
ParserLiveEffect* EffectOf(AIParserLiveEffect effect) { return Parsers().effects.Resolve(effect); }
ParserBlendField* BlendOf(AIParserBlendField blend) { return Parsers().blendFields.Resolve(blend); }
// For the calls that return a count or a flag: they cannot pass on an AIErr, so they answer 0 or
// false when this is true.
bool Faulted(const char* name) { return App().Fault(kAIArtStyleParserSuite, name) != kNoErr; }

// A parser dictionary handed out: the parser keeps owning it, and it is
// the parser's own copy from now on, so writing to it changes no style.
AIDictionaryRef HandOut(ParserDictionary& dictionary) {
  // Writable is asked even if the plug-in only means to read, because the handle it receives also
  // lets it write.
  Dictionary* own = dictionary.Writable();
  // A null result reaches the caller as a null dictionary while the calling function still returns
  // kNoErr.
  if (own == nullptr) return nullptr;
  // Marked on every hand-out, before the plug-in can get hold of the handle.
  own->ownerKeeps = true;
  return App().Documents().Handles().dictionaries.HandleOf(own);
}

// Copies every entry of a parser dictionary into the plug-in's dictionary.
AIErr CopyEntriesInto(const ParserDictionary& source, AIDictionaryRef target) {
  // The target has to be live even when the source turns out to have nothing to copy.
  Dictionary* into = App().Documents().Handles().dictionaries.Resolve(target);
  if (into == nullptr) return kStaleHandleErr;
  const Dictionary* from = source.Read();
  // A source without a dictionary counts as success and leaves the target as it was. Copying a
  // dictionary onto itself is skipped, since it would only swap its nested dictionaries for copies
  // during the loop.
  if (from == nullptr || from == into) return kNoErr;
  // This merges and does not clear first. With a and b in the target and b and c in the source, a
  // stays, b is overwritten and c is added.
  for (const auto& [key, value] : from->entries) {
    // Nested dictionaries are held by shared pointer, so a plain assignment would make both sides
    // share one object, and a write by the plug-in would reach into the parser's data. They are
    // copied instead.
    if (const auto* nested = std::get_if<std::shared_ptr<Dictionary>>(&value)) {
      into->entries[key] = std::shared_ptr<Dictionary>(CopyDictionary(**nested));
    } else {
      into->entries[key] = value;
    }
  }
  return kNoErr;
}

// Shared by the indexed getters. The output is written only for a valid index, and what it
// receives is a handle from the list, not a new object.
template <typename Handle>
AIErr NthOf(const std::vector<Handle>& list, ai_int32 index, Handle* out) {
  if (out == nullptr) return kBadParameterErr;
  // With two handles in the list, 0 and 1 succeed, while -1 and 2 give kNotFoundErr. The negative
  // test comes before the cast to an unsigned type.
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return kNotFoundErr;
  *out = list[index];
  return kNoErr;
}

AIErr NewParser(AIStyleParser* parser) {
  PARSER_FAULT("NewParser");
  if (parser == nullptr) return kBadParameterErr;
  *parser = Parsers().NewParser();
  return kNoErr;
}

AIErr DisposeParser(AIStyleParser parser) {
  PARSER_FAULT("DisposeParser");
  // A parser that cannot be disposed of, such as one already gone, is reported as a stale handle.
  return Parsers().Dispose(parser) ? kNoErr : kStaleHandleErr;
}

AIErr ParseStyle(AIStyleParser parser, AIArtStyleHandle style) {
  PARSER_FAULT("ParseStyle");
  StyleParser* p = ParserOf(parser);
  StyleRef value = App().Paint().ResolveStyle(style);
  // Both handles are checked before parsing starts, so a dead style leaves the earlier contents of
  // the parser in place.
  if (p == nullptr || value == nullptr) return kStaleHandleErr;
  Parsers().Parse(*p, *value);
  // The parser keeps a reference to the style it was filled from. The move has to follow Parse,
  // which still reads through value.
  p->parsedFrom = std::move(value);
  return kNoErr;
}

AIBoolean IsStyleParseable(AIStyleParser parser) {
  if (Faulted("IsStyleParseable")) return false;
  const StyleParser* p = ParserOf(parser);
  // A dead handle gives the same answer as a live parser whose parsed flag is not set.
  return p != nullptr && p->parsed;
}

// The member pointer picks which effect list of the parser to count, so the calls for effects
// before and after the paint share one null check. A null parser counts as 0.
ai_int32 Count(const StyleParser* parser, std::vector<AIParserLiveEffect> StyleParser::*list) {
  return parser == nullptr ? 0 : static_cast<ai_int32>((parser->*list).size());
}

ai_int32 CountPreEffects(AIStyleParser parser) {
  // ParserOf may return null here, which Count turns into 0.
  return Faulted("CountPreEffects") ? 0 : Count(ParserOf(parser), &StyleParser::preEffects);
}

ai_int32 CountPostEffects(AIStyleParser parser) {
  return Faulted("CountPostEffects") ? 0 : Count(ParserOf(parser), &StyleParser::postEffects);
}

ai_int32 CountPaintFields(AIStyleParser parser) {
  if (Faulted("CountPaintFields")) return 0;
  const StyleParser* p = ParserOf(parser);
  // Paint fields are listed under another handle type, so the Count helper for effect lists does
  // not fit.
  return p == nullptr ? 0 : static_cast<ai_int32>(p->paintFields.size());
}

ai_int32 CountEffectsOfPaintField(AIParserPaintField paintField) {
  if (Faulted("CountEffectsOfPaintField")) return 0;
  const ParserPaintField* field = FieldOf(paintField);
  // These effects belong to the paint field and not to the parser, so they are looked up through
  // the field's own handle.
  return field == nullptr ? 0 : static_cast<ai_int32>(field->effects.size());
}

AIErr GetNthPreEffect(AIStyleParser parser, ai_int32 index, AIParserLiveEffect* effect) {
  PARSER_FAULT("GetNthPreEffect");
  const StyleParser* p = ParserOf(parser);
  // The parser is resolved first, so a stale parser is reported even when the index or the output
  // pointer is bad too.
  return p == nullptr ? kStaleHandleErr : NthOf(p->preEffects, index, effect);
}

AIErr GetNthPostEffect(AIStyleParser parser, ai_int32 index, AIParserLiveEffect* effect) {
  PARSER_FAULT("GetNthPostEffect");
  const StyleParser* p = ParserOf(parser);
  return p == nullptr ? kStaleHandleErr : NthOf(p->postEffects, index, effect);
}

AIErr GetNthPaintField(AIStyleParser parser, ai_int32 index, AIParserPaintField* paintField) {
  PARSER_FAULT("GetNthPaintField");
  const StyleParser* p = ParserOf(parser);
  return p == nullptr ? kStaleHandleErr : NthOf(p->paintFields, index, paintField);
}

AIErr GetNthEffectOfPaintField(AIParserPaintField paintField, ai_int32 index, AIParserLiveEffect* effect) {
  PARSER_FAULT("GetNthEffectOfPaintField");
  const ParserPaintField* field = FieldOf(paintField);
  // Indexes here count within this one paint field and start at 0 again for the next.
  return field == nullptr ? kStaleHandleErr : NthOf(field->effects, index, effect);
}

AIErr GetStyleBlendField(AIStyleParser parser, AIParserBlendField* blendField) {
  PARSER_FAULT("GetStyleBlendField");
  const StyleParser* p = ParserOf(parser);
  // The blend field belongs to the style as a whole. Its handle is what GetBlendDictionary and
  // GetBlendOpacityEnabled expect.
  if (p == nullptr) return kStaleHandleErr;
  if (blendField == nullptr) return kBadParameterErr;
  *blendField = p->blend;
  return kNoErr;
}

ai_int32 GetContentsPosition(AIStyleParser parser) {
  if (Faulted("GetContentsPosition")) return 0;
  const StyleParser* p = ParserOf(parser);
  // A dead parser also answers 0, so a caller cannot tell it from a real position 0 by the result
  // alone.
  return p == nullptr ? 0 : p->contentsPosition;
}

AIErr GetLiveEffectParams(AIParserLiveEffect effect, AIDictionaryRef* parameters) {
  PARSER_FAULT("GetLiveEffectParams");
  // Not const, because HandOut may have to give the effect its own writable copy of the
  // parameters.
  ParserLiveEffect* e = EffectOf(effect);
  if (e == nullptr) return kStaleHandleErr;
  if (parameters == nullptr) return kBadParameterErr;
  *parameters = HandOut(e->parameters);
  return kNoErr;
}

AIErr GetLiveEffectNameAndVersion(AIParserLiveEffect effect, const char** name, ai_int32* major, ai_int32* minor) {
  PARSER_FAULT("GetLiveEffectNameAndVersion");
  const ParserLiveEffect* e = EffectOf(effect);
  if (e == nullptr) return kStaleHandleErr;
  // The pointer goes straight into the effect's own string. The caller must not free it and may
  // use it only while the effect exists with its name unchanged. Each of the three outputs is
  // optional.
  if (name != nullptr) *name = e->name.c_str();
  // Every effect reports version 1.0; nothing about the version is read from the effect.
  if (major != nullptr) *major = 1;
  if (minor != nullptr) *minor = 0;
  return kNoErr;
}

AIErr GetLiveEffectVisible(AIParserLiveEffect effect, AIBoolean* visible) {
  PARSER_FAULT("GetLiveEffectVisible");
  const ParserLiveEffect* e = EffectOf(effect);
  if (e == nullptr) return kStaleHandleErr;
  if (visible == nullptr) return kBadParameterErr;
  *visible = e->visible;
  return kNoErr;
}

AIBoolean IsFill(AIParserPaintField paintField) {
  if (Faulted("IsFill")) return false;
  const ParserPaintField* field = FieldOf(paintField);
  // A dead handle is neither fill nor stroke, so a false answer here does not prove that the field
  // is a stroke.
  return field != nullptr && field->kind == PaintKind::Fill;
}

AIBoolean IsStroke(AIParserPaintField paintField) {
  if (Faulted("IsStroke")) return false;
  const ParserPaintField* field = FieldOf(paintField);
  return field != nullptr && field->kind == PaintKind::Stroke;
}

void CopyPaintData(const ParserPaintField& field, AIArtStylePaintData* paintData) {
  // Paint data is optional for callers of GetFill and GetStroke.
  if (paintData == nullptr) return;
  // The length comes from the field's array, so values in AIArtStylePaintData must have at least
  // as many slots.
  for (size_t i = 0; i < field.paintData.size(); ++i) paintData->values[i] = field.paintData[i];
}

AIErr GetFill(AIParserPaintField paintField, AIFillStyle* fill, AIArtStylePaintData* paintData) {
  PARSER_FAULT("GetFill");
  const ParserPaintField* field = FieldOf(paintField);
  if (field == nullptr) return kStaleHandleErr;
  // Asking a stroke field for its fill is a bad parameter, so callers should test IsFill first.
  if (fill == nullptr || field->kind != PaintKind::Fill) return kBadParameterErr;
  // The conversion to a host record needs a document, and it is the one current at the time of
  // this call. A parsed style can therefore still fail here with kNoDocumentErr when no document
  // is open.
  const Document* document = App().Documents().Current();
  if (document == nullptr) return kNoDocumentErr;
  *fill = ToHostFill(field->fill, *document, SuiteColorHandles());
  // Copied after the last check, so on an error neither output has been changed.
  CopyPaintData(*field, paintData);
  return kNoErr;
}

AIErr GetStroke(AIParserPaintField paintField, AIStrokeStyle* stroke, AIArtStylePaintData* paintData) {
  PARSER_FAULT("GetStroke");
  const ParserPaintField* field = FieldOf(paintField);
  if (field == nullptr) return kStaleHandleErr;
  // The mirror of the test in GetFill: a fill field is refused here.
  if (stroke == nullptr || field->kind != PaintKind::Stroke) return kBadParameterErr;
  const Document* document = App().Documents().Current();
  if (document == nullptr) return kNoDocumentErr;
  *stroke = ToHostStroke(field->stroke, *document, SuiteColorHandles());
  CopyPaintData(*field, paintData);
  return kNoErr;
}

AIErr GetPaintBlendDictionary(AIParserPaintField paintField, AIDictionaryRef dictionary) {
  PARSER_FAULT("GetPaintBlendDictionary");
  const ParserPaintField* field = FieldOf(paintField);
  if (field == nullptr) return kStaleHandleErr;
  // The entries are merged into the caller's dictionary, so later changes to it do not reach the
  // parser. Entries already there under other keys remain.
  return CopyEntriesInto(field->transparency, dictionary);
}

AIErr GetEvenOdd(AIParserPaintField paintField, AIBoolean* evenOdd) {
  PARSER_FAULT("GetEvenOdd");
  const ParserPaintField* field = FieldOf(paintField);
  if (field == nullptr) return kStaleHandleErr;
  if (evenOdd == nullptr) return kBadParameterErr;
  *evenOdd = field->evenOdd;
  return kNoErr;
}

AIErr GetEffectInfo(AIParserPaintField paintField, AILiveEffectHandle* effect, AIDictionaryRef* parameters) {
  PARSER_FAULT("GetEffectInfo");
  // Looked up as non-const because HandOut needs write access to infoParameters.
  ParserPaintField* field = FieldOf(paintField);
  if (field == nullptr) return kStaleHandleErr;
  // Live effects are not installed objects of the stand-in yet: plain
  // paint and effect-drawn paint both answer no effect.
  if (effect != nullptr) *effect = nullptr;
  // Both outputs are optional. When the parameters are not wanted, HandOut is not run and no
  // writable copy is asked for.
  if (parameters != nullptr) *parameters = HandOut(field->infoParameters);
  return kNoErr;
}

AIErr GetPaintFieldVisible(AIParserPaintField paintField, AIBoolean* visible) {
  PARSER_FAULT("GetPaintFieldVisible");
  const ParserPaintField* field = FieldOf(paintField);
  if (field == nullptr) return kStaleHandleErr;
  // The handle is checked before the output pointer, so a stale field wins when both are bad.
  if (visible == nullptr) return kBadParameterErr;
  *visible = field->visible;
  return kNoErr;
}

AIErr GetPaintOpacityEnabled(AIParserPaintField paintField, AIBoolean* enabled) {
  PARSER_FAULT("GetPaintOpacityEnabled");
  const ParserPaintField* field = FieldOf(paintField);
  if (field == nullptr) return kStaleHandleErr;
  if (enabled == nullptr) return kBadParameterErr;
  *enabled = field->opacityEnabled;
  return kNoErr;
}

AIErr GetBlendDictionary(AIParserBlendField blendField, AIDictionaryRef dictionary) {
  PARSER_FAULT("GetBlendDictionary");
  const ParserBlendField* blend = BlendOf(blendField);
  if (blend == nullptr) return kStaleHandleErr;
  // Same merge as for a paint field, but from the blend settings of the whole style.
  return CopyEntriesInto(blend->transparency, dictionary);
}

AIErr GetBlendOpacityEnabled(AIParserBlendField blendField, AIBoolean* enabled) {
  PARSER_FAULT("GetBlendOpacityEnabled");
  const ParserBlendField* blend = BlendOf(blendField);
  if (blend == nullptr) return kStaleHandleErr;
  if (enabled == nullptr) return kBadParameterErr;
  *enabled = blend->opacityEnabled;
  return kNoErr;
}

AIErr CreateNewStyle(AIStyleParser parser, AIArtStyleHandle* style) {
  PARSER_FAULT("CreateNewStyle");
  const StyleParser* p = ParserOf(parser);
  if (p == nullptr) return kStaleHandleErr;
  // Checked before Build, so no style is built that the caller could not receive.
  if (style == nullptr) return kBadParameterErr;
  *style = App().Paint().HandleOfStyle(Parsers().Build(*p));
  // The parser is only read for the build and is not disposed of here; the plug-in still has to
  // call DisposeParser.
  return kNoErr;
}

// Designated initializers must follow the order in which the suite type declares its members. A
// function pointer left out compiles and becomes null unless the type gives it a default, so a new
// member of the suite needs an entry here as well.
const AIArtStyleParserSuite kSuite = {
    .NewParser = NewParser,
    .DisposeParser = DisposeParser,
    .ParseStyle = ParseStyle,
    .IsStyleParseable = IsStyleParseable,
    .CountPreEffects = CountPreEffects,
    .CountPostEffects = CountPostEffects,
    .CountPaintFields = CountPaintFields,
    .CountEffectsOfPaintField = CountEffectsOfPaintField,
    .GetNthPreEffect = GetNthPreEffect,
    .GetNthPostEffect = GetNthPostEffect,
    .GetNthPaintField = GetNthPaintField,
    .GetNthEffectOfPaintField = GetNthEffectOfPaintField,
    .GetStyleBlendField = GetStyleBlendField,
    .GetContentsPosition = GetContentsPosition,
    .GetLiveEffectParams = GetLiveEffectParams,
    .GetLiveEffectNameAndVersion = GetLiveEffectNameAndVersion,
    .GetLiveEffectVisible = GetLiveEffectVisible,
    .IsFill = IsFill,
    .IsStroke = IsStroke,
    .GetFill = GetFill,
    .GetStroke = GetStroke,
    .GetPaintBlendDictionary = GetPaintBlendDictionary,
    .GetEvenOdd = GetEvenOdd,
    .GetEffectInfo = GetEffectInfo,
    .GetPaintFieldVisible = GetPaintFieldVisible,
    .GetPaintOpacityEnabled = GetPaintOpacityEnabled,
    .GetBlendDictionary = GetBlendDictionary,
    .GetBlendOpacityEnabled = GetBlendOpacityEnabled,
    .CreateNewStyle = CreateNewStyle,
    // Writing
    .MergeStyleIntoParser = parser_writing::MergeStyleIntoParser,
    .InsertNthPreEffect = parser_writing::InsertNthPreEffect,
    .InsertNthPostEffect = parser_writing::InsertNthPostEffect,
    .InsertNthPaintField = parser_writing::InsertNthPaintField,
    .InsertNthEffectOfPaintField = parser_writing::InsertNthEffectOfPaintField,
    .RemovePreEffect = parser_writing::RemovePreEffect,
    .RemovePostEffect = parser_writing::RemovePostEffect,
    .RemovePaintField = parser_writing::RemovePaintField,
    .RemoveEffectOfPaintField = parser_writing::RemoveEffectOfPaintField,
    .SimplifyAppearance = parser_writing::SimplifyAppearance,
    .SetFocusStroke = parser_writing::SetFocusStroke,
    .SetContentsPosition = parser_writing::SetContentsPosition,
    .CloneLiveEffect = parser_writing::CloneLiveEffect,
    .SetFill = parser_writing::SetFill,
    .SetStroke = parser_writing::SetStroke,
    .SetPaintBlendDictionary = parser_writing::SetPaintBlendDictionary,
    .SetBlendDictionary = parser_writing::SetBlendDictionary,
    .SetEffectInfo = parser_writing::SetEffectInfo,
    .SetEvenOdd = parser_writing::SetEvenOdd,
    .NewFillPaintField = parser_writing::NewFillPaintField,
    .NewStrokePaintField = parser_writing::NewStrokePaintField,
    .NewParserLiveEffect = parser_writing::NewParserLiveEffect,
    .SetLiveEffectVisible = parser_writing::SetLiveEffectVisible,
    .SetPaintFieldVisible = parser_writing::SetPaintFieldVisible,
    .SetBlendOpacityEnabled = parser_writing::SetBlendOpacityEnabled,
    .SetPaintOpacityEnabled = parser_writing::SetPaintOpacityEnabled,
};

}  // namespace

void PublishArtStyleParserSuite(SuiteRegistry& registry) {
  // The registry receives the address of the table. That works because kSuite has static storage
  // and exists until the program ends.
  registry.Publish(kAIArtStyleParserSuite, kAIArtStyleParserSuiteVersion, &kSuite);
}

}  // namespace hostapp
