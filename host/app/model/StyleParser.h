#pragma once
// A style parser: an art style opened into a mutable working copy. The
// entries (effects, paint fields, the blend field) are objects of the
// parser tables below, so each has a checked handle; the parser's lists
// hold those handles in the style's order. Dictionaries inside a parser
// are the parser's own copies: editing them never touches a built style.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "HandleTable.h"
#include "model/ArtStyle.h"
#include "model/Dictionary.h"
#include "suites/ArtStyleParserSuite.h"

namespace hostapp {

struct ParserLiveEffect {
  std::string name;
  bool visible = true;
  std::shared_ptr<Dictionary> parameters;  // may be null
};

struct ParserPaintField {
  PaintKind kind = PaintKind::Fill;
  FillStyle fill;
  StrokeStyle stroke;
  std::array<double, 8> paintData{};
  bool evenOdd = false;
  bool visible = true;
  bool opacityEnabled = true;
  std::shared_ptr<Dictionary> transparency;  // may be null
  std::vector<AIParserLiveEffect> effects;
  std::string infoEffect;
  std::shared_ptr<Dictionary> infoParameters;  // may be null
};

struct ParserBlendField {
  bool opacityEnabled = true;
  std::shared_ptr<Dictionary> transparency;  // may be null
};

struct StyleParser {
  bool parsed = false;
  std::vector<AIParserLiveEffect> preEffects;
  std::vector<AIParserPaintField> paintFields;
  int32_t contentsPosition = 0;
  std::vector<AIParserLiveEffect> postEffects;
  AIParserBlendField blend = nullptr;  // null: the style has none
  int32_t focusStroke = -1;
};

class StyleParsers {
 public:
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

 private:
  void Clear(StyleParser& parser);
};

// A mutable copy of a style's dictionary (null stays null), and the
// immutable value of a parser's dictionary.
std::shared_ptr<Dictionary> ParserCopy(const StyleDictionary& dictionary);
StyleDictionary StyleCopy(const std::shared_ptr<Dictionary>& dictionary);

}  // namespace hostapp
