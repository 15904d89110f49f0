#pragma once
// The optional character and paragraph features of text, read from and
// written to JSON ("textFeatures") and to the text engine.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "paint/GStyle.h"
#include "paint/PFieldColor.h"
#include "sdk/TextEngine.h"
#include "sdk/UnicodeString.h"

// The text engine's language codes by their place in the list.
extern const char* const LanguageNames[63];

struct TextFeatures {
  std::optional<double> fontSize;
  std::optional<std::string> fontName, fontFamily, fontStyle;
  std::optional<PFieldColor> fillColor, strokeColor;
  std::optional<bool> autoLeading;
  std::optional<double> leading;
  std::optional<std::string> charDirection, baselineOption;
  std::optional<bool> strikethrough, underline;
  std::optional<double> strokeWidth;
  std::optional<std::string> strokeJoin;
  std::optional<bool> overprintFill, overprintStroke;
  std::optional<int32_t> tracking;
  std::optional<std::string> kerningType;
  std::optional<double> baselineShift, horizontalScale, verticalScale, rotation;
  std::optional<std::string> language, justification;
  std::optional<double> firstLineIndent;
  std::optional<std::string> composerEngine;
  std::optional<bool> everyLineComposer, leftToRight, storyDirection;
  std::optional<std::string> charStyle, paraStyle;

  TextFeatures() = default;
  // A value that is not an object gives a record with nothing present.
  explicit TextFeatures(nlohmann::json value);
  // The features with one value over the whole range (only its local
  // overrides with `localOnly`), its first named styles and story direction.
  TextFeatures(const ATE::ITextRange& range, bool localOnly);
  // The named style's own kind of features in the current document; empty
  // when there is no such style.
  TextFeatures(const std::string& styleName, bool isCharacterStyle);
  // The fill and stroke a graphic style gives text: the first fill and the
  // first stroke among its paint fields that have a colour and are not
  // being removed.
  explicit TextFeatures(GStyle style);

  bool HasAny() const;
  // Null when nothing is present.
  nlohmann::json ToJson() const;

  // Features 1 to 23 (character) and the paragraph features from the
  // engine; what can't be read stays absent.
  void ReadCharFeatures(const ATE::ICharFeatures& features);
  void ReadParaFeatures(const ATE::IParaFeatures& features);

  // Fills the engine's features objects from the present features; the
  // others stay as they were.
  void WriteCharFeatures(ATE::ICharFeatures& features, bool withFont) const;
  void WriteParaFeatures(ATE::IParaFeatures& features, bool withDefaultCharFeatures) const;
};

// A name as the text engine takes it: zero-terminated UTF-16.
std::u16string ToAteString(const ai::UnicodeString& name);

// The names of the font the features set; false when they set none.
bool ReadCharFontNames(const ATE::ICharFeatures& features, std::string& fontName, std::string& fontFamily,
                       std::string& fontStyle);

// Named styles, paragraph features, character features, fonts and story
// direction onto the range; false when the range has no paragraphs or
// writing the paragraph or character features failed.
bool ApplyTextFeatures(const TextFeatures& features, ATE::ITextRange& range);
