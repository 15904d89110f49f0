/*
 * Opens art styles into editable entries and builds new styles from them. Parsing turns each
 * effect, paint field and blend field into an object in a handle table, and the parser keeps just
 * the handles, in the style's order. Building resolves those handles back into plain values and
 * leaves the parser as it was. Dictionaries stay shared with the source style until one is asked
 * for in writable form. Because the tables own the entries, dropping a parser means disposing of
 * each entry through its handle first.
 */
#include "model/StyleParser.h"

#include "model/ModelHandles.h"

namespace hostapp {

// The first call on a shared value copies it and lets go of the shared one; later calls return
// that same copy, so edits add up in one place. Afterwards at most one of `shared_` and `own_` is
// set. With neither set the answer is null, and no dictionary is created.
Dictionary* ParserDictionary::Writable() {
  if (own_ == nullptr && shared_ != nullptr) {
    own_ = std::shared_ptr<Dictionary>(CopyDictionary(*shared_));
    shared_ = nullptr;
  }
  return own_.get();
}

// A dictionary never made writable goes back as the same pointer, at no cost. One that was is
// copied on each call, so two styles built in a row hold two separate copies and later edits reach
// neither.
StyleDictionary ParserDictionary::Frozen() const {
  if (own_ == nullptr) return shared_;
  return StyleDictionary(CopyDictionary(*own_));
}

void ParserDictionary::Retire(ModelHandles& handles) {
  shared_ = nullptr;
  // Only the parser's own copy was ever handed out.
  if (own_ != nullptr) handles.RetireDictionary(std::move(own_));
  // Leaves the value empty whatever the call above did with the pointer, so retiring it again does
  // nothing.
  own_ = nullptr;
}

AIStyleParser StyleParsers::NewParser() { return parsers.Add(std::make_unique<StyleParser>()); }

bool StyleParsers::Dispose(AIStyleParser handle) {
  StyleParser* parser = parsers.Resolve(handle);
  if (parser == nullptr) return false;
  // The entries must go before the parser does, since its lists hold the handles needed to free
  // them.
  Clear(*parser);
  return parsers.Dispose(handle);
}

// Resetting the lists alone would leave their entries in the tables, so each is disposed of first.
// The assignment at the end brings back the defaults: not parsed, no blend field, focus stroke -1
// and no `parsedFrom`.
void StyleParsers::Clear(StyleParser& parser) {
  for (AIParserLiveEffect effect : parser.preEffects) DisposeEffect(effect);
  for (AIParserLiveEffect effect : parser.postEffects) DisposeEffect(effect);
  for (AIParserPaintField field : parser.paintFields) DisposePaintField(field);
  if (parser.blend != nullptr) DisposeBlendField(parser.blend);
  parser = StyleParser{};
}

// Clearing comes first and also drops `parsedFrom`, so the caller must keep `style` alive by other
// means when the parser might hold its last reference. `parsedFrom` is null when this returns;
// setting it is left to the caller.
void StyleParsers::Parse(StyleParser& parser, const ArtStyle& style) {
  Clear(parser);
  parser.preEffects.reserve(style.preEffects.size());
  parser.paintFields.reserve(style.paintFields.size());
  parser.postEffects.reserve(style.postEffects.size());
  for (const LiveEffectEntry& entry : style.preEffects) parser.preEffects.push_back(NewEffect(entry));
  for (const PaintField& field : style.paintFields) parser.paintFields.push_back(NewPaintField(field));
  parser.contentsPosition = style.contentsPosition;
  for (const LiveEffectEntry& entry : style.postEffects) parser.postEffects.push_back(NewEffect(entry));
  if (style.blend) parser.blend = NewBlendField(*style.blend);
  parser.focusStroke = style.focusStroke;
  parser.parsed = true;
}

AIParserLiveEffect StyleParsers::NewEffect(const LiveEffectEntry& entry) {
  auto effect = std::make_unique<ParserLiveEffect>();
  effect->name = entry.name;
  effect->visible = entry.visible;
  effect->parameters = ParserDictionary(entry.parameters);
  return effects.Add(std::move(effect));
}

// Plain values are copied and the dictionaries shared, while each effect becomes a table entry of
// its own. The new field's list holds the handles of those effects, and disposing of the field
// frees them too.
AIParserPaintField StyleParsers::NewPaintField(const PaintField& source) {
  auto field = std::make_unique<ParserPaintField>();
  field->kind = source.kind;
  field->fill = source.fill;
  field->stroke = source.stroke;
  field->paintData = source.paintData;
  field->evenOdd = source.evenOdd;
  field->visible = source.visible;
  field->opacityEnabled = source.opacityEnabled;
  field->transparency = ParserDictionary(source.transparency);
  for (const LiveEffectEntry& entry : source.effects) field->effects.push_back(NewEffect(entry));
  field->infoEffect = source.infoEffect;
  field->infoParameters = ParserDictionary(source.infoParameters);
  return paintFields.Add(std::move(field));
}

AIParserBlendField StyleParsers::NewBlendField(const BlendField& source) {
  auto blend = std::make_unique<ParserBlendField>();
  blend->opacityEnabled = source.opacityEnabled;
  blend->transparency = ParserDictionary(source.transparency);
  return blendFields.Add(std::move(blend));
}

void StyleParsers::DisposeEffect(AIParserLiveEffect handle) {
  // The dictionary is retired while the entry still exists; disposing first would destroy the
  // entry that holds it, and its copy would never reach the model's handles.
  if (ParserLiveEffect* effect = effects.Resolve(handle)) Retire(effect->parameters);
  effects.Dispose(handle);
}

// A handle that does not resolve is ignored. Otherwise the field's effects and both its
// dictionaries go before the field, which holds the only list of those effects.
void StyleParsers::DisposePaintField(AIParserPaintField handle) {
  ParserPaintField* field = paintFields.Resolve(handle);
  if (field == nullptr) return;
  for (AIParserLiveEffect effect : field->effects) DisposeEffect(effect);
  Retire(field->transparency);
  Retire(field->infoParameters);
  paintFields.Dispose(handle);
}

void StyleParsers::DisposeBlendField(AIParserBlendField handle) {
  if (ParserBlendField* blend = blendFields.Resolve(handle)) Retire(blend->transparency);
  blendFields.Dispose(handle);
}

LiveEffectEntry StyleParsers::ToEntry(const ParserLiveEffect& effect) const {
  return LiveEffectEntry{effect.name, effect.visible, effect.parameters.Frozen()};
}

PaintField StyleParsers::ToPaintField(const ParserPaintField& source) const {
  PaintField field;
  field.kind = source.kind;
  field.fill = source.fill;
  field.stroke = source.stroke;
  field.paintData = source.paintData;
  field.evenOdd = source.evenOdd;
  field.visible = source.visible;
  field.opacityEnabled = source.opacityEnabled;
  field.transparency = source.transparency.Frozen();
  field.effects.reserve(source.effects.size());
  // An effect whose handle no longer resolves is left out, and the others keep their order.
  for (AIParserLiveEffect handle : source.effects)
    if (const ParserLiveEffect* effect = effects.Resolve(handle)) field.effects.push_back(ToEntry(*effect));
  field.infoEffect = source.infoEffect;
  field.infoParameters = source.infoParameters.Frozen();
  return field;
}

// Each call makes a new style, so one built earlier is not touched by later edits to the parser.
// Entries are resolved by handle as they stand now, which brings in edits made to them since
// parsing.
StyleRef StyleParsers::Build(const StyleParser& parser) const {
  auto style = std::make_shared<ArtStyle>();
  style->preEffects.reserve(parser.preEffects.size());
  style->paintFields.reserve(parser.paintFields.size());
  style->postEffects.reserve(parser.postEffects.size());
  for (AIParserLiveEffect handle : parser.preEffects)
    if (const ParserLiveEffect* effect = effects.Resolve(handle)) style->preEffects.push_back(ToEntry(*effect));
  for (AIParserPaintField handle : parser.paintFields)
    if (const ParserPaintField* field = paintFields.Resolve(handle)) style->paintFields.push_back(ToPaintField(*field));
  style->contentsPosition = parser.contentsPosition;
  for (AIParserLiveEffect handle : parser.postEffects)
    if (const ParserLiveEffect* effect = effects.Resolve(handle)) style->postEffects.push_back(ToEntry(*effect));
  if (const ParserBlendField* blend = blendFields.Resolve(parser.blend))
    style->blend = BlendField{blend->opacityEnabled, blend->transparency.Frozen()};
  style->focusStroke = parser.focusStroke;
  return style;
}

}  // namespace hostapp
