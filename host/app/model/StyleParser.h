#pragma once
// A style parser: an art style opened into a mutable working copy. The
// entries (effects, paint fields, the blend field) are objects of the
// parser tables below, so each has a checked handle; the parser's lists
// hold those handles in the style's order. A parser's dictionaries are
// shared with the styles they came from until a plug-in is handed one it
// may write: then the parser makes its own copy, so neither a built style
// nor a dictionary a plug-in holds ever changes under anyone.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "HandleTable.h"
#include "model/ArtStyle.h"
#include "model/Dictionary.h"
#include "suites/ArtStyleParserSuite.h"

namespace hostapp {

class ModelHandles;

// A dictionary of a parser entry, copied on first hand-out.
class ParserDictionary {
 public:
  ParserDictionary() = default;
  explicit ParserDictionary(StyleDictionary shared) : shared_(std::move(shared)) {}

  bool Empty() const { return shared_ == nullptr && own_ == nullptr; }
  const Dictionary* Read() const { return own_ != nullptr ? own_.get() : shared_.get(); }
  // The parser's own copy, made now if it still shares a style's (null stays null).
  Dictionary* Writable();
  // The value a built style holds: the shared one, or a copy of the
  // parser's own (a plug-in may still write to that).
  StyleDictionary Frozen() const;
  // Lets go of the value; the parser's own copy stays alive while a
  // plug-in still holds a reference to it, else its handle goes stale in
  // `handles`.
  void Retire(ModelHandles& handles);

 private:
  StyleDictionary shared_;
  std::shared_ptr<Dictionary> own_;
};

struct ParserLiveEffect {
  std::string name;
  bool visible = true;
  ParserDictionary parameters;  // may be empty
};

struct ParserPaintField {
  PaintKind kind = PaintKind::Fill;
  FillStyle fill;
  StrokeStyle stroke;
  std::array<double, 8> paintData{};
  bool evenOdd = false;
  bool visible = true;
  bool opacityEnabled = true;
  ParserDictionary transparency;  // may be empty
  std::vector<AIParserLiveEffect> effects;
  std::string infoEffect;
  ParserDictionary infoParameters;  // may be empty
};

struct ParserBlendField {
  bool opacityEnabled = true;
  ParserDictionary transparency;  // may be empty
};

struct StyleParser {
  bool parsed = false;
  StyleRef parsedFrom;  // kept while the parser is open: a plug-in may still name it
  std::vector<AIParserLiveEffect> preEffects;
  std::vector<AIParserPaintField> paintFields;
  int32_t contentsPosition = 0;
  std::vector<AIParserLiveEffect> postEffects;
  AIParserBlendField blend = nullptr;  // null: the style has none
  int32_t focusStroke = -1;
};

class StyleParsers {
 public:
  // `handles` hands out the dictionaries of the documents' model; a
  // parser's own copies are retired there.
  explicit StyleParsers(ModelHandles& handles) : handles_(handles) {}

  OwningHandleTable<AIStyleParser, StyleParser> parsers;
  OwningHandleTable<AIParserPaintField, ParserPaintField> paintFields;
  OwningHandleTable<AIParserLiveEffect, ParserLiveEffect> effects;
  OwningHandleTable<AIParserBlendField, ParserBlendField> blendFields;

  AIStyleParser NewParser();
  // Frees the parser with every entry its lists hold.
  bool Dispose(AIStyleParser parser);
  // Replaces what the parser holds with the parts of `style`.
  void Parse(StyleParser& parser, const ArtStyle& style);
  // The style the parser holds now, as a new value.
  StyleRef Build(const StyleParser& parser) const;

  // Entries made outside a parser's lists (the writing side inserts them).
  AIParserLiveEffect NewEffect(const LiveEffectEntry& entry);
  AIParserPaintField NewPaintField(const PaintField& field);
  AIParserBlendField NewBlendField(const BlendField& blend);
  // Frees an entry (a paint field with its effects); its dictionaries stay
  // alive while a plug-in still holds a reference to them.
  void DisposeEffect(AIParserLiveEffect effect);
  void DisposePaintField(AIParserPaintField paintField);
  void DisposeBlendField(AIParserBlendField blend);

  LiveEffectEntry ToEntry(const ParserLiveEffect& effect) const;
  PaintField ToPaintField(const ParserPaintField& field) const;

  // Lets go of an entry's dictionary (see ParserDictionary::Retire).
  void Retire(ParserDictionary& dictionary) { dictionary.Retire(handles_); }

 private:
  void Clear(StyleParser& parser);

  ModelHandles& handles_;
};


}  // namespace hostapp
